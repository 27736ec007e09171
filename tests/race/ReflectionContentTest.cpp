#include "race/ReflectionContent.h"

#include "HeadlessOgre.h"
#include "render/SceneDrawOrder.h"

#include <Ogre.h>

#include <gtest/gtest.h>

TEST(ReflectionContentTest, SkyAlwaysHudNeverTheRestByDistanceAndSize)
{
    struct Case
    {
        Ogre::uint8 group;
        float       gap, halfSize;
        bool        kept;
    };
    const Ogre::uint8 main = Ogre::RENDER_QUEUE_MAIN;
    const Case        cases[] = {
               {Ogre::RENDER_QUEUE_SKIES_EARLY, 4000, 0, true}, // the dome is far and has no size of its own
               {Ogre::RENDER_QUEUE_SKIES_LATE, 4000, 0, true},
               {SceneDrawOrder::kSkyQueue, 30000, 0, true}, // the race's sky, drawn after the opaque scene
               {Ogre::RENDER_QUEUE_OVERLAY, 0, 10, false},  // the HUD's 3D pieces
               {main, 0, 0.01f, true},                      // whatever touches the car
               {main, ReflectionContent::kReach, 100, true},
               {main, ReflectionContent::kReach + 1, 1000, false}, // a big tile starting past the reach
               {main, 100, 1.5625f, true},                         // one pixel of the face at 100 m
               {main, 100, 1.5f, false},                           // less than one pixel
               {80, 20, 5, true},                                  // the start sign's own group
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.kept, ReflectionContent::keeps(c.group, c.gap, c.halfSize))
            << int(c.group) << " " << c.gap << " " << c.halfSize;
}

namespace
{
// Counts what it is handed, as the scene's draw order would be.
struct NextListener : Ogre::RenderQueue::RenderableListener
{
    int  handed = 0;
    bool answer = true;
    bool renderableQueued(Ogre::Renderable*, Ogre::uint8, Ogre::ushort, Ogre::Technique**,
                          Ogre::RenderQueue*) override
    {
        ++handed;
        return answer;
    }
};

class ReflectionScene : public ::testing::Test
{
protected:
    void SetUp() override
    {
        HeadlessOgre::sceneManager(); // the test run's one root
        mScene = Ogre::Root::getSingleton().createSceneManager();
        if (!Ogre::MeshManager::getSingleton().resourceExists("ReflectionTestPlane"))
            Ogre::MeshManager::getSingleton().createPlane("ReflectionTestPlane", Ogre::RGN_DEFAULT,
                                                          Ogre::Plane(Ogre::Vector3::UNIT_Y, 0), 4, 4, 1, 1,
                                                          true, 1, 1, 1, Ogre::Vector3::UNIT_Z);
    }
    void TearDown() override { Ogre::Root::getSingleton().destroySceneManager(mScene); }

    // A flat 4 x 4 m plane at `at`, on a node of its own below `parent` (the root when null).
    Ogre::Entity* plane(const Ogre::Vector3& at, Ogre::SceneNode* parent = nullptr)
    {
        Ogre::Entity*    entity = mScene->createEntity("ReflectionTestPlane");
        Ogre::SceneNode* node = (parent ? parent : mScene->getRootSceneNode())->createChildSceneNode(at);
        node->attachObject(entity);
        node->_update(true, true);
        return entity;
    }

    bool queued(ReflectionContent& content, Ogre::Renderable* renderable,
                Ogre::uint8 group = Ogre::RENDER_QUEUE_MAIN)
    {
        Ogre::Technique* technique = nullptr;
        return content.renderableQueued(renderable, group, 0, &technique, nullptr);
    }

    Ogre::SceneManager* mScene = nullptr;
};
} // namespace

TEST_F(ReflectionScene, LeavesOutTheCarItsWheelsFarMeshesAndBillboards)
{
    Ogre::SceneNode*    body = mScene->getRootSceneNode()->createChildSceneNode(Ogre::Vector3(0, 0.5f, 0));
    Ogre::Entity*       bodyPart = plane(Ogre::Vector3::ZERO, body->createChildSceneNode());
    Ogre::Entity*       wheel = plane(Ogre::Vector3(1, 0.3f, 1.5f));
    Ogre::Entity*       nearby = plane(Ogre::Vector3(10, 0, 0));
    Ogre::Entity*       far = plane(Ogre::Vector3(ReflectionContent::kReach + 10, 0, 0));
    Ogre::BillboardSet* flames = mScene->createBillboardSet();
    mScene->getRootSceneNode()->attachObject(flames);

    ReflectionContent content;
    content.setEye(Ogre::Vector3(0, 0.5f, 0));
    content.setHidden({body, wheel->getParentNode()});
    EXPECT_FALSE(queued(content, bodyPart->getSubEntity(0))); // hidden through its parent
    EXPECT_FALSE(queued(content, wheel->getSubEntity(0)));
    EXPECT_TRUE(queued(content, nearby->getSubEntity(0)));
    EXPECT_FALSE(queued(content, far->getSubEntity(0)));
    EXPECT_FALSE(queued(content, flames));
    EXPECT_TRUE(queued(content, far->getSubEntity(0), Ogre::RENDER_QUEUE_SKIES_EARLY));

    content.setSkyOnly(true);
    EXPECT_FALSE(queued(content, nearby->getSubEntity(0)));
    EXPECT_TRUE(queued(content, far->getSubEntity(0), Ogre::RENDER_QUEUE_SKIES_EARLY));
    content.setSkyOnly(false);
    content.setHidden({});
    EXPECT_TRUE(queued(content, wheel->getSubEntity(0)));
}

TEST_F(ReflectionScene, HandsWhatItKeepsToTheNextListenerAndKeepsItsAnswer)
{
    Ogre::Entity*     nearby = plane(Ogre::Vector3(10, 0, 0));
    Ogre::Entity*     far = plane(Ogre::Vector3(ReflectionContent::kReach + 10, 0, 0));
    NextListener      next;
    ReflectionContent content;
    content.setNext(&next);
    EXPECT_TRUE(queued(content, nearby->getSubEntity(0)));
    EXPECT_FALSE(queued(content, far->getSubEntity(0)));
    EXPECT_EQ(1, next.handed);
    next.answer = false; // queued again elsewhere by the draw order
    EXPECT_FALSE(queued(content, nearby->getSubEntity(0)));
    EXPECT_EQ(2, next.handed);
}
