#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes a Zip archive that OGRE's "Zip" archive type opens: entries stored or deflated,
// all dated 1980-01-01 00:00 so the bytes depend only on the contents.
class ZipWriter
{
public:
    // Adds an entry; compress false stores it (for data that is already packed, like PNG).
    void add(const std::string& name, const std::vector<uint8_t>& data, bool compress);
    void add(const std::string& name, const std::string& text);
    // The whole archive.
    std::vector<uint8_t> bytes() const;
    size_t               entryCount() const { return mEntries.size(); }

private:
    struct Entry
    {
        std::string          name;   // path inside the archive
        std::vector<uint8_t> packed; // stored or raw-deflated bytes
        uint32_t             crc;    // CRC-32 of the original bytes
        uint32_t             size;   // original size
        uint16_t             method; // 0 stored, 8 deflated
    };
    std::vector<Entry> mEntries; // in archive order
};
