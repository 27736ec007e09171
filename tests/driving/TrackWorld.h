#pragma once

#include "driving/RaceWorld.h"
#include "driving/TrackContactListener.h"

#include <memory>
#include <string>

// A race world on a generated track, loaded with the generated cars; unloads the track when done.
struct TrackWorld
{
    // `withParticles` loads the particle scripts first, for cars that show their effects.
    explicit TrackWorld(const std::string& trackKey, bool withParticles = false);
    ~TrackWorld();
    // Steps the world `seconds` s, 0.01 s at a time.
    void run(float seconds);

    std::string                key;
    TrackContactListener       listener;
    std::unique_ptr<RaceWorld> world;
};
