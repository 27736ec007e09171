#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What a track looks like around the road.
enum class TrackSetting
{
    Meadow, // green grass, grandstands, a few trees
    Hills,  // rolling green hills, farmland trees, rocks
    City,   // asphalt and pavement, tall buildings, street lamps
    Coast,  // sand and sea, rocks, a few trees
    Desert, // red sand, rocks, cacti, mesas on the horizon
    Forest, // dense conifers and broadleaf trees
    Night,  // industrial estate after dark, lit by street lamps
    Snow    // snowfields, snowy pines, rocks
};

// A corner of the control polygon: the road runs straight between corners and turns round
// each on an arc of the given radius (shrunk when the straights are too short for it).
struct TrackCorner
{
    float x;      // metres
    float z;      // metres
    float radius; // metres
};

// Road height at a share of the lap (0 = start line); smooth and periodic between keys.
struct HeightKey
{
    float fraction; // 0..1 of the lap length
    float height;   // metres
};

// Everything that makes one track: its key, texts, shape and setting.
struct TrackDesign
{
    std::string              key;           // e.g. "1_1002"
    std::string              title;         // shown as the track's name
    std::string              description;   // shown on the track selection screen
    TrackSetting             setting;       // ground, scenery and light
    std::vector<TrackCorner> corners;       // control polygon in driving order
    std::vector<HeightKey>   heights;       // empty: flat at 0
    float                    startFraction; // start line position along the first straight, 0..1
    float                    roadHalfWidth; // metres from centre to road edge
    float                    bridgeHeight;  // road above this height (metres) stands on pillars
    float                    hillAmplitude; // metres of relief away from the road
    uint32_t                 seed;          // scenery and texture variation
    float botLap = 0.0f; // seconds of a clean lap by the driving tests' bot in the default car
                         // from slot 0 at the uneven frames of a software renderer
                         // (BotLapTest, Uneven, slot 0), 0: none
};

// The ten tracks, in catalogue order.
const std::vector<TrackDesign>& trackDesigns();
