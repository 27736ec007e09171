#include "driving/TrackContactListener.h"

#include "driving/Vehicle.h"
#include "driving/physics/PhysicsContact.h"

bool TrackContactListener::collision(PhysicsContact* contact)
{
    return applyRaceSurface(contact);
}

bool TrackContactListener::applyRaceSurface(PhysicsContact* contact)
{
    if (!Vehicle::handleTyreCollision(contact))
    {
        contact->setBounce(0);
        contact->setCoulombFriction(kBodyFriction);
    }
    return true;
}
