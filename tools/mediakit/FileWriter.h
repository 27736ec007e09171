#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mediakit
{

// Writes generated files: creates the missing folders, writes to a temporary name and renames it,
// so an interrupted build never leaves a half-written picture or song behind.
class FileWriter
{
public:
    // Throws std::runtime_error when the file cannot be written.
    static void write(const std::string& path, const std::vector<std::uint8_t>& bytes);
    // Creates the folder that will hold `path`, and its parents.
    static void makeParentFolders(const std::string& path);
};

} // namespace mediakit
