// Process entry: read the command line, find the game's files, then set up and run the game
// inside the one error guard. A fatal error is shown in a dialog (when a display is there),
// written to stderr and the log, and the process exits with status 1; a bad command line ends
// it with status 2.
#include "app/DemoLauncher.h"
#include "app/GameFlow.h"
#include "app/GameShutdown.h"
#include "core/GameError.h"
#include "game/LaunchOptions.h"
#include "game/MyGame.h"

#include "config/PlayerProfile.h"
#include "config/ProfileMerge.h"
#include "platform/Console.h"
#include "platform/ErrorDialog.h"
#include "platform/GamePaths.h"
#include "platform/StepClock.h"
#include "platform/TerminationSignals.h"

#include <OgreException.h>
#include <OgreLogManager.h>

#include <CEGUI/Exceptions.h>

#include <unistd.h>

namespace
{
int fail(const std::string& caption, const std::string& text)
{
    Console::printError(caption + ": " + text + "\n");
    if (Ogre::LogManager* log = Ogre::LogManager::getSingletonPtr())
        log->logError(caption + ": " + text);
    ErrorDialog::show(caption, text);
    return 1;
}

// Media is read from the root folder, which becomes the working directory. An installed game
// keeps the player's profile in the data folder: the shipped one on the first run, afterwards
// brought up to date with new track data the way the build does it for build/game.
void preparePaths(const GamePaths& paths)
{
    GamePaths::setInstance(paths);
    if (chdir(paths.rootDir().c_str()) != 0)
        throw GameError("Can not find the game's media folder " + paths.rootDir() + "!");
    if (paths.portable())
        return;
    paths.createUserFolders();
    Console::print("Zentravoxel: media in " + paths.rootDir() + ", profile " + paths.profileFile() +
                   ", logs in " + paths.stateDir() + ", settings " + paths.settingsFile() + "\n");
    if (ProfileMerge::updateFile(paths.shippedProfileFile(), paths.profileFile(), true) ==
        ProfileMerge::Update::Failed)
        Console::printError("Could not bring the player profile " + paths.profileFile() + " up to date\n");
}

void play(const LaunchOptions& options)
{
    MyGame& game = MyGame::instance();
    game.setLaunchOptions(options);
    game.setFlow(std::make_unique<GameFlow>());
    if (options.fullScreen >= 0)
        PlayerProfile::instance().overrideFullScreen(options.fullScreen == 1);
    game.setup();
    game.run();
}
} // namespace

int main(int argc, char** argv)
{
    StepClock::startup(); // the start-up steps are timed from here
    const LaunchOptions options = LaunchOptions::parse(argc, argv);
    switch (options.action)
    {
    case LaunchOptions::Action::Help:
        Console::print(LaunchOptions::usage());
        return 0;
    case LaunchOptions::Action::Version:
        Console::print(LaunchOptions::versionText() + "\n");
        return 0;
    case LaunchOptions::Action::Error:
        Console::printError("zentravoxel: " + options.error + "\n");
        return 2;
    default:
        break;
    }
    const std::string executable = GamePaths::executablePath();
    const GamePaths   paths = GamePaths::detect(executable, GamePaths::Environment::fromProcess());
    if (options.action == LaunchOptions::Action::Demo)
        return DemoLauncher::run(paths, executable);

    int status = 0;
    TerminationSignals::install();
    try
    {
        preparePaths(paths);
        play(options);
    }
    catch (const Ogre::Exception& e)
    {
        status = fail("An exception has occurred!", e.getFullDescription());
    }
    catch (const GameError& e)
    {
        status = fail("ErrorInfo", e.what());
    }
    catch (const CEGUI::Exception& e)
    {
        status = fail("An exception has occurred!", e.getMessage().c_str());
    }
    catch (const std::exception& e)
    {
        status = fail("An exception has occurred!", e.what());
    }
    catch (...)
    {
        status = fail("An exception has occurred!", "Unknown error.");
    }
    GameShutdown::run();
    return status;
}
