#pragma once

#include "kit/Colour.h"

#include <OgreVector.h>

#include <string>
#include <vector>

// How a car drives, written into the catalogue: the race car's engine, tyres and chassis.
struct CarHandling
{
    std::string        displayName; // what the garage calls the car
    std::vector<float> torque;      // engine torque from rpm 0 to the rev limit
    float              revLimit;    // driven wheels' top spin, radians per second
    float              grip;        // rear tyre friction (the fronts get 1.5 / 2.2 of it)
    float              mass;        // chassis mass
};

// One car of the catalogue, in design coordinates: metres, ground at y = 0, nose towards
// +z, the driver's left towards +x, the body centred on z = 0 and x = 0.
struct CarDesign
{
    enum class Livery
    {
        Stripes, // twin stripes over the top, number on the doors
        Band,    // a wide band along the sides
        Split,   // two-tone: lower half in the second colour
        Rally,   // white with coloured sweeps and a big number
        Plain    // one colour with a pinstripe
    };

    std::string                name;      // catalogue name, e.g. "UPG06000"
    std::string                model;     // what the car is ("coupe", "pickup", ...)
    float                      length;    // bumper to bumper
    float                      halfWidth; // body half width at its widest
    float                      bottom;    // underside height above the ground
    float                      frontLow;  // height where the nose meets the chin
    float                      rearLow;   // height where the tail meets the underside
    std::vector<Ogre::Vector2> topLine;   // (z, y) along the top from the tail to the nose
    // Greenhouse in side view; no roof for an open car.
    float       screenBase;          // z where the windscreen meets the bonnet
    float       roofFront;           // z of the windscreen top
    float       roofRear;            // z of the rear window top
    float       rearBase;            // z where the rear window meets the deck
    float       roofHeight;          // y of the roof
    float       cabinBase;           // cabin half width at its foot
    float       cabinTop;            // cabin half width at the roof
    bool        openTop;             // roadster: screen, seats and hoops, no roof
    bool        glassRoof;           // prototype: the whole canopy is glass
    float       halfWheelbase;       // wheel centres at z = +/- this
    float       halfTrack;           // wheel centres at x = +/- this
    float       tyreWidth;           // metres
    int         spokes;              // rim design
    Colour      rimColour;           // rim finish
    float       wingHeight;          // rear wing above the deck, 0 for none
    bool        roofLights;          // rally light bar
    float       bedFront;            // pickup: z where the open bed begins (0: none)
    bool        fin;                 // prototype: a fin along the tail
    bool        scoop;               // bonnet scoop
    int         exhausts;            // tail pipes: 1, 2 or 4
    Colour      paint;               // main colour
    Colour      second;              // stripes, bands, second tone
    Livery      livery;              // paint scheme of the uptexture
    int         number;              // racing number
    float       wheelRadius = 0.34f; // tyre radius; top speed = rev limit x radius
    CarHandling handling;            // engine, tyres, chassis
};

// The eight cars, in catalogue order.
const std::vector<CarDesign>& carDesigns();
