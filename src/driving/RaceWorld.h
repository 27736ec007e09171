#pragma once

#include <OgreVector.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Ogre
{
class SceneManager;
}
class CarStateSender;
class PhysicsCollisionListener;
class PhysicsStepHandler;
class PhysicsTriangleMeshGeometry;
class PhysicsWorld;
class RaceCar;
struct CarCommand;
struct CarPhysicsState;

// Everything physical of one race: the physics world and its fixed 0.01 s steps, the
// track's collision mesh and the race cars by name. The racing state makes one on entering
// a race and calls update once a frame.
class RaceWorld
{
public:
    // listener decides the surface of every contact (tyres are set up by the wheels).
    RaceWorld(Ogre::SceneManager* sceneManager, PhysicsCollisionListener* listener);
    ~RaceWorld();
    RaceWorld(const RaceWorld&) = delete;
    RaceWorld& operator=(const RaceWorld&) = delete;

    // Collision triangles whose material name ends so are grass: they slow the car.
    static constexpr const char* kGrassMaterialSuffix = "CollisionGrass";

    // Builds the static collision mesh from the mesh trackName + ".mesh"; OGRE throws when
    // it is missing.
    void loadTrackMesh(const std::string& trackName);
    // Builds a car of a catalogue vehicle type; a car already of that name is replaced.
    RaceCar* createCar(const std::string& carName, const std::string& vehicleType);

    // One frame: every car in name order, then fixed steps for dt, then scene nodes to bodies.
    void update(float dt);

    // Hands a command or a received state to the car of that name; unknown names are dropped.
    void routeCommand(const CarCommand& command);
    // ageSeconds: how long ago the owner sent it; the copy is carried forward by that much,
    // and never moved through the track's walls on the way.
    void routeState(const std::string& carName, const CarPhysicsState& state, float ageSeconds = 0.0f);
    // Whether the straight way from one point to another meets none of the track's surfaces.
    bool clearPath(const Ogre::Vector3& from, const Ogre::Vector3& to) const;

    // While paused the cars still read their commands but no body moves.
    void setPaused(bool paused);
    bool isPaused() const;
    void setShowDebugGeometry(bool show);

    // The road's grip for every car, present and future, as a share of a dry road's.
    void  setRoadGrip(float grip);
    float getRoadGrip() const { return mRoadGrip; }

    // The network race's link for every car, present and future; null for none.
    void setStateSender(CarStateSender* sender);
    // Keyboard steering assistance for every car, present and future (on by default).
    void setSteeringAssist(bool on);

    RaceCar*                                               getCar(const std::string& carName) const;
    const std::map<std::string, std::unique_ptr<RaceCar>>& getCars() const { return mCars; }
    PhysicsWorld*                                          getWorld() const { return mWorld.get(); }
    PhysicsStepHandler*                                    getStepHandler() const { return mStepper.get(); }
    const std::vector<std::unique_ptr<PhysicsTriangleMeshGeometry>>& getTrackGeometries() const
    {
        return mTrackGeometries;
    }

private:
    std::unique_ptr<PhysicsWorld>                             mWorld;           // the physics world
    std::unique_ptr<PhysicsStepHandler>                       mStepper;         // fixed 0.01 s steps
    std::vector<std::unique_ptr<PhysicsTriangleMeshGeometry>> mTrackGeometries; // static track meshes
    std::map<std::string, std::unique_ptr<RaceCar>>           mCars;            // by name, byte order
    CarStateSender*                                           mSender;          // network link, or null
    float                                                     mRoadGrip = 1.0f; // share of a dry road's grip
    bool                                                      mSteeringAssist = true; // cars steer assisted
};
