// The race draws its scene near to far and its sky after the opaque scene, so that the depth test
// turns away what is hidden before it is shaded. The picture must stay that of OGRE's own order
// with the sky drawn first: the track and the distant hills in front of the sky, see-through
// things (glass, water, particles) over it. With ZV_SKY_SHOTS set to a folder, both pictures are
// saved there.
#include "ScratchGame.h"

#include "game/MyGame.h"
#include "race/RaceScene.h"
#include "race/TrackSceneLoader.h"
#include "race/WeatherLook.h"
#include "race/WeatherPreset.h"
#include "render/MyRenderSystem.h"
#include "render/SceneDrawOrder.h"

#include <Ogre.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
const char* const kTrack = "1_1002";

MyRenderSystem& renderSystem()
{
    return MyGame::instance().renderSystem();
}

std::vector<uint8_t> draw(const std::string& name)
{
    Ogre::RenderWindow* window = renderSystem().renderWindow();
    for (int frame = 0; frame < 2; ++frame)
        MyGame::instance().renderOneFrame();
    std::vector<uint8_t> rgb(size_t(window->getWidth()) * window->getHeight() * 3);
    const Ogre::PixelBox box(window->getWidth(), window->getHeight(), 1, Ogre::PF_BYTE_RGB, rgb.data());
    window->copyContentsToMemory(box, box);
    if (const char* folder = std::getenv("ZV_SKY_SHOTS"))
        window->writeContentsToFile(std::string(folder) + "/" + name + ".png");
    return rgb;
}

// A half see-through red pane, not writing depth like the game's glass and particles.
void addPane(Ogre::SceneManager* scene, const Ogre::Vector3& centre, const Ogre::Vector3& forward)
{
    if (!Ogre::MaterialManager::getSingleton().resourceExists("SkyOrderTestGlass", Ogre::RGN_DEFAULT))
    {
        Ogre::MaterialPtr glass =
            Ogre::MaterialManager::getSingleton().create("SkyOrderTestGlass", Ogre::RGN_DEFAULT);
        Ogre::Pass* pass = glass->getTechnique(0)->getPass(0);
        pass->setLightingEnabled(false);
        pass->setSceneBlending(Ogre::SBT_TRANSPARENT_ALPHA);
        pass->setDepthWriteEnabled(false);
        pass->setFog(true); // not fogged
        Ogre::TextureUnitState* unit = pass->createTextureUnitState();
        unit->setColourOperationEx(Ogre::LBX_SOURCE1, Ogre::LBS_MANUAL, Ogre::LBS_CURRENT,
                                   Ogre::ColourValue::Red);
        unit->setAlphaOperation(Ogre::LBX_SOURCE1, Ogre::LBS_MANUAL, Ogre::LBS_CURRENT, 0.5f);
    }
    const Ogre::Vector3 side = forward.crossProduct(Ogre::Vector3::UNIT_Y).normalisedCopy() * 6.0f;
    const Ogre::Vector3 up(0, 6.0f, 0);
    Ogre::ManualObject* pane = scene->createManualObject("SkyOrderTestPane");
    pane->begin("SkyOrderTestGlass", Ogre::RenderOperation::OT_TRIANGLE_STRIP);
    for (const Ogre::Vector3& corner :
         {centre - side - up, centre + side - up, centre - side + up, centre + side + up})
        pane->position(corner);
    pane->end();
    scene->getRootSceneNode()->attachObject(pane);
}

// Lets every renderable through where OGRE queues it.
struct OgreOrder : Ogre::RenderQueue::RenderableListener
{
    bool renderableQueued(Ogre::Renderable*, Ogre::uint8, Ogre::ushort, Ogre::Technique**,
                          Ogre::RenderQueue*) override
    {
        return true;
    }
};
} // namespace

TEST(DrawOrderRenderTest, CarsFirstGroundLastPrioritiesSetOnPurposeStay)
{
    const Ogre::ushort normal = Ogre::Renderable::DEFAULT_PRIORITY;
    const struct
    {
        Ogre::ushort priority;
        const char*  material;
        Ogre::ushort wanted;
    } cases[] = {{normal, "1_1002/Road", normal},
                 {normal, "1_1002/Ground", SceneDrawOrder::kLast},
                 {normal, "1_1002/GroundCover", normal},
                 {normal, "4_1010/Ground", SceneDrawOrder::kFirst}, // another track's: none in a race
                 {normal, "UPG01000/Body", SceneDrawOrder::kFirst},
                 {normal, "Ground", SceneDrawOrder::kFirst},
                 {7, "1_1002/Ground", 7}};
    for (const auto& c : cases)
        EXPECT_EQ(c.wanted, SceneDrawOrder::priorityFor(c.priority, c.material, "1_1002/")) << c.material;
}

TEST(DrawOrderRenderTest, SceneNearToFarAndSkyAfterItLookAsOgresOrder)
{
    if (!ScratchGame::open())
        GTEST_SKIP() << "no X display";
    // Along the first track's road with a pane over the sky, and over the Coral Coast's sea to
    // its horizon; the night sky is tinted.
    const struct
    {
        const char* track;
        const char* weather;
        float       pitch;   // the view's slope up
        bool        seaward; // looking towards +z, out to sea, instead of along the road
    } cases[] = {
        {"1_1002", "Sunny", 0.1f, false}, {"4_1010", "Sunny", 0.02f, true}, {"4_1010", "Night", 0.1f, false}};
    for (const auto& c : cases)
    {
        const std::string name = std::string(c.track) + "_" + c.weather;
        SCOPED_TRACE(name);
        Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
        const std::string           group = TrackSceneLoader::trackGroup(c.track);
        if (!groups.resourceGroupExists(group))
        {
            groups.addResourceLocation(TrackSceneLoader::archivePath(c.track), "Zip", group);
            groups.initialiseResourceGroup(group);
            groups.loadResourceGroup(group);
        }
        TrackSceneLoader::StartFlares flares;
        Ogre::SceneManager*           scene = renderSystem().sceneManager();
        TrackSceneLoader::buildTrackScene(TrackSceneLoader::readSceneText(c.track), scene, flares);
        const WeatherPreset& weather = WeatherPreset::forName(c.weather);
        auto race = std::make_unique<RaceScene>(scene, renderSystem().viewport(), renderSystem().camera());
        race->build(weather, group, c.track, false);

        // Behind the start line at a chase camera's height, the pane ahead over the road.
        const Ogre::Vector3 middle = (flares.first + flares.second) * 0.5f;
        const Ogre::Vector3 across = flares.first - flares.second;
        const Ogre::Vector3 forward =
            c.seaward ? Ogre::Vector3::UNIT_Z : Ogre::Vector3(across.z, 0, -across.x).normalisedCopy();
        Ogre::Camera* camera = renderSystem().camera();
        camera->setPosition(middle - forward * 12.0f + Ogre::Vector3(0, 3.0f, 0));
        camera->setDirection(forward + Ogre::Vector3(0, c.pitch, 0));
        addPane(scene, camera->getPosition() + forward * 30.0f + Ogre::Vector3(0, 9.0f, 0), forward);

        const std::vector<uint8_t> late = draw(name + "_near_to_far");
        // OGRE's order, the sky drawn first, under everything, close round the camera.
        OgreOrder ogreOrder;
        scene->getRenderQueue()->setRenderableListener(&ogreOrder);
        scene->setSkyDome(true, WeatherLook::skyMaterial(weather), 5, 8, 4000, true,
                          Ogre::Quaternion::IDENTITY, 16, 16, -1, Ogre::RGN_AUTODETECT);
        const std::vector<uint8_t> first = draw(name + "_ogre_order");
        scene->getRenderQueue()->setRenderableListener(nullptr);

        const size_t pixels = late.size() / 3;
        size_t       differing = 0;
        for (size_t p = 0; p < pixels; ++p)
        {
            int most = 0;
            for (int k = 0; k < 3; ++k)
                most = std::max(most, std::abs(int(late[3 * p + k]) - int(first[3 * p + k])));
            differing += most > 24;
        }
        EXPECT_LT(differing, pixels / 200) << differing << " of " << pixels << " pixels differ";
        race.reset();
        EXPECT_FALSE(scene->isSkyDomeEnabled());
    }
}
