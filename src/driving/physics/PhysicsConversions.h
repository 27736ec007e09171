#pragma once

#include <OgreQuaternion.h>
#include <OgreVector.h>

#include <ode/ode.h>

// ODE keeps doubles (x, y, z) and quaternions (w, x, y, z); OGRE keeps floats in the same order.
namespace PhysicsConversions
{
inline Ogre::Vector3 toVector(const dReal* v)
{
    return Ogre::Vector3(Ogre::Real(v[0]), Ogre::Real(v[1]), Ogre::Real(v[2]));
}

inline Ogre::Quaternion toQuaternion(const dReal* q)
{
    return Ogre::Quaternion(Ogre::Real(q[0]), Ogre::Real(q[1]), Ogre::Real(q[2]), Ogre::Real(q[3]));
}

inline void fromQuaternion(const Ogre::Quaternion& q, dQuaternion out)
{
    out[0] = q.w;
    out[1] = q.x;
    out[2] = q.y;
    out[3] = q.z;
}
} // namespace PhysicsConversions
