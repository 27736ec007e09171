#include "config/GameSettings.h"

#include "app/GameError.h"
#include "config/ScriptData.h"
#include "platform/GamePaths.h"

const char* const GameSettings::kFileName = "Zentravoxel.cfg";
GameSettings*     GameSettings::sInstance = nullptr;

GameSettings& GameSettings::instance()
{
    if (!sInstance)
        sInstance = new GameSettings();
    return *sInstance;
}

void GameSettings::destroyInstance()
{
    delete sInstance;
    sInstance = nullptr;
}

GameSettings::GameSettings()
{
    ScriptData& script = ScriptData::instance();
    // The user's own settings file wins over the shipped one; a failed parse shows up at the first lookup.
    script.parseFile(GamePaths::instance().settingsFile());
    auto flag   = [&](const char* name) { return script.getItem(name).asBool(); };
    auto number = [&](const char* name) { return script.getItem(name).asFloat(); };
    auto text   = [&](const char* name) { return script.getItem(name).asString(); };

    useRealtimeShadows       = flag("RenderSetting_UseRTShadow");
    useHDR                   = flag("RenderSetting_UseHDR");
    useDepthOfField          = flag("RenderSetting_UseDOF");
    reflectionFrequency      = number("RenderSetting_ReflexFrequency");
    linearFollowFactor       = number("CameraSetting_LF_factor");
    linearFollowHeight       = number("CameraSetting_LF_height");
    linearFollowDistance     = number("CameraSetting_LF_distance");
    linearFollowLookahead    = number("CameraSetting_LF_lookahead");
    springFollowHeight       = number("CameraSetting_SF_height");
    springFollowDistance     = number("CameraSetting_SF_distance");
    springFollowLookahead    = number("CameraSetting_SF_lookahead");
    springFollowSpringK      = number("CameraSetting_SF_springK");
    springFollowDampingK     = number("CameraSetting_SF_dampingK");
    springFollowSpringLength = number("CameraSetting_SF_springlen");
    freeCameraSpeed          = number("CameraSetting_Free_speed");
    maxFovY                  = number("FOVySetting_maxFOVy");
    dofMode                  = text("DOFSetting_mode");
    dofTargetFocalDistance   = number("DOFSetting_targetFocalDistance");
    nitrousGrowthRate        = number("N2OSetting_Growth_rate");
    nitrousDecreaseRate      = number("N2OSetting_Decrease_rate");
    blurMode                 = text("BlurMode");
    // A settings file from before the assistance lacks the item: the assistance is on.
    steeringAssist = true;
    try
    {
        steeringAssist = flag("DriveSetting_SteeringAssist");
    }
    catch (const GameError&)
    {
    }
}
