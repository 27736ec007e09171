#pragma once

#include "mediakit/Canvas.h"
#include "mediakit/FontFace.h"
#include "mediakit/TextPainter.h"

#include <string>
#include <vector>

// The HUD's look, shared by all its pictures: the neon colours of the game's menus and a few
// ways of drawing light with the media kit.
namespace HudStyle
{
constexpr std::uint32_t kCyan = 0x2EE6FF;
constexpr std::uint32_t kIce = 0xBFF8FF;
constexpr std::uint32_t kViolet = 0x7A3BFF;
constexpr std::uint32_t kMagenta = 0xFF2BD6;
constexpr std::uint32_t kPink = 0xFF3FD0;
constexpr std::uint32_t kOrange = 0xFF7A3D;
constexpr std::uint32_t kGold = 0xFFD23F;
constexpr std::uint32_t kNight = 0x0D0626; // panel glass
constexpr std::uint32_t kDeep = 0x07051A;

// Points along a circle arc from angle a0 to a1 (degrees, anticlockwise from +x, y up on
// screen), centre (cx, cy) in picture pixels (y down).
std::vector<mediakit::Point> arc(float cx, float cy, float radius, float a0, float a1, int steps);
// A thick arc as a mask, with `margin` px of room for glows.
mediakit::Mask arcBand(float cx, float cy, float r0, float r1, float a0, float a1, int margin);
// A lit stroke: halo in `glow`, the line itself in `core`.
void neon(mediakit::Canvas& canvas, const mediakit::Mask& mask, const mediakit::Paint& core,
          const mediakit::Paint& glow, float sigma, float strength = 1.0f);
// A title in the menus' 80s chrome with a neon rim, centred at (cx, baseline), fitted to `width`.
void chromeTitle(mediakit::Canvas& canvas, const std::string& text, float cx, float baseline, float width,
                 float maxSize, std::uint32_t rimColour, std::uint32_t haloColour, bool warm);

const mediakit::FontFace& boldFace();      // DejaVu Sans Bold
const mediakit::FontFace& condensedFace(); // DejaVu Sans Condensed Bold
} // namespace HudStyle
