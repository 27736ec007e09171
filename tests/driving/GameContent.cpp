/*
 * Checks that the game's data is on disk, registers it with OGRE as resource groups and reads race
 * data from it. enter comes first, as it sets up OGRE and the working directory; enter and
 * trackPresent explain a false result in missing. startFlares and loadTracker read from the group
 * that loadTrack makes, so they belong between loadTrack and unloadTrack. startSlots,
 * targetLapTime and roadPoints read their files directly and need no track group.
 */
#include "GameContent.h"

#include "DrivingTestScene.h"

#include "config/PlayerProfile.h"
#include "driving/RoadPointTracker.h"

#include <OgreResourceGroupManager.h>
#include <tinyxml.h>

#include <dirent.h>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// True for directories as well as files; a path that cannot be examined counts as absent.
bool exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

bool isDirectory(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string archive(const std::string& key)
{
    return GameContent::mediaDirectory() + "/HollowmereScene/" + key + "/zip/road.zip";
}
} // namespace

std::string GameContent::mediaDirectory()
{
    return std::string(ZV_GAME_DIR) + "/Media";
}

// Sets missing only when it returns false. The working directory has already changed if one of the
// files turns out to be absent.
bool GameContent::enter(std::string& missing)
{
    DrivingTestScene::sceneManager();
    if (chdir(ZV_GAME_DIR) != 0)
    {
        missing = std::string("no game directory ") + ZV_GAME_DIR + " (build the zv_media target)";
        return false;
    }
    for (const char* file : {"/ChooseCarState/vehicleconfig.cfg", "/RaceOption/PlayerScript.xml"})
        if (!exists(mediaDirectory() + file))
        {
            missing = "no " + mediaDirectory() + file + " (the world content is not generated yet)";
            return false;
        }
    return true;
}

// Stops at the first absent file, so missing names one path even if both are gone.
bool GameContent::trackPresent(const std::string& key, std::string& missing)
{
    for (const std::string& file :
         {archive(key), mediaDirectory() + "/HollowmereScene/RoadPoint/" + key + "roadpoint.dat"})
        if (!exists(file))
        {
            missing = "no " + file;
            return false;
        }
    return true;
}

void GameContent::loadCars()
{
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    // The group doubles as the "already loaded" mark, so later calls cost nothing and do not add
    // locations twice.
    if (groups.resourceGroupExists("RS_ChooseCarState"))
        return;
    // A recursive location would name its files by their relative paths ("vehicle/cube.mesh"):
    // every folder goes in as a location of its own, so meshes are found by their names.
    const std::string folder = mediaDirectory() + "/ChooseCarState";
    groups.addResourceLocation(folder, "FileSystem", "RS_ChooseCarState");
    // If the folder cannot be opened, the group still gets the top location and is initialised.
    if (DIR* dir = opendir(folder.c_str()))
    {
        while (const dirent* entry = readdir(dir))
        {
            const std::string name = entry->d_name;
            // The ".." entry has to be skipped, or the parent folder would be searched as well.
            if (name != "." && name != ".." && isDirectory(folder + "/" + name))
                groups.addResourceLocation(folder + "/" + name, "FileSystem", "RS_ChooseCarState");
        }
        closedir(dir);
    }
    // Initialising parses the scripts found in the locations, so they are all added before this.
    groups.initialiseResourceGroup("RS_ChooseCarState");
}

void GameContent::loadParticles()
{
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    if (groups.resourceGroupExists("RS_ParticleSystem"))
        return;
    // The scripts parsed below can name emitter types that the plugin registers, so it has to be
    // loaded first.
    DrivingTestScene::enableParticles();
    groups.addResourceLocation(mediaDirectory() + "/ParticleSystem", "FileSystem", "RS_ParticleSystem");
    groups.initialiseResourceGroup("RS_ParticleSystem");
}

// Has no guard against a second call: pair each call with unloadTrack for the same key.
void GameContent::loadTrack(const std::string& key)
{
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    groups.addResourceLocation(archive(key), "Zip", "RS_" + key);
    groups.initialiseResourceGroup("RS_" + key);
}

void GameContent::unloadTrack(const std::string& key)
{
    // The scene goes first, so its objects let go of the track's meshes and materials before their
    // group is destroyed.
    DrivingTestScene::clearScene();
    Ogre::ResourceGroupManager::getSingleton().destroyResourceGroup("RS_" + key);
}

// The tracker is left untouched when either flare is missing.
bool GameContent::loadTracker(const std::string& key, RoadPointTracker& tracker)
{
    Ogre::Vector3 flareA, flareB;
    if (!startFlares(key, flareA, flareB))
        return false;
    tracker.load(0.1f, key, 1, flareA, flareB);
    return true;
}

// Looks for two nodes whose mesh name contains "start_flare". Returns true only if both turn up;
// with just one, that output is already overwritten although the result is false.
bool GameContent::startFlares(const std::string& key, Ogre::Vector3& first, Ogre::Vector3& second)
{
    Ogre::DataStreamPtr stream =
        Ogre::ResourceGroupManager::getSingleton().openResource("road.scene", "RS_" + key);
    TiXmlDocument scene;
    scene.Parse(stream->getAsString().c_str());
    // Text that does not parse to a root element leaves this null, so the loop is skipped and the
    // result is false.
    const TiXmlElement* nodes =
        scene.RootElement() ? scene.RootElement()->FirstChildElement("nodes") : nullptr;
    bool found[2] = {false, false};
    for (const TiXmlElement* node = nodes ? nodes->FirstChildElement("node") : nullptr; node;
         node = node->NextSiblingElement("node"))
    {
        const TiXmlElement* entity = node->FirstChildElement("entity");
        const TiXmlElement* position = node->FirstChildElement("position");
        const char*         mesh = entity ? entity->Attribute("meshFile") : nullptr;
        if (!mesh || !position || std::string(mesh).find("start_flare") == std::string::npos)
            continue;
        // A coordinate without an attribute stays 0.
        double x = 0, y = 0, z = 0;
        position->Attribute("x", &x);
        position->Attribute("y", &y);
        position->Attribute("z", &z);
        // A 1 anywhere in the mesh name selects the first flare: "start_flare1.mesh" goes to
        // first, "start_flare2.mesh" to second. If several nodes match the same flare, the last
        // one in the file wins.
        const bool one = std::string(mesh).find('1') != std::string::npos;
        (one ? first : second) = Ogre::Vector3(float(x), float(y), float(z));
        found[one ? 0 : 1] = true;
    }
    return found[0] && found[1];
}

// Returns kStartSlots entries in profile order, or an empty list if the profile cannot select the
// track.
std::vector<GameContent::StartSlot> GameContent::startSlots(const std::string& key)
{
    // A copy: the profile writes itself back when it goes.
    const std::string copy = "/tmp/driving_content_profile_" + std::to_string(getpid()) + ".xml";
    {
        // The process id keeps test programs running side by side off each other's copy. The block
        // closes both streams, so the copy is complete before the profile reads it.
        std::ifstream in(mediaDirectory() + "/RaceOption/PlayerScript.xml", std::ios::binary);
        std::ofstream out(copy, std::ios::binary);
        out << in.rdbuf();
    }
    std::vector<StartSlot> slots;
    {
        // The profile has to be gone before the copy is removed, or its write-back would create
        // the file again.
        PlayerProfile profile(copy);
        if (profile.selectTrack(key))
            for (int i = 0; i < PlayerProfile::kStartSlots; ++i)
                slots.push_back({profile.track.startPositions[i], profile.track.startOrientations[i]});
    }
    std::remove(copy.c_str());
    return slots;
}

// Works on a copy as startSlots does, and returns 0 if the track cannot be selected.
float GameContent::targetLapTime(const std::string& key)
{
    const std::string copy = "/tmp/driving_content_profile_" + std::to_string(getpid()) + ".xml";
    {
        std::ifstream in(mediaDirectory() + "/RaceOption/PlayerScript.xml", std::ios::binary);
        std::ofstream out(copy, std::ios::binary);
        out << in.rdbuf();
    }
    float target = 0;
    {
        PlayerProfile profile(copy);
        if (profile.selectTrack(key))
            target = profile.track.targetLapTime;
    }
    std::remove(copy.c_str());
    return target;
}

std::vector<RoadPoint> GameContent::roadPoints(const std::string& key)
{
    std::ifstream file(mediaDirectory() + "/HollowmereScene/RoadPoint/" + key + "roadpoint.dat",
                       std::ios::binary);
    // The extra parentheses keep this from being read as a function declaration. A file that
    // cannot be opened gives no bytes and so no points.
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                           std::istreambuf_iterator<char>());
    std::vector<RoadPoint>           points;
    // Takes whole records only: a file of two and a half records gives two points.
    for (size_t at = 0; at + RoadPoint::kRecordSize <= bytes.size(); at += RoadPoint::kRecordSize)
        points.push_back(RoadPoint::fromBytes(&bytes[at]));
    return points;
}

float GameContent::lapLength(const std::vector<RoadPoint>& points)
{
    float length = 0;
    // The modulo adds the stretch from the last point back to the first, so four points on the
    // corners of a square with sides of 10 give 40. An empty list gives 0 without reaching the
    // modulo.
    for (size_t i = 0; i < points.size(); ++i)
        length += points[i].position.distance(points[(i + 1) % points.size()].position);
    return length;
}
