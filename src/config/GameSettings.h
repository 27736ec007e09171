#pragma once

#include "core/Singleton.h"

#include <string>

// Tuning values read from "Zentravoxel.cfg". Read once at start and again at every race
// start (destroyInstance, then instance), so edits between races take effect.
class GameSettings
{
public:
    static const char* const kFileName;

    static GameSettings& instance();
    static void          destroyInstance();

    bool        useRealtimeShadows;       // real-time texture shadows on
    bool        useHDR;                   // HDR bloom on
    bool        useDepthOfField;          // depth of field on
    float       reflectionFrequency;      // seconds between two cube-map renderings; 0: once per race
    float       linearFollowFactor;       // share of the remaining way moved per frame
    float       linearFollowHeight;       // metres above the target
    float       linearFollowDistance;     // metres behind the target along its Z axis
    float       linearFollowLookahead;    // metres from the target to the look-at point
    float       springFollowHeight;       // metres above the target
    float       springFollowDistance;     // metres along the target's forward direction
    float       springFollowLookahead;    // metres from the target to the look point
    float       springFollowSpringK;      // spring constant
    float       springFollowDampingK;     // damping constant
    float       springFollowSpringLength; // rest length of the spring, metres
    float       freeCameraSpeed;          // metres per second
    float       maxFovY;                  // largest vertical field of view, radians
    std::string dofMode;                  // "DOF_Auto", "DOF_Manual" or "DOF_Pinhole"
    float       dofTargetFocalDistance;   // target focal distance, metres
    float       nitrousGrowthRate;        // energy (0..1) regained per second while not boosting
    float       nitrousDecreaseRate;      // energy (0..1) spent per second of boost
    std::string blurMode;                 // compositor shown while nitrous burns
    bool        steeringAssist;           // keyboard steering builds up and eases with speed; off: raw keys
    float       dofNearestFocus; // depth of field is sharp as for at least this focus, metres; 0: none

private:
    GameSettings();

    friend class Singleton<GameSettings, Shutdown::Stage::Manual>;
};
