#pragma once

#include "kit/Colour.h"
#include "track/TrackDesign.h"

// How one track is dressed: colours, ground picture, baked light, barrier kind, what stands
// around and how its buildings look. Every track has its own, so no two worlds look alike.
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
    // The pattern of the ground's detail picture (its colour comes from the terrain).
    enum class Ground
    {
        MownGrass,   // a speedway's lawn, mown in broad stripes
        HillGrass,   // rough grass with pine needles and stones
        Paving,      // city blocks: asphalt, slabs and drain covers
        Dunes,       // rippled beach sand with shells
        Sandstone,   // cracked red earth and pebbles
        ForestFloor, // moss, fallen leaves and twigs
        Yard,        // an estate's worn concrete with oil stains and painted bays
        Stubble,     // harvested fields in rows, straw
        Snow,        // wind-blown snow with a crust
        Pasture      // lush grass with clover and flowers
    };
    // What the building walls are painted with.
    enum class Facade
    {
        Towers,    // office and harbour towers: rows of windows
        Warehouse, // ribbed metal sheds with roller doors and neon signs
        Village,   // farmhouses and chalets: plaster, shutters, a door
        Beach,     // pastel beach houses with awnings
        Pits       // the speedway's pit garages: roller doors, race numbers
    };

    Colour  groundLow;       // terrain albedo near the road
    Colour  groundHigh;      // terrain albedo on higher, rougher ground
    Colour  groundRock;      // albedo of steep slopes
    Colour  shore;           // albedo of the land above the sea (coast), else unused
    float   farShare;        // how far the ground turns to farGround beyond the trees (0: not)
    Colour  farGround;       // far from the road: the wood's canopy seen from afar
    Ground  ground;          // the ground picture
    bool    fields;          // farmland: the ground is a patchwork of fields
    Colour  fieldColours[4]; // the fields' crops, when fields
    Verge   verge;           // the strip between kerb and barrier
    Colour  vergeColour;     // grass verges' colour
    Barrier barrier;         // along both sides of the road
    float   ambient;         // baked light on surfaces facing away from the sun
    float   sun;             // baked light added on surfaces facing the sun
    Colour  lightTint;       // tint of all baked light
    bool    sea;             // a sea plane below sea level
    float   shoreWidth;      // metres over which the land falls into the sea (a quay is steep)
    bool    lampLit;         // street lamps throw baked pools of light
    float   lampSpacing;     // metres between street lamps, 0 for none
    int     conifers;        // conifer trees to place
    int     broadleaves;     // broadleaf trees to place (palms on a beach)
    bool    palms;           // the broadleaves are palms
    float   treeScale;       // size of the trees (1 = ordinary)
    float   treeReach;       // metres from the road the trees spread to
    Colour  needles;         // conifer foliage
    Colour  canopy[3];       // broadleaf foliage, one of three per tree (autumn has three)
    int     rocks;           // rocks to place
    int     cacti;           // cacti to place
    int     bales;           // hay bales to place
    int     cranes;          // harbour cranes along the quay
    int     containers;      // stacks of shipping containers on the quay
    int     buildings;       // buildings to place
    bool    tallBuildings;   // city blocks (9 to 48 m), else houses and sheds (5 to 10 m)
    Facade  facade;          // building walls
    Colour  walls[4];        // wall colours of the four building styles
    Colour  roofColour;      // roof tiles or flat roofs
    bool    pitchedRoofs;    // gabled roofs instead of flat ones
    int     grandstands;     // stands along the start straight
    Colour  accent;          // the track's own colour: the start banner and the stands' seats
    int     mesas;           // large rock towers on the horizon
    bool    snowyTrees;      // white caps on trees
    bool    litWindows;      // building windows lit (night)
    bool    neonSigns;       // glowing signs on the building walls (night)
    float   tarmac;          // base brightness of the road
    float   rimHeight;       // metres of the ridge round the world's rim and the far hills
};

TrackLook lookFor(const TrackDesign& design);
