/*
 * Accepts a sequence number only when it is ahead of the newest one taken.
 */
#include "net/SequenceFilter.h"

bool SequenceFilter::accept(std::uint32_t sequence)
{
    // The signed difference handles the wrap: after 0xFFFFFFFF, 0 differs by 1 and is accepted,
    // while a repeat differs by 0 and is refused.
    const bool newer = !mAny || static_cast<std::int32_t>(sequence - mNewest) > 0;
    if (newer)
    {
        mAny = true;
        mNewest = sequence;
    }
    return newer;
}
