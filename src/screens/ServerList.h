#pragma once

#include "screens/ServerEntry.h"

#include <cstddef>
#include <string>
#include <vector>

// What the server search screen knows, apart from its windows: the servers found in the
// current discovery pass (row i of the list shows entry i), the one Join would use, and the
// addresses the player typed for LANs where broadcasts do not arrive.
class ServerList
{
public:
    static constexpr std::size_t kMaxTypedAddresses = 8; // older typed addresses are forgotten

    // Lists a server unless one of the same IP is listed already; a new one becomes the
    // chosen server. Returns whether it was listed.
    bool add(const ServerEntry& entry);
    // The race rules that came with the answer of the server at ip (listed or chosen).
    void setRules(const std::string& ip, int laps, int nitrous, int weather = -1);
    // The player selected row `row`: its server becomes chosen. Rows past the end change nothing.
    void choose(std::size_t row);
    // A click left no row selected: Join has nothing to join until a row is chosen again.
    void forgetChosenName() { mChosen.name.clear(); }
    // Empties the list; the chosen server is kept, so Join still works during a rescan.
    void clear() { mEntries.clear(); }

    const std::vector<ServerEntry>& entries() const { return mEntries; }
    const ServerEntry&              chosen() const { return mChosen; }

    // The notice Join gives when there is nothing to join, or "" when it may go on.
    std::string joinRefusal() const;

    // Remembers an address the player typed (pinged on every pass from now on); false when the
    // text is no address a server could have. Leading and trailing blanks are ignored.
    bool                            addTypedAddress(const std::string& text);
    const std::vector<std::string>& typedAddresses() const { return mTypedAddresses; }
    // The dotted text of a unicast IPv4 address a server could have, or "" for anything else
    // (a name, a broadcast or multicast address, 0.x.x.x).
    static std::string serverAddressOf(const std::string& text);

    // The ping column's text: "3ms" for 3.
    static std::string pingText(int ping) { return std::to_string(ping) + "ms"; }

private:
    std::vector<ServerEntry> mEntries;        // the servers of this pass, in the order found
    ServerEntry              mChosen;         // the server Join uses; empty texts at first
    std::vector<std::string> mTypedAddresses; // typed by the player, oldest first
};
