#pragma once

#include <OgreVector.h>

#include <string>

namespace Ogre
{
class SceneManager;
class RenderWindow;
} // namespace Ogre
class MyGameState;
class RaceStateProgressBar;

// A track comes as one archive, "Media/HollowmereScene/<key>/zip/road.zip", loaded into the group
// "RS_<key>" behind the loading bar; its "road.scene" describes the visible objects and the two
// start flares at the ends of the start line.
class TrackSceneLoader
{
public:
    struct StartFlares
    {
        Ogre::Vector3 first = Ogre::Vector3::ZERO;  // from a mesh named "start_flare…1…"
        Ogre::Vector3 second = Ogre::Vector3::ZERO; // from a mesh named "start_flare…2…"
    };

    static std::string trackGroup(const std::string& key);
    static std::string archivePath(const std::string& key);

    // Adds (through `loader`; null: the group is there already) and loads the track's archive
    // while only the overlays (the loading bar) are drawn.
    static void loadTrackResources(const std::string& key, MyGameState* loader, Ogre::SceneManager* scene,
                                   Ogre::RenderWindow* window, RaceStateProgressBar& bar);
    // The whole text of "road.scene" from the track group (any group if it is not there).
    static std::string readSceneText(const std::string& key);
    // Creates one entity and scene node per object node; flares found update `flares`
    // (a track without them leaves the old positions).
    static void buildTrackScene(const std::string& text, Ogre::SceneManager* scene, StartFlares& flares);

    // Which start flare a mesh file names: 1, 2, or 0 for an ordinary object; -1 for a flare
    // mesh that names neither (dropped).
    static int startFlareOf(const std::string& meshFile);
};
