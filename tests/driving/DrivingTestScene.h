#pragma once

#include "driving/RoadPoint.h"

#include <OgreVector.h>

#include <string>
#include <vector>

namespace Ogre
{
class SceneManager;
}

// OGRE without a window: a root with no render system, buffers in system memory, and the
// scene manager "MySceneManager". Made once per test program; tests clear the scene.
class DrivingTestScene
{
public:
    static Ogre::SceneManager* sceneManager();
    // Destroys every node and object of the scene (meshes stay loaded).
    static void clearScene();

    // The synthetic car of tests/driving/data: body "TestCoupeBody.mesh", wheels
    // "TestCoupe_Wheell.mesh"/"r.mesh" (radius 0.33), "cube.mesh" and its paint material.
    static void makeTestCarMeshes();
    // A flat square of ground at height y, as one mesh of two triangles per tile.
    static void makeGround(const std::string& meshName, float halfSize, float y, int tiles = 8);
    // A mesh of triangles given as corner triples.
    static void makeTriangles(const std::string& meshName, const std::vector<Ogre::Vector3>& corners);

    // A closed oval on flat ground: two straights of straightLength joined by half circles of
    // radius, centred on the origin, run anticlockwise seen from above, a point every spacing.
    // Loads the particle plugin (once), before any particle script is parsed.
    static void enableParticles();
    // The particle plugin and a small "ExhaustFire" template, as the game has them; the
    // template goes again with removeExhaustTemplate (cars then get no fires).
    static void addExhaustTemplate();
    static void removeExhaustTemplate();

    // Makes tests/driving/data the working directory: the game's Media layout in small.
    static void enterTestData();

    static std::vector<RoadPoint> ovalRoadPoints(float straightLength, float radius, float spacing,
                                                 float height);
    static void writeRoadPoints(const std::string& path, const std::vector<RoadPoint>& points);
};
