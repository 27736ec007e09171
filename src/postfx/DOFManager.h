#pragma once

#include "postfx/CameraLens.h"

#include <OgreFrameListener.h>
#include <OgreSceneQuery.h>

#include <functional>
#include <string>

class DepthOfFieldEffect;

// Depth of field during a race: keeps the focus on what the camera looks at (a ray query every
// 0.5 s, the focus easing towards it), feeds the effect the sharp range of the lens, and widens
// or narrows the view for the nitrous. Runs as an OGRE frame listener from construction on.
class DOFManager : public Ogre::FrameListener
{
public:
    enum FocusMode
    {
        DOF_Auto = 0,    // focus follows the first thing on the line of sight
        DOF_Manual = 1,  // focus stays at the distance from the settings
        DOF_Pinhole = 2, // everything sharp: the compositor is off
    };

    // Camera and vertical field of view as a requested value allows them.
    struct FieldOfView
    {
        float camera; // what the camera gets, radians
        float lens;   // what the lens gets (at most 2.8), radians
    };

    static const float kSmallestFieldOfView; // 0.785 rad, the normal view
    static const float kLargestLensView;     // 2.8 rad

    // Reads the settings, builds the effect and the lens, and starts listening to frames.
    // What the depth of field works on; the render system hands it in.
    struct View
    {
        Ogre::Root*           root = nullptr;     // where the manager listens for frames
        Ogre::SceneManager*   scene = nullptr;    // where the focus ray looks
        Ogre::Camera*         camera = nullptr;   // the race's camera, whose view it widens
        Ogre::Viewport*       viewport = nullptr; // where the depth-of-field compositor goes
        std::function<bool()> wanted;             // the player's depth-of-field setting
    };

    explicit DOFManager(const View& view);
    ~DOFManager() override;

    bool frameStarted(const Ogre::FrameEvent& event) override;

    // Adds delta (radians) to the field of view, within the limits.
    void changeFieldOfView(float delta);
    // Sets the field of view in degrees, within the limits (0 gives the normal view).
    void setFieldOfViewDegrees(float degrees);

    void      setFocusMode(FocusMode mode) { mFocusMode = mode; }
    FocusMode focusMode() const { return mFocusMode; }
    // Switches the effect's compositor instance on or off.
    void setEnabled(bool enabled);
    bool enabled() const;

    DepthOfFieldEffect* effect() const { return mEffect; }
    CameraLens*         lens() const { return mLens; }
    float               targetFocalDistance() const { return mTargetFocalDistance; }

    // "DOF_Auto", "DOF_Manual", "DOF_Pinhole"; anything else is automatic.
    static FocusMode focusModeFromText(const std::string& text);
    // The focus after dt seconds of moving from current towards target at speed units/s.
    static float easeFocus(float current, float target, float speed, float dt);
    // Where the focus should go after a ray query: the first hit in the query's order that lies
    // ahead of the camera, or current if there is none.
    static float focusDistance(const Ogre::RaySceneQueryResult& hits, float current);
    // The sharp zone of the lens as the picture gets it: however near the lens is focused (the
    // race camera's ray meets its own car), the zone is that of a focus at nearestFocus at least
    // (40 m: sharp to some 80 m down the road).
    static CameraLens::FocusLimits sharpZone(CameraLens lens, float nearestFocus);
    // The field of view for a requested value given the settings' largest one.
    static FieldOfView limitFieldOfView(float requested, float largest);

private:
    void aimFocus();
    void applyFieldOfView(float requested);

    DepthOfFieldEffect* mEffect;              // owned: the compositor and its copy of the depth
    CameraLens*         mLens;                // owned: turns the focus into a sharp range
    FocusMode           mFocusMode;           // from the settings until the render system sets it
    float               mFocusSpeed;          // scene units per second the focus moves
    float               mFocusTimer;          // seconds until the next focus ray query
    float               mTargetFocalDistance; // distance the focus moves towards, scene units
    float               mLargestFieldOfView;  // settings' upper bound of the view, radians
    float               mNearestFocus = 0;    // the sharp zone is never that of a nearer focus, scene units
    View                mView;                // root, camera, scene manager and the depth-of-field wish
};
