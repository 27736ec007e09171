/*
 * Sends CEGUI's log to the game's log folder by cutting any requested path down to its file name;
 * install does nothing when a logger already exists.
 */
#include "render/GuiLog.h"

#include "platform/GamePaths.h"

#include <filesystem>

void GuiLog::install()
{
    if (!CEGUI::Logger::getSingletonPtr())
        (new GuiLog())->setLogFilename("CEGUI.log");
}

void GuiLog::setLogFilename(const CEGUI::String& filename, bool append)
{
    const std::string name = std::filesystem::path(filename.c_str()).filename().string();
    CEGUI::DefaultLogger::setLogFilename(GamePaths::instance().logFile(name), append);
}
