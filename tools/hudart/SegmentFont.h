#pragma once

#include "mediakit/Canvas.h"

#include <string>

// The HUD's number font: slanted seven-segment digits in white neon with a cyan halo, plus
// ":", "/", "-", "+" and ".", painted into one atlas for an OGRE image font.
class SegmentFont
{
public:
    static constexpr const char* kFontName = "ZVHudSegments";
    static constexpr const char* kImageName = "HudSegments.png";

    // Paints the atlas and returns it with the font definition that names its glyphs.
    static mediakit::Canvas paint(std::string& fontDefinition);
};
