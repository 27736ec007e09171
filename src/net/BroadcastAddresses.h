#pragma once

#include <cstdint>
#include <vector>

// The directed broadcast address of every IPv4 interface that is up and can broadcast.
// A send to 255.255.255.255 alone leaves by one interface only (the default route's, or none
// without one), so discovery misses servers on the other segments; each interface's own
// broadcast address reaches its segment.
class BroadcastAddresses
{
public:
    // Addresses in network byte order, loopback left out, each listed once.
    static std::vector<std::uint32_t> list();
    // This machine's own address on each of those interfaces (where others reach a server of
    // ours), network byte order, each listed once.
    static std::vector<std::uint32_t> ownAddresses();
};
