#pragma once

#include <string>

// Where the game reads its media and keeps the player's files. Two layouts:
// - portable (build/game or any writable folder holding the executable, Media/ and the settings
//   file): everything lives in that folder, as relative paths from it;
// - installed (<prefix>/bin/zentravoxel with <prefix>/share/zentravoxel/): media and the shipped
//   files are read from the share folder, the player's files go to the XDG base directories:
//   profile and per-track data in $XDG_DATA_HOME/zentravoxel, logs in $XDG_STATE_HOME/zentravoxel,
//   a user settings file in $XDG_CONFIG_HOME/zentravoxel, screenshots in <pictures>/Zentravoxel.
// The game's working directory is rootDir(), so "Media/..." paths read the media in both layouts.
class GamePaths
{
public:
    // What the user's environment says; empty strings for unset variables.
    struct Environment
    {
        std::string home;          // $HOME
        std::string xdgDataHome;   // $XDG_DATA_HOME
        std::string xdgStateHome;  // $XDG_STATE_HOME
        std::string xdgConfigHome; // $XDG_CONFIG_HOME
        std::string pictures;      // `xdg-user-dir PICTURES`, empty when unknown

        // Reads the process environment and asks xdg-user-dir for the pictures folder.
        static Environment fromProcess();
    };

    // Relative portable paths from the working directory: what tests and tools get by default.
    GamePaths();
    // Decides the layout from the executable's path (see the class comment).
    static GamePaths detect(const std::string& executable, const Environment& environment);
    // The running executable, from /proc/self/exe; empty when it cannot be read.
    static std::string executablePath();

    // The paths every part of the game uses; the relative portable ones until main sets them.
    static const GamePaths& instance();
    static void             setInstance(const GamePaths& paths);

    bool portable() const { return mPortable; }
    // The folder holding Media/ and the shipped settings file; the game's working directory.
    const std::string& rootDir() const { return mRoot; }
    std::string        mediaDir() const;                         // rootDir()/Media
    const std::string& dataDir() const { return mData; }         // profile and per-track data
    const std::string& stateDir() const { return mState; }       // logs
    const std::string& configDir() const { return mConfig; }     // a user settings file
    const std::string& picturesDir() const { return mPictures; } // screenshots

    std::string profileFile() const;        // the player's profile
    std::string shippedProfileFile() const; // the profile shipped with the game
    // The user's settings file when there is one, else the shipped one.
    std::string settingsFile() const;
    std::string logFile(const std::string& name) const; // a log in stateDir()

    // Creates the data and state folders; false (and a console line) when one cannot be made.
    // The pictures folder is made by the first screenshot.
    bool createUserFolders() const;

    static const char* const kSettingsName; // "Zentravoxel.cfg"
    static const char* const kProfileName;  // "PlayerScript.xml"

private:
    static GamePaths portableAt(const std::string& root);
    static GamePaths installedAt(const std::string& root, const Environment& environment);
    static bool      holdsGame(const std::string& folder);

    bool        mPortable = true;
    std::string mRoot;     // "." or an absolute folder
    std::string mData;     // portable: Media/RaceOption
    std::string mState;    // portable: the root
    std::string mConfig;   // portable: the root
    std::string mPictures; // portable: Media/ScreenShot

    static GamePaths* sInstance;
};
