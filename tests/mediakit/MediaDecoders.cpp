/*
 * Turns Ogg Vorbis bytes into interleaved 16-bit samples and loads whole files. The decoder pulls
 * its input through a read callback on a MemoryFile, whose position moves forward with each call,
 * and the decoded pieces are gathered until the stream ends. A stream or file that cannot be
 * opened gives an empty result, not an exception.
 */
#include "MediaDecoders.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vorbis/vorbisfile.h>

namespace
{

// Serves an in-memory file to libvorbisfile.
struct MemoryFile
{
    const std::vector<std::uint8_t>* bytes;    // the file
    size_t                           position; // read position, bytes

    // Follows fread: it returns whole items, clamps the request to what is left and gives 0 at the
    // end.
    static size_t read(void* out, size_t size, size_t count, void* self)
    {
        MemoryFile*  f = static_cast<MemoryFile*>(self);
        const size_t want = size * count, left = f->bytes->size() - f->position, n = std::min(want, left);
        std::memcpy(out, f->bytes->data() + f->position, n);
        f->position += n;
        return size ? n / size : 0;
    }
};

} // namespace

DecodedOgg decodeOgg(const std::vector<std::uint8_t>& bytes)
{
    MemoryFile     file{&bytes, 0};
    OggVorbis_File vf;
    // Without a seek callback libvorbisfile reads the data as a stream, once from front to back;
    // without a close callback the bytes stay with the caller.
    ov_callbacks   callbacks{&MemoryFile::read, nullptr, nullptr, nullptr};
    DecodedOgg     d;
    if (ov_open_callbacks(&file, &vf, nullptr, 0, callbacks) != 0)
        return d;
    const vorbis_info* info = ov_info(&vf, -1);
    d.channels = info->channels;
    d.rate = info->rate;
    char buffer[8192];
    int  section = 0;
    // The arguments ask for little-endian, two-byte, signed samples. The result counts bytes,
    // hence the halving below; 0 marks the end, and a negative error code ends the loop as well.
    for (long got; (got = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section)) > 0;)
    {
        const short* s = reinterpret_cast<const short*>(buffer);
        d.samples.insert(d.samples.end(), s, s + got / 2);
    }
    d.frames = d.channels ? static_cast<long>(d.samples.size()) / d.channels : 0;
    ov_clear(&vf);
    return d;
}

std::vector<std::uint8_t> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
