/*
 * Ends the program in one fixed order, mixing registered shutdown stages with explicit
 * destroyInstance calls; the configuration objects go last.
 */
#include "app/GameShutdown.h"

#include "config/GameSettings.h"
#include "config/PlayerProfile.h"
#include "config/RaceSetup.h"
#include "config/ScriptData.h"
#include "core/Shutdown.h"
#include "game/MyGame.h"
#include "net/MyClientNetworkSystem.h"
#include "net/MyServerNetworkSystem.h"

void GameShutdown::run()
{
    Shutdown::runStage(Shutdown::Stage::Screens);
    // The network objects take themselves off the service list: before MyGame goes.
    MyClientNetworkSystem::destroyInstance();
    MyServerNetworkSystem::destroyInstance();
    MyGame::destroyInstance();
    // LanEventRouter is deleted in this stage and the network objects call it, so they must be
    // gone by now.
    Shutdown::runStage(Shutdown::Stage::Application);
    Shutdown::runStage(Shutdown::Stage::Sound);
    RaceSetup::destroyInstance();
    GameSettings::destroyInstance();
    ScriptData::destroyInstance();
    PlayerProfile::destroyInstance();
}
