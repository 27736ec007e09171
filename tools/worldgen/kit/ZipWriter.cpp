/*
 * Builds a Zip archive in memory. Each entry is checksummed and packed when it is added, and bytes
 * then lays out the local headers with their data, the central directory and the end record, in
 * that order. The directory needs the offsets noted while the data was written. Building does not
 * alter the entries, so more can be added and the archive built again.
 */
#include "kit/ZipWriter.h"

#include <stdexcept>
#include <zlib.h>

namespace
{
// Packs the year offset, month and day into one number. Month and day count from 1, so zero would
// not be a valid date.
const uint16_t kDosDate = (0 << 9) | (1 << 5) | 1; // 1980-01-01

// Zip fields are little-endian whatever the machine: 0x1234 is written as 34 12.
void put16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t v)
{
    put16(out, static_cast<uint16_t>(v));
    put16(out, static_cast<uint16_t>(v >> 16));
}

std::vector<uint8_t> deflateRaw(const std::vector<uint8_t>& data)
{
    z_stream zs{};
    // Negative window bits select raw deflate without the zlib header and checksum, which is the
    // form a Zip entry holds.
    if (deflateInit2(&zs, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("zip: deflateInit2 failed");
    std::vector<uint8_t> out(deflateBound(&zs, static_cast<uLong>(data.size())) + 16);
    zs.next_in = const_cast<Bytef*>(data.data());
    zs.avail_in = static_cast<uInt>(data.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    // One call can finish the job because the buffer is at least deflateBound long. The stream is
    // released before the result is checked, so a failure does not leak it; total_out remains
    // readable afterwards.
    const int rc = deflate(&zs, Z_FINISH);
    deflateEnd(&zs);
    if (rc != Z_STREAM_END)
        throw std::runtime_error("zip: deflate failed");
    out.resize(zs.total_out);
    return out;
}
} // namespace

// The entry is appended last, so a failed compression leaves the archive as it was. Names are not
// compared, and a repeated one becomes a second entry.
void ZipWriter::add(const std::string& name, const std::vector<uint8_t>& data, bool compress)
{
    Entry e;
    e.name = name;
    e.size = static_cast<uint32_t>(data.size());
    // The checksum covers the original bytes, whichever way they end up stored.
    e.crc = static_cast<uint32_t>(crc32(0, data.data(), static_cast<uInt>(data.size())));
    e.method = compress ? 8 : 0;
    e.packed = compress ? deflateRaw(data) : data;
    // Data that does not shrink is stored instead. Empty data ends up here too, as even an empty
    // deflate stream takes some bytes.
    if (compress && e.packed.size() >= data.size())
    {
        e.method = 0;
        e.packed = data;
    }
    mEntries.push_back(std::move(e));
}

void ZipWriter::add(const std::string& name, const std::string& text)
{
    add(name, std::vector<uint8_t>(text.begin(), text.end()), true);
}

std::vector<uint8_t> ZipWriter::bytes() const
{
    std::vector<uint8_t>  out;
    std::vector<uint32_t> offsets;
    for (const Entry& e : mEntries)
    {
        // Taken before the header is written, since the directory must point at the header and not
        // at the data.
        offsets.push_back(static_cast<uint32_t>(out.size()));
        put32(out, 0x04034b50);
        put16(out, 20); // version needed
        put16(out, 0);  // flags
        put16(out, e.method);
        put16(out, 0); // time
        put16(out, kDosDate);
        put32(out, e.crc);
        put32(out, static_cast<uint32_t>(e.packed.size()));
        put32(out, e.size);
        put16(out, static_cast<uint16_t>(e.name.size()));
        put16(out, 0); // extra length
        out.insert(out.end(), e.name.begin(), e.name.end());
        out.insert(out.end(), e.packed.begin(), e.packed.end());
    }
    const uint32_t directoryStart = static_cast<uint32_t>(out.size());
    // Repeats the fields of the local headers, which have to agree, and relies on offsets having
    // the same order as the entries.
    for (size_t i = 0; i < mEntries.size(); ++i)
    {
        const Entry& e = mEntries[i];
        put32(out, 0x02014b50);
        put16(out, 20); // made by
        put16(out, 20); // needed
        put16(out, 0);
        put16(out, e.method);
        put16(out, 0);
        put16(out, kDosDate);
        put32(out, e.crc);
        put32(out, static_cast<uint32_t>(e.packed.size()));
        put32(out, e.size);
        put16(out, static_cast<uint16_t>(e.name.size()));
        put16(out, 0); // extra
        put16(out, 0); // comment
        put16(out, 0); // disk
        put16(out, 0); // internal attributes
        put32(out, 0); // external attributes
        put32(out, offsets[i]);
        out.insert(out.end(), e.name.begin(), e.name.end());
    }
    // Measured before the end record is added, as that is not part of the directory.
    const uint32_t directorySize = static_cast<uint32_t>(out.size()) - directoryStart;
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    // The count appears twice, for this disk and for the whole archive, which are the same here.
    // It has 16 bits, and sizes and offsets have 32, which bounds what an archive can hold.
    put16(out, static_cast<uint16_t>(mEntries.size()));
    put16(out, static_cast<uint16_t>(mEntries.size()));
    put32(out, directorySize);
    put32(out, directoryStart);
    put16(out, 0);
    return out;
}
