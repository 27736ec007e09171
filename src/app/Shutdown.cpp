/*
 * Keeps a list of deleters per stage and runs them at the program's end. add fills the lists; run
 * empties them stage by stage and destroys the network objects, the game and the configuration
 * objects at fixed points in between and after.
 */
#include "app/Shutdown.h"

#include "app/MyGame.h"
#include "config/GameSettings.h"
#include "config/PlayerProfile.h"
#include "config/RaceSetup.h"
#include "config/ScriptData.h"
#include "net/MyClientNetworkSystem.h"
#include "net/MyServerNetworkSystem.h"

#include <array>
#include <vector>

namespace
{
// The local static is built on first use, so add works even from another file's static
// initialiser.
std::array<std::vector<std::function<void()>>, static_cast<size_t>(Shutdown::Stage::Count)>& deleters()
{
    static std::array<std::vector<std::function<void()>>, static_cast<size_t>(Shutdown::Stage::Count)> all;
    return all;
}
} // namespace

void Shutdown::add(Stage stage, std::function<void()> deleter)
{
    deleters()[static_cast<size_t>(stage)].push_back(std::move(deleter));
}

namespace
{
void runStage(Shutdown::Stage stage)
{
    std::vector<std::function<void()>>& list = deleters()[static_cast<size_t>(stage)];
    while (!list.empty())
    {
        // Taken off the list before it runs, so a deleter may itself add to this stage. The newest
        // goes first: after adding A then B, B runs before A.
        std::function<void()> deleter = std::move(list.back());
        list.pop_back();
        deleter();
    }
}
} // namespace

void Shutdown::run()
{
    runStage(Stage::Screens);
    // The network objects take themselves off the service list: before MyGame goes.
    MyClientNetworkSystem::destroyInstance();
    MyServerNetworkSystem::destroyInstance();
    MyGame::destroyInstance();
    runStage(Stage::Application);
    runStage(Stage::Sound);
    RaceSetup::destroyInstance();
    GameSettings::destroyInstance();
    ScriptData::destroyInstance();
    PlayerProfile::destroyInstance();
}
