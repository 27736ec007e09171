#pragma once

#include <functional>
#include <string>
#include <vector>

// Everything a start of the game can be told: the command line and the ZV_* environment
// switches that developers, the demonstration, the tests and the benchmarks use. Parsed once in
// main; the game reads it through MyGame::launchOptions().
class LaunchOptions
{
public:
    // What main does with the options.
    enum class Action
    {
        Play,    // start the game
        Help,    // print the usage and exit 0
        Version, // print the build stamp and exit 0
        Demo,    // play the demonstration
        Error    // print `error` and exit 2
    };

    // Reads a variable; null when it is not set (std::getenv in the game).
    using Lookup = std::function<const char*(const char*)>;

    static LaunchOptions parse(const std::vector<std::string>& arguments, const Lookup& environment);
    static LaunchOptions parse(int argc, char** argv); // with the process environment

    // The --help text, several lines.
    static std::string usage();
    // "Zentravoxel <version> (<git hash>, <commit date>)", fixed when the build was configured.
    static std::string versionText();

    Action      action = Action::Play;
    std::string error;               // Action::Error: the one-line message
    int         fullScreen = -1;     // --fullscreen 1, --windowed 0, -1: as the profile says
    std::string frameStatsFile;      // ZV_FRAME_STATS: one line of figures per frame into this file
    bool        demoDriver = false;  // ZV_DEMO_DRIVER=1: the driver bot drives the player's car
    bool        netTrace = false;    // ZV_NET_TRACE=1: the network race logs its traffic
    float       demoDriverDelay = 0; // ZV_DEMO_DRIVER_DELAY: race seconds the bot waits before driving
    std::string postFxScene;         // ZV_POSTFX_SCENE: the post-processing test scene's mode
    std::string virtualPadScript;    // ZV_VIRTUAL_PAD: a scripted game controller reads this file
    bool        carTrace = false;    // ZV_CAR_TRACE=1: the player car's place and speed in the log

private:
    void readEnvironment(const Lookup& environment);
};
