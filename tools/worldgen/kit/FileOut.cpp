/*
 * Reads and writes whole files as bytes, skipping the write when the file on disk already holds
 * the same content.
 */
#include "kit/FileOut.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace FileOut
{
std::vector<uint8_t> read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write(const std::string& path, const std::vector<uint8_t>& bytes)
{
    const std::filesystem::path p(path);
    if (p.has_parent_path())
        std::filesystem::create_directories(p.parent_path());
    // The existence test matters for empty content: read also returns an empty vector for a file
    // it cannot open, so without it a missing file would pass for an up-to-date empty one.
    if (std::filesystem::exists(p) && read(path) == bytes)
        return;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

void write(const std::string& path, const std::string& text)
{
    write(path, std::vector<uint8_t>(text.begin(), text.end()));
}
} // namespace FileOut
