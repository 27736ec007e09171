/*
 * Drives the depth of field from OGRE's frame events. In automatic mode a ray sets the target
 * distance at intervals and the lens's focal distance moves towards it frame by frame; except in
 * pinhole mode, the lens then yields a sharp zone that goes to the effect. Field of view requests
 * take a separate path, through one limiter to both lens and camera.
 */
#include "postfx/DOFManager.h"

#include "config/GameSettings.h"
#include "postfx/CameraLens.h"
#include "postfx/DepthOfFieldEffect.h"

#include <OgreCamera.h>
#include <OgreRay.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>

#include <algorithm>

const float DOFManager::kSmallestFieldOfView = 0.785f;
const float DOFManager::kLargestLensView = 2.8f;

namespace
{
const float kFocusInterval = 0.5f; // seconds between two focus ray queries
// A vertical view of pi or more has no projection; a settings value that large is held here.
const float kLargestCameraView = 3.0f;
} // namespace

// The timer starts full and the lens starts at the target, so in automatic mode the focus rests at
// the settings' distance until the first ray, half a second in.
DOFManager::DOFManager(const View& view)
    : mEffect(nullptr), mLens(nullptr), mFocusMode(DOF_Auto), mFocusSpeed(10.0f), mFocusTimer(kFocusInterval),
      mTargetFocalDistance(0.0f), mLargestFieldOfView(0.0f), mView(view)
{
    const GameSettings& settings = GameSettings::instance();
    mFocusMode = focusModeFromText(settings.dofMode);
    mTargetFocalDistance = settings.dofTargetFocalDistance;
    mNearestFocus = settings.dofNearestFocus;
    mLargestFieldOfView = settings.maxFovY;

    mEffect = new DepthOfFieldEffect(mView.viewport, mView.camera);
    mLens = new CameraLens(mView.camera->getFOVy().valueRadians(), mTargetFocalDistance);
    // Registered last, because frameStarted uses both the effect and the lens.
    mView.root->addFrameListener(this);
}

DOFManager::~DOFManager()
{
    // Unregistered first, so no frame reaches the deleted objects.
    mView.root->removeFrameListener(this);
    delete mLens;
    delete mEffect;
    mLens = nullptr;
    mEffect = nullptr;
}

DOFManager::FocusMode DOFManager::focusModeFromText(const std::string& text)
{
    if (text == "DOF_Manual")
        return DOF_Manual;
    if (text == "DOF_Pinhole")
        return DOF_Pinhole;
    return DOF_Auto;
}

float DOFManager::easeFocus(float current, float target, float speed, float dt)
{
    // The step is capped at the target: from 40 towards 42 at speed 10, 0.1 s gives 41 and 0.5 s
    // gives 42, not 45.
    float next = current;
    if (target > current)
        next = std::min(current + speed * dt, target);
    else if (target < current)
        next = std::max(current - speed * dt, target);
    return std::max(next, 0.0f);
}

DOFManager::FieldOfView DOFManager::limitFieldOfView(float requested, float largest)
{
    const float a = requested <= largest ? requested : largest;
    // The lower bound comes after the settings' bound and wins if that is smaller. With a largest
    // view of 2.9, a request of 3.5 gives the camera 2.9 and the lens 2.8; a request of 0 gives
    // both 0.785.
    const float b = a > kSmallestFieldOfView ? a : kSmallestFieldOfView;
    return FieldOfView{std::min(b, kLargestCameraView), std::min(b, kLargestLensView)};
}

bool DOFManager::frameStarted(const Ogre::FrameEvent& event)
{
    if (mFocusMode == DOF_Auto)
    {
        mFocusTimer -= event.timeSinceLastFrame;
        if (mFocusTimer <= 0.0f)
        {
            mFocusTimer = kFocusInterval;
            aimFocus();
        }
        const float current = mLens->focalDistance;
        if (mTargetFocalDistance != current)
            mLens->focalDistance =
                easeFocus(current, mTargetFocalDistance, mFocusSpeed, event.timeSinceLastFrame);
    }
    if (mFocusMode == DOF_Pinhole)
    {
        mEffect->setEnabled(false);
        return true;
    }
    // This only switches the effect on; when the wish is unset or false, its state stays as it
    // was. While the wish is true, a setEnabled(false) lasts until the next frame.
    if (mView.wanted && mView.wanted())
        mEffect->setEnabled(true);
    const CameraLens::FocusLimits limits = sharpZone(*mLens, mNearestFocus);
    mEffect->setFocusLimits(limits.nearLimit, limits.focal, limits.farLimit);
    return true;
}

// The lens comes by value, so the raised focus and the hyperfocal distance stay in the copy and
// the real focus keeps easing from its own distance.
CameraLens::FocusLimits DOFManager::sharpZone(CameraLens lens, float nearestFocus)
{
    // The race camera looks at its own car a few metres ahead: a focus that near would blur
    // the road beyond some twenty metres.
    lens.focalDistance = std::max(lens.focalDistance, nearestFocus);
    return lens.computeFocusLimits();
}

float DOFManager::focusDistance(const Ogre::RaySceneQueryResult& hits, float current)
{
    // A box the camera is inside (the track, the car it follows) is met at distance 0 and says
    // nothing about what the camera looks at; focusing there would blur the whole picture.
    for (const Ogre::RaySceneQueryResultEntry& hit : hits)
        if (hit.distance > 0.0f)
            return hit.distance;
    return current;
}

void DOFManager::aimFocus()
{
    const Ogre::Camera*  camera = mView.camera;
    Ogre::SceneManager*  scene = mView.scene;
    const Ogre::Ray      ray(camera->getDerivedPosition(), camera->getDerivedDirection());
    Ogre::RaySceneQuery* query = scene->createRayQuery(ray, 0xFFFFFFFF);
    query->setRay(ray);
    // The result belongs to the query, so the distance is taken before the query is destroyed.
    mTargetFocalDistance = focusDistance(query->execute(), mLens->focalDistance);
    scene->destroyQuery(query);
}

void DOFManager::changeFieldOfView(float delta)
{
    // The lens's view is already limited, so repeated widening at the bound does not pile up.
    applyFieldOfView(mLens->fieldOfView + delta);
}

void DOFManager::setFieldOfViewDegrees(float degrees)
{
    applyFieldOfView(degrees * Ogre::Math::fDeg2Rad);
}

void DOFManager::applyFieldOfView(float requested)
{
    const FieldOfView view = limitFieldOfView(requested, mLargestFieldOfView);
    mLens->setFieldOfView(view.lens);
    mView.camera->setFOVy(Ogre::Radian(view.camera));
}

void DOFManager::setEnabled(bool enabled)
{
    mEffect->setEnabled(enabled);
}

bool DOFManager::enabled() const
{
    return mEffect->enabled();
}
