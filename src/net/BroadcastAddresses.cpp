/*
 * Lists the IPv4 addresses of the machine's broadcast-capable interfaces, either their broadcast
 * addresses or their own. Both public methods share one walk over the system's interface list and
 * differ only in the address picked.
 */
#include "net/BroadcastAddresses.h"

#include <algorithm>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace
{
// Each interface that is up, can broadcast and is no loopback: its address or its broadcast address.
std::vector<std::uint32_t> interfaceAddresses(bool broadcast)
{
    std::vector<std::uint32_t> addresses;
    ifaddrs*                   interfaces = nullptr;
    // On failure the result is empty, the same as for a machine with no fitting interface.
    if (getifaddrs(&interfaces) != 0)
        return addresses;
    for (const ifaddrs* it = interfaces; it; it = it->ifa_next)
    {
        const unsigned wanted = IFF_UP | IFF_BROADCAST;
        // An entry can lack an address, so the null test must come before the family is read.
        if (!it->ifa_addr || it->ifa_addr->sa_family != AF_INET || (it->ifa_flags & wanted) != wanted ||
            (it->ifa_flags & IFF_LOOPBACK) || !it->ifa_broadaddr)
            continue;
        const sockaddr*     chosen = broadcast ? it->ifa_broadaddr : it->ifa_addr;
        const std::uint32_t address = reinterpret_cast<const sockaddr_in*>(chosen)->sin_addr.s_addr;
        // Two interfaces on one subnet share a broadcast address, which is kept once. The limited
        // broadcast address is all ones, so it compares equal in either byte order.
        if (address != 0 && address != INADDR_BROADCAST &&
            std::find(addresses.begin(), addresses.end(), address) == addresses.end())
            addresses.push_back(address);
    }
    // The entries belong to this list; the addresses were copied out as numbers, so they outlive
    // it.
    freeifaddrs(interfaces);
    return addresses;
}
} // namespace

std::vector<std::uint32_t> BroadcastAddresses::list()
{
    return interfaceAddresses(true);
}

std::vector<std::uint32_t> BroadcastAddresses::ownAddresses()
{
    return interfaceAddresses(false);
}
