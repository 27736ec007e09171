#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The server's rules for the names that players' games send: what is shown in every waiting
// room, HUD and car name is printable, whole UTF-8, fits its 19-byte field and tells the
// players apart.
class PlayerNames
{
public:
    static constexpr std::size_t kMaxBytes = 19; // a name's bytes in its 20-byte field
    static const char*           kDefault;       // the name of a player who sent none

    // Drops bytes that are no whole UTF-8 character, terminal escape sequences (ESC and
    // CSI ones included), control and format characters (C0, DEL, C1, line separators,
    // bidirectional overrides); turns runs of spaces into one and trims them; keeps at most
    // kMaxBytes bytes without cutting a character. An empty result becomes kDefault.
    static std::string cleaned(const std::string& raw);
    // name, or name with " 2", " 3", ... (shortened to fit) when another player holds it.
    static std::string unique(const std::string& name, const std::vector<std::string>& taken);
};
