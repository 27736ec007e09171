/*
 * Builds a see-through car from entities and scene nodes and moves it to recorded samples. The
 * constructor hangs the body parts on one raised node and four wheels on nodes of their own, then
 * hides the whole until show() brings the first sample. show() also adds up the distance driven,
 * from which the wheels' spin follows. sampleOf() goes the other way and reads a live race car
 * into the same kind of sample.
 */
#include "race/GhostCar.h"

#include "driving/BodyPainter.h"
#include "driving/RaceCar.h"
#include "driving/Vehicle.h"
#include "driving/VehicleCatalogue.h"
#include "driving/VehicleConfig.h"
#include "driving/physics/PhysicsBody.h"

#include <Ogre.h>

#include <cmath>

int GhostCar::sCount = 0;

namespace
{
// As the race car builds itself: the body parts sit this much above its node, and the wheels
// hang from the ride height.
const Ogre::Vector3 kPartsOffset(0, 0.5f, 0);
const float         kWheelHang = 0.29f;

// A see-through copy of a material, made once and shared by every ghost.
Ogre::MaterialPtr ghostMaterial(const Ogre::MaterialPtr& original)
{
    // The prefixed name is the cache key: a later call for the same material finds the first copy
    // in the original's group, where clone() puts it.
    const std::string      name = "Ghost/" + original->getName();
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    if (Ogre::MaterialPtr made = materials.getByName(name, original->getGroup()))
        return made;
    Ogre::MaterialPtr copy = original->clone(name);
    for (Ogre::Technique* technique : copy->getTechniques())
        for (Ogre::Pass* pass : technique->getPasses())
        {
            pass->setSceneBlending(Ogre::SBT_TRANSPARENT_ALPHA);
            // Without depth writing the ghost does not hide what is drawn behind it later.
            pass->setDepthWriteEnabled(false);
            Ogre::ColourValue diffuse = pass->getDiffuse();
            diffuse.a = GhostCar::kAlpha;
            pass->setDiffuse(diffuse);
            // The texture stage's alpha becomes the constant kAlpha, whatever the texture holds;
            // the diffuse alpha set above serves passes without a texture.
            for (Ogre::TextureUnitState* unit : pass->getTextureUnitStates())
                unit->setAlphaOperation(Ogre::LBX_SOURCE1, Ogre::LBS_MANUAL, Ogre::LBS_CURRENT,
                                        GhostCar::kAlpha);
        }
    copy->load();
    return copy;
}
} // namespace

GhostCar::GhostCar(Ogre::SceneManager* scene, const std::string& vehicleType) : mScene(scene)
{
    // Looked up before anything is made: if this throws, the destructor does not run, and there is
    // no node or entity left to remove.
    const VehicleConfig& config = VehicleCatalogue::instance().entry(vehicleType);
    ++sCount;
    mNode = scene->getRootSceneNode()->createChildSceneNode();
    Ogre::SceneNode* parts = mNode->createChildSceneNode(kPartsOffset);
    for (const std::string& part : config.parts)
    {
        // Wheels are skipped because addWheel() gives them nodes of their own, which can steer and
        // spin.
        if (part.find("_Wheel") != std::string::npos)
            continue;
        Ogre::Entity* entity = ghostEntity(part + ".mesh");
        // Paint first: the ghost material is cloned from what the sub-entity wears at that moment.
        BodyPainter::paint(entity, config.upTexture);
        for (Ogre::SubEntity* sub : entity->getSubEntities())
            sub->setMaterial(ghostMaterial(sub->getMaterial()));
        parts->attachObject(entity);
    }
    const std::string base = config.wheelBase();
    // With a ride height of 0.4 this is -0.11; addWheel() adds the 0.5 of kPartsOffset, so the
    // wheel sits 0.39 above the car's node.
    const float       y = kWheelHang - config.rideHeight;
    addWheel(base + "l.mesh", {config.width, y, config.lengthF}, true);
    addWheel(base + "r.mesh", {-config.width, y, config.lengthF}, true);
    addWheel(base + "l.mesh", {config.width, y, -config.lengthZ}, false);
    addWheel(base + "r.mesh", {-config.width, y, -config.lengthZ}, false);
    mNode->setVisible(false);
}

GhostCar::~GhostCar()
{
    // The scene manager owns the entities, so removing the nodes alone would leave them behind.
    // The scene must outlive the ghost.
    for (Ogre::Entity* entity : mEntities)
        mScene->destroyEntity(entity);
    mNode->removeAndDestroyAllChildren();
    mScene->destroySceneNode(mNode);
}

Ogre::Entity* GhostCar::ghostEntity(const std::string& mesh)
{
    // The second ghost's first entity is "Ghost2_0"; sCount is not lowered again, so a later ghost
    // gets fresh names.
    Ogre::Entity* entity =
        mScene->createEntity("Ghost" + std::to_string(sCount) + "_" + std::to_string(mEntities.size()), mesh);
    entity->setCastShadows(false);
    mEntities.push_back(entity);
    return entity;
}

void GhostCar::addWheel(const std::string& mesh, const Ogre::Vector3& place, bool front)
{
    Ogre::Entity* entity = ghostEntity(mesh);
    for (Ogre::SubEntity* sub : entity->getSubEntities())
        sub->setMaterial(ghostMaterial(sub->getMaterial()));
    Ogre::SceneNode* node = mNode->createChildSceneNode(place + kPartsOffset);
    node->attachObject(entity);
    // Half the larger of the mesh's height and length: 0.6 by 0.6 gives 0.3. The floor of 0.05
    // keeps show() from dividing by zero.
    const Ogre::Vector3 size = entity->getBoundingBox().getSize();
    mWheels.push_back({node, front, std::max(0.05f, 0.5f * std::max(size.y, size.z))});
}

void GhostCar::show(const GhostSample& where)
{
    // The move is measured along the heading of the previous sample, which the node still has
    // here: reversing rolls the wheels back and sliding sideways adds nothing. The first sample
    // has no earlier position to compare with.
    if (mShown)
        mRoll += (where.position - mLastPosition).dotProduct(mNode->getOrientation() * Ogre::Vector3::UNIT_Z);
    mLastPosition = where.position;
    mShown = true;
    mNode->setPosition(where.position);
    mNode->setOrientation(where.orientation);
    for (const Wheel& wheel : mWheels)
    {
        const Ogre::Quaternion steer(Ogre::Radian(wheel.front ? where.steer : 0.0f), Ogre::Vector3::UNIT_Y);
        // 3 units on a radius of 0.3 are 10 radians, wrapped to about 3.72.
        const Ogre::Quaternion spin(Ogre::Radian(std::fmod(mRoll / wheel.radius, Ogre::Math::TWO_PI)),
                                    Ogre::Vector3::UNIT_X);
        // The spin about the axle applies first, then the steering turns the axle with it.
        wheel.node->setOrientation(steer * spin);
    }
    mNode->setVisible(true);
}

void GhostCar::setVisible(bool visible)
{
    // Before the first sample the node still stands at the origin, so it stays hidden even when
    // asked for.
    mNode->setVisible(visible && mShown);
}

bool GhostCar::screenPosition(const Ogre::Camera* camera, float& x, float& y) const
{
    const Ogre::Vector3 centre =
        mNode->_getDerivedPosition() + mNode->_getDerivedOrientation() * kPartsOffset;
    const Ogre::Vector3 view = camera->getViewMatrix(true) * centre;
    // The camera looks along -Z in view space, so a z of 0 or more is not in front of it; x and y
    // are then left as they were.
    if (view.z >= 0)
        return false;
    const Ogre::Vector3 clip = camera->getProjectionMatrix() * view;
    // Maps -1..1 to 0..1 with y downwards: clip (0.5, 0.5) becomes (0.75, 0.25). A ghost in front
    // of the camera but outside the picture gives values beyond 0..1.
    x = 0.5f + 0.5f * clip.x;
    y = 0.5f - 0.5f * clip.y;
    return true;
}

GhostSample GhostCar::sampleOf(const RaceCar& car)
{
    GhostSample sample;
    sample.position = car.getPosition();
    sample.orientation = car.getOrientation();
    const Vehicle* vehicle = car.getVehicle();
    // The bodies rather than their scene nodes: those follow only once a frame, and the
    // recorder samples after every physics step.
    if (vehicle && vehicle->getBody())
    {
        sample.position = vehicle->getBody()->getPosition();
        sample.orientation = vehicle->getBody()->getOrientation();
    }
    if (vehicle && vehicle->getWheelCount() > 0)
    {
        // The front wheel's axle in the body's frame: its turn about the body's up axis.
        const Vehicle::Wheel*  front = vehicle->getWheel(0);
        const Ogre::Quaternion wheel =
            front->getBody() ? front->getBody()->getOrientation() : front->getSceneNode()->getOrientation();
        // Rolling turns the wheel about this same X axis and leaves it in place, so only the
        // steering shows. Steered by 0.2 radians the axle is about (0.98, 0, -0.2), and atan2
        // gives back 0.2 with the sign show() uses.
        const Ogre::Vector3 axle = (sample.orientation.Inverse() * wheel) * Ogre::Vector3::UNIT_X;
        sample.steer = std::atan2(-axle.z, axle.x);
    }
    return sample;
}
