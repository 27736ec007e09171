#include "ScratchGame.h"

#include "game/MyGame.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace
{
std::filesystem::path sScratch; // the run's working folder
}

bool ScratchGame::open()
{
    static bool tried = false, ok = false;
    if (tried)
        return ok;
    tried = true;
    if (!std::getenv("DISPLAY"))
        return false;
    char                        pattern[] = "/tmp/zv_scratch_XXXXXX";
    const std::filesystem::path dir = mkdtemp(pattern);
    std::filesystem::create_directory_symlink(std::filesystem::path(ZV_GAME_DIR) / "Media", dir / "Media");
    std::filesystem::copy_file(std::filesystem::path(ZV_GAME_DIR) / "Zentravoxel.cfg",
                               dir / "Zentravoxel.cfg");
    std::filesystem::current_path(dir);
    // The folder holds the link, the settings and the logs: gone when the run ends (the link
    // only, not the game's media).
    sScratch = dir;
    std::atexit([] { std::filesystem::remove_all(sScratch); });
    MyGame::instance().setup();
    MyGame::instance().loadSharedResources();
    ok = true;
    return ok;
}
