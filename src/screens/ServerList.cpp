/*
 * Holds what the search screen knows as plain data: the servers of the current pass, a separate
 * copy of the chosen one and the typed addresses. A discovery answer enters through add, which
 * also makes a new server the chosen one. setRules then writes into entries that already exist, so
 * it has an effect only after add. Typed text is brought to one dotted form by serverAddressOf
 * before it is stored.
 */
#include "screens/ServerList.h"

#include <algorithm>
#include <cctype>

bool ServerList::add(const ServerEntry& entry)
{
    const bool listed = std::any_of(mEntries.begin(), mEntries.end(),
                                    [&](const ServerEntry& known) { return known.ip == entry.ip; });
    if (listed)
        return false;
    // A copy, not a reference into the vector, so it outlives clear() and any regrowth of the
    // list.
    mChosen = entry;
    mEntries.push_back(entry);
    return true;
}

void ServerList::setRules(const std::string& ip, int laps, int nitrous, int weather)
{
    for (ServerEntry& entry : mEntries)
        if (entry.ip == ip)
        {
            entry.laps = laps;
            entry.nitrous = nitrous;
            entry.weather = weather;
        }
    // After clear() the chosen server may be in no list entry, so its copy is updated on its own.
    if (mChosen.ip == ip)
    {
        mChosen.laps = laps;
        mChosen.nitrous = nitrous;
        mChosen.weather = weather;
    }
}

void ServerList::choose(std::size_t row)
{
    if (row < mEntries.size())
        mChosen = mEntries[row];
}

std::string ServerList::joinRefusal() const
{
    // A server on track index 0 carries the empty name and cannot be joined either.
    return mChosen.name.empty() ? "Please Choose a Server!!\n" : "";
}

namespace
{
std::string trimmed(const std::string& text)
{
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    const auto first = std::find_if_not(text.begin(), text.end(), blank);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    // In a text of blanks alone, first ends at end() and last at begin(), so the test fails and
    // the result is empty.
    return first < last ? std::string(first, last) : std::string();
}
} // namespace

std::string ServerList::serverAddressOf(const std::string& text)
{
    const std::string address = trimmed(text);
    int               parts[4] = {};
    std::size_t       at = 0;
    for (int i = 0; i < 4; ++i)
    {
        if (i > 0 && (at >= address.size() || address[at++] != '.'))
            return "";
        std::size_t digits = 0;
        int         value = 0;
        // Reading at most four digits keeps value below 10000, far from overflow, yet still shows
        // that a number like 1234 is too long.
        while (at < address.size() && std::isdigit(static_cast<unsigned char>(address[at])) && digits < 4)
        {
            value = value * 10 + (address[at++] - '0');
            ++digits;
        }
        if (digits == 0 || digits > 3 || value > 255)
            return "";
        parts[i] = value;
    }
    if (at != address.size())
        return "";
    // 0.x.x.x is "this network", 224 and up multicast and broadcast: no server lives there.
    if (parts[0] == 0 || parts[0] >= 224)
        return "";
    return std::to_string(parts[0]) + "." + std::to_string(parts[1]) + "." + std::to_string(parts[2]) + "." +
           std::to_string(parts[3]);
}

bool ServerList::addTypedAddress(const std::string& text)
{
    const std::string address = serverAddressOf(text);
    if (address.empty())
        return false;
    // An address typed again moves to the newest end instead of appearing twice, and is then the
    // last to be forgotten.
    mTypedAddresses.erase(std::remove(mTypedAddresses.begin(), mTypedAddresses.end(), address),
                          mTypedAddresses.end());
    mTypedAddresses.push_back(address);
    if (mTypedAddresses.size() > kMaxTypedAddresses)
        mTypedAddresses.erase(mTypedAddresses.begin());
    return true;
}
