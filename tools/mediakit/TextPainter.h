#pragma once

#include "mediakit/Canvas.h"
#include "mediakit/FontFace.h"

namespace mediakit
{

// Draws styled lines of text (fill, outline, drop shadow, glow) onto a canvas.
class TextPainter
{
public:
    // Where the given point sits on the line.
    enum class Anchor
    {
        Left,   // baseline's left end
        Centre, // baseline's middle
        Right,  // baseline's right end
    };

    struct Style
    {
        FontFace::Layout layout;                      // size, slant, tracking
        Paint            fill = Color(1, 1, 1);       // the letters
        Color            outline = Color(0, 0, 0, 0); // outline colour; transparent: none
        float            outlineWidth = 0.0f;         // outline thickness, pixels
        Color            shadow = Color(0, 0, 0, 0);  // drop shadow colour; transparent: none
        Point            shadowOffset = {3.0f, 4.0f}; // shadow displacement, pixels
        float            shadowBlur = 3.0f;           // shadow softness (Gaussian sigma), pixels
        Color            glow = Color(0, 0, 0, 0);    // glow colour; transparent: none
        float            glowRadius = 8.0f;           // glow spread (Gaussian sigma), pixels
        float            glowStrength = 1.0f;         // glow intensity multiplier
        Anchor           anchor = Anchor::Left;       // what (x, y) names on the line
    };

    // Draws `text` at (x, y) and returns the mask of its letters (without outline), so callers
    // can add their own effects inside the letters.
    static Mask draw(Canvas& canvas, const FontFace& face, const std::string& text, float x, float y,
                     const Style& style);
};

} // namespace mediakit
