#pragma once

#include "audio/CarSoundInput.h"
#include "audio/RaceSoundscape.h"
#include "race/RoadEdgeProbe.h"

#include <memory>
#include <string>

namespace Ogre
{
class Camera;
}
class RaceCar;
class RaceHud;
class RaceWorld;
class SoundBank;

// Feeds the race's soundscape once a frame from what the race shows: every car of the world
// (however many, wherever they come from), the camera as the listener, the countdown's seconds
// and the finish. Made when a race's track and cars are set up, gone when the race ends.
class RaceSoundFeed
{
public:
    // startA, startB: the ends of the start line, which spans the road.
    RaceSoundFeed(const Ogre::Vector3& startA, const Ogre::Vector3& startB);
    // For benchmarks: a bank of one's own and an effects volume (see RaceSoundscape).
    RaceSoundFeed(const Ogre::Vector3& startA, const Ogre::Vector3& startB, SoundBank* bank, float volume);

    // finished: the race is over for this player.
    void update(float dt, const RaceWorld& world, const Ogre::Camera& camera, const RaceHud* hud,
                bool finished);

    // The race paused (the exit question) or going on.
    void setPaused(bool paused) { mSoundscape.setPaused(paused); }
    // Cars that have their emitter.
    size_t carCount() const { return mSoundscape.carCount(); }
    // What a car does, in the soundscape's terms.
    CarSoundInput inputOf(const RaceCar& car);

private:
    void updateCountdown(const RaceHud* hud);

    RaceSoundscape                 mSoundscape;
    std::unique_ptr<RoadEdgeProbe> mRoad;          // made once the road points are loaded
    float                          mRoadHalfWidth; // half the start line, units
    std::string                    mCountdown;     // the countdown's picture last frame
    bool                           mFinished = false;
};
