/*
 * Builds the start options in two passes: the environment variables first, then the arguments from
 * left to right. The argc/argv overload drops the program name and supplies std::getenv, so the
 * other overload works with any lookup. The last window option given wins, the actions follow a
 * fixed rank, and the first unrecognised argument ends the parse.
 */
#include "game/LaunchOptions.h"

#include <algorithm>
#include <cstdlib>

#include "game/BuildStamp.h"

#include <cstdlib>

namespace
{
bool flag(const char* value)
{
    // Only the first character counts: "1" and "10" are on, "0", "true" and an empty value are
    // off.
    return value && *value == '1';
}

std::string text(const char* value)
{
    // A std::string must not be built from null, so an unset variable becomes empty text.
    return value ? value : "";
}
} // namespace

LaunchOptions LaunchOptions::parse(const std::vector<std::string>& arguments, const Lookup& environment)
{
    LaunchOptions options;
    options.readEnvironment(environment);
    for (const std::string& argument : arguments)
    {
        // Help outranks Version, which outranks Demo, in either order: "--demo --version" and
        // "--version --demo" both give Version.
        if (argument == "--help" || argument == "-h")
            options.action = Action::Help;
        else if (argument == "--version")
            options.action = options.action == Action::Help ? Action::Help : Action::Version;
        else if (argument == "--windowed")
            options.fullScreen = 0;
        else if (argument == "--fullscreen")
            options.fullScreen = 1;
        else if (argument == "--demo")
            options.action = options.action == Action::Play ? Action::Demo : options.action;
        else
        {
            // An error replaces even an earlier --help. A lone "-" counts as an unexpected
            // argument, not an option.
            options.action = Action::Error;
            options.error =
                (argument.size() > 1 && argument[0] == '-' ? "unknown option '" : "unexpected argument '") +
                argument + "' (try --help)";
            return options;
        }
    }
    return options;
}

LaunchOptions LaunchOptions::parse(int argc, char** argv)
{
    // With argc 0 there is no program name to skip, and the range stays empty.
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return parse(arguments, [](const char* name) { return std::getenv(name); });
}

// The delay is never negative: unset, "abc" and "-3" all give 0.
void LaunchOptions::readEnvironment(const Lookup& environment)
{
    frameStatsFile = text(environment("ZV_FRAME_STATS"));
    demoDriver = flag(environment("ZV_DEMO_DRIVER"));
    netTrace = flag(environment("ZV_NET_TRACE"));
    // A test holds one game's bot back, so that the others finish well before it.
    demoDriverDelay = std::max(0.0f, float(std::atof(text(environment("ZV_DEMO_DRIVER_DELAY")).c_str())));
    postFxScene = text(environment("ZV_POSTFX_SCENE"));
    virtualPadScript = text(environment("ZV_VIRTUAL_PAD"));
    carTrace = flag(environment("ZV_CAR_TRACE"));
}

std::string LaunchOptions::usage()
{
    return "Usage: zentravoxel [option]\n"
           "A 3D arcade car-racing game: time trials on ten tracks, or LAN races of up to four players.\n"
           "\n"
           "  --windowed     start in a window (this run only)\n"
           "  --fullscreen   start full screen (this run only)\n"
           "  --demo         play the demonstration: the menus walked, a race driven by the driver bot\n"
           "  --version      print the version and exit\n"
           "  -h, --help     print this help and exit\n"
           "\n"
           "The profile lives in $XDG_DATA_HOME/zentravoxel, the logs in $XDG_STATE_HOME/zentravoxel,\n"
           "screenshots in your pictures folder under Zentravoxel/; a Zentravoxel.cfg in\n"
           "$XDG_CONFIG_HOME/zentravoxel replaces the shipped settings. Run from its build folder,\n"
           "the game keeps every file beside its executable.\n";
}

std::string LaunchOptions::versionText()
{
    return std::string("Zentravoxel ") + ZV_VERSION + " (" + ZV_GIT_HASH + ", " + ZV_GIT_DATE + ")";
}
