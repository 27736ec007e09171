/*
 * Loads one track's archive into its own resource group and turns the road.scene text inside it
 * into entities in the scene. The group has to be there before readSceneText is called, whose
 * result then goes to buildTrackScene. Numbers from the XML pass a range check before they reach
 * OGRE. Nothing is kept here between calls: the results live in OGRE's resource group, the scene
 * manager and the caller's flares.
 */
#include "race/TrackSceneLoader.h"

#include "config/CheckedNumber.h"
#include "game/MyGameState.h"
#include "render/RaceStateProgressBar.h"

#include <Ogre.h>

#include <tinyxml.h>

namespace
{
// A scene the exporter wrote lies well inside these; 1e39 or NaN would end the race in OGRE.
const double kCoordinate = 1.0e5; // metres from the origin
const double kScale = 1.0e3;      // largest stretch, either way (a negative one mirrors)

// A component attribute as a checked number; a missing one keeps `fallback`, a bad one is
// clamped (or falls back) with a log line naming the node.
float number(const TiXmlElement* element, const char* attribute, float fallback, double low, double high)
{
    // A missing element counts as a missing attribute, so callers may pass the result of
    // FirstChildElement unchecked. Past the test for text, element cannot be null.
    const char* text = element ? element->Attribute(attribute) : nullptr;
    if (!text)
        return fallback;
    const std::string where =
        "road.scene: line " + std::to_string(element->Row()) + ": " + element->Value() + " " + attribute;
    return static_cast<float>(CheckedNumber::parse(text, CheckedNumber::Range{low, high, fallback}, where));
}

// Each axis falls back on its own: an element with only x="5" and a zero fallback gives (5, 0, 0).
Ogre::Vector3 vector(const TiXmlElement* element, const Ogre::Vector3& fallback, double low = -kCoordinate,
                     double high = kCoordinate)
{
    return Ogre::Vector3(number(element, "x", fallback.x, low, high),
                         number(element, "y", fallback.y, low, high),
                         number(element, "z", fallback.z, low, high));
}

// The defaults form the identity (1, 0, 0, 0), which is what a node without a rotation element
// gets. Unit quaternions have components within -1 to 1, so the limits leave them unchanged.
Ogre::Quaternion rotation(const TiXmlElement* element)
{
    Ogre::Quaternion turn(number(element, "qw", 1, -2, 2), number(element, "qx", 0, -2, 2),
                          number(element, "qy", 0, -2, 2), number(element, "qz", 0, -2, 2));
    if (turn.Norm() < 0.25f)
        return Ogre::Quaternion::IDENTITY; // no rotation at all is the sound reading of a zero one
    // Brings a rotation of another length to unit length, (2, 0, 0, 0) to (1, 0, 0, 0); OGRE
    // expects unit quaternions, and others would distort the object.
    turn.normalise();
    return turn;
}

void createObject(Ogre::SceneManager* scene, const std::string& name, const std::string& mesh,
                  const TiXmlElement* node)
{
    // The mesh may come from whichever group holds it. The entity name must be new to this scene
    // manager, since OGRE throws on a duplicate; the scene node is left unnamed and cannot clash.
    Ogre::Entity* entity = scene->createEntity(name, mesh, Ogre::RGN_AUTODETECT);
    entity->setCastShadows(false);
    Ogre::SceneNode* sceneNode = scene->getRootSceneNode()->createChildSceneNode();
    sceneNode->setPosition(vector(node->FirstChildElement("position"), Ogre::Vector3::ZERO));
    sceneNode->setScale(vector(node->FirstChildElement("scale"), Ogre::Vector3::UNIT_SCALE, -kScale, kScale));
    sceneNode->setOrientation(rotation(node->FirstChildElement("rotation")));
    sceneNode->attachObject(entity);
}
} // namespace

std::string TrackSceneLoader::trackGroup(const std::string& key)
{
    return "RS_" + key;
}

std::string TrackSceneLoader::archivePath(const std::string& key)
{
    return "Media/HollowmereScene/" + key + "/zip/road.zip";
}

void TrackSceneLoader::loadTrackResources(const std::string& key, MyGameState* loader,
                                          Ogre::SceneManager* scene, Ogre::RenderWindow* window,
                                          RaceStateProgressBar& bar)
{
    bar.start(window, loader ? 1 : 0, 1, 0.1f, "ProgressBarBigBack.jpg");
    scene->clearSpecialCaseRenderQueues();
    scene->addSpecialCaseRenderQueue(Ogre::RENDER_QUEUE_OVERLAY);
    // With INCLUDE, only the listed queue is drawn, so redrawing the window for the bar leaves the
    // scene out while its resources are loading.
    scene->setSpecialCaseRenderQueueMode(Ogre::SceneManager::SCRQM_INCLUDE);
    const std::string group = trackGroup(key);
    if (loader)
        loader->loadResources(archivePath(key), "Zip", group, false);
    Ogre::ResourceGroupManager::getSingleton().loadResourceGroup(group, true, true);
    scene->clearSpecialCaseRenderQueues();
    // EXCLUDE with an empty list draws every queue again. INCLUDE with an empty list would draw
    // nothing, so the mode must be switched back as well as the list cleared.
    scene->setSpecialCaseRenderQueueMode(Ogre::SceneManager::SCRQM_EXCLUDE);
    bar.finish();
}

std::string TrackSceneLoader::readSceneText(const std::string& key)
{
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    const std::string           group =
        groups.resourceExists(trackGroup(key), "road.scene") ? trackGroup(key) : Ogre::RGN_AUTODETECT;
    return groups.openResource("road.scene", group)->getAsString();
}

int TrackSceneLoader::startFlareOf(const std::string& meshFile)
{
    if (meshFile.find("start_flare") == std::string::npos)
        return 0;
    // The digit counts anywhere in the name and 1 is tested first: "start_flare_2.mesh" gives 2,
    // "start_flare_12.mesh" gives 1 and "start_flare.mesh" gives -1.
    if (meshFile.find('1') != std::string::npos)
        return 1;
    if (meshFile.find('2') != std::string::npos)
        return 2;
    return -1;
}

void TrackSceneLoader::buildTrackScene(const std::string& text, Ogre::SceneManager* scene,
                                       StartFlares& flares)
{
    TiXmlDocument document("road.scene");
    document.Parse(text.c_str());
    if (document.Error())
        CheckedNumber::log(
            CheckedNumber::parsePlace("road.scene", document.ErrorRow(), document.ErrorDesc()) +
            "; the scene is built from what could be read");
    // Scene size, environment and externals are read by the exporter's layout; they change nothing here.
    const TiXmlNode*    root = document.FirstChild();
    // The scene element must be the document's very first child, ahead of any declaration. Without
    // a "nodes" element the loop does not run, and both the scene and the flares stay as they
    // were.
    const TiXmlElement* nodes = root ? root->FirstChildElement("nodes") : nullptr;
    for (const TiXmlElement* node = nodes ? nodes->FirstChildElement() : nullptr; node;
         node = node->NextSiblingElement())
    {
        const TiXmlElement* entity = node->FirstChildElement("entity");
        if (!entity)
            continue; // lights come from the racing state itself
        const char*       name = entity->Attribute("name");
        const char*       mesh = entity->Attribute("meshFile");
        const std::string meshFile = mesh ? mesh : "";
        switch (startFlareOf(meshFile))
        {
        case 0:
            // A node without meshFile also arrives here as case 0, so both attributes are tested
            // before an entity is made.
            if (name && mesh)
                createObject(scene, name, meshFile, node);
            break;
        case 1:
            // The present position is the fallback, so an absent axis keeps its value; if several
            // nodes name the same flare, the last one wins.
            flares.first = vector(node->FirstChildElement("position"), flares.first);
            break;
        case 2:
            flares.second = vector(node->FirstChildElement("position"), flares.second);
            break;
        default:
            break;
        }
    }
}
