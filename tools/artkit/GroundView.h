#pragma once

// A vanishing-point view of flat ground: world x across, depth z >= 1 away from the viewer. The
// ground grid, roads and lamps of a picture are all placed through one view so they line up.
struct GroundView
{
    float vanishX;  // screen x of the vanishing point, pixels
    float horizonY; // screen y of the horizon, pixels
    float groundK;  // screen drop below the horizon at depth 1, pixels
    float spreadK;  // screen pixels per world unit across at depth 1

    float x(float worldX, float z) const { return vanishX + worldX * spreadK / z; }
    float y(float z) const { return horizonY + groundK / z; }
    // Depth at screen y (below the horizon).
    float depthAt(float screenY) const { return groundK / (screenY - horizonY); }
};
