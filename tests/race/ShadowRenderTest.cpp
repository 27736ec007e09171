// The race's texture shadows drawn over a real track in the game's own window (OpenGL under X).
// The shadows are modulative: switching them on darkens a shadowed pixel to about half its
// unshadowed brightness (the shadow colour, taken in the track materials' own pass), never to
// black; and they must show at all; the Options' quality levels switch them (and the other
// effects) on and off. With ZV_SHADOW_SHOTS set to a folder, the views are saved there as pictures.
#include "ScratchGame.h"

#include "config/RaceSetup.h"
#include "game/MyGame.h"
#include "postfx/DOFManager.h"
#include "postfx/DepthOfFieldEffect.h"
#include "race/TrackSceneLoader.h"
#include "render/MyRenderSystem.h"
#include "render/ShadowReceivers.h"

#include <Ogre.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
const char* const kTrack = "1_1002";

MyRenderSystem& renderSystem()
{
    return MyGame::instance().renderSystem();
}

// The first track's scene and the race's sun; the start line's middle and the forward direction.
void buildTrack(Ogre::Vector3& middle, Ogre::Vector3& forward)
{
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    const std::string           group = TrackSceneLoader::trackGroup(kTrack);
    groups.addResourceLocation(TrackSceneLoader::archivePath(kTrack), "Zip", group);
    groups.initialiseResourceGroup(group);
    groups.loadResourceGroup(group);
    TrackSceneLoader::StartFlares flares;
    Ogre::SceneManager*           scene = renderSystem().sceneManager();
    TrackSceneLoader::buildTrackScene(TrackSceneLoader::readSceneText(kTrack), scene, flares);
    Ogre::Light* sun = scene->createLight("ShadowTestSun");
    sun->setType(Ogre::Light::LT_DIRECTIONAL);
    Ogre::SceneNode* node = scene->getRootSceneNode()->createChildSceneNode();
    node->attachObject(sun);
    node->setDirection(Ogre::Vector3(1.01f, -1.0f, -0.01f).normalisedCopy(), Ogre::Node::TS_WORLD);
    renderSystem().viewport()->setBackgroundColour(Ogre::ColourValue(0.45f, 0.62f, 0.9f));
    middle = (flares.first + flares.second) * 0.5f;
    const Ogre::Vector3 across = flares.first - flares.second;
    forward = Ogre::Vector3(across.z, 0, -across.x).normalisedCopy(); // as the race's start camera
}

// A car-sized box hovering over the road at that distance along it: the track casts no shadows
// of its own, the cars do.
void placeCaster(const Ogre::Vector3& at)
{
    Ogre::SceneManager* scene = renderSystem().sceneManager();
    Ogre::Entity*       box = scene->createEntity(Ogre::SceneManager::PT_CUBE);
    Ogre::SceneNode* node = scene->getRootSceneNode()->createChildSceneNode(at + Ogre::Vector3(0, 1.5f, 0));
    node->setScale(0.02f, 0.015f, 0.04f); // the cube is 100 units wide
    node->attachObject(box);
}

struct View
{
    std::string          name;
    std::vector<uint8_t> rgb; // the window's pixels, top row first
};

View draw(const std::string& name)
{
    Ogre::RenderWindow* window = renderSystem().renderWindow();
    for (int frame = 0; frame < 2; ++frame) // the shadow texture is drawn in the same frame; twice to settle
        MyGame::instance().renderOneFrame();
    View view{name, std::vector<uint8_t>(size_t(window->getWidth()) * window->getHeight() * 3)};
    const Ogre::PixelBox box(window->getWidth(), window->getHeight(), 1, Ogre::PF_BYTE_RGB, view.rgb.data());
    window->copyContentsToMemory(box, box);
    if (const char* folder = std::getenv("ZV_SHADOW_SHOTS"))
        window->writeContentsToFile(std::string(folder) + "/" + name + ".png");
    return view;
}

float luminance(const std::vector<uint8_t>& rgb, size_t pixel)
{
    return 0.299f * rgb[3 * pixel] + 0.587f * rgb[3 * pixel + 1] + 0.114f * rgb[3 * pixel + 2];
}
} // namespace

TEST(ShadowRenderTest, ShadowsDarkenTheTrackNoFurtherThanTheShadowColour)
{
    if (!ScratchGame::open())
        GTEST_SKIP() << "no X display";
    ASSERT_FALSE(renderSystem().shadowsOn());
    Ogre::Vector3 middle, forward;
    buildTrack(middle, forward);
    Ogre::Camera* camera = renderSystem().camera();
    // Behind the start line at a chase camera's height, and further down the road.
    const std::vector<float> distances = {-12.0f, 60.0f};
    auto                     place = [&](float along)
    {
        camera->setPosition(middle + forward * along + Ogre::Vector3(0, 3.0f, 0));
        camera->setDirection(forward + Ogre::Vector3(0, -0.15f, 0));
    };
    for (float along : distances)
        placeCaster(middle + forward * (along + 12.0f));
    std::vector<View> plain, shadowed;
    for (float along : distances)
        place(along), plain.push_back(draw("plain" + std::to_string(int(along))));
    renderSystem().enableShadows();
    ASSERT_TRUE(renderSystem().shadowsOn()) << "the shipped settings switch shadows on";
    // As the race does once its track is loaded.
    EXPECT_GT(
        ShadowReceivers::receiveInGroup(TrackSceneLoader::trackGroup(kTrack), std::string(kTrack) + "/"), 5);
    for (float along : distances)
        place(along), shadowed.push_back(draw("shadowed" + std::to_string(int(along))));

    for (size_t v = 0; v < plain.size(); ++v)
    {
        const size_t pixels = plain[v].rgb.size() / 3;
        size_t       tooDark = 0, inShadow = 0;
        for (size_t p = 0; p < pixels; ++p)
        {
            const float before = luminance(plain[v].rgb, p), after = luminance(shadowed[v].rgb, p);
            tooDark += after < 0.3f * before - 8.0f;
            inShadow += after < 0.85f * before;
        }
        SCOPED_TRACE(plain[v].name);
        EXPECT_LT(tooDark, pixels / 500)
            << tooDark << " of " << pixels << " pixels darker than a shadow makes them";
        EXPECT_GT(inShadow, pixels / 500) << "the shadows do not show at all";
    }
}

// The Options' quality preset over the shipped settings: Low takes shadows, bloom and depth of
// field off again after a screen switched them on, and the enable calls leave them off; Medium
// draws the shadows into a smaller map; High is the shipped picture. The race's reflection
// frequency follows the level.
TEST(ShadowRenderTest, QualityLevelsSwitchTheEffects)
{
    if (!ScratchGame::open())
        GTEST_SKIP() << "no X display";
    using Level = GraphicsQuality::Level;
    MyRenderSystem&     render = renderSystem();
    Ogre::SceneManager* scene = render.sceneManager();
    auto                setUp = [&](Level level)
    {
        render.setQuality(level);
        render.enableShadows();
        render.enableHDR();
        render.enableDepthOfField();
        draw(std::string("quality") + GraphicsQuality::name(level)); // the shadow map is made when drawn
    };
    // The glow shows: from the bloom compositor, or from the depth of field's blend standing in
    // for it while that is on.
    auto hdrInChain = [&]
    {
        Ogre::CompositorChain* chain =
            Ogre::CompositorManager::getSingleton().getCompositorChain(render.viewport());
        Ogre::CompositorInstance* hdr = chain->getCompositor("HDR");
        const DOFManager*         dof = render.depthOfFieldManager();
        return hdr && (hdr->getEnabled() || (dof && dof->enabled() && dof->effect()->bloom() == hdr));
    };
    const struct
    {
        Level level;
        bool  on;           // shadows and bloom
        bool  depthOfField; // the depth-of-field compositor
        int   shadowMap;    // pixels a side, at most (a map never outgrows the window)
        float reflection;   // seconds between refreshes
    } cases[] = {{Level::High, true, true, 1024, 0.5f},
                 {Level::Low, false, false, 0, 0.0f},
                 {Level::Medium, true, false, 512, 2.0f},
                 {Level::High, true, true, 1024, 0.5f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(GraphicsQuality::name(c.level));
        setUp(c.level);
        EXPECT_EQ(c.on, render.shadowsOn());
        EXPECT_EQ(c.on ? Ogre::SHADOWTYPE_TEXTURE_MODULATIVE_INTEGRATED : Ogre::SHADOWTYPE_NONE,
                  scene->getShadowTechnique());
        if (c.on)
        {
            Ogre::RenderWindow* window = render.renderWindow();
            const int           fitting =
                MyRenderSystem::shadowTextureSize(int(window->getWidth()), int(window->getHeight()));
            EXPECT_EQ(Ogre::uint32(std::min(c.shadowMap, fitting)), scene->getShadowTexture(0)->getWidth());
        }
        EXPECT_EQ(c.on, render.hdrOn());
        EXPECT_EQ(c.on, hdrInChain());
        ASSERT_NE(nullptr, render.depthOfFieldManager());
        EXPECT_EQ(c.depthOfField, render.depthOfFieldManager()->enabled());
        EXPECT_FLOAT_EQ(c.reflection, RaceSetup::instance().reflectionFrequency);
    }
    render.disableDepthOfField();
}

TEST(ShadowRenderTest, ShadowTextureFitsInsideTheWindow)
{
    struct Case
    {
        int width, height, size;
    };
    for (const Case& c : {Case{800, 600, 512}, Case{1024, 768, 512}, Case{1920, 1080, 512},
                          Case{640, 480, 256}, Case{480, 640, 256}, Case{100, 50, 64}})
        EXPECT_EQ(MyRenderSystem::shadowTextureSize(c.width, c.height), c.size)
            << c.width << " x " << c.height;
}
