#pragma once

#include <OgreMaterial.h>
#include <OgreQuaternion.h>
#include <OgreVector.h>

#include <array>
#include <string>
#include <vector>

// What the world tests share: headless OGRE with the image codec and the particle plugin,
// the generated Media directory, and plain-data views of meshes, road points and profile.
namespace WorldContent
{
std::string media();
// Starts OGRE once for the whole test run.
void startOgre();

// Adds a location as its own resource group and initialises it (scripts parsed).
void openGroup(const std::string& location, const std::string& type, const std::string& group);
void closeGroup(const std::string& group);

struct Triangle
{
    Ogre::Vector3 a, b, c;
};
// Every triangle of a mesh from a group, optionally only those of one material.
std::vector<Triangle> triangles(const std::string& mesh, const std::string& group,
                                const std::string& material = "");
// Mean vertex colour (red, green, blue in 0..1) of a mesh's submeshes of one material; the
// count of vertices it was taken over goes to count.
Ogre::ColourValue meanVertexColour(const std::string& mesh, const std::string& group,
                                   const std::string& material, size_t& count);
// Distance straight down from p to the nearest triangle below it (within reach), or < 0.
float dropTo(const std::vector<Triangle>& tris, const Ogre::Vector3& p, float reach);

struct RoadPoint
{
    Ogre::Vector3    position;
    Ogre::Quaternion orientation;
    Ogre::Vector3    direction;
    float            distance;
    uint32_t         passBits;
};
std::vector<RoadPoint> roadPoints(const std::string& key);

struct TrackElement
{
    std::string                     key, title, description;
    float                           target = 0;
    std::array<float, 7>            records{};
    std::array<Ogre::Vector3, 4>    slots;
    std::array<Ogre::Quaternion, 4> slotOrientations;
    int                             length = 0;
    int                             children = 0; // element children of the track element
};
// The track elements of a profile file, read by position as the game does.
std::vector<TrackElement> trackElements(const std::string& profileFile);

// Every texture unit of the material names pictures of the group that decode (a cube map's
// six faces by their suffixes).
void expectTexturesLoad(const Ogre::MaterialPtr& material, const std::string& group);

// The ten track keys in catalogue order.
const std::vector<std::string>& trackKeys();
} // namespace WorldContent
