#pragma once

// Where the HUD's pieces sit, in pixels of the 800 x 600 window the game opens by default.
// The overlay script GameHud.overlay places its panels by the same numbers (as shares of the
// window), and the race puts its 3D pieces (needle, gauge ring, map disc) at fixed points in
// front of a 45-degree camera; the pictures and meshes here are drawn to fit both.
namespace HudLayout
{
// Screen pixels per unit of a 3D overlay piece at a distance of 10 in front of the camera.
constexpr float kPixelsPerUnitAt10 = 300.0f / 4.1421356f;

// Speed meter: its dial panel is 200 x 200 px around the needle's pivot.
constexpr float kMeterPanel = 200.0f;      // panel side, px
constexpr float kMeterDisc = 92.0f;        // radius of the dial's dark disc, px
constexpr float kGaugeInner = 80.0f;       // nitrous ring, inner radius, px
constexpr float kGaugeOuter = 88.0f;       // nitrous ring, outer radius, px
constexpr float kGaugeScale = 0.153f;      // the race's scale of the ring mesh
constexpr float kSweepStart = 210.0f;      // dial angle of speed 0, degrees anticlockwise from +x
constexpr float kSweep = 240.0f;           // clockwise sweep of the dial, degrees, for 400 units
constexpr float kTopSpeed = 400.0f;        // speed at the end of the dial
constexpr float kNeedleHalfLength = 77.4f; // the needle plane's half width on screen, px
constexpr int   kGaugeSegments = 40;       // lit cells of the nitrous ring

// Small map: the bezel's inner edge, the disc inside it, and the race's scale of the disc mesh.
constexpr float kMapRadius = 78.0f;     // px
constexpr float kMapDiscRadius = 76.5f; // px, just inside the bezel's bright edge
constexpr float kMapScale = 0.06f;

// Radius of the gauge ring mesh in its own units for a screen radius in px.
constexpr float gaugeUnits(float pixels)
{
    return pixels / (kPixelsPerUnitAt10 * kGaugeScale);
}
constexpr float mapUnits(float pixels)
{
    return pixels / (kPixelsPerUnitAt10 * kMapScale);
}
} // namespace HudLayout
