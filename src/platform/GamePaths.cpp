/*
 * Works out where the game finds its shipped files and where it keeps the user's. The executable's
 * location decides between portable and installed paths, the environment supplies the user folders
 * of an installed game, and setInstance publishes the result for instance(), which gives paths
 * relative to the working directory until then. The path getters create nothing; createUserFolders
 * makes the data and state folders.
 */
#include "platform/GamePaths.h"

#include "platform/Console.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

const char* const GamePaths::kSettingsName = "Zentravoxel.cfg";
const char* const GamePaths::kProfileName = "PlayerScript.xml";
GamePaths*        GamePaths::sInstance = nullptr;

namespace
{
// `name` inside `folder`; "." stays out of relative paths so they read as they always did.
std::string join(const std::string& folder, const std::string& name)
{
    if (folder.empty() || folder == ".")
        return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// An XDG base directory: the variable when it holds an absolute path, else the default under home.
std::string baseDir(const std::string& value, const std::string& home, const char* fallback)
{
    if (!value.empty() && value[0] == '/')
        return value;
    // With no home known either, the result is a relative path such as .local/share.
    return join(home, fallback);
}

// The first line a command prints, without its newline; empty when it fails.
std::string firstLine(const char* command)
{
    FILE* pipe = popen(command, "r");
    if (!pipe)
        return "";
    char        buffer[4096];
    std::string line = std::fgets(buffer, sizeof buffer, pipe) ? buffer : "";
    // pclose must run whether or not a line was read: it waits for the child and gives the exit
    // status that decides if the line counts.
    const int   status = pclose(pipe);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    return status == 0 ? line : "";
}
} // namespace

GamePaths::Environment GamePaths::Environment::fromProcess()
{
    Environment e;
    e.home = variable("HOME");
    // A missing or empty HOME falls back to the user database entry of the real user id.
    if (e.home.empty())
        if (const passwd* user = getpwuid(getuid()))
            e.home = user->pw_dir ? user->pw_dir : "";
    e.xdgDataHome = variable("XDG_DATA_HOME");
    e.xdgStateHome = variable("XDG_STATE_HOME");
    e.xdgConfigHome = variable("XDG_CONFIG_HOME");
    // xdg-user-dir answers the home folder itself when no pictures folder is set up.
    const std::string pictures = firstLine("xdg-user-dir PICTURES 2>/dev/null");
    // Leaving pictures empty makes installedAt use Pictures under the home folder rather than put
    // the game's folder straight into home.
    if (!pictures.empty() && pictures[0] == '/' && fs::path(pictures) != fs::path(e.home))
        e.pictures = pictures;
    return e;
}

GamePaths::GamePaths()
    : mRoot("."), mData("Media/RaceOption"), mState("."), mConfig("."), mPictures("Media/ScreenShot")
{
}

GamePaths GamePaths::portableAt(const std::string& root)
{
    GamePaths paths;
    // Only the root changes; the other folders keep the constructor's relative values and so
    // depend on the working directory.
    paths.mRoot = root;
    return paths;
}

GamePaths GamePaths::installedAt(const std::string& root, const Environment& e)
{
    GamePaths paths;
    // Lets settingsFile prefer the user's own copy over the one in the root.
    paths.mPortable = false;
    paths.mRoot = root;
    paths.mData = join(baseDir(e.xdgDataHome, e.home, ".local/share"), "zentravoxel");
    paths.mState = join(baseDir(e.xdgStateHome, e.home, ".local/state"), "zentravoxel");
    paths.mConfig = join(baseDir(e.xdgConfigHome, e.home, ".config"), "zentravoxel");
    paths.mPictures = join(e.pictures.empty() ? join(e.home, "Pictures") : e.pictures, "Zentravoxel");
    return paths;
}

bool GamePaths::holdsGame(const std::string& folder)
{
    // The error_code overloads turn a missing or unreadable path into false instead of an
    // exception.
    std::error_code error;
    return fs::is_directory(join(folder, "Media"), error) &&
           fs::is_regular_file(join(folder, kSettingsName), error);
}

// The executable's own folder is tried before the share folder. A game folder that cannot be
// written to counts as installed, which sends the user's files to the XDG folders.
GamePaths GamePaths::detect(const std::string& executable, const Environment& environment)
{
    if (executable.empty())
        return GamePaths();
    const std::string folder = fs::path(executable).parent_path().string();
    // The laid-out build: the executable beside its media, in a folder it may write to.
    if (holdsGame(folder))
        return access(folder.c_str(), W_OK) == 0 ? portableAt(folder) : installedAt(folder, environment);
    // An executable in /usr/bin leads to /usr/share/zentravoxel.
    const std::string share = (fs::path(folder).parent_path() / "share" / "zentravoxel").string();
    if (holdsGame(share))
        return installedAt(share, environment);
    return GamePaths(); // neither: the working directory, as before
}

std::string GamePaths::executablePath()
{
    std::error_code error;
    // The link names the running binary whatever the working directory or command line. A failure
    // gives an empty path, which detect answers with the relative defaults.
    const fs::path  exe = fs::read_symlink("/proc/self/exe", error);
    return error ? "" : exe.string();
}

const GamePaths& GamePaths::instance()
{
    static const GamePaths relative;
    return sInstance ? *sInstance : relative;
}

void GamePaths::setInstance(const GamePaths& paths)
{
    // The previous object goes away here, so a reference from instance() must not be kept across
    // this call.
    delete sInstance;
    sInstance = new GamePaths(paths);
}

std::string GamePaths::mediaDir() const
{
    return join(mRoot, "Media");
}

std::string GamePaths::profileFile() const
{
    // With the default paths this is the same file as shippedProfileFile,
    // Media/RaceOption/PlayerScript.xml.
    return join(mData, kProfileName);
}

std::string GamePaths::shippedProfileFile() const
{
    return join(mediaDir(), std::string("RaceOption/") + kProfileName);
}

std::string GamePaths::settingsFile() const
{
    std::error_code   error;
    const std::string user = join(mConfig, kSettingsName);
    // The user's copy counts only once it exists, so an installed game without one gets the path
    // of the shipped settings.
    if (!mPortable && fs::is_regular_file(user, error))
        return user;
    return join(mRoot, kSettingsName);
}

std::string GamePaths::logFile(const std::string& name) const
{
    return join(mState, name);
}

bool GamePaths::createUserFolders() const
{
    // A failure is reported and the loop goes on, so both folders are tried. A folder that already
    // exists is no error.
    bool ok = true;
    for (const std::string& folder : {mData, mState})
    {
        std::error_code error;
        fs::create_directories(folder, error);
        if (error)
        {
            Console::printError("Could not create the folder " + folder + ": " + error.message() + "\n");
            ok = false;
        }
    }
    return ok;
}
