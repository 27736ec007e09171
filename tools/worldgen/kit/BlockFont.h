#pragma once

#include "kit/Colour.h"

#include <string>

class Canvas;

// A 5 x 7 block font for banners, start gantries and racing numbers painted into textures.
// Capital letters, digits, space and a few signs; other characters draw as blanks.
namespace BlockFont
{
// Draws text with its top-left corner at (x, y); cell: size of one font pixel. Returns
// the width drawn in pixels.
float draw(Canvas& canvas, const std::string& text, float x, float y, float cell, const Colour& c);
// Width text would take.
float width(const std::string& text, float cell);
} // namespace BlockFont
