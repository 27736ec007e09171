#pragma once

#include <string>

class GamePaths;

// --demo: the demonstration script shipped with the game (share/zentravoxel/demo/run-demo.sh, or
// the source tree's for a build) plays a copy of this game through its menus with real X input
// and lets the driver bot race; its screenshots go to the pictures folder. The player's own
// files are not touched.
class DemoLauncher
{
public:
    // The script to run, or empty when there is none.
    static std::string findScript(const GamePaths& paths);
    // Replaces this process with the script; returns the exit status only when that failed.
    static int run(const GamePaths& paths, const std::string& executable);
};
