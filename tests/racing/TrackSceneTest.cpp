/*
 * Checks how track scene XML becomes start flare positions, and that flares and lights leave no
 * scene nodes behind. The suite creates one Ogre::Root before its first test, and each fixture
 * test then gets its own scene manager from it, so nodes built by one test cannot disturb the
 * count in the next. buildTrackScene reports through the scene manager and through the StartFlares
 * object that the caller passes in.
 */
#include "race/TrackSceneLoader.h"

#include <Ogre.h>
#include <OgreDefaultHardwareBufferManager.h>

#include <gtest/gtest.h>

#include <memory>

TEST(TrackSceneTest, StartFlareNamesAreSubstringTests)
{
    struct Case
    {
        const char* mesh;
        int         flare;
    };
    // The digit counts only after the start_flare part, so "road21" gives 0. With both digits
    // present 1 wins, as in "start_flare_12" and "start_flare_21".
    const Case cases[] = {{"start_flare1.mesh", 1}, {"start_flare_2.mesh", 2}, {"start_flare.mesh", -1},
                          {"start_flare_12.mesh", 1}, {"start_flare_21.mesh", 1}, {"road21.mesh", 0},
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
    static void SetUpTestSuite()
    {
        sRoot = new Ogre::Root("", "", "");
        // The constructor registers the object as OGRE's hardware buffer manager singleton, which
        // a render system would otherwise provide.
        new Ogre::DefaultHardwareBufferManager();
    }
    void SetUp() override { mScene = sRoot->createSceneManager(); }
    void TearDown() override { sRoot->destroySceneManager(mScene); }

    static Ogre::Root*  sRoot;
    Ogre::SceneManager* mScene = nullptr;
};
Ogre::Root* HeadlessScene::sRoot = nullptr;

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
    // Vector3 compares exactly, so the text "0.1" has to parse to the same value as 0.1f.
    EXPECT_EQ(Ogre::Vector3(-6, 0.1f, 3), flares.first);
    EXPECT_EQ(Ogre::Vector3(6, 0.2f, 3), flares.second);
    EXPECT_EQ(0u, mScene->getRootSceneNode()->numChildren()); // no entity, no light
}

TEST_F(HeadlessScene, SceneWithoutFlaresKeepsTheOldPositions)
{
    TrackSceneLoader::StartFlares flares;
    flares.first = Ogre::Vector3(1, 2, 3);
    // The flares object is both input and output: without a flare in the text its earlier value
    // must survive, hence the preset 1,2,3.
    TrackSceneLoader::buildTrackScene("<scene><nodes/></scene>", mScene, flares);
    EXPECT_EQ(Ogre::Vector3(1, 2, 3), flares.first);
}
