#pragma once

#include <string>

// Texts that come from other players' games (names, cars, states) reach the GUI, the HUD and
// scene object names only as whole UTF-8: a byte that starts no character or a character cut
// short would make the text decoders read past the text's end.
class Utf8Text
{
public:
    // The text with every byte that is not part of a whole, shortest-form character replaced by '?'.
    static std::string repaired(const std::string& text);
    // Bytes of the longest prefix of at most maxBytes that ends at a character boundary.
    static std::size_t wholePrefix(const std::string& text, std::size_t maxBytes);
};
