#pragma once

#include <cstdint>

// Keeps the newest sequence number taken on one sequenced stream and refuses anything not
// newer. Numbers compare in serial arithmetic, so the stream survives the 32-bit wrap.
class SequenceFilter
{
public:
    // True (and remembers it) when sequence is newer than every number taken so far.
    bool accept(std::uint32_t sequence);

private:
    bool          mAny = false; // something was taken already
    std::uint32_t mNewest = 0;  // the newest sequence number taken
};
