#include "config/GameSettings.h"

#include "config/CheckedNumber.h"
#include "config/ScriptData.h"
#include "core/GameError.h"
#include "platform/GamePaths.h"

const char* const GameSettings::kFileName = "Zentravoxel.cfg";

GameSettings& GameSettings::instance()
{
    return *Singleton<GameSettings, Shutdown::Stage::Manual>::instance();
}

void GameSettings::destroyInstance()
{
    Singleton<GameSettings, Shutdown::Stage::Manual>::destroyInstance();
}

namespace
{
// The sound range of every number item (low, high, and the shipped value, used when the file
// holds no finite number). A value outside is clamped with a log line: a camera a million
// metres away or a NaN spring would break the shadow camera and the race's first frame.
using Range = CheckedNumber::Range;
const Range kReflexFrequency{0.0, 60.0, 0.5};   // seconds
const Range kFollowFactor{0.01, 1.0, 0.35};     // share of the way per frame
const Range kCameraOffset{-100.0, 100.0, 0.0};  // metres; fallback replaced per item below
const Range kSpringK{0.0, 10000.0, 60.0};       // spring constant
const Range kDampingK{0.0, 1000.0, 12.0};       // damping constant
const Range kSpringLength{0.0, 100.0, 0.5};     // metres
const Range kFreeSpeed{0.0, 1000.0, 40.0};      // metres per second
const Range kMaxFovY{0.1, 3.0, 1.2};            // radians, below a half turn
const Range kFocalDistance{0.1, 10000.0, 12.0}; // metres
const Range kNitrousRate{0.0, 10.0, 0.05};      // energy per second
const Range kNearestFocus{0.0, 1000.0, 40.0};   // metres

Range offset(double shipped)
{
    return Range{kCameraOffset.low, kCameraOffset.high, shipped};
}
} // namespace

GameSettings::GameSettings()
{
    ScriptData& script = ScriptData::instance();
    // The user's own settings file wins over the shipped one; a failed parse shows up at the first lookup.
    script.parseFile(GamePaths::instance().settingsFile());
    auto flag = [&](const char* name) { return script.getItem(name).asBool(); };
    auto number = [&](const char* name, const Range& range)
    {
        return static_cast<float>(
            CheckedNumber::clamp(script.getItem(name).asFloat(), range, script.itemPlace(name)));
    };
    auto text = [&](const char* name) { return script.getItem(name).asString(); };

    useRealtimeShadows = flag("RenderSetting_UseRTShadow");
    useHDR = flag("RenderSetting_UseHDR");
    useDepthOfField = flag("RenderSetting_UseDOF");
    reflectionFrequency = number("RenderSetting_ReflexFrequency", kReflexFrequency);
    linearFollowFactor = number("CameraSetting_LF_factor", kFollowFactor);
    linearFollowHeight = number("CameraSetting_LF_height", offset(2.3));
    linearFollowDistance = number("CameraSetting_LF_distance", offset(6.5));
    linearFollowLookahead = number("CameraSetting_LF_lookahead", offset(4.0));
    springFollowHeight = number("CameraSetting_SF_height", offset(2.4));
    springFollowDistance = number("CameraSetting_SF_distance", offset(7.0));
    springFollowLookahead = number("CameraSetting_SF_lookahead", offset(-5.0));
    springFollowSpringK = number("CameraSetting_SF_springK", kSpringK);
    springFollowDampingK = number("CameraSetting_SF_dampingK", kDampingK);
    springFollowSpringLength = number("CameraSetting_SF_springlen", kSpringLength);
    freeCameraSpeed = number("CameraSetting_Free_speed", kFreeSpeed);
    maxFovY = number("FOVySetting_maxFOVy", kMaxFovY);
    dofMode = text("DOFSetting_mode");
    dofTargetFocalDistance = number("DOFSetting_targetFocalDistance", kFocalDistance);
    nitrousGrowthRate = number("N2OSetting_Growth_rate", kNitrousRate);
    nitrousDecreaseRate =
        number("N2OSetting_Decrease_rate", Range{kNitrousRate.low, kNitrousRate.high, 0.25});
    blurMode = text("BlurMode");
    // A settings file from before these items lacks them: the assistance is on, and depth of
    // field follows the lens alone.
    steeringAssist = true;
    dofNearestFocus = 0.0f;
    try
    {
        steeringAssist = flag("DriveSetting_SteeringAssist");
    }
    catch (const GameError&)
    {
    }
    try
    {
        dofNearestFocus = number("DOFSetting_nearestFocus", kNearestFocus);
    }
    catch (const GameError&)
    {
    }
}
