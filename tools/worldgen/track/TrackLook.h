#pragma once

#include "kit/Colour.h"
#include "track/TrackDesign.h"

// How a setting is dressed: colours, baked light, barrier kind and what stands around.
struct TrackLook
{
    enum class Barrier
    {
        Armco,    // steel guard rail on posts
        Concrete, // painted concrete wall
        Tyres     // stacked tyre wall
    };
    enum class Verge
    {
        Grass,
        Sand,
        Snow,
        Pavement
    };

    Colour  groundLow;   // terrain albedo near the road
    Colour  groundHigh;  // terrain albedo on higher, rougher ground
    Colour  groundRock;  // albedo of steep slopes
    Verge   verge;       // the strip between kerb and barrier
    Barrier barrier;     // along both sides of the road
    float   ambient;     // baked light on surfaces facing away from the sun
    float   sun;         // baked light added on surfaces facing the sun
    Colour  lightTint;   // tint of all baked light
    bool    sea;         // a sea plane below sea level
    bool    lampLit;     // street lamps throw baked pools of light
    float   lampSpacing; // metres between street lamps, 0 for none
    int     conifers;    // conifer trees to place
    int     broadleaves; // broadleaf trees to place
    int     rocks;       // rocks to place
    int     cacti;       // cacti to place
    int     buildings;   // buildings to place
    int     mesas;       // large rock towers on the horizon
    bool    snowyTrees;  // white caps on trees
    bool    litWindows;  // building windows lit (night)
    float   tarmac;      // base brightness of the road
};

TrackLook lookFor(TrackSetting setting);
