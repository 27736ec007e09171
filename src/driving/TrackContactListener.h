#pragma once

#include "driving/physics/PhysicsCollisionListener.h"

// The race's contact rule: a tyre sets up its own contact; anything else (a chassis on the
// track or on another car) gets no bounce and friction 18. Where the contact faces sideways
// (a barrier, the side of another car) it is slippery for tyres and bodies alike, so a car
// that meets a barrier slides along it and drives away instead of sticking to it. A tyre on
// the track's grass grips less and is counted, for the car to feel the grass's drag. Every
// contact is kept.
class TrackContactListener : public PhysicsCollisionListener
{
public:
    static constexpr float kBodyFriction = 18.0f;
    static constexpr float kWallNormal = 0.5f;   // a contact normal flatter than this (its height) is a wall
    static constexpr float kWallFriction = 0.2f; // on a wall
    static constexpr float kWallBounce = 0.1f;   // off a wall
    static constexpr float kGrassGrip = 0.75f;   // share of a tyre's friction on grass

    bool collision(PhysicsContact* contact) override;
    // The same rule for callers that implement their own listener.
    static bool applyRaceSurface(PhysicsContact* contact);
};
