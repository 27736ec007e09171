#pragma once

#include <CEGUI/DefaultLogger.h>

// CEGUI's log, kept in the game's log folder (beside the executable in build/game, the XDG state
// folder when installed) whatever file name CEGUI asks for: the working directory of an
// installed game cannot be written.
class GuiLog : public CEGUI::DefaultLogger
{
public:
    // Creates the log before the GUI system, which then uses it.
    static void install();

    void setLogFilename(const CEGUI::String& filename, bool append = false);
};
