#pragma once

#include <string>

// The race's sky: the material "CloudySky" and its tileable cloud picture, in
// Media/CommonRes (loaded at start, so every race finds it).
namespace SkyBuilder
{
void build(const std::string& mediaDir);
}
