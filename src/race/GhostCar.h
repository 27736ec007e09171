#pragma once

#include "race/GhostRun.h"

#include <string>
#include <vector>

namespace Ogre
{
class Camera;
class Entity;
class SceneManager;
class SceneNode;
} // namespace Ogre
class RaceCar;

// The ghost on the track: the body parts and wheels of the car the run was driven with, drawn
// see-through, casting no shadow, with no physics body (nothing collides with it) and no place in
// the race's ranking. It is moved to a sample every frame; the front wheels take its steering
// and every wheel turns with the distance driven.
class GhostCar
{
public:
    static constexpr float kAlpha = 0.4f; // the ghost's opacity

    // Throws GameError for a vehicle type the catalogue lacks.
    GhostCar(Ogre::SceneManager* scene, const std::string& vehicleType);
    ~GhostCar();
    GhostCar(const GhostCar&) = delete;
    GhostCar& operator=(const GhostCar&) = delete;

    void             show(const GhostSample& where);
    void             setVisible(bool visible);
    Ogre::SceneNode* node() const { return mNode; }
    // Where the ghost's centre is on the screen, 0..1 from the top left; false behind the camera.
    bool screenPosition(const Ogre::Camera* camera, float& x, float& y) const;

    // What the recorder keeps of a race car now (its clock is set by the recorder).
    static GhostSample sampleOf(const RaceCar& car);

private:
    struct Wheel
    {
        Ogre::SceneNode* node;   // child of the car's node at the wheel's place
        bool             front;  // steers
        float            radius; // world units
    };

    Ogre::Entity* ghostEntity(const std::string& mesh);
    void          addWheel(const std::string& mesh, const Ogre::Vector3& place, bool front);

    Ogre::SceneManager*        mScene;
    Ogre::SceneNode*           mNode = nullptr; // follows the samples
    std::vector<Ogre::Entity*> mEntities;       // body parts and wheels
    std::vector<Wheel>         mWheels;
    Ogre::Vector3              mLastPosition;  // of the last sample shown
    bool                       mShown = false; // a sample has been shown
    float                      mRoll = 0.0f;   // distance driven, world units (turns the wheels)

    static int sCount; // ghosts made: names stay unique in the scene manager
};
