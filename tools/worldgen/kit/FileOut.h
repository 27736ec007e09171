#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writing generated files: parent folders are made on the way, and a file whose bytes are
// already there is left untouched (so its time stamp does not change).
namespace FileOut
{
void                 write(const std::string& path, const std::vector<uint8_t>& bytes);
void                 write(const std::string& path, const std::string& text);
std::vector<uint8_t> read(const std::string& path);
} // namespace FileOut
