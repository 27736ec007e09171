#pragma once

#include "car/CarDesign.h"

#include <OgreVector.h>

#include <string>
#include <vector>

// What the vehicle catalogue records about a built car.
struct CatalogueEntry
{
    std::string                name;          // catalogue name
    std::vector<std::string>   parts;         // body parts, then the wheel base part
    float                      height;        // wheel centre height relative to the car's origin
    float                      lengthZ;       // wheel centres along z (both axles: the car is symmetric)
    float                      lengthF;       // as lengthZ
    float                      width;         // wheel centres at x = +/- width
    std::vector<Ogre::Vector3> exhaustPoints; // tail pipe ends relative to the car's origin
    std::string                upTexture;     // livery laid over the "bodymask" unit
    size_t                     triangles;     // body parts and four wheels
    const CarHandling*         handling;      // how the car drives, from its design
};

// Builds one car into Media/ChooseCarState: meshes, materials and pictures in vehicle/,
// the livery in uptexture/. The car's origin is the centre of its body's bounding box
// (the race's chassis box is centred there), with the wheel centres placed so that the
// race's and the garage's wheel placement rules both put them in the arches.
namespace CarBuilder
{
CatalogueEntry build(const CarDesign& design, const std::string& mediaDir);
// Shared pictures and "cube.mesh".
void buildShared(const std::string& mediaDir);
// The catalogue file text.
std::string catalogue(const std::vector<CatalogueEntry>& entries);
} // namespace CarBuilder
