/*
 * Prepares a track's resources in small steps while another screen is shown, so that less is left
 * to load for the race. step() goes through three stages, tracked by mKey, mListed and the two
 * lists: open the archive, list its pieces, load them one by one. finish() hands whatever is still
 * missing to the track loader, and release() drops the resource group and resets that state. One
 * track is held at a time.
 */
#include "race/TrackPreparation.h"

#include "config/RaceSetup.h"
#include "driving/VehicleCatalogue.h"
#include "game/MyGameState.h"
#include "platform/PerformanceClock.h"
#include "race/TrackSceneLoader.h"

#include <Ogre.h>

TrackPreparation& TrackPreparation::instance()
{
    return *Singleton<TrackPreparation>::instance();
}

TrackPreparation::~TrackPreparation()
{
    release();
}

std::string TrackPreparation::chosenTrack()
{
    const std::vector<std::string>& names = VehicleCatalogue::instance().trackNames;
    const int                       index = RaceSetup::instance().trackIndex;
    // An index outside the list falls back to the second track; at() throws if there are fewer
    // than two.
    return index >= 0 && index < static_cast<int>(names.size()) ? names[index] : names.at(1);
}

void TrackPreparation::release()
{
    // The pointer form gives null when Ogre's manager no longer exists, which the destructor may
    // meet at shutdown.
    Ogre::ResourceGroupManager* groups = Ogre::ResourceGroupManager::getSingletonPtr();
    if (!mKey.empty() && groups && groups->resourceGroupExists(TrackSceneLoader::trackGroup(mKey)))
        groups->destroyResourceGroup(TrackSceneLoader::trackGroup(mKey));
    mKey.clear();
    mListed = false;
    mMeshes.clear();
    mMaterials.clear();
}

void TrackPreparation::begin(const std::string& key)
{
    // The previous track goes first: release() finds its group through mKey, which is overwritten
    // below.
    release();
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    const std::string           group = TrackSceneLoader::trackGroup(key);
    groups.addResourceLocation(TrackSceneLoader::archivePath(key), "Zip", group, false);
    groups.initialiseResourceGroup(group);
    mKey = key;
}

void TrackPreparation::listPieces()
{
    const std::string group = TrackSceneLoader::trackGroup(mKey);
    auto              it = Ogre::MaterialManager::getSingleton().getResourceIterator();
    while (it.hasMoreElements())
    {
        const Ogre::ResourcePtr material = it.getNext();
        // The iterator runs over the materials of all groups, so other groups' are filtered out;
        // loaded ones need no step.
        if (material->getGroup() == group && !material->isLoaded())
            mMaterials.push_back(material->getName());
    }
    // The list is held: a loop over the dereferenced temporary would read freed memory.
    const Ogre::StringVectorPtr meshes =
        Ogre::ResourceGroupManager::getSingleton().findResourceNames(group, "*.mesh");
    mMeshes.assign(meshes->begin(), meshes->end());
    mListed = true;
}

void TrackPreparation::loadNextPiece()
{
    const std::string group = TrackSceneLoader::trackGroup(mKey);
    if (!mMaterials.empty())
    {
        if (Ogre::MaterialPtr material =
                Ogre::MaterialManager::getSingleton().getByName(mMaterials.back(), group))
            material->load();
        // Popped even when the material was not found, so the list shrinks on each call and step()
        // can come to an end.
        mMaterials.pop_back();
        return;
    }
    if (!mMeshes.empty())
    {
        Ogre::MeshManager::getSingleton().load(mMeshes.back(), group);
        mMeshes.pop_back();
    }
}

void TrackPreparation::step(const std::string& key, double budgetMs)
{
    if (ready(key))
        return;
    const std::int64_t until = PerformanceClock::count() +
                               static_cast<std::int64_t>(budgetMs * 1.0e-3 * PerformanceClock::frequency());
    // One action is done even with a budget of 0, and none is cut short, so a call can run past
    // its budget.
    do
    {
        if (mKey != key)
            begin(key);
        else if (!mListed)
            listPieces();
        else
            loadNextPiece();
    } while (!ready(key) && PerformanceClock::count() < until);
    if (ready(key))
        Ogre::LogManager::getSingleton().logMessage("Track prepared while the garage is shown: " + key);
}

bool TrackPreparation::ready(const std::string& key) const
{
    return mKey == key && mListed && mMeshes.empty() && mMaterials.empty();
}

void TrackPreparation::finish(const std::string& key, MyGameState& loader, Ogre::SceneManager* scene,
                              Ogre::RenderWindow* window, RaceStateProgressBar& bar)
{
    if (ready(key))
        return;
    if (mKey != key)
    {
        release();
        TrackSceneLoader::loadTrackResources(key, &loader, scene, window, bar);
        mKey = key;
    }
    else
        TrackSceneLoader::loadTrackResources(key, nullptr, scene, window, bar);
    // The meshes load as the scene is built from them.
    mListed = true;
    // With both lists empty and mListed set, ready() holds for this key and a later step() returns
    // at once.
    mMeshes.clear();
    mMaterials.clear();
}
