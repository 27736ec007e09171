#pragma once

// How urgently a remote call leaves the machine. Immediate and high are sent at once; medium
// and low wait for the network thread's next pass (at most the peer's sleep interval).
enum PacketPriority
{
    IMMEDIATE_PRIORITY = 0,
    HIGH_PRIORITY = 1,
    MEDIUM_PRIORITY = 2,
    LOW_PRIORITY = 3,
};

// What the transport guarantees for a remote call.
enum PacketReliability
{
    UNRELIABLE = 0,           // may be lost, duplicated never, order not kept
    UNRELIABLE_SEQUENCED = 1, // may be lost; one older than the newest already taken is dropped
    RELIABLE = 2,             // arrives; sent in order on its channel like RELIABLE_ORDERED
    RELIABLE_ORDERED = 3,     // arrives, in the order sent on its ordering channel
};
