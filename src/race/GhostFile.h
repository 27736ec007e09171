#pragma once

#include "race/GhostRun.h"

#include <cstdint>
#include <string>
#include <vector>

// The ghost files in the player's data folder: one per track and lap count. The format is
// little-endian binary: magic "ZVGH", version, then the header (track key, car name, laps,
// race time), the samples and the splits, and a CRC-32 of everything before it.
class GhostFile
{
public:
    static constexpr uint32_t kMagic = 0x48475a56u; // "ZVGH" read as little-endian bytes
    static constexpr uint32_t kVersion = 1;

    // What a read found: a run, or the reason the file was refused.
    struct Loaded
    {
        bool        ok = false;
        GhostRun    run;
        std::string error; // empty when ok
    };

    // <data folder>/Ghosts/<track key>_<laps>.zvghost
    static std::string pathFor(const std::string& dataDir, const std::string& trackKey, int laps);

    static std::vector<uint8_t> encode(const GhostRun& run);
    // Refuses damaged, truncated, other-version files and runs of another track or lap count.
    static Loaded decode(const std::vector<uint8_t>& bytes, const std::string& trackKey, int laps);

    // Writes through a temporary file and a rename, making the folder; false when it cannot.
    static bool   save(const std::string& path, const GhostRun& run);
    static Loaded load(const std::string& path, const std::string& trackKey, int laps);
};
