#pragma once

#include "driving/physics/PhysicsCollisionListener.h"

// The race's contact rule: a tyre sets up its own contact; anything else (a chassis on the
// track or on another car) gets no bounce and friction 18. Every contact is kept.
class TrackContactListener : public PhysicsCollisionListener
{
public:
    static constexpr float kBodyFriction = 18.0f;

    bool collision(PhysicsContact* contact) override;
    // The same rule for callers that implement their own listener.
    static bool applyRaceSurface(PhysicsContact* contact);
};
