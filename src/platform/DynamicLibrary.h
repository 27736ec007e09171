#pragma once

#include <string>

// A shared library opened at run time (dlopen), closed when the object goes.
class DynamicLibrary
{
public:
    DynamicLibrary() = default;
    ~DynamicLibrary();
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    // Opens the library by file name (searched on the loader path); false when it is missing.
    bool open(const std::string& fileName);
    void close();
    bool isOpen() const { return mHandle != nullptr; }
    // Address of an exported symbol, or null.
    void* symbol(const char* name) const;

private:
    void* mHandle = nullptr; // dlopen handle, null while closed
};
