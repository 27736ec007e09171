#pragma once

#include <fstream>
#include <iterator>
#include <string>

// The profile as the game ships it (laid out in the game directory), optionally with its
// Options element replaced by `options` and its player named `name`: a profile in the layout
// the game accepts.
inline std::string shippedProfile(const std::string& options = "", const std::string& name = "")
{
    std::ifstream     in(std::string(ZV_GAME_DIR) + "/Media/RaceOption/ShippedPlayerScript.xml",
                         std::ios::binary);
    std::string       text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string shippedName = "Name=\"Player\"";
    if (!name.empty() && text.find(shippedName) != std::string::npos)
        text.replace(text.find(shippedName), shippedName.size(), "Name=\"" + name + "\"");
    const size_t from = text.find("<Options>");
    const size_t to = text.find("</Options>");
    if (!options.empty() && from != std::string::npos && to != std::string::npos)
        text.replace(from, to + std::string("</Options>").size() - from, options);
    return text;
}
