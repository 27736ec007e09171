/*
 * Finds the demonstration script and turns the running process into bash executing it. run takes
 * the script from findScript, makes the paths absolute and passes them on as arguments; control
 * comes back to the caller only on failure, with status 1.
 */
#include "app/DemoLauncher.h"

#include "platform/Console.h"
#include "platform/GamePaths.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unistd.h>

std::string DemoLauncher::findScript(const GamePaths& paths)
{
    std::error_code error;
    for (const std::string& script :
         {paths.rootDir() + "/demo/run-demo.sh", std::string(ZV_SOURCE_TREE) + "/tools/demo/run-demo.sh"})
        if (std::filesystem::is_regular_file(script, error))
            return std::filesystem::absolute(script, error).string();
    return "";
}

int DemoLauncher::run(const GamePaths& paths, const std::string& executable)
{
    const std::string script = findScript(paths);
    if (script.empty())
    {
        Console::printError("zentravoxel: the demonstration script is not installed\n");
        return 1;
    }
    std::error_code   error;
    // Made absolute first because the pictures folder is joined onto it; an absolute pictures
    // folder replaces the root in that join.
    const std::string root = std::filesystem::absolute(paths.rootDir(), error).string();
    // A portable game's pictures folder is relative to its root.
    const std::string shots =
        std::filesystem::absolute(std::filesystem::path(root) / paths.picturesDir(), error).string();
    Console::print("Demonstration: " + script + "\n");
    const char* arguments[] = {"bash",        script.c_str(),     root.c_str(),
                               shots.c_str(), executable.c_str(), nullptr};
    // On success execvp does not return, so the lines below run only when it failed.
    execvp("bash", const_cast<char* const*>(arguments));
    Console::printError(std::string("zentravoxel: cannot start bash: ") + std::strerror(errno) + "\n");
    return 1;
}
