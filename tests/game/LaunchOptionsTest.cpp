/*
 * Checks how command line arguments and environment variables become launch options, without
 * touching the real process environment. A helper hands the parser a list of arguments and a
 * lookup into a map; the tests then compare the resulting fields. One table covers the action and
 * the display mode, a second test the switches read from the environment, and the last one the
 * printed texts.
 */
#include "game/LaunchOptions.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
using Action = LaunchOptions::Action;

// The lookup answers like getenv: null for an unset variable, an empty string for one set to
// nothing. Its pointers are only good while the caller's map lives, which here is until the end of
// the calling statement, so results read later cannot lean on them.
LaunchOptions parse(const std::vector<std::string>&           arguments,
                    const std::map<std::string, std::string>& env = {})
{
    return LaunchOptions::parse(arguments,
                                [&](const char* name) -> const char*
                                {
                                    const auto found = env.find(name);
                                    return found == env.end() ? nullptr : found->second.c_str();
                                });
}
} // namespace

// Actions rank by weight, not by position: an error beats help, help beats version, and version
// beats demo. Only the display mode goes by order, the later switch replacing the earlier.
TEST(LaunchOptionsTest, CommandLineTable)
{
    struct Case
    {
        std::vector<std::string> arguments;
        Action                   action;
        // Kept apart from the action: an error after --windowed still leaves 0 here.
        int                      fullScreen; // -1: as the profile says
    };
    const Case cases[] = {
        {{}, Action::Play, -1},
        {{"--windowed"}, Action::Play, 0},
        {{"--fullscreen"}, Action::Play, 1},
        {{"--fullscreen", "--windowed"}, Action::Play, 0}, // the last one wins
        {{"--help"}, Action::Help, -1},
        {{"-h"}, Action::Help, -1},
        {{"--version"}, Action::Version, -1},
        {{"--version", "--help"}, Action::Help, -1},
        {{"--help", "--version"}, Action::Help, -1},
        {{"--demo"}, Action::Demo, -1},
        {{"--demo", "--windowed"}, Action::Demo, 0},
        {{"--demo", "--version"}, Action::Version, -1},
        {{"--bogus"}, Action::Error, -1},
        {{"--windowed", "-x"}, Action::Error, 0},
        {{"--help", "--bogus"}, Action::Error, -1}, // a bad command line is never run
        {{"track1"}, Action::Error, -1},
        {{"--Windowed"}, Action::Error, -1},
        {{"--demo=1"}, Action::Error, -1},
        {{""}, Action::Error, -1},
    };
    for (const Case& c : cases)
    {
        std::string line;
        for (const std::string& a : c.arguments)
            line += "'" + a + "' ";
        const LaunchOptions o = parse(c.arguments);
        EXPECT_EQ(c.action, o.action) << line;
        EXPECT_EQ(c.fullScreen, o.fullScreen) << line;
        // The message and the Error action must come together; neither may appear alone.
        EXPECT_EQ(c.action == Action::Error, !o.error.empty()) << line;
        EXPECT_EQ(std::string::npos, o.error.find('\n')) << line; // one line
    }
    // The message names the offending argument, so the player can see which one was refused.
    EXPECT_NE(std::string::npos, parse({"--bogus"}).error.find("--bogus"));
}

TEST(LaunchOptionsTest, EnvironmentSwitches)
{
    // With nothing set, text options are empty and flags are off.
    const LaunchOptions none = parse({});
    EXPECT_TRUE(none.frameStatsFile.empty());
    EXPECT_FALSE(none.demoDriver);
    EXPECT_FALSE(none.netTrace);
    EXPECT_TRUE(none.postFxScene.empty());
    EXPECT_TRUE(none.virtualPadScript.empty());
    EXPECT_FALSE(none.carTrace);

    const LaunchOptions all = parse({"--windowed"}, {{"ZV_FRAME_STATS", "/tmp/frames.txt"},
                                                     {"ZV_DEMO_DRIVER", "1"},
                                                     {"ZV_NET_TRACE", "1"},
                                                     {"ZV_POSTFX_SCENE", "race"},
                                                     {"ZV_VIRTUAL_PAD", "/tmp/pad.cmd"},
                                                     {"ZV_CAR_TRACE", "1"}});
    EXPECT_EQ("/tmp/frames.txt", all.frameStatsFile);
    EXPECT_TRUE(all.demoDriver);
    EXPECT_TRUE(all.netTrace);
    EXPECT_EQ("race", all.postFxScene);
    EXPECT_EQ("/tmp/pad.cmd", all.virtualPadScript);
    EXPECT_TRUE(all.carTrace);
    // Only "1" switches a flag on.
    EXPECT_FALSE(parse({}, {{"ZV_DEMO_DRIVER", "0"}, {"ZV_NET_TRACE", ""}}).demoDriver);
    EXPECT_FALSE(parse({}, {{"ZV_DEMO_DRIVER", "yes"}}).demoDriver);
}

TEST(LaunchOptionsTest, VersionAndUsageTexts)
{
    const std::string version = LaunchOptions::versionText();
    // Position 0 means that the text begins with the name, not just contains it.
    EXPECT_EQ(0u, version.find("Zentravoxel 0."));
    EXPECT_NE(std::string::npos, version.find(" ("));
    for (const char* option : {"--windowed", "--fullscreen", "--demo", "--version", "--help"})
        EXPECT_NE(std::string::npos, LaunchOptions::usage().find(option)) << option;
}
