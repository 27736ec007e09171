#pragma once

#include "mediakit/Canvas.h"
#include "mediakit/FontFace.h"

#include <string>

// The short lines of advice painted on the network screens' panels, in a quiet lavender.
class LanHint
{
public:
    // One line, its baseline's left end at (x, y).
    static void paint(mediakit::Canvas& canvas, const mediakit::FontFace& face, const std::string& text,
                      float x, float y, float size);
};
