/*
 * Turns a recorded run into a compact block of bytes and back, and keeps it on disk. encode()
 * writes header, samples, splits and checksum through Writer; decode() reads them in the same
 * order through Reader, so a change to one needs the same change in the other and a new kVersion.
 * Samples are rounded to whole numbers, stored by column as differences and deflated by
 * packSamples(); unpackSamples() inflates them and sums the differences up again. A failed check
 * ends the read with its reason in Loaded.
 */
#include "race/GhostFile.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{
// These limits are checked before memory is taken for a length read from the file: at most 1048576
// samples of 24 bytes, or 24 MiB, are unpacked.
const size_t   kLongestName = 256;      // track keys and car names are short
const uint32_t kMostSamples = 1u << 20; // about 11 hours at 25 a second
const uint32_t kMostSplits = 1u << 20;

// Appends values lowest byte first, whatever the machine's own order: 1 becomes 01 00 00 00.
class Writer
{
public:
    void u32(uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            mBytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
    void f32(float value)
    {
        // The bits are copied unrounded, so race time and splits come back exactly, unlike the
        // samples.
        uint32_t bits;
        std::memcpy(&bits, &value, 4);
        u32(bits);
    }
    void text(const std::string& value)
    {
        u32(static_cast<uint32_t>(value.size()));
        mBytes.insert(mBytes.end(), value.begin(), value.end());
    }
    std::vector<uint8_t>& bytes() { return mBytes; }

private:
    std::vector<uint8_t> mBytes;
};

// Reads what Writer wrote, from a vector it only refers to and which must outlive it. mAt must not
// pass mEnd, or the unsigned mEnd - mAt would wrap to a huge number; the reading methods check
// this, take() leaves it to the caller.
class Reader
{
public:
    Reader(const std::vector<uint8_t>& bytes, size_t end) : mBytes(bytes), mEnd(end) {}
    bool u32(uint32_t& value)
    {
        if (mEnd - mAt < 4)
            return false;
        value = 0;
        for (int i = 0; i < 4; ++i)
            value |= uint32_t(mBytes[mAt + i]) << (8 * i);
        mAt += 4;
        return true;
    }
    bool f32(float& value)
    {
        uint32_t bits;
        if (!u32(bits))
            return false;
        std::memcpy(&value, &bits, 4);
        return true;
    }
    bool text(std::string& value)
    {
        uint32_t size;
        // The length is compared with what is left rather than added to mAt, so a huge value
        // cannot overflow the sum.
        if (!u32(size) || size > kLongestName || mEnd - mAt < size)
            return false;
        value.assign(mBytes.begin() + long(mAt), mBytes.begin() + long(mAt + size));
        mAt += size;
        return true;
    }
    size_t left() const { return mEnd - mAt; }
    // The next size bytes (the caller checked left()).
    std::vector<uint8_t> take(size_t size)
    {
        std::vector<uint8_t> part(mBytes.begin() + long(mAt), mBytes.begin() + long(mAt + size));
        mAt += size;
        return part;
    }

private:
    const std::vector<uint8_t>& mBytes;
    size_t                      mEnd;
    size_t                      mAt = 0;
};

uint32_t crcOf(const uint8_t* bytes, size_t size)
{
    return static_cast<uint32_t>(crc32(crc32(0L, Z_NULL, 0), bytes, static_cast<uInt>(size)));
}

GhostFile::Loaded refused(const std::string& why)
{
    GhostFile::Loaded loaded;
    loaded.error = why;
    return loaded;
}

// Samples are kept as whole numbers, each quantity in a column of its own and deflated: the
// clock in milliseconds and the position in centimetres as changes of their steps,
// the orientation's x, y, z (w >= 0) and the steering in 1/32767 and milliradians, as changes
// from the sample before.
const size_t kSampleBytes = 4 * 4 + 4 * 2; // four int32 steps and four int16 values
const float  kCentimetres = 100.0f;
const float  kUnit = 32767.0f;
const float  kMilliradians = 1000.0f;

// Writes one value, lowest byte first, into its column; bytes must be 4 for columns 0 to 3 and 2
// for the rest. With 10 samples column 1 starts at byte 40 and column 5 at 180, so row 3 of column
// 5 is at 186.
void putColumn(std::vector<uint8_t>& raw, size_t column, size_t row, size_t count, int32_t value, int bytes)
{
    // Column offsets: four int32 columns, then four int16 columns.
    const size_t start = column < 4 ? column * 4 * count : (16 + (column - 4) * 2) * count;
    for (int i = 0; i < bytes; ++i)
        raw[start + row * size_t(bytes) + size_t(i)] = static_cast<uint8_t>(uint32_t(value) >> (8 * i));
}

int32_t getColumn(const std::vector<uint8_t>& raw, size_t column, size_t row, size_t count, int bytes)
{
    const size_t start = column < 4 ? column * 4 * count : (16 + (column - 4) * 2) * count;
    uint32_t     value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= uint32_t(raw[start + row * size_t(bytes) + size_t(i)]) << (8 * i);
    // Two-byte values go through int16_t to get their sign back: 0xFFFF is -1, not 65535.
    return bytes == 2 ? int32_t(int16_t(uint16_t(value))) : int32_t(value);
}

// Rounds to the nearest whole number, so 1.234 s at scale 1000 is 1234. The limits come before the
// cast, which is undefined for a value outside int32.
int32_t whole(float value, float scale)
{
    const double scaled = std::round(double(value) * scale);
    return static_cast<int32_t>(std::max(-2147483647.0, std::min(2147483647.0, scaled)));
}

std::vector<uint8_t> packSamples(const std::vector<GhostSample>& samples)
{
    const size_t         count = samples.size();
    std::vector<uint8_t> raw(count * kSampleBytes);
    // Steady driving makes the steps of the clock and the position nearly equal from one sample
    // to the next: their changes (second differences) are mostly zero and deflate well.
    int32_t last[4] = {0, 0, 0, 0}, step[4] = {0, 0, 0, 0}; // ms, cm, cm, cm
    int32_t turn[4] = {0, 0, 0, 0};                         // orientation x, y, z and steering
    for (size_t row = 0; row < count; ++row)
    {
        const GhostSample& s = samples[row];
        const int32_t      now[4] = {whole(s.time, 1000.0f), whole(s.position.x, kCentimetres),
                                     whole(s.position.y, kCentimetres), whole(s.position.z, kCentimetres)};
        for (size_t c = 0; c < 4; ++c)
        {
            // A clock of 0, 40, 80, 120 ms has the steps 0, 40, 40, 40 and is stored as 0, 40, 0,
            // 0. The unsigned arithmetic wraps instead of overflowing, and the wrapping sums in
            // unpackSamples() undo it exactly.
            const int32_t nowStep = int32_t(uint32_t(now[c]) - uint32_t(last[c]));
            putColumn(raw, c, row, count, int32_t(uint32_t(nowStep) - uint32_t(step[c])), 4);
            step[c] = nowStep;
            last[c] = now[c];
        }
        Ogre::Quaternion q = s.orientation;
        q.normalise();
        // q and -q are the same rotation. With w made non-negative and the length 1, x, y and z
        // are enough to work out w again.
        if (q.w < 0)
            q = -q;
        const float rest[4] = {q.x * kUnit, q.y * kUnit, q.z * kUnit, s.steer * kMilliradians};
        for (size_t c = 0; c < 4; ++c)
        {
            const int32_t value = std::max(-32767, std::min(32767, whole(rest[c], 1.0f)));
            // A change can be too large for 16 bits and then wraps: from 30000 to -30000 is
            // -60000, stored as 5536. The reader's 30000 + 5536 = 35536 wraps back to -30000.
            putColumn(raw, 4 + c, row, count, int32_t(int16_t(uint16_t(value - turn[c]))), 2);
            turn[c] = value;
        }
    }
    // The size goes in as the room for the worst case and comes back as the bytes used, to which
    // the buffer is then cut.
    uLongf               size = compressBound(uLong(raw.size()));
    std::vector<uint8_t> packed(size);
    if (compress2(packed.data(), &size, raw.data(), uLong(raw.size()), Z_BEST_COMPRESSION) != Z_OK)
        return {};
    packed.resize(size);
    return packed;
}

bool unpackSamples(const std::vector<uint8_t>& packed, size_t count, std::vector<GhostSample>& samples)
{
    std::vector<uint8_t> raw(count * kSampleBytes);
    uLongf               size = uLongf(raw.size());
    // Packing no samples still yields a short deflate stream, so both that and no bytes at all
    // count as an empty run.
    if (count == 0)
        return packed.empty() || uncompress(raw.data(), &size, packed.data(), uLong(packed.size())) == Z_OK;
    // The data must unpack to exactly 24 bytes a sample, 2400 for 100: a longer stream does not
    // fit the buffer, a shorter one shows in size.
    if (uncompress(raw.data(), &size, packed.data(), uLong(packed.size())) != Z_OK || size != raw.size())
        return false;
    samples.resize(count);
    int32_t last[4] = {0, 0, 0, 0}, step[4] = {0, 0, 0, 0};
    int32_t turn[4] = {0, 0, 0, 0};
    for (size_t row = 0; row < count; ++row)
    {
        for (size_t c = 0; c < 4; ++c)
        {
            // Two running sums undo the two differences: stored 0, 40, 0 gives the steps 0, 40, 40
            // and the values 0, 40, 80.
            step[c] = int32_t(uint32_t(step[c]) + uint32_t(getColumn(raw, c, row, count, 4)));
            last[c] = int32_t(uint32_t(last[c]) + uint32_t(step[c]));
        }
        for (size_t c = 0; c < 4; ++c)
            turn[c] = int32_t(int16_t(uint16_t(turn[c] + getColumn(raw, 4 + c, row, count, 2))));
        GhostSample& s = samples[row];
        s.time = float(last[0]) / 1000.0f;
        s.position = Ogre::Vector3(float(last[1]), float(last[2]), float(last[3])) / kCentimetres;
        const float x = float(turn[0]) / kUnit, y = float(turn[1]) / kUnit, z = float(turn[2]) / kUnit;
        // Rounding can push the squares slightly above 1; the lower limit of 0 keeps the root from
        // becoming NaN.
        s.orientation = Ogre::Quaternion(std::sqrt(std::max(0.0f, 1.0f - x * x - y * y - z * z)), x, y, z);
        s.orientation.normalise();
        s.steer = float(turn[3]) / kMilliradians;
        // Playback searches the samples by time and needs them in order; equal times are accepted.
        if (row > 0 && s.time < samples[row - 1].time)
            return false;
    }
    return true;
}

} // namespace

// Data folder "data", track "harbour" and 3 laps give "data/Ghosts/harbour_3.zvghost".
std::string GhostFile::pathFor(const std::string& dataDir, const std::string& trackKey, int laps)
{
    return dataDir + "/Ghosts/" + trackKey + "_" + std::to_string(laps) + ".zvghost";
}

std::vector<uint8_t> GhostFile::encode(const GhostRun& run)
{
    Writer out;
    out.u32(kMagic);
    out.u32(kVersion);
    out.text(run.trackKey);
    out.text(run.carName);
    out.u32(static_cast<uint32_t>(run.laps));
    out.f32(run.raceTime);
    // Packed ahead of the two counts, since the reader needs the packed length before the block to
    // know where it ends.
    const std::vector<uint8_t> packed = packSamples(run.samples);
    out.u32(static_cast<uint32_t>(run.samples.size()));
    out.u32(static_cast<uint32_t>(packed.size()));
    out.bytes().insert(out.bytes().end(), packed.begin(), packed.end());
    out.u32(static_cast<uint32_t>(run.splits.size()));
    for (const GhostSplit& split : run.splits)
    {
        out.f32(split.progress);
        out.f32(split.time);
    }
    // The checksum is worked out before u32() appends it, so it covers everything from the magic
    // to the last split but not itself.
    out.u32(crcOf(out.bytes().data(), out.bytes().size()));
    return std::move(out.bytes());
}

GhostFile::Loaded GhostFile::decode(const std::vector<uint8_t>& bytes, const std::string& trackKey, int laps)
{
    // Magic, version and checksum take 4 bytes each. From 12 bytes on, the subtraction below
    // cannot wrap and the first two reads cannot fail.
    if (bytes.size() < 12)
        return refused("too short");
    const size_t body = bytes.size() - 4;
    Reader       in(bytes, body);
    uint32_t     magic = 0, version = 0, stored = 0;
    in.u32(magic);
    in.u32(version);
    // Magic and version are compared before the checksum, so that a foreign file or another
    // version is reported as such and not as damaged.
    if (magic != kMagic)
        return refused("not a ghost file");
    if (version != kVersion)
        return refused("version " + std::to_string(version) + ", this game reads " +
                       std::to_string(kVersion));
    stored = uint32_t(bytes[body]) | uint32_t(bytes[body + 1]) << 8 | uint32_t(bytes[body + 2]) << 16 |
             uint32_t(bytes[body + 3]) << 24;
    if (stored != crcOf(bytes.data(), body))
        return refused("damaged (checksum)");
    Loaded    loaded;
    GhostRun& run = loaded.run;
    uint32_t  lapCount = 0, count = 0;
    if (!in.text(run.trackKey) || !in.text(run.carName) || !in.u32(lapCount) || !in.f32(run.raceTime))
        return refused("truncated header");
    run.laps = static_cast<int>(lapCount);
    // The contents decide, not the file's name: a file copied to another track's path is refused.
    if (run.trackKey != trackKey || run.laps != laps)
        return refused("of track " + run.trackKey + " over " + std::to_string(run.laps) + " laps");
    uint32_t packedSize = 0;
    // The cap on count limits what unpackSamples() allocates, and the test against left() is the
    // one take() relies on.
    if (!in.u32(count) || count > kMostSamples || !in.u32(packedSize) || packedSize > in.left())
        return refused("truncated samples");
    if (!unpackSamples(in.take(packedSize), count, run.samples))
        return refused("bad samples");
    // The splits must fill the rest exactly, 8 bytes each: with 24 bytes left the count has to be
    // 3. This also ties the resize below to the file's real size.
    if (!in.u32(count) || count > kMostSplits || count != in.left() / 8 || in.left() % 8 != 0)
        return refused("truncated splits");
    run.splits.resize(count);
    for (GhostSplit& split : run.splits)
        if (!in.f32(split.progress) || !in.f32(split.time))
            return refused("truncated splits");
    // Set last, so a run counts as good only after all the checks.
    loaded.ok = true;
    return loaded;
}

bool GhostFile::save(const std::string& path, const GhostRun& run)
{
    std::error_code error;
    // With an error code this call does not throw; if the folder cannot be made, opening the file
    // in it fails and save() returns false.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    const std::string          temporary = path + ".new";
    const std::vector<uint8_t> bytes = encode(run);
    {
        // The block closes the stream before the rename. Until then a ghost already saved under
        // path is untouched.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out.good())
            return false;
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

GhostFile::Loaded GhostFile::load(const std::string& path, const std::string& trackKey, int laps)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return refused("none");
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decode(bytes, trackKey, laps);
}
