#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

// A fresh working directory for one test, removed afterwards; the game's files are
// relative to the working directory, as in the laid-out game.
class ScratchDir
{
public:
    ScratchDir()
    {
        char pattern[] = "/tmp/zv_test_XXXXXX";
        mPath = mkdtemp(pattern);
        mPrevious = std::filesystem::current_path();
        std::filesystem::current_path(mPath);
    }
    ~ScratchDir()
    {
        std::filesystem::current_path(mPrevious);
        std::filesystem::remove_all(mPath);
    }
    // Writes a file relative to the directory, creating its folders.
    void write(const std::string& relative, const std::string& text) const
    {
        const std::filesystem::path file = mPath / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    std::string read(const std::string& relative) const
    {
        std::ifstream in(mPath / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::filesystem::path& path() const { return mPath; }

private:
    std::filesystem::path mPath;
    std::filesystem::path mPrevious;
};
