/*
 * Checks the loader that turns track scene XML into OGRE nodes and start flare positions. A table
 * test covers which mesh names count as flares; the fixture tests pass XML text to buildTrackScene
 * and look at both results, the children of the root scene node and the caller's StartFlares. Each
 * fixture test gets a fresh scene manager, so node counts start at zero, while the Ogre::Root is
 * shared.
 */
#include "race/TrackSceneLoader.h"

#include "HeadlessOgre.h"

#include <Ogre.h>

#include <gtest/gtest.h>

#include <memory>

TEST(TrackSceneTest, StartFlareNamesAreSubstringTests)
{
    struct Case
    {
        const char* mesh;
        int         flare;
    };
    // 1 and 2 pick the flare, -1 is a flare name with neither digit, 0 is no flare.
    // "start_flare_21" gives 1, so 1 wins where both digits occur; "road21" shows that digits
    // alone are not enough.
    const Case cases[] = {{"start_flare1.mesh", 1},
                          {"start_flare_2.mesh", 2},
                          {"start_flare.mesh", -1},
                          {"start_flare_12.mesh", 1},
                          {"start_flare_21.mesh", 1},
                          {"road21.mesh", 0},
                          {"tree.mesh", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(c.flare, TrackSceneLoader::startFlareOf(c.mesh)) << c.mesh;
}

namespace
{
// A scene manager without a render system: enough to count nodes and read flare positions.
class HeadlessScene : public ::testing::Test
{
protected:
    void SetUp() override
    {
        HeadlessOgre::sceneManager(); // the test run's one root
        // getSingleton() needs a living root, so the helper call above has to come first.
        mScene = Ogre::Root::getSingleton().createSceneManager();
    }
    void TearDown() override { Ogre::Root::getSingleton().destroySceneManager(mScene); }

    Ogre::SceneManager* mScene = nullptr;
};

const char* const kScene = R"(<scene formatVersion="1.0">
  <scenesize><minpoint x="-10" y="0" z="-10"/><maxpoint x="10" y="5" z="10"/></scenesize>
  <environment><colourAmbient r="0.5" g="0.5" b="0.5"/><colourBackground r="0" g="0" b="0"/></environment>
  <externals><item type="material"><file name="road.material"/></item></externals>
  <nodes>
    <node name="a"><position x="-6" y="0.1" z="3"/><rotation qx="0" qy="0" qz="0" qw="1"/><scale x="1" y="1" z="1"/>
      <entity name="flare1" meshFile="start_flare_1.mesh"/></node>
    <node name="b"><position x="6" y="0.2" z="3"/><entity name="flare2" meshFile="start_flare_2.mesh"/></node>
    <node name="c"><position x="0" y="0" z="0"/><entity name="flare0" meshFile="start_flare.mesh"/></node>
    <node name="sun"><position x="0" y="100" z="0"/><colourDiffuse r="1" g="1" b="1"/></node>
  </nodes>
</scene>)";
} // namespace

TEST_F(HeadlessScene, FlaresAreReadAndMakeNoObjects)
{
    TrackSceneLoader::StartFlares flares;
    TrackSceneLoader::buildTrackScene(kScene, mScene, flares);
    EXPECT_EQ(Ogre::Vector3(-6, 0.1f, 3), flares.first);
    EXPECT_EQ(Ogre::Vector3(6, 0.2f, 3), flares.second);
    // Node c comes last in the text, so had the unnumbered flare stored its 0,0,0, a check above
    // would fail.
    EXPECT_EQ(0u, mScene->getRootSceneNode()->numChildren()); // no entity, no light
}

TEST_F(HeadlessScene, SceneWithoutFlaresKeepsTheOldPositions)
{
    TrackSceneLoader::StartFlares flares;
    flares.first = Ogre::Vector3(1, 2, 3);
    TrackSceneLoader::buildTrackScene("<scene><nodes/></scene>", mScene, flares);
    EXPECT_EQ(Ogre::Vector3(1, 2, 3), flares.first);
}

// Coordinates no exporter writes (1e39, NaN, a zero turn) are clamped or fall back with a log
// line; OGRE never sees a NaN or an infinite node.
TEST_F(HeadlessScene, DamagedNumbersNeverReachTheScene)
{
    // createManual throws on a name already taken, and the mesh outlives this test's scene
    // manager. The bounds are set by hand because the mesh has no geometry to take them from.
    if (!Ogre::MeshManager::getSingleton().resourceExists("box.mesh", Ogre::RGN_DEFAULT))
        Ogre::MeshManager::getSingleton()
            .createManual("box.mesh", Ogre::RGN_DEFAULT)
            ->_setBounds(Ogre::AxisAlignedBox(-1, -1, -1, 1, 1, 1));
    const char* const             damaged = R"(<scene><nodes>
    <node name="far"><position x="1e39" y="nan" z="-1e39"/><rotation qx="0" qy="0" qz="0" qw="0"/>
      <scale x="nan" y="1e39" z="2"/><entity name="far" meshFile="box.mesh"/></node>
    <node name="flare"><position x="inf" y="0.5" z="word"/><entity name="f1" meshFile="start_flare_1.mesh"/></node>
  </nodes></scene>)";
    TrackSceneLoader::StartFlares flares;
    flares.first = Ogre::Vector3(1, 2, 3);
    testing::internal::CaptureStderr();
    TrackSceneLoader::buildTrackScene(damaged, mScene, flares);
    const std::string log = testing::internal::GetCapturedStderr();
    // Each coordinate falls back alone: "inf" and "word" leave 1 and 3, while 0.5 is taken.
    EXPECT_EQ(Ogre::Vector3(1, 0.5f, 3), flares.first); // bad numbers keep the old ones
    ASSERT_EQ(1u, mScene->getRootSceneNode()->numChildren());
    const Ogre::Node* node = mScene->getRootSceneNode()->getChild(0);
    // 1e39 is too big for a float and is clamped to 1e5; the NaN becomes 0.
    EXPECT_EQ(Ogre::Vector3(1e5f, 0, -1e5f), node->getPosition());
    EXPECT_EQ(Ogre::Quaternion::IDENTITY, node->getOrientation());
    // Scale has its own fallback and limit: NaN gives 1, 1e39 gives 1e3, and 2 passes unchanged.
    EXPECT_EQ(Ogre::Vector3(1, 1e3f, 2), node->getScale());
    EXPECT_NE(std::string::npos, log.find("road.scene: line 2: position x: 1e+39 is outside")) << log;
    EXPECT_NE(std::string::npos, log.find("road.scene: line 4: position z: \"word\" is not a number")) << log;
}
