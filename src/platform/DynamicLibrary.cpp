/*
 * Holds at most one library: open closes the previous one first, and addresses from symbol are
 * good only until close.
 */
#include "platform/DynamicLibrary.h"

#include <dlfcn.h>

DynamicLibrary::~DynamicLibrary()
{
    close();
}

bool DynamicLibrary::open(const std::string& fileName)
{
    close();
    // RTLD_NOW resolves undefined functions here, so an incomplete library fails to open rather
    // than at a later call.
    mHandle = dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
    return mHandle != nullptr;
}

void DynamicLibrary::close()
{
    if (mHandle)
        dlclose(mHandle);
    mHandle = nullptr;
}

void* DynamicLibrary::symbol(const char* name) const
{
    return mHandle ? dlsym(mHandle, name) : nullptr;
}
