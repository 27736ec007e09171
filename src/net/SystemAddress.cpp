/*
 * Converts between dotted IPv4 text with an optional port and the stored pair. Text without a
 * colon gets port 0, and both parsers leave out untouched when they fail.
 */
#include "net/SystemAddress.h"

#include <arpa/inet.h>

#include <cstdlib>

const SystemAddress UNASSIGNED_SYSTEM_ADDRESS;

bool SystemAddress::fromIp(const std::string& ipText, std::uint16_t port, SystemAddress& out)
{
    in_addr address{};
    if (inet_pton(AF_INET, ipText.c_str(), &address) != 1)
        return false;
    out = SystemAddress(address.s_addr, port);
    return true;
}

bool SystemAddress::fromString(const std::string& text, SystemAddress& out)
{
    const std::string::size_type colon = text.find(':');
    if (colon == std::string::npos)
        return fromIp(text, 0, out);
    const std::string portText = text.substr(colon + 1);
    // Allowing only digits, five at most, keeps out signs, spaces and a second colon, and keeps
    // strtol from overflowing; 99999 gets past this and fails the 0xFFFF test.
    if (portText.empty() || portText.size() > 5 ||
        portText.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const long port = std::strtol(portText.c_str(), nullptr, 10);
    if (port > 0xFFFF)
        return false;
    return fromIp(text.substr(0, colon), static_cast<std::uint16_t>(port), out);
}

std::string SystemAddress::toString(bool withPort) const
{
    in_addr address{};
    address.s_addr = mIp;
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address, text, sizeof text);
    std::string result = text;
    if (withPort)
        result += ":" + std::to_string(mPort);
    return result;
}
