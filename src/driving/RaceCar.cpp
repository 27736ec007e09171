#include "driving/RaceCar.h"

#include "config/RaceSetup.h"
#include "driving/BodyPainter.h"
#include "driving/CarStateSender.h"
#include "driving/Vehicle.h"
#include "driving/VehicleConfig.h"
#include "driving/physics/PhysicsBody.h"
#include "driving/physics/PhysicsBoxGeometry.h"
#include "driving/physics/PhysicsHinge2Joint.h"
#include "driving/physics/PhysicsMass.h"
#include "driving/physics/PhysicsTransformGeometry.h"
#include "driving/physics/PhysicsWorld.h"

#include <OgreEntity.h>
#include <OgreParticleSystem.h>
#include <OgreParticleSystemManager.h>
#include <OgreSceneManager.h>

#include <algorithm>
#include <cmath>
#include <iostream>

namespace
{
// Tuning of every race car.
const float         kChassisMass = 5.0f;
const Ogre::Vector3 kOffset = Ogre::Vector3(0, 0.5f, 0);
const float         kSpring = 290.0f; // suspension spring of every wheel, newtons per metre
const float         kWheelMass = 0.02f;
const float         kTyreBounce = 0.2f;
const float         kTyreSlipGain = 0.002f;
// The catalogue's grip is the rear tyres'; the front ones and the handbraked rear ones get
// these shares of it.
const float kFrontShare = 1.5f / 2.2f;
const float kHandbrakeShare = 1.5f / 2.2f;
const float kGripRecovery = 0.45f; // rear grip regained per second after the handbrake
const float kSendInterval = 0.1f;  // seconds between two state sends
// Share of the car's speed the grass takes away every 0.01 s step with all four wheels on it:
// full throttle then tops out at about 80 on the HUD instead of 150.
const float kGrassDrag = 0.0028f;
} // namespace

const char* const RaceCar::kExhaustTemplate = "ExhaustFire";

RaceCar::RaceCar(const std::string& name, const std::string& vehicleType, const VehicleConfig& config,
                 PhysicsWorld* world)
    : mName(name), mVehicleType(vehicleType), mWorld(world), mBaseRevLimit(config.revLimit),
      mTorque(config.torque), mFullRearGrip(config.grip), mFrontGrip(config.grip * kFrontShare),
      mChassisMass(config.mass), mLeftHeld(false), mRightHeld(false), mSteerAmount(0), mReverseHeld(false),
      mThrottleHeld(false), mBrakeHeld(false), mNitrousOn(false), mHandbrakeHeld(false), mFrozen(false),
      mFreezeTime(0), mGripRecovering(false), mRearGrip(config.grip), mExhaustBurning(false), mSendTimer(0),
      mSender(nullptr), mParts(config.parts)
{
    Ogre::SceneManager* scene = world->getSceneManager();
    // The vehicle's own entity is never drawn; the body parts are.
    Ogre::Entity* cube = scene->createEntity(mName, "cube.mesh");
    mVehicle = std::make_unique<Vehicle>(mName, world);
    mVehicle->setEntity(cube);
    buildChassisShape(buildBodyParts(config));
    buildWheels(config);
    buildExhaustFires(config, vehicleType);
}

RaceCar::~RaceCar()
{
    Ogre::SceneManager* scene = mWorld->getSceneManager();
    for (auto& fire : mExhaustFires)
    {
        fire.first->detachObject(fire.second);
        scene->destroyParticleSystem(fire.second);
    }
    for (Ogre::Entity* part : mPartEntities)
        scene->destroyEntity(part);
    mVehicle.reset();
}

Ogre::AxisAlignedBox RaceCar::buildBodyParts(const VehicleConfig& config)
{
    Ogre::SceneManager*  scene = mWorld->getSceneManager();
    Ogre::AxisAlignedBox box;
    for (const std::string& part : config.parts)
    {
        if (part.find("_Wheel") != std::string::npos)
            continue;
        Ogre::Entity* entity = scene->createEntity(part + mName, part + ".mesh");
        mPartEntities.push_back(entity);
        BodyPainter::paint(entity, config.upTexture);
        mLamps.addEntity(entity);
        mVehicle->getTransNode()->createChildSceneNode()->attachObject(entity);
        box.merge(entity->getBoundingBox());
    }
    return box;
}

void RaceCar::buildChassisShape(const Ogre::AxisAlignedBox& parts)
{
    // A car without body parts still needs a chassis: a small box keeps its mass sane.
    const Ogre::Vector3 size = parts.isFinite() ? parts.getSize() : Ogre::Vector3(1, 0.5f, 2);
    auto*               box = new PhysicsBoxGeometry(size, mWorld, nullptr);
    auto*               transform = new PhysicsTransformGeometry(mWorld, mVehicle->getSpace());
    transform->setEncapsulatedGeometry(box);
    transform->setBody(mVehicle->getBody());
    mVehicle->setGeometry(box);
    mVehicle->setTransformGeometry(transform);
    mVehicle->getBody()->setMass(PhysicsMass::boxTotal(mChassisMass, size));
    // The box sits at the offset, not at the centre of the parts.
    mVehicle->setOffset(kOffset);
    box->setPosition(kOffset);
    mVehicle->getTransNode()->setPosition(kOffset);
}

void RaceCar::buildWheels(const VehicleConfig& config)
{
    const std::string base = config.wheelBase();
    // The springs give under the chassis' weight: each wheel hangs that much below the centre of
    // its arch (the catalogue's wheel height), so light and heavy cars alike come to rest with
    // their wheels in the middle of the arches.
    const float       weight = mChassisMass * -mWorld->getGravity().y;
    const float       y = config.height - weight / (4.0f * kSpring);
    const std::string left = base + "l.mesh";
    const std::string right = base + "r.mesh";
    const struct
    {
        const std::string* mesh;
        Ogre::Vector3      position;
        bool               front;
    } wheels[] = {{&left, {config.width, y, config.lengthF}, true},
                  {&right, {-config.width, y, config.lengthF}, true},
                  {&left, {config.width, y, -config.lengthZ}, false},
                  {&right, {-config.width, y, -config.lengthZ}, false}};
    for (const auto& placement : wheels)
    {
        Vehicle::Wheel* wheel = mVehicle->addWheel(*placement.mesh, placement.position, kWheelMass);
        wheel->setBounce(kTyreBounce);
        wheel->setSlipGain(kTyreSlipGain);
        if (placement.front)
        {
            wheel->setSteerFactor(1);
            wheel->setSteerLimit(0.75f);
            wheel->setSteerForce(8);
            wheel->setSteerSpeed(4);
            wheel->setPowerFactor(0);
            wheel->setBrakeFactor(0.75f);
            wheel->setFriction(mFrontGrip);
        }
        else
        {
            wheel->setSteerFactor(0);
            wheel->setPowerFactor(1);
            wheel->setBrakeFactor(0.25f);
            wheel->setFriction(mRearGrip);
        }
    }
    mVehicle->setSuspension(kSpring, 0.95f, 0.01f);
    Vehicle::Engine* engine = mVehicle->getEngine();
    engine->setRevLimit(mBaseRevLimit);
    engine->setBrakeForce(30);
    engine->setTorque(mTorque.data(), mTorque.size());
}

void RaceCar::buildExhaustFires(const VehicleConfig& config, const std::string& vehicleType)
{
    if (config.exhaustPoints.empty())
        return;
    // Without the particle plugin (or its script) there is no template: the car runs without fires.
    if (!Ogre::ParticleSystemManager::getSingleton().getTemplate(kExhaustTemplate))
    {
        static bool told = false;
        if (!told)
            std::cerr << "no particle template " << kExhaustTemplate << ": cars run without exhaust fires"
                      << std::endl;
        told = true;
        return;
    }
    Ogre::SceneManager* scene = mWorld->getSceneManager();
    for (size_t i = 0; i < config.exhaustPoints.size(); ++i)
    {
        Ogre::SceneNode* node = mVehicle->getTransNode()->createChildSceneNode();
        node->translate(config.exhaustPoints[i], Ogre::Node::TS_PARENT);
        const std::string     name = mName + "_" + vehicleType + "_exhaust_" + std::to_string(i);
        Ogre::ParticleSystem* system = scene->createParticleSystem(name, kExhaustTemplate);
        system->setEmitting(false);
        node->attachObject(system);
        mExhaustFires.emplace_back(node, system);
    }
}

bool RaceCar::enqueueCommand(const CarCommand& command)
{
    // The command's name field holds at most 19 bytes: compare what fits in it.
    if (command.name() != mName.substr(0, CarCommand::kNameSize - 1))
        return false;
    mQueue.push_back(command);
    if (command.code != CarCommand::FreezeLocalOnly && isLocalNetworkCar())
        mSender->sendOperate(mSender->carIndexOf(mName), command.code, command.param);
    return true;
}

bool RaceCar::isLocalNetworkCar() const
{
    if (mSender == nullptr)
        return false;
    const RaceSetup& setup = RaceSetup::instance();
    return setup.multiplayer && mSender->carIndexOf(mName) == setup.carIndex;
}

void RaceCar::update(float dt)
{
    sendStateWhenDue(dt);
    blendTowardReports(dt);
    if (!mQueue.empty())
    {
        CarCommand command = mQueue.front();
        mQueue.pop_front();
        // A stick sends a new amount whenever it moves: a run of them is worth only its last, so
        // a moving stick cannot hold up the keys' commands behind it.
        while (command.code == CarCommand::Steer && !mQueue.empty() &&
               mQueue.front().code == CarCommand::Steer)
        {
            command = mQueue.front();
            mQueue.pop_front();
        }
        applyCommand(command);
    }
    if (mGripRecovering)
        recoverGrip(dt);
    if (!mFrozen)
    {
        feelGrass();
        mVehicle->setInputs(getSteeringWish(), mThrottleHeld || mReverseHeld, mBrakeHeld);
        steer(dt);
        mVehicle->update(dt);
        return;
    }
    mFreezeTime -= dt;
    if (mFreezeTime < 0)
        mFrozen = false;
}

void RaceCar::feelGrass()
{
    int wheels = 0, onGrass = 0;
    for (size_t i = 0; i < mVehicle->getWheelCount(); ++i, ++wheels)
        onGrass += mVehicle->getWheel(i)->takeGrassContacts() > 0 ? 1 : 0;
    mGrassShare = wheels > 0 ? float(onGrass) / float(wheels) : 0.0f;
    mVehicle->getBody()->setLinearDamping(kGrassDrag * mGrassShare);
}

void RaceCar::steer(float dt)
{
    // A stick in use without a steer key sets the share directly; keys ramp toward theirs.
    const bool  stick = mSteerAmount != 0 && !mLeftHeld && !mRightHeld;
    const float wanted = stick
                             ? mSteering.follow(mSteerAmount, mVehicle->getSpeed(), mHandbrakeHeld)
                             : mSteering.update(dt, getSteeringWish(), mVehicle->getSpeed(), mHandbrakeHeld);
    for (size_t i = 0; i < mVehicle->getWheelCount(); ++i)
    {
        Vehicle::Wheel* wheel = mVehicle->getWheel(i);
        const float     lock = wheel->getSteerFactor() * wheel->getSteerLimit();
        if (lock == 0 || !wheel->getJoint())
            continue;
        wheel->setSteer(mSteering.motorTarget(wanted, wheel->getJoint()->getFirstAngle() / lock, dt));
    }
}

void RaceCar::sendStateWhenDue(float dt)
{
    // Only a network race has a sender; without one there is nothing to time.
    if (mSender == nullptr || !RaceSetup::instance().multiplayer)
        return;
    mSendTimer += dt;
    if (mSendTimer <= kSendInterval)
        return;
    if (isLocalNetworkCar())
        mSender->sendState(captureState(mSender->carIndexOf(mName)));
    mSendTimer -= kSendInterval;
}

void RaceCar::applyCommand(const CarCommand& command)
{
    Vehicle::Engine* engine = mVehicle->getEngine();
    switch (command.code)
    {
    case CarCommand::ThrottleOn:
        mThrottleHeld = true;
        break;
    case CarCommand::ThrottleOff:
        mThrottleHeld = false;
        break;
    case CarCommand::LeftOn:
        mLeftHeld = true;
        break;
    case CarCommand::LeftOff:
        mLeftHeld = false;
        break;
    case CarCommand::RightOn:
        mRightHeld = true;
        break;
    case CarCommand::RightOff:
        mRightHeld = false;
        break;
    case CarCommand::Steer:
        // A damaged or foreign amount (not a number, beyond full lock) is kept within full lock.
        mSteerAmount = std::isfinite(command.param) ? std::clamp(command.param, -1.0f, 1.0f) : 0.0f;
        break;
    case CarCommand::ReverseOn:
        engine->setRevLimit(-2 * mBaseRevLimit);
        mReverseHeld = true;
        break;
    case CarCommand::ReverseOff:
        engine->setRevLimit(mBaseRevLimit);
        mReverseHeld = false;
        break;
    case CarCommand::BrakeOn:
        mBrakeHeld = true;
        mLamps.setBraking(true);
        break;
    case CarCommand::BrakeOff:
        mBrakeHeld = false;
        mLamps.setBraking(false);
        break;
    case CarCommand::NitrousOn:
        engine->setRevLimit(5 * mBaseRevLimit);
        mNitrousOn = true;
        break;
    case CarCommand::NitrousOff:
        engine->setRevLimit(mBaseRevLimit);
        mNitrousOn = false;
        break;
    case CarCommand::HandbrakeOn:
        setRearGrip(mFullRearGrip * kHandbrakeShare);
        mHandbrakeHeld = true;
        break;
    case CarCommand::HandbrakeOff:
        mGripRecovering = true;
        mHandbrakeHeld = false;
        break;
    case CarCommand::Freeze:
    case CarCommand::FreezeLocalOnly:
        freeze(command.param);
        break;
    default:
        break; // unknown codes are dropped
    }
}

float RaceCar::steeringWish(bool left, bool right, float amount)
{
    return std::clamp(float(right) - float(left) + amount, -1.0f, 1.0f);
}

void RaceCar::setRearGrip(float grip)
{
    mRearGrip = grip;
    for (size_t i = 2; i < 4 && i < mVehicle->getWheelCount(); ++i)
    {
        Vehicle::Wheel* wheel = mVehicle->getWheel(i);
        wheel->setFriction(mRearGrip);
        wheel->setBounce(kTyreBounce);
        wheel->setSlipGain(kTyreSlipGain);
    }
}

void RaceCar::recoverGrip(float dt)
{
    setRearGrip(mRearGrip + dt * kGripRecovery);
    if (mRearGrip > mFullRearGrip)
    {
        setRearGrip(mFullRearGrip);
        mGripRecovering = false;
    }
}

void RaceCar::freeze(float seconds)
{
    mFrozen = true;
    mFreezeTime = seconds;
    PhysicsBody* body = mVehicle->getBody();
    body->setLinearVelocity(Ogre::Vector3::ZERO);
    body->setAngularVelocity(Ogre::Vector3::ZERO);
    body->setForce(Ogre::Vector3::ZERO);
    body->setTorque(Ogre::Vector3::ZERO);
}

std::vector<PhysicsBody*> RaceCar::bodies() const
{
    std::vector<PhysicsBody*> list{mVehicle->getBody()};
    for (size_t i = 0; i < mVehicle->getWheelCount(); ++i)
        list.push_back(mVehicle->getWheel(i)->getBody());
    return list;
}

void RaceCar::setPosition(const Ogre::Vector3& position)
{
    PhysicsBody* chassis = mVehicle->getBody();
    for (size_t i = 0; i < mVehicle->getWheelCount(); ++i)
    {
        Vehicle::Wheel*     wheel = mVehicle->getWheel(i);
        const Ogre::Vector3 offset = wheel->getBody()->getPosition() - chassis->getPosition();
        wheel->getBody()->setPosition(position + offset);
        wheel->getSceneNode()->setPosition(position + offset);
    }
    chassis->setPosition(position);
    mVehicle->getSceneNode()->setPosition(position);
    // A car put to rest by the automatic disabling would otherwise hang where it was put.
    for (PhysicsBody* body : bodies())
        body->wake();
}

void RaceCar::setOrientation(const Ogre::Quaternion& orientation)
{
    for (PhysicsBody* body : bodies())
        body->setOrientation(orientation);
}

void RaceCar::stop()
{
    mSteering.reset();
    for (PhysicsBody* body : bodies())
    {
        body->setLinearVelocity(Ogre::Vector3::ZERO);
        body->setAngularVelocity(Ogre::Vector3::ZERO);
    }
}

Ogre::Vector3 RaceCar::getPosition() const
{
    return mVehicle->getSceneNode()->getPosition();
}

Ogre::Quaternion RaceCar::getOrientation() const
{
    return mVehicle->getSceneNode()->getOrientation();
}

void RaceCar::startExhaust()
{
    for (auto& fire : mExhaustFires)
        fire.second->setEmitting(true);
    mExhaustBurning = true;
}

void RaceCar::stopExhaust()
{
    for (auto& fire : mExhaustFires)
        fire.second->setEmitting(false);
    mExhaustBurning = false;
}

CarPhysicsState RaceCar::captureState(int carIndex) const
{
    CarPhysicsState           state;
    std::vector<PhysicsBody*> list = bodies();
    state.carIndex = carIndex;
    for (size_t i = 0; i < list.size() && i <= size_t(CarPhysicsState::kWheels); ++i)
    {
        CarBodyState& body = i == 0 ? state.chassis : state.wheels[i - 1];
        body.position = list[i]->getPosition();
        body.orientation = list[i]->getOrientation();
        body.linearVelocity = list[i]->getLinearVelocity();
        body.angularVelocity = list[i]->getAngularVelocity();
    }
    return state;
}

namespace
{
bool isFinite(const CarBodyState& body)
{
    const Ogre::Quaternion& q = body.orientation;
    return !body.position.isNaN() && !body.linearVelocity.isNaN() && !body.angularVelocity.isNaN() &&
           !q.isNaN() && std::isfinite(body.position.squaredLength()) &&
           std::isfinite(body.linearVelocity.squaredLength()) &&
           std::isfinite(body.angularVelocity.squaredLength()) && std::isfinite(q.Norm()) && q.Norm() > 1e-6f;
}
} // namespace

void RaceCar::applyRemoteState(const CarPhysicsState& state, float ageSeconds, bool wayClear)
{
    // A state with a number that is not finite (or a zero rotation) would wreck this car's physics.
    if (!isFinite(state.chassis))
        return;
    for (const CarBodyState& wheel : state.wheels)
        if (!isFinite(wheel))
            return;
    std::vector<PhysicsBody*> list = bodies();
    // Far off (a reset to the road, a crash the copy did not have): put in place at once.
    const bool far =
        list.empty() ||
        (RemoteCarBlend::extrapolated(state.chassis, ageSeconds).position - list[0]->getPosition()).length() >
            RemoteCarBlend::kSnapDistance;
    for (size_t i = 0; i < list.size() && i <= size_t(CarPhysicsState::kWheels); ++i)
    {
        const CarBodyState& reported = i == 0 ? state.chassis : state.wheels[i - 1];
        const CarBodyState  received =
            state.snap ? reported : RemoteCarBlend::extrapolated(reported, ageSeconds);
        PhysicsBody* body = list[i];
        mBlends[i].clear();
        if (state.snap || far)
        {
            body->setPosition(received.position);
            body->setOrientation(received.orientation);
            if (body->getSceneNode())
            {
                body->getSceneNode()->setPosition(received.position);
                body->getSceneNode()->setOrientation(received.orientation);
            }
            body->setLinearVelocity(received.linearVelocity);
            body->setAngularVelocity(received.angularVelocity);
            continue;
        }
        // A remote car that came to rest here must follow its sender again. It moves as its
        // owner does from now on, and makes up the distance over the next frames.
        body->wake();
        body->setLinearVelocity(received.linearVelocity);
        body->setAngularVelocity(received.angularVelocity);
        mBlends[i].aim(body->getPosition(), body->getOrientation(), received, wayClear);
    }
}

void RaceCar::blendTowardReports(float dt)
{
    std::vector<PhysicsBody*> list;
    for (std::size_t i = 0; i < mBlends.size(); ++i)
    {
        if (!mBlends[i].pending())
            continue;
        if (list.empty())
            list = bodies();
        if (i >= list.size())
            break;
        const RemoteCarBlend::Step step = mBlends[i].step(dt);
        PhysicsBody*               body = list[i];
        body->setPosition(body->getPosition() + step.move);
        Ogre::Quaternion turned = step.turn * body->getOrientation();
        turned.normalise();
        body->setOrientation(turned);
    }
}
