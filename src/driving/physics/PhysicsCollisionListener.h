#pragma once

class PhysicsContact;

// Decides the surface of every contact the collision pass finds. Called on the game thread
// inside a physics step, once per contact point.
class PhysicsCollisionListener
{
public:
    virtual ~PhysicsCollisionListener() = default;

    // Fills in the contact's surface; true keeps the contact, false drops it.
    virtual bool collision(PhysicsContact* contact) = 0;
};
