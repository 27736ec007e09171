#pragma once

#include "core/Singleton.h"

#include <string>
#include <vector>

namespace Ogre
{
class SceneManager;
class RenderWindow;
} // namespace Ogre
class MyGameState;
class RaceStateProgressBar;

// Keeps one track's resource group loaded from race to race, and loads it a piece at a time while
// the garage waits for the player, so that a race starts from what is already in memory. Only the
// last track is kept: preparing another one unloads it first.
class TrackPreparation
{
public:
    static TrackPreparation& instance();

    // The track key of RaceSetup's track index, "1_1002".
    static std::string chosenTrack();

    // Works towards track `key` for about `budgetMs` milliseconds, at least one piece: the group
    // first (its archive and material script), then its materials with their textures, then its
    // meshes.
    void step(const std::string& key, double budgetMs);
    // Whether every piece of track `key` is loaded.
    bool ready(const std::string& key) const;
    // Loads what is still missing of track `key` at once, behind the loading bar (not shown when
    // nothing is missing).
    void finish(const std::string& key, MyGameState& loader, Ogre::SceneManager* scene,
                Ogre::RenderWindow* window, RaceStateProgressBar& bar);
    // Unloads the kept track, if any.
    void release();
    // The track whose group is there ("" for none), loaded whole or not.
    const std::string& keptTrack() const { return mKey; }

private:
    TrackPreparation() = default;
    ~TrackPreparation();
    friend class Singleton<TrackPreparation>;

    void begin(const std::string& key);
    void listPieces();
    void loadNextPiece();

    std::string              mKey;            // the track whose group exists, "" for none
    bool                     mListed = false; // the pieces of mKey's group were listed
    std::vector<std::string> mMeshes;         // meshes still to load, the next last
    std::vector<std::string> mMaterials;      // materials (with their textures) still to load, the next last
};
