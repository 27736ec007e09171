/*
 * Builds a displayable car from its catalogue entry: body parts under one scene node, four wheels
 * under another. Both nodes hang directly on the scene root, so scaling, moving and turning must
 * be applied to both or the wheels part from the body. The constructor also measures the body's
 * bounding box and the wheel radius, which getGroundLift compares with a reference wheel.
 */
#include "driving/Car.h"

#include "driving/BodyPainter.h"
#include "driving/VehicleCatalogue.h"
#include "driving/physics/PhysicsEntityInformer.h"

#include <algorithm>

#include <OgreEntity.h>
#include <OgreMesh.h>
#include <OgreSceneManager.h>

namespace
{
Ogre::SceneNode* addWheel(Ogre::SceneManager* scene, Ogre::SceneNode* wheelNode,
                          const std::string& entityName, const std::string& mesh,
                          const Ogre::Vector3& position)
{
    wheelNode->setPosition(position);
    // The mesh hangs on a child node, leaving the position and steering to wheelNode; the
    // constructor relies on this nesting when it measures a wheel.
    wheelNode->createChildSceneNode()->attachObject(scene->createEntity(entityName, mesh));
    return wheelNode;
}
} // namespace

Car::Car(Ogre::SceneManager* scene, const std::string& vehicleName)
    : mFrontRight(nullptr), mFrontLeft(nullptr), mBackRight(nullptr), mBackLeft(nullptr), mBodyNode(nullptr),
      mWheelsNode(nullptr), mRideHeight(0)
{
    const VehicleConfig& entry = VehicleCatalogue::instance().entry(vehicleName);
    mParts = entry.parts;
    mRideHeight = entry.rideHeight;
    mBodyNode = scene->getRootSceneNode()->createChildSceneNode();
    for (const std::string& part : mParts)
    {
        // Wheel parts are skipped here because the wheels are created below from their own meshes,
        // so the bounding box covers the body alone.
        if (part.find("_Wheel") != std::string::npos)
            continue;
        // Entities are named after their parts, and Ogre refuses a duplicate name within a scene
        // manager, so a scene can't hold two cars with the same parts at once.
        Ogre::Entity* entity = scene->createEntity(part, part + ".mesh");
        BodyPainter::paint(entity, entry.upTexture);
        mBoundingBox.merge(entity->getBoundingBox());
        mBodyNode->createChildSceneNode()->attachObject(entity);
    }
    const std::string base = entry.wheelBase();
    mWheelsNode = scene->getRootSceneNode()->createChildSceneNode();
    mFrontRight = mWheelsNode->createChildSceneNode();
    mFrontLeft = mWheelsNode->createChildSceneNode();
    mBackRight = mWheelsNode->createChildSceneNode();
    mBackLeft = mWheelsNode->createChildSceneNode();
    const float w = entry.width, h = entry.height;
    // Right wheels take negative x and front wheels positive z. With width 0.8, lengthZ 1.3 and
    // lengthF 1.2, the front right wheel sits at x -0.8, z 1.3 and the back left at x 0.8, z -1.2.
    addWheel(scene, mFrontRight, base + "F_Right", base + "r.mesh", {-w, h, entry.lengthZ});
    addWheel(scene, mFrontLeft, base + "F_Left", base + "l.mesh", {w, h, entry.lengthZ});
    addWheel(scene, mBackRight, base + "B_Right", base + "r.mesh", {-w, h, -entry.lengthF});
    addWheel(scene, mBackLeft, base + "B_Left", base + "l.mesh", {w, h, -entry.lengthF});
    // As the race car measures its wheel spheres: half the mesh's largest extent.
    const Ogre::Entity* wheel = static_cast<Ogre::Entity*>(
        static_cast<Ogre::SceneNode*>(mBackLeft->getChild(0))->getAttachedObject(0));
    const Ogre::Vector3 extent = PhysicsEntityInformer(const_cast<Ogre::Entity*>(wheel)).getSize();
    mWheelRadius = 0.5f * std::max(extent.x, std::max(extent.y, extent.z));
}

float Car::getGroundLift() const
{
    // The result is negative for a wheel smaller than the reference and zero for an equal one. A
    // later setScale does not change it, as the radius is measured once in the constructor.
    return mWheelRadius - kReferenceWheelRadius;
}

void Car::setScale(float x, float y, float z)
{
    mBodyNode->setScale(x, y, z);
    mWheelsNode->setScale(x, y, z);
}

void Car::setPosition(float x, float y, float z)
{
    mBodyNode->setPosition(x, y, z);
    mWheelsNode->setPosition(x, y, z);
}

void Car::turnTowards(float x, float y, float z)
{
    // The rotation that takes the x axis to the given direction is added to the present heading
    // and does not replace it. For (0, 0, -1) that is a quarter turn about y, so two such calls
    // make a half turn.
    const Ogre::Quaternion q = Ogre::Vector3::UNIT_X.getRotationTo(Ogre::Vector3(x, y, z));
    mBodyNode->rotate(q, Ogre::Node::TS_LOCAL);
    mWheelsNode->rotate(q, Ogre::Node::TS_LOCAL);
}

void Car::steerFrontWheels(float angle)
{
    // The angle is in radians and adds up over calls: 0.1 twice leaves the wheels at 0.2, and -0.2
    // brings them back.
    mFrontRight->yaw(Ogre::Radian(angle), Ogre::Node::TS_LOCAL);
    mFrontLeft->yaw(Ogre::Radian(angle), Ogre::Node::TS_LOCAL);
}
