/*
 * Checks which folders the game reads and writes, given the executable's path and the user's
 * environment. The tests lay out small game trees in a scratch directory, or none at all, and
 * compare the paths GamePaths::detect derives. They cover a game beside its executable, one
 * installed under a prefix with its data in share, and the fallback to the working directory.
 */
#include "platform/GamePaths.h"

#include "ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
// A laid-out game in `folder` (relative to the scratch dir): Media/ and the settings file.
void layOut(const ScratchDir& dir, const std::string& folder)
{
    // The contents are mere placeholders, since the tests compare paths and do not read these
    // files.
    dir.write(folder + "/Media/RaceOption/PlayerScript.xml", "<P/>");
    dir.write(folder + "/Zentravoxel.cfg", "<Cfg/>");
}

GamePaths::Environment home(const std::string& at)
{
    // The other fields keep their initial values, which is how the installed test gets to see the
    // default folders below the home.
    GamePaths::Environment e;
    e.home = at;
    return e;
}
} // namespace

TEST(GamePathsTest, BuildFolderIsPortableWithTodaysRelativePaths)
{
    ScratchDir dir;
    layOut(dir, "build/game");
    dir.write("build/game/Zentravoxel", "");
    const std::string root = (dir.path() / "build/game").string();
    const GamePaths   paths = GamePaths::detect(root + "/Zentravoxel", home("/home/ann"));
    EXPECT_TRUE(paths.portable());
    EXPECT_EQ(root, paths.rootDir());
    // Relative paths resolve against the working directory, so these fit only a game running in
    // its root; the settings file below is absolute.
    EXPECT_EQ("Media/RaceOption/PlayerScript.xml", paths.profileFile());
    EXPECT_EQ("Zentravoxel.log", paths.logFile("Zentravoxel.log"));
    EXPECT_EQ("Media/ScreenShot", paths.picturesDir());
    EXPECT_EQ(root + "/Zentravoxel.cfg", paths.settingsFile());
    // A user settings file does not count in the portable layout.
    dir.write("home/.config/zentravoxel/Zentravoxel.cfg", "<Cfg/>");
    EXPECT_EQ(root + "/Zentravoxel.cfg",
              GamePaths::detect(root + "/Zentravoxel", home(dir.path() / "home")).settingsFile());
}

TEST(GamePathsTest, InstalledGameReadsShareAndWritesTheXdgFolders)
{
    ScratchDir dir;
    layOut(dir, "usr/share/zentravoxel");
    const std::string prefix = (dir.path() / "usr").string();
    const std::string h = (dir.path() / "home").string();

    // No file is written at this executable path: the path alone leads from bin to the share
    // folder beside it.
    const GamePaths defaults = GamePaths::detect(prefix + "/bin/zentravoxel", home(h));
    EXPECT_FALSE(defaults.portable());
    EXPECT_EQ(prefix + "/share/zentravoxel", defaults.rootDir());
    EXPECT_EQ(prefix + "/share/zentravoxel/Media", defaults.mediaDir());
    EXPECT_EQ(prefix + "/share/zentravoxel/Media/RaceOption/PlayerScript.xml", defaults.shippedProfileFile());
    EXPECT_EQ(h + "/.local/share/zentravoxel", defaults.dataDir());
    EXPECT_EQ(h + "/.local/share/zentravoxel/PlayerScript.xml", defaults.profileFile());
    EXPECT_EQ(h + "/.local/state/zentravoxel/CEGUI.log", defaults.logFile("CEGUI.log"));
    EXPECT_EQ(h + "/.config/zentravoxel", defaults.configDir());
    EXPECT_EQ(h + "/Pictures/Zentravoxel", defaults.picturesDir());
    // No settings file exists in the user's folder yet, so the shipped one is named.
    EXPECT_EQ(prefix + "/share/zentravoxel/Zentravoxel.cfg", defaults.settingsFile());

    GamePaths::Environment e = home(h);
    e.xdgDataHome = "/x/data";
    e.xdgStateHome = "/x/state";
    // This folder lies inside the scratch directory because a file is written there below; the
    // "/x" folders are only compared as text.
    e.xdgConfigHome = h + "/cfg";
    e.pictures = "/x/Bilder";
    const GamePaths set = GamePaths::detect(prefix + "/bin/zentravoxel", e);
    EXPECT_EQ("/x/data/zentravoxel", set.dataDir());
    EXPECT_EQ("/x/state/zentravoxel", set.stateDir());
    EXPECT_EQ("/x/Bilder/Zentravoxel", set.picturesDir());
    // The user's settings file wins once it exists.
    dir.write("home/cfg/zentravoxel/Zentravoxel.cfg", "<Cfg/>");
    // The object was made before the file was written, so settingsFile must look at the disk when
    // called, not when detect ran.
    EXPECT_EQ(h + "/cfg/zentravoxel/Zentravoxel.cfg", set.settingsFile());

    // Relative XDG variables are not valid: the defaults hold.
    e.xdgDataHome = "data";
    EXPECT_EQ(h + "/.local/share/zentravoxel", GamePaths::detect(prefix + "/bin/zentravoxel", e).dataDir());
}

TEST(GamePathsTest, NoGameBesideTheExecutableMeansTheWorkingDirectory)
{
    ScratchDir      dir;
    const GamePaths paths = GamePaths::detect((dir.path() / "bin/zentravoxel").string(), home("/home/ann"));
    EXPECT_TRUE(paths.portable());
    EXPECT_EQ(".", paths.rootDir());
    EXPECT_EQ("Media/RaceOption/PlayerScript.xml", paths.profileFile());
    // With "." as root the name stands bare, without a leading "./".
    EXPECT_EQ("Zentravoxel.cfg", paths.settingsFile());
    EXPECT_EQ("Media", GamePaths().mediaDir());
}
