#pragma once

#include "mediakit/Canvas.h"
#include "mediakit/Gradient.h"

#include <cstdint>

// The smoked-glass panels of the front end: dark glass with a fine brushing, a sheen over its top,
// a bright edge and corner brackets; and the thin lines of light drawn on them. The defaults of
// `Look` are the track screens' panel.
class GlassPanel
{
public:
    // A rectangle in pixels.
    struct Box
    {
        float x, y, w, h;
    };

    struct Look
    {
        float              radius = 10.0f; // corner radius, pixels
        mediakit::Gradient glass{{0.0f, mediakit::Color::hex(0x1C1440)},
                                 {0.25f, mediakit::Color::hex(0x100A28)},
                                 {1.0f, mediakit::Color::hex(0x07051A)}}; // the body, top to bottom
        mediakit::Color    halo = mediakit::Color::hex(0x3FD8FF);         // faint light around the panel
        float              haloSigma = 7.0f;                              // pixels
        float              haloStrength = 0.35f;                          // 0 for none
        float              shadowAlpha = 0.0f;   // a drop shadow under the glass; 0 for none
        float              shadowSpread = 24.0f; // how far it reaches, pixels
        float              shadowSigma = 10.0f;  // its blur, pixels
        std::uint32_t      brushSeed = 12;       // the brushing's noise
        float              brushScaleX = 0.01f;  // its frequency across and down, per pixel
        float              brushScaleY = 0.5f;
        float              brushAmount = 0.03f; // light it adds
        float              sheenDepth = 0.35f;  // the sheen covers this share of the height
        float              sheenAlpha = 0.08f;
        mediakit::Gradient edge{{0.0f, mediakit::Color::hex(0x8FF8FF)},
                                {0.5f, mediakit::Color::hex(0x3FA8FF)},
                                {1.0f, mediakit::Color::hex(0xFF3FC8)}}; // top to bottom
        float              edgeWidth = 1.6f;                             // pixels
        // A painted edge: its centre line this far inside the outline, with this corner radius.
        float edgeInset = 0.5f;
        float edgeRadius = 10.0f;
        // When above 0: the edge is a neon tube just inside the outline instead, its halo this strong.
        float           edgeGlow = 0.0f;
        float           edgeGlowSigma = 5.0f; // pixels
        float           bracketInset = 4.0f;  // corner of a bracket from the panel's corner, pixels
        float           bracketArm = 28.0f;   // arm length at most, pixels; at most a quarter of the panel
        float           bracketWidth = 2.6f;  // pixels
        mediakit::Color bracketTop = mediakit::Color::hex(0x7FF6FF); // halo colours ...
        mediakit::Color bracketBottom = mediakit::Color::hex(0xFF6FD8);
        mediakit::Color bracketTopCore =
            mediakit::Color::mix(bracketTop, mediakit::Color(1, 1, 1), 0.6f); // ... and lines
        mediakit::Color bracketBottomCore =
            mediakit::Color::mix(bracketBottom, mediakit::Color(1, 1, 1), 0.6f);
        float bracketGlow = 0.8f;
    };

    // The track screens' panel; `opacity` is the glass's: 1 hides what is behind, lower lets the
    // scene glow through. Wide and tall panels get different brushing.
    static void draw(mediakit::Canvas& canvas, const Box& box, float opacity);
    // A panel: body() then trim().
    static void draw(mediakit::Canvas& canvas, const Box& box, const Look& look);
    // The glass itself: halo or shadow, the body and its brushing.
    static void body(mediakit::Canvas& canvas, const Box& box, const Look& look);
    // What lies on the glass: the sheen, the edge and the corner brackets.
    static void trim(mediakit::Canvas& canvas, const Box& box, const Look& look);
    // A dark recess inside a panel, where a picture or text sits.
    static void well(mediakit::Canvas& canvas, const Box& box);
    // Fine brushed texture added as light inside `area`, so the glass is not a flat fill.
    static void brush(mediakit::Canvas& canvas, const mediakit::Mask& area, std::uint32_t seed, float scaleX,
                      float scaleY, float amount);
    // A glowing line from (x0, y) to (x1, y), `width` pixels, added as light.
    static void line(mediakit::Canvas& canvas, float x0, float x1, float y, const mediakit::Paint& paint,
                     float width, float glowStrength);
    // A thin line of light from (x0, y) to (x1, y), magenta turning cyan, fading at both ends.
    static void rule(mediakit::Canvas& canvas, float x0, float x1, float y, float alpha);

private:
    static void edge(mediakit::Canvas& canvas, const Box& box, const Look& look);
    static void brackets(mediakit::Canvas& canvas, const Box& box, const Look& look);
};
