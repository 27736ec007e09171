#pragma once

#include "mediakit/Canvas.h"
#include "mediakit/Gradient.h"

// The striped retro sun of the neon night, and its light on the ground. The defaults are the menus' sun.
class RetroSun
{
public:
    struct Look
    {
        mediakit::Color    halo = mediakit::Color::hex(0xFF3D7F); // wide halo around the disc
        float              haloSpread = 0.45f;                    // its blur, sun radii
        float              haloStrength = 0.55f;
        mediakit::Color    warmth = mediakit::Color::hex(0xFFB347); // tight warm glow at the rim
        float              warmthSpread = 0.12f;                    // its blur, sun radii
        float              warmthStrength = 0.35f;                  // 0 for none
        int                slits = 8;                               // horizontal cuts across the lower part
        float              slitTop = 0.42f;                         // first cut above the centre, sun radii
        float              slitSpan = 0.75f;  // from the first cut to the last, sun radii
        float              slitGap = 1.5f;    // height of the first cut, pixels
        float              slitWiden = 0.07f; // the last cut is this much higher, sun radii
        mediakit::Gradient body{{0.0f, mediakit::Color::hex(0xFFF1A8)},
                                {0.3f, mediakit::Color::hex(0xFFC94A)},
                                {0.62f, mediakit::Color::hex(0xFF5E5B)},
                                {1.0f, mediakit::Color::hex(0xD6197A)}};
    };

    // The sun centred on (cx, cy), its lower part cut by slits that widen downwards.
    static void paint(mediakit::Canvas& canvas, float cx, float cy, float radius);
    static void paint(mediakit::Canvas& canvas, float cx, float cy, float radius, const Look& look);
    // The sun's blurred reflection on the ground, a streak of light running towards the viewer.
    static void reflection(mediakit::Canvas& canvas, float cx, float horizonY, float radius,
                           const mediakit::Color& color);
};
