// The physics kit over ODE: joints, shapes, spaces, the collision pass and the step handler.
#include "DrivingTestScene.h"

#include "driving/physics/PhysicsBody.h"
#include "driving/physics/PhysicsBoxGeometry.h"
#include "driving/physics/PhysicsCollisionListener.h"
#include "driving/physics/PhysicsContact.h"
#include "driving/physics/PhysicsEntityInformer.h"
#include "driving/physics/PhysicsHinge2Joint.h"
#include "driving/physics/PhysicsMass.h"
#include "driving/physics/PhysicsSpace.h"
#include "driving/physics/PhysicsSphereGeometry.h"
#include "driving/physics/PhysicsStepHandler.h"
#include "driving/physics/PhysicsTransformGeometry.h"
#include "driving/physics/PhysicsTriangleMeshGeometry.h"
#include "driving/physics/PhysicsUserObject.h"
#include "driving/physics/PhysicsWorld.h"

#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <gtest/gtest.h>

#include <memory>

namespace
{
// Counts contacts and keeps or drops them as told.
struct CountingListener : PhysicsCollisionListener
{
    bool keep = true;
    int  contacts = 0;
    // The return value decides the contact's fate: true lets it act on the bodies, false drops it.
    // It is counted either way, so a test can tell a refused contact from one that never happened.
    bool collision(PhysicsContact* contact) override
    {
        ++contacts;
        contact->setCoulombFriction(1);
        return keep;
    }
};

class PhysicsKitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DrivingTestScene::clearScene();
        mWorld = std::make_unique<PhysicsWorld>(DrivingTestScene::sceneManager());
        mWorld->setGravity(Ogre::Vector3(0, -9.80665f, 0));
        mWorld->setCollisionListener(&mListener);
        DrivingTestScene::makeGround("KitGround.mesh", 50, 0, 2);
    }

    // The caller owns the returned geometry and has to release it before the fixture's world goes;
    // the tests hold it in a local unique_ptr.
    PhysicsTriangleMeshGeometry* makeGround()
    {
        Ogre::Entity* ground = DrivingTestScene::sceneManager()->createEntity("KitGround.mesh");
        return PhysicsEntityInformer(ground).createStaticTriangleMesh(mWorld.get());
    }

    // A ball of 1 kg and 0.5 m radius. The body is returned and its shape handed back through
    // `shape`; the caller must keep both alive while the world collides or steps. Without a space
    // given, the shape goes into the world's default space.
    std::unique_ptr<PhysicsBody> makeBall(const Ogre::Vector3&                    at,
                                          std::unique_ptr<PhysicsSphereGeometry>& shape,
                                          PhysicsSpace*                           space = nullptr)
    {
        auto body = std::make_unique<PhysicsBody>(mWorld.get(), "ball");
        body->setPosition(at);
        body->setMass(PhysicsMass::sphereTotal(1, 0.5f));
        shape = std::make_unique<PhysicsSphereGeometry>(0.5f, mWorld.get(),
                                                        space ? space : mWorld->getDefaultSpace());
        shape->setBody(body.get());
        return body;
    }

    // Each frame is as long as the handlers' fixed step of 0.01 s, so a frame is one step and 300
    // frames are 3 s of simulated time.
    void run(PhysicsStepHandler& stepper, int frames)
    {
        for (int i = 0; i < frames; ++i)
            stepper.step(0.01f);
    }

    // Declared before the world, which keeps a pointer to it, so that the world is destroyed
    // first.
    CountingListener              mListener;
    std::unique_ptr<PhysicsWorld> mWorld;
};
} // namespace

TEST_F(PhysicsKitTest, FixedStepsCoverTheFrameTimeUpToTheMaximumInterval)
{
    struct Case
    {
        float frame;
        // Steps are taken while any frame time is left, so a remainder costs a whole step: 0.035 s
        // takes 4. A frame of 0.5 s is first cut to 0.125 s, where 12 steps cover 0.12 s and a
        // 13th covers the last 0.005 s.
        int   steps;
    } cases[] = {{0.5f, 13}, {0.125f, 13}, {0.01f, 1}, {0.0f, 0}, {0.035f, 4}};
    for (const Case& c : cases)
    {
        // A new handler for each case, as the time overshot in one frame would shorten the next.
        PhysicsStepHandler stepper(mWorld.get(), PhysicsStepHandler::QuickStep, 0.01f, 0.125f, 1.0f);
        EXPECT_EQ(c.steps, stepper.step(c.frame)) << "frame " << c.frame;
    }
    // The accumulator ends slightly below zero and the next frame absorbs it.
    PhysicsStepHandler stepper(mWorld.get(), PhysicsStepHandler::QuickStep, 0.01f, 0.125f, 1.0f);
    // 13 steps use 0.13 s of the 0.125 s allowed, which leaves -0.005 s. The next frame of 0.015 s
    // then has 0.01 s to cover and takes one step; from zero it would take two.
    stepper.step(0.5f);
    EXPECT_NEAR(-0.005f, stepper.getAccumulator(), 1e-5f);
    EXPECT_EQ(1, stepper.step(0.015f));
}

TEST_F(PhysicsKitTest, PausedHandlerLeavesBodiesWhereTheyAre)
{
    std::unique_ptr<PhysicsSphereGeometry> shape;
    auto                                   ball = makeBall(Ogre::Vector3(0, 10, 0), shape);
    PhysicsStepHandler stepper(mWorld.get(), PhysicsStepHandler::QuickStep, 0.01f, 0.125f, 1.0f);
    stepper.setPaused(true);
    EXPECT_EQ(0, stepper.step(0.1f));
    EXPECT_FLOAT_EQ(10, ball->getPosition().y);
    stepper.setPaused(false);
    stepper.step(0.1f);
    EXPECT_LT(ball->getPosition().y, 10);
}

TEST_F(PhysicsKitTest, HingeTwoTakesTheWheelAxesTogether)
{
    PhysicsBody chassis(mWorld.get(), "chassis"), wheel(mWorld.get(), "wheel");
    wheel.setPosition(Ogre::Vector3(1, 0, 1));
    PhysicsHinge2Joint joint(mWorld.get());
    // ODE stores a joint's anchor and axes relative to its bodies, so the wheel is positioned and
    // both bodies attached before these are set.
    joint.attach(&chassis, &wheel);
    joint.setAnchor(wheel.getPosition());
    joint.setAxes(Ogre::Vector3::UNIT_Y, Ogre::Vector3::NEGATIVE_UNIT_X);
    EXPECT_TRUE(joint.getFirstAxis().positionEquals(Ogre::Vector3::UNIT_Y, 1e-5f));
    EXPECT_TRUE(joint.getSecondAxis().positionEquals(Ogre::Vector3::NEGATIVE_UNIT_X, 1e-5f));

    // The last argument picks the axis, 1 or 2. Each axis keeps its own value, so the -1 set on
    // axis 1 leaves the 3.5 of axis 2 alone, and axis 3 is refused with an exception.
    joint.setParameter(PhysicsHinge2Joint::MotorVelocity, 3.5f, 2);
    joint.setParameter(PhysicsHinge2Joint::MotorForce, 7, 2);
    joint.setParameter(PhysicsHinge2Joint::MotorVelocity, -1, 1);
    EXPECT_FLOAT_EQ(3.5f, joint.getParameter(PhysicsHinge2Joint::MotorVelocity, 2));
    EXPECT_FLOAT_EQ(7, joint.getParameter(PhysicsHinge2Joint::MotorForce, 2));
    EXPECT_FLOAT_EQ(-1, joint.getParameter(PhysicsHinge2Joint::MotorVelocity, 1));
    EXPECT_THROW(joint.setParameter(PhysicsHinge2Joint::LowStop, 0, 3), Ogre::Exception);
}

TEST_F(PhysicsKitTest, EntityInformerReadsTheMeshUnderItsTransform)
{
    DrivingTestScene::makeTestCarMeshes();
    Ogre::Entity*         wheel = DrivingTestScene::sceneManager()->createEntity("TestCoupe_Wheell.mesh");
    PhysicsEntityInformer plain(wheel);
    EXPECT_NEAR(0.22f, plain.getSize().x, 1e-5f);
    EXPECT_NEAR(0.66f, plain.getSize().y, 1e-5f);
    EXPECT_NEAR(0.66f, plain.getSize().z, 1e-5f);
    EXPECT_EQ(32u, plain.getVertices().size());
    EXPECT_EQ(32u * 3, plain.getIndices().size());

    // Only x is scaled, so the width doubles from 0.22 to 0.44 while a vertex's height changes by
    // the translation alone, exactly 5.
    Ogre::Matrix4 scaled = Ogre::Matrix4::IDENTITY;
    scaled.setScale(Ogre::Vector3(2, 1, 1));
    scaled.setTrans(Ogre::Vector3(0, 5, 0));
    PhysicsEntityInformer moved(wheel, scaled);
    EXPECT_NEAR(0.44f, moved.getSize().x, 1e-5f);
    EXPECT_NEAR(5.0f, moved.getVertices().front().y - plain.getVertices().front().y, 1e-5f);
}

TEST_F(PhysicsKitTest, TriangleMeshDropsTrianglesThatNameMissingVertices)
{
    const std::vector<Ogre::Vector3> vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    // Of the seven indices only 0, 1, 2 make a usable triangle: the second names vertex 7 of a
    // list of three, and the final 2 is left without partners.
    PhysicsTriangleMeshGeometry      mesh(vertices, {0, 1, 2, 0, 1, 7, 2}, mWorld.get(),
                                          mWorld->getDefaultSpace());
    EXPECT_EQ(1u, mesh.getTriangleCount());
    // With no usable triangle left, the constructor throws instead of making an empty mesh.
    EXPECT_THROW(PhysicsTriangleMeshGeometry(vertices, {5, 6, 7}, mWorld.get(), nullptr), Ogre::Exception);
}

TEST_F(PhysicsKitTest, BallComesToRestOnTheTrackMeshAndSleeps)
{
    // ODE gives a body the world's sleep settings when the body is created, so this comes before
    // the ball is made.
    mWorld->setAutoSleep(true);
    std::unique_ptr<PhysicsTriangleMeshGeometry> ground(makeGround());
    std::unique_ptr<PhysicsSphereGeometry>       shape;
    auto                                         ball = makeBall(Ogre::Vector3(3, 2, 3), shape);
    PhysicsStepHandler stepper(mWorld.get(), PhysicsStepHandler::QuickStep, 0.01f, 0.125f, 1.0f);
    // The ball falls 1.5 m in about 0.55 s, which leaves over two seconds for it to settle and
    // fall asleep. At rest its centre is one radius, 0.5, above the ground.
    run(stepper, 300);
    EXPECT_NEAR(0.5f, ball->getPosition().y, 0.02f);
    EXPECT_GT(mListener.contacts, 0);
    EXPECT_FALSE(ball->isAwake());
    ball->wake();
    EXPECT_TRUE(ball->isAwake());
}

TEST_F(PhysicsKitTest, RefusedContactsLetTheBallFallThrough)
{
    mListener.keep = false;
    std::unique_ptr<PhysicsTriangleMeshGeometry> ground(makeGround());
    std::unique_ptr<PhysicsSphereGeometry>       shape;
    auto                                         ball = makeBall(Ogre::Vector3(3, 1, 3), shape);
    PhysicsStepHandler stepper(mWorld.get(), PhysicsStepHandler::QuickStep, 0.01f, 0.125f, 1.0f);
    // One second of free fall is about 4.9 m, so a ball let through from height 1 ends near -3.9,
    // well past the limit of -1.
    run(stepper, 100);
    EXPECT_GT(mListener.contacts, 0);
    EXPECT_LT(ball->getPosition().y, -1);
}

TEST_F(PhysicsKitTest, ShapesOfASpaceWithoutInternalCollisionsNeverMeet)
{
    PhysicsSpace car(mWorld->getDefaultSpace());
    car.setInternalCollisions(false);
    // The unique_ptrs below own the shapes, so the space must not destroy them as well.
    car.setAutoCleanup(false);
    std::unique_ptr<PhysicsSphereGeometry> first, second;
    auto                                   a = makeBall(Ogre::Vector3(0, 5, 0), first, &car);
    // The centres are 0.5 apart and the radii add up to 1, so the balls overlap and only the
    // space's setting keeps them from touching.
    auto                                   b = makeBall(Ogre::Vector3(0, 5.5f, 0), second, &car);
    mWorld->collide();
    EXPECT_EQ(0, mListener.contacts);
    // Against a shape outside the space they do collide.
    std::unique_ptr<PhysicsSphereGeometry> outside;
    auto                                   c = makeBall(Ogre::Vector3(0.5f, 5, 0), outside);
    mWorld->collide();
    EXPECT_GT(mListener.contacts, 0);
    // collide() is called here without a step handler, so the contacts it made are removed by
    // hand.
    mWorld->clearContacts();
}

TEST_F(PhysicsKitTest, ContactsNameTheirGeometriesAndUserObjects)
{
    struct Tagged : PhysicsUserObject
    {
        Tagged() : PhysicsUserObject(2) {}
    } tag;
    struct Recorder : PhysicsCollisionListener
    {
        PhysicsUserObject* seen = nullptr;
        int                mode = 0;
        bool               collision(PhysicsContact* contact) override
        {
            // Either side of the contact may be the ball, so both are checked; the ground carries
            // no user object.
            for (PhysicsGeometry* g : {contact->getFirstGeometry(), contact->getSecondGeometry()})
                if (g && g->getUserObject())
                    seen = g->getUserObject();
            // Each of these setters also switches on its own ODE mode flag. The test compares the
            // whole mask, so a contact has to arrive with no other flag set.
            contact->setBounce(0.2f);
            contact->setSecondSlip(0.01f);
            contact->setFirstFrictionDirection(Ogre::Vector3::UNIT_Z);
            contact->addMode(PhysicsContact::FrictionPyramid);
            mode = contact->getMode();
            return true;
        }
    } recorder;
    mWorld->setCollisionListener(&recorder);
    std::unique_ptr<PhysicsTriangleMeshGeometry> ground(makeGround());
    std::unique_ptr<PhysicsSphereGeometry>       shape;
    // The centre is 0.45 above the ground with a radius of 0.5, so the ball already reaches 0.05
    // into it and a single collision pass finds the contact without any step.
    auto                                         ball = makeBall(Ogre::Vector3(1, 0.45f, 1), shape);
    shape->setUserObject(&tag);
    mWorld->collide();
    mWorld->clearContacts();
    EXPECT_EQ(&tag, recorder.seen);
    EXPECT_EQ(dContactBounce | dContactSlip2 | dContactFDir1 | dContactApprox1, recorder.mode);
}

TEST_F(PhysicsKitTest, TransformGeometryCarriesItsShapeOffTheBody)
{
    std::unique_ptr<PhysicsTriangleMeshGeometry> ground(makeGround());
    PhysicsBody                                  body(mWorld.get(), "crate");
    body.setPosition(Ogre::Vector3(0, 3, 0));
    body.setMass(PhysicsMass::boxTotal(5, Ogre::Vector3(2, 1, 4)));
    // The box belongs to no space of its own: it collides only through the transform, which sits
    // in the default space.
    PhysicsBoxGeometry       box(Ogre::Vector3(2, 1, 4), mWorld.get(), nullptr);
    PhysicsTransformGeometry transform(mWorld.get(), mWorld->getDefaultSpace());
    transform.setEncapsulatedGeometry(&box);
    transform.setBody(&body);
    // For an encapsulated shape this position is an offset from the body, not a place in the
    // world.
    box.setPosition(Ogre::Vector3(0, 0.5f, 0));
    PhysicsStepHandler stepper(mWorld.get(), PhysicsStepHandler::QuickStep, 0.01f, 0.125f, 1.0f);
    run(stepper, 300);
    // The box's underside (0.5 below its centre, which is 0.5 above the body) rests on the ground.
    EXPECT_NEAR(0.0f, body.getPosition().y, 0.03f);
}

TEST_F(PhysicsKitTest, SynchronisationMovesAttachedNodesAndDebugShapesFollow)
{
    Ogre::SceneNode* node =
        DrivingTestScene::sceneManager()->getRootSceneNode()->createChildSceneNode(Ogre::Vector3(4, 6, 8));
    std::unique_ptr<PhysicsSphereGeometry> shape;
    auto                                   ball = makeBall(Ogre::Vector3::ZERO, shape);
    // Attaching moves the body to the node, from the origin to (4, 6, 8). Afterwards the body
    // leads, and the node catches up only at synchronise(). The world is never stepped here, so
    // positions can be compared exactly.
    ball->attachTo(node);
    EXPECT_EQ(Ogre::Vector3(4, 6, 8), ball->getPosition());
    ball->setPosition(Ogre::Vector3(1, 2, 3));
    mWorld->setShowDebugGeometries(true);
    mWorld->synchronise();
    EXPECT_EQ(Ogre::Vector3(1, 2, 3), node->getPosition());
    EXPECT_TRUE(mWorld->getShowDebugGeometries());
    // This geometry is created while debug shapes are already showing, unlike the ball's, so the
    // second synchronise() covers a shape that arrives late.
    std::unique_ptr<PhysicsTriangleMeshGeometry> ground(makeGround());
    mWorld->synchronise();
    mWorld->setShowDebugGeometries(false);
    EXPECT_FALSE(mWorld->getShowDebugGeometries());
}
