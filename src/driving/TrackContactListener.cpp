/*
 * Decides friction and bounce for each contact in layers, where later steps override or scale what
 * earlier ones set. Tyre or body values come first, a steep contact then replaces them, and grass
 * finally reduces what the tyre set up.
 */
#include "driving/TrackContactListener.h"

#include "driving/Vehicle.h"
#include "driving/physics/PhysicsContact.h"
#include "driving/physics/PhysicsGeometry.h"
#include "driving/physics/PhysicsTriangleMeshGeometry.h"

#include <cmath>

bool TrackContactListener::collision(PhysicsContact* contact)
{
    return applyRaceSurface(contact);
}

namespace
{
Vehicle::Wheel* wheelOf(PhysicsGeometry* geometry)
{
    PhysicsUserObject* object = geometry ? geometry->getUserObject() : nullptr;
    return object && object->getTypeId() == Vehicle::Wheel::kTypeId ? static_cast<Vehicle::Wheel*>(object)
                                                                    : nullptr;
}

// The touched triangle, when the other geometry is the track and that triangle is grass.
bool onGrass(PhysicsGeometry* other, int side)
{
    // The cast gives null for a null geometry or another shape, so two touching tyres never count
    // as grass.
    const auto* track = dynamic_cast<const PhysicsTriangleMeshGeometry*>(other);
    return track && track->isGrass(side);
}
} // namespace

bool TrackContactListener::applyRaceSurface(PhysicsContact* contact)
{
    // Must come first: the wall values overwrite this friction and the grass share multiplies it.
    const bool tyre = Vehicle::handleTyreCollision(contact);
    if (!tyre)
    {
        contact->setBounce(0);
        contact->setCoulombFriction(kBodyFriction);
    }
    // A unit normal of height 0.5 leans 60 degrees from vertical; fabs makes its direction
    // irrelevant. Returning here keeps walls out of the grass count.
    if (std::fabs(contact->getNormal().y) < kWallNormal)
    {
        contact->setCoulombFriction(kWallFriction);
        contact->setBounce(kWallBounce);
        return true;
    }
    if (!tyre)
        return true;
    PhysicsGeometry* first = contact->getFirstGeometry();
    PhysicsGeometry* second = contact->getSecondGeometry();
    Vehicle::Wheel*  wheel = wheelOf(first);
    const bool       grass =
        wheel ? onGrass(second, contact->getSecondSide()) : onGrass(first, contact->getFirstSide());
    if (!wheel)
        wheel = wheelOf(second);
    if (grass && wheel)
    {
        contact->setCoulombFriction(contact->getCoulombFriction() * kGrassGrip);
        wheel->noteGrass();
    }
    return true;
}
