#pragma once

#include <cstdint>
#include <string>

// An IPv4 address and UDP port of a system on the network. The address is kept in network
// byte order, as the socket layer has it; the port in host order.
class SystemAddress
{
public:
    SystemAddress() = default;
    SystemAddress(std::uint32_t networkOrderIp, std::uint16_t port) : mIp(networkOrderIp), mPort(port) {}

    // Builds an address from a dotted IPv4 text and a port; false when the text is no address.
    static bool fromIp(const std::string& ipText, std::uint16_t port, SystemAddress& out);
    // Reads "a.b.c.d" or "a.b.c.d:port" (the port then being a decimal 0..65535).
    static bool fromString(const std::string& text, SystemAddress& out);

    std::uint32_t ip() const { return mIp; }
    std::uint16_t port() const { return mPort; }
    // The dotted IPv4 text, with ":port" appended when withPort is set.
    std::string toString(bool withPort = true) const;

    bool operator==(const SystemAddress& other) const { return mIp == other.mIp && mPort == other.mPort; }
    bool operator!=(const SystemAddress& other) const { return !(*this == other); }
    bool operator<(const SystemAddress& other) const
    {
        return mIp != other.mIp ? mIp < other.mIp : mPort < other.mPort;
    }

private:
    std::uint32_t mIp = 0xFFFFFFFFu; // IPv4 address in network byte order
    std::uint16_t mPort = 0xFFFF;    // UDP port in host byte order
};

// No system: a client that is not connected, or "every system" for a broadcast send.
extern const SystemAddress UNASSIGNED_SYSTEM_ADDRESS;
