/*
 * Writes a byte block to a neighbouring ".part" file first and renames it to the final path only
 * once it is complete, so a failed write leaves an existing file there untouched.
 */
#include "mediakit/FileWriter.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace mediakit
{

void FileWriter::makeParentFolders(const std::string& path)
{
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare file name has no parent, so there is no folder to create.
    if (!parent.empty())
        std::filesystem::create_directories(parent);
}

void FileWriter::write(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    makeParentFolders(path);
    const std::string temporary = path + ".part";
    std::FILE*        file = std::fopen(temporary.c_str(), "wb");
    if (!file)
        throw std::runtime_error("cannot open " + temporary + " for writing");
    const size_t written = bytes.empty() ? 0 : std::fwrite(bytes.data(), 1, bytes.size(), file);
    // Closing flushes buffered bytes, so a full disk may show up only here.
    const bool   closed = std::fclose(file) == 0;
    if (written != bytes.size() || !closed)
    {
        std::remove(temporary.c_str());
        throw std::runtime_error("cannot write " + path);
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error)
        throw std::runtime_error("cannot rename " + temporary + " to " + path + ": " + error.message());
}

} // namespace mediakit
