/*
 * Builds a fixed scene of checkered ground, banded pillars, a bright lamp and a sky dome, in which
 * shadows, HDR and depth of field can be viewed and timed on the same content each run. enter
 * creates the materials before the geometry that names them, then places the camera, and in "race"
 * mode also switches on both effects. After that frameStarted drives the field of view and
 * collects frame times, while the keys switch effects and log the current state. The median frame
 * time is logged once.
 */
#include "screens/PostFxTestState.h"

#include "game/MyGame.h"
#include "postfx/CameraLens.h"
#include "postfx/DOFManager.h"
#include "postfx/DepthOfFieldEffect.h"
#include "render/ShadowReceivers.h"

#include <OgreCamera.h>
#include <OgreCompositor.h>
#include <OgreCompositorChain.h>
#include <OgreCompositorManager.h>
#include <OgreLight.h>
#include <OgreLogManager.h>
#include <OgreManualObject.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreRenderTexture.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTechnique.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using Ogre::ColourValue;
using Ogre::Vector3;

namespace
{
const char* const kLit = "PostFxTest/Lit";       // lit by the sun, colour per vertex
const char* const kGround = "PostFxTest/Ground"; // as kLit, and takes the pillars' shadows
const char* const kGlow = "PostFxTest/Glow";     // unlit, colour per vertex: the lamp
const char* const kSky = "PostFxTest/Sky";       // unlit, drawn first, writes no depth

const char* mode()
{
    return MyGame::instance().launchOptions().postFxScene.c_str();
}

// One flat quad, counter-clockwise seen from its front.
void quad(Ogre::ManualObject& m, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
          const ColourValue& colour)
{
    // Three corners give the normal, so d has to lie in their plane. For a ground tile with a
    // (0,0,2), b (2,0,2) and c (2,0,0) the cross product is (0,4,0), which points up.
    const Vector3      normal = (b - a).crossProduct(c - a).normalisedCopy();
    // Read before the corners are added, because indices count from the start of the section: the
    // first quad uses 0 to 3, the second 4 to 7.
    const Ogre::uint32 base = Ogre::uint32(m.getCurrentVertexCount());
    for (const Vector3* p : {&a, &b, &c, &d})
    {
        m.position(*p);
        m.normal(normal);
        m.colour(colour);
    }
    m.quad(base, base + 1, base + 2, base + 3);
}

// A box from the ground up in bands of two colours: x0 < x1, z0 < z1 (z1 faces the camera).
void pillar(Ogre::ManualObject& m, float x0, float x1, float z0, float z1, float height, float band,
            const ColourValue& a, const ColourValue& b)
{
    // Rounded up so that a remainder gets a thinner band of its own: height 2.2 in bands of 0.25
    // gives 9, the last running from 2.0 to 2.2.
    const int bands = int(std::ceil(height / band));
    for (int k = 0; k < bands; ++k)
    {
        const float       y0 = k * band, y1 = std::min(height, (k + 1) * band);
        const ColourValue c = (k % 2) ? b : a;
        // Front, back, left and right in turn. The corner order makes each normal point outwards;
        // reversed, a face would be culled and lit from the wrong side.
        quad(m, {x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, c);
        quad(m, {x1, y0, z0}, {x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, c);
        quad(m, {x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}, c);
        quad(m, {x1, y0, z1}, {x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, c);
    }
    // Only a top is added, as the underside rests on the ground and is not seen.
    quad(m, {x0, height, z1}, {x1, height, z1}, {x1, height, z0}, {x0, height, z0}, a);
}

// Rings of latitude from `lowest` to the top; colour by elevation (0 horizon, 1 zenith).
template <class Colour>
void dome(Ogre::ManualObject& m, const Vector3& centre, float radius, float lowest, Colour colourAt)
{
    const int rings = 16, segments = 32;
    // Both loops run one past their count, giving 17 x 33 = 561 vertices. The last vertex of a
    // ring sits where its first one does, so the quads below need no wrap-around.
    for (int r = 0; r <= rings; ++r)
    {
        const float e = lowest + (Ogre::Math::HALF_PI - lowest) * r / rings;
        for (int s = 0; s <= segments; ++s)
        {
            const float   a = Ogre::Math::TWO_PI * s / segments;
            const Vector3 dir(std::cos(e) * std::sin(a), std::sin(e), std::cos(e) * std::cos(a));
            m.position(centre + dir * radius);
            m.normal(dir);
            // Below the horizon the sine is negative; clamping it to 0 keeps the sky's square root
            // valid.
            m.colour(colourAt(std::max(0.0f, std::sin(e))));
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s)
        {
            // A ring holds 33 vertices, so adding 33 reaches the one directly above: ring 1,
            // segment 2 gives i = 35 and up = 68.
            const Ogre::uint32 i = Ogre::uint32(r * (segments + 1) + s), up = i + segments + 1;
            m.quad(i, i + 1, up + 1, up);
        }
}

Ogre::MaterialPtr freshMaterial(const char* name)
{
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    // Materials outlive the cleared scene, so a second visit finds them here; creating one under a
    // taken name would throw.
    if (Ogre::MaterialPtr old = materials.getByName(name))
        return old;
    return materials.create(name, Ogre::RGN_DEFAULT);
}
} // namespace

bool PostFxTestState::requested()
{
    // An empty option or "0" means no scene. Other values ask for it, though only "race" makes
    // enter switch on the effects.
    return std::strlen(mode()) > 0 && std::strcmp(mode(), "0") != 0;
}

// Takes its values by copy because nth_element reorders them.
float PostFxTestState::median(std::vector<float> values)
{
    if (values.empty())
        return 0.0f;
    // With an even count this is the upper of the two middle values, not their average: index 150
    // of 300.
    const size_t middle = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + middle, values.end());
    return values[middle];
}

void PostFxTestState::enter()
{
    mRenderSystem = &MyGame::instance().renderSystem();
    mSceneManager = mRenderSystem->sceneManager();
    createMaterials();
    createScene();
    placeCamera();
    mRenderSystem->enableShadows();
    // The ground's material is looked up by name, so this has to come after createMaterials.
    if (mRenderSystem->shadowsOn())
        ShadowReceivers::receive(Ogre::MaterialManager::getSingleton().getByName(kGround));
    if (std::strcmp(mode(), "race") == 0)
    {
        mRenderSystem->enableHDR();
        mRenderSystem->enableDepthOfField();
    }
}

void PostFxTestState::exit()
{
    mRenderSystem->disableDepthOfField();
    mSceneManager->clearScene();
}

void PostFxTestState::createMaterials()
{
    Ogre::Pass* lit = freshMaterial(kLit)->getTechnique(0)->getPass(0);
    // A lit pass takes its colours from the material unless tracking is on; without it the bands
    // and the checker pattern would vanish.
    lit->setVertexColourTracking(Ogre::TVC_AMBIENT | Ogre::TVC_DIFFUSE);
    Ogre::Pass* ground = freshMaterial(kGround)->getTechnique(0)->getPass(0);
    ground->setVertexColourTracking(Ogre::TVC_AMBIENT | Ogre::TVC_DIFFUSE);

    Ogre::MaterialPtr glow = freshMaterial(kGlow);
    glow->setReceiveShadows(false);
    glow->getTechnique(0)->getPass(0)->setLightingEnabled(false);

    Ogre::MaterialPtr sky = freshMaterial(kSky);
    sky->setReceiveShadows(false);
    Ogre::Pass* skyPass = sky->getTechnique(0)->getPass(0);
    skyPass->setLightingEnabled(false);
    // With no depth written, whatever is drawn later covers the sky regardless of distance.
    skyPass->setDepthWriteEnabled(false);
    // The camera stands inside the dome, whose quads face outwards, so normal culling would remove
    // the whole sky.
    skyPass->setCullingMode(Ogre::CULL_NONE);
}

void PostFxTestState::createScene()
{
    mSceneManager->setAmbientLight(ColourValue(0.38f, 0.38f, 0.42f));
    Ogre::SceneNode* root = mSceneManager->getRootSceneNode();
    Ogre::Light*     sun = mSceneManager->createLight("PostFxTest/Sun");
    sun->setType(Ogre::Light::LT_DIRECTIONAL);
    sun->setDiffuseColour(ColourValue(1.0f, 0.95f, 0.85f));
    Ogre::SceneNode* sunNode = root->createChildSceneNode();
    sunNode->attachObject(sun);
    // The light travels down, to the left and away from the camera, so the pillar faces turned to
    // the viewer are lit and the shadows fall behind them.
    sunNode->setDirection(Vector3(-0.4f, -1.0f, -0.6f), Ogre::Node::TS_WORLD);

    // Hazy sky: near white at the horizon (it blooms), deep blue above. Not hit by focus rays.
    Ogre::ManualObject* sky = mSceneManager->createManualObject("PostFxTest/Sky");
    sky->begin(kSky, Ogre::RenderOperation::OT_TRIANGLE_LIST);
    dome(*sky, Vector3::ZERO, 900.0f, -0.2f,
         [](float up)
         {
             // The square root makes the blue come in quickly: at a sine of 0.25 the mix is
             // already half and half, which keeps the haze in a low band.
             const float t = std::sqrt(up);
             return ColourValue(1.0f, 0.97f, 0.9f) * (1.0f - t) + ColourValue(0.28f, 0.45f, 0.8f) * t;
         });
    sky->end();
    sky->setRenderQueueGroup(Ogre::RENDER_QUEUE_SKIES_EARLY);
    sky->setCastShadows(false);
    sky->setQueryFlags(0);
    root->createChildSceneNode()->attachObject(sky);

    // Checkered ground out to 240 units: fine detail at every distance.
    Ogre::ManualObject* ground = mSceneManager->createManualObject("PostFxTest/Ground");
    ground->begin(kGround, Ogre::RenderOperation::OT_TRIANGLE_LIST);
    // 60 x 122 tiles of 2 units cover x from -60 to 60 and z from -240 to 4, so the ground also
    // reaches a little behind the camera at z 0.
    for (int i = -30; i < 30; ++i)
        for (int j = -120; j < 2; ++j)
        {
            const float       x0 = 2.0f * i, z0 = 2.0f * j;
            // Tiles sharing an edge differ by one in i + j and so get different colours. The low
            // bit also works for negative sums: -3 & 1 is 1.
            const ColourValue c =
                ((i + j) & 1) ? ColourValue(0.32f, 0.4f, 0.27f) : ColourValue(0.55f, 0.6f, 0.45f);
            quad(*ground, {x0, 0, z0 + 2}, {x0 + 2, 0, z0 + 2}, {x0 + 2, 0, z0}, {x0, 0, z0}, c);
        }
    ground->end();
    ground->setCastShadows(false);
    root->createChildSceneNode()->attachObject(ground);

    // Pillars from near to far, one object each (focus rays meet bounding boxes); the one
    // straight ahead has its face 12 units out.
    const ColourValue red(0.75f, 0.12f, 0.1f), white(0.9f, 0.9f, 0.86f), blue(0.15f, 0.25f, 0.6f),
        yellow(0.85f, 0.7f, 0.15f), dark(0.12f, 0.13f, 0.16f);
    struct Pillar
    {
        float       x0, x1, z0, z1, height, band;
        ColourValue a, b;
    };
    // Where the band equals the height, as for the wall and the lamp's post, pillar makes a single
    // band and the object has one plain colour.
    const Pillar pillars[] = {
        {-2.3f, -1.6f, -5.7f, -5.0f, 2.2f, 0.25f, yellow, dark}, // close, in front of the focus
        {-1.0f, 1.0f, -14.0f, -12.0f, 3.0f, 0.3f, red, white},   // the focus
        {-7.0f, -5.5f, -31.5f, -30.0f, 5.0f, 0.4f, blue, white},
        {-16.0f, -13.0f, -63.0f, -60.0f, 9.0f, 0.6f, red, white},
        {-4.0f, -1.0f, -103.0f, -100.0f, 12.0f, 0.8f, blue, white},
        {-30.0f, -24.0f, -186.0f, -180.0f, 24.0f, 1.5f, yellow, dark},
        {1.8f, 10.0f, -27.0f, -26.0f, 7.0f, 7.0f, dark, dark}, // the wall behind the lamp, so its glow shows
        {3.9f, 4.1f, -20.1f, -19.9f, 2.6f, 2.6f, dark, dark},  // the lamp's post
    };
    int index = 0;
    for (const Pillar& p : pillars)
    {
        Ogre::ManualObject* object =
            mSceneManager->createManualObject("PostFxTest/Pillar" + std::to_string(index++));
        object->begin(kLit, Ogre::RenderOperation::OT_TRIANGLE_LIST);
        pillar(*object, p.x0, p.x1, p.z0, p.z1, p.height, p.band, p.a, p.b);
        object->end();
        root->createChildSceneNode()->attachObject(object);
    }

    Ogre::ManualObject* lamp = mSceneManager->createManualObject("PostFxTest/Lamp");
    lamp->begin(kGlow, Ogre::RenderOperation::OT_TRIANGLE_LIST);
    // Starting at minus half pi turns the dome into a full sphere. Its lowest point, 3.0 - 0.45 =
    // 2.55, lies just inside the post's top at 2.6, so no gap shows between them.
    dome(*lamp, Vector3(4.0f, 3.0f, -20.0f), 0.45f, -Ogre::Math::HALF_PI,
         [](float) { return ColourValue(1.0f, 0.98f, 0.88f); });
    lamp->end();
    lamp->setCastShadows(false);
    root->createChildSceneNode()->attachObject(lamp);
}

void PostFxTestState::placeCamera()
{
    Ogre::Camera* camera = mRenderSystem->camera();
    camera->setPosition(Vector3(0.0f, 1.6f, 0.0f));
    camera->setDirection(Vector3::NEGATIVE_UNIT_Z);
    // The race's normal view, which the nitrous narrows back to every frame.
    camera->setFOVy(Ogre::Radian(DOFManager::kSmallestFieldOfView));
}

// The steps for the view scale with the frame time, and the way back is a quarter as large: a
// frame of 0.02 seconds passes 0.02 while boosting and -0.005 otherwise. Without a depth of field
// manager the view is left alone.
void PostFxTestState::frameStarted(float frameTime)
{
    mElapsed += frameTime;
    // As in a race: the view widens while the nitrous burns and narrows back after.
    if (DOFManager* dof = mRenderSystem->depthOfFieldManager())
        dof->changeFieldOfView(mBoosting ? frameTime : -0.25f * frameTime);
    recordFrameTime(frameTime);
}

void PostFxTestState::frameEnded(float)
{
    if (!mFirstFrame)
        return;
    // Logged from the end of the frame, so the line appears only once a frame has gone through.
    mFirstFrame = false;
    Ogre::LogManager::getSingleton().logMessage("PostFx scene first frame");
    logState();
}

void PostFxTestState::recordFrameTime(float frameTime)
{
    const size_t count = 300;
    // Frames from the first two seconds are left out, so slow ones at start-up do not count; after
    // the report nothing more is collected.
    if (mElapsed < 2.0f || mReported)
        return;
    mFrameTimes.push_back(frameTime);
    if (mFrameTimes.size() < count)
        return;
    char line[160];
    // A median keeps a few long hitches from moving the figure. Times are in seconds, so 0.0167
    // prints as 16.70 ms.
    std::snprintf(line, sizeof line, "PostFx frame times: median %.2f ms over %zu frames, chain %s",
                  1000.0f * median(mFrameTimes), count, chainText().c_str());
    Ogre::LogManager::getSingleton().logMessage(line);
    mReported = true;
    mFrameTimes.clear();
}

bool PostFxTestState::keyPressed(const OIS::KeyEvent& event)
{
    // Cases that break go on to logState below, while Escape and unlisted keys return before it. S
    // has no action of its own and so just logs the state.
    switch (event.key)
    {
    case OIS::KC_H:
        mRenderSystem->enableHDR();
        break;
    case OIS::KC_E:
        mRenderSystem->enableDepthOfField();
        break;
    case OIS::KC_G:
        mRenderSystem->disableDepthOfField();
        break;
    case OIS::KC_N:
        mBoosting = true;
        break;
    case OIS::KC_R:
        if (DOFManager* dof = mRenderSystem->depthOfFieldManager())
            dof->setFieldOfViewDegrees(0.0f);
        break;
    case OIS::KC_ESCAPE:
        MyGame::instance().requestQuit();
        return true;
    case OIS::KC_S:
        break;
    default:
        return true;
    }
    logState();
    return true;
}

bool PostFxTestState::keyReleased(const OIS::KeyEvent& event)
{
    if (event.key == OIS::KC_N)
    {
        mBoosting = false;
        logState();
    }
    return true;
}

std::string PostFxTestState::chainText() const
{
    Ogre::CompositorManager& compositors = Ogre::CompositorManager::getSingleton();
    std::string              text;
    // Asked first because getCompositorChain creates a chain for a viewport that has none, and
    // logging should not change what it reports. Each entry is the name, an optional scheme and +
    // or - for enabled: an enabled X with scheme Y and a disabled Z read "X/Y+,Z-".
    if (compositors.hasCompositorChain(mRenderSystem->viewport()))
        for (Ogre::CompositorInstance* instance :
             compositors.getCompositorChain(mRenderSystem->viewport())->getCompositorInstances())
            text += (text.empty() ? "" : ",") + instance->getCompositor()->getName() +
                    (instance->getScheme().empty() ? "" : "/" + instance->getScheme()) +
                    (instance->getEnabled() ? "+" : "-");
    return text.empty() ? "none" : text;
}

void PostFxTestState::logState() const
{
    // May be null; the lens and effect values then print as zeros and dofEnabled as 0.
    const DOFManager* dof = mRenderSystem->depthOfFieldManager();
    char              line[320];
    std::snprintf(line, sizeof line,
                  "PostFx state: hdr=%d dof=%d dofEnabled=%d chain=%s fovy=%.3f lensFovy=%.3f focus=%.2f "
                  "dofParams=%.2f,%.2f,%.2f",
                  mRenderSystem->hdrOn(), mRenderSystem->depthOfFieldOn(), dof && dof->enabled(),
                  chainText().c_str(), mRenderSystem->camera()->getFOVy().valueRadians(),
                  dof ? dof->lens()->fieldOfView : 0.0f, dof ? dof->lens()->focalDistance : 0.0f,
                  dof ? dof->effect()->dofParams()[0] : 0.0f, dof ? dof->effect()->dofParams()[1] : 0.0f,
                  dof ? dof->effect()->dofParams()[2] : 0.0f);
    Ogre::LogManager::getSingleton().logMessage(line);
}
