// Process entry: set up and run the game inside the one error guard. A fatal error is shown
// in a dialog (when a display is there), written to stderr and the log, and the process
// exits with status 1.
#include "app/GameError.h"
#include "app/MyGame.h"
#include "app/Shutdown.h"

#include "platform/Console.h"
#include "platform/ErrorDialog.h"
#include "platform/TerminationSignals.h"

#include <OgreException.h>
#include <OgreLogManager.h>

#include <CEGUI/Exceptions.h>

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
} // namespace

int main()
{
    int status = 0;
    TerminationSignals::install();
    try
    {
        MyGame& game = MyGame::instance();
        game.setup();
        game.run();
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
    Shutdown::run();
    return status;
}
