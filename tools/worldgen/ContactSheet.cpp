// Renders the world content for looking at: per track a picture from above and one from
// the start line (with cars on the grid), per car one in the garage light. Needs a display
// (run it through contact-sheet.sh, which starts Xvfb).
// Usage: zv_contact_sheet <Media dir> <output dir> [track key or car name ...]
#include "car/CarDesign.h"
#include "driving/CarLamps.h"
#include "race/WeatherLook.h"
#include "race/WeatherPreset.h"
#include "track/TrackDesign.h"
#include "track/TrackPath.h"
#include "track/TrackPlanner.h"

#include <Ogre.h>
#include <tinyxml.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
// One car as the catalogue describes it: readCatalogue fills it, placeCar assembles the model from
// it, and main takes the part names and exhaust points for the night picture.
struct CarEntry
{
    // Mesh names without their ending: placeCar adds ".mesh" to load one and a tag to name the
    // entity.
    std::vector<std::string>   parts;
    // wheelBase gets "l.mesh" or "r.mesh" added, so two meshes serve four wheels. An empty
    // upTexture leaves the part materials as they are.
    std::string                wheelBase, upTexture;
    // Points in the body node's space, not the root's, so flames hung there follow the body's lift
    // and scale.
    std::vector<Ogre::Vector3> exhausts;
    // Wheel centres: height is their y, width their distance to either side of the centre line,
    // lengthZ the way forward to the front axle and lengthF the way back to the rear one.
    float                      height = 0, lengthZ = 0, lengthF = 0, width = 0;
};

// Every child of the root element becomes one car, keyed by its name attribute; a repeated name
// replaces the earlier car. The map sorts by name, which decides the cars that stand on the grid.
std::map<std::string, CarEntry> readCatalogue(const std::string& path)
{
    std::map<std::string, CarEntry> out;
    TiXmlDocument                   doc(path.c_str());
    // A file that is absent or does not parse ends the run: main catches this exception, prints it
    // and returns 1.
    if (!doc.LoadFile())
        throw std::runtime_error("cannot read " + path);
    for (TiXmlElement* v = doc.RootElement()->FirstChildElement(); v; v = v->NextSiblingElement())
    {
        CarEntry e;
        for (TiXmlElement* c = v->FirstChildElement(); c; c = c->NextSiblingElement())
        {
            const std::string tag = c->Value();
            if (tag == "package")
            {
                const std::string p = c->Attribute("value");
                // Wheels are told from body parts by name alone, so a body part must not have
                // "_Wheel" in its package name.
                if (p.find("_Wheel") != std::string::npos)
                    e.wheelBase = p;
                else
                    e.parts.push_back(p);
            }
            else if (tag == "wheelpos")
            {
                double h, z, f, w;
                c->QueryDoubleAttribute("height", &h);
                c->QueryDoubleAttribute("lengthZ", &z);
                c->QueryDoubleAttribute("lengthF", &f);
                c->QueryDoubleAttribute("width", &w);
                e.height = float(h), e.lengthZ = float(z), e.lengthF = float(f), e.width = float(w);
            }
            else if (tag == "uptexture")
                e.upTexture = c->Attribute("value");
            else if (tag == "exhaustpoint")
            {
                double x, y, z;
                c->QueryDoubleAttribute("x", &x);
                c->QueryDoubleAttribute("y", &y);
                c->QueryDoubleAttribute("z", &z);
                e.exhausts.push_back(Ogre::Vector3(float(x), float(y), float(z)));
            }
        }
        out[v->Attribute("name")] = e;
    }
    return out;
}

void applyUpTexture(Ogre::Entity* entity, const std::string& texture)
{
    // OGRE (strict resource groups) looks a texture name up in the material's own group
    // only, so the livery is loaded from whichever group holds it and handed over as is.
    Ogre::MaterialPtr m = entity->getSubEntity(0)->getMaterial();
    // The entity shares this material with whatever else uses it, so the change made here shows on
    // those too. Just the first sub-entity's material is touched.
    Ogre::Pass*       p = m->getBestTechnique()->getPass(0);
    // The lookup gives null when the pass has no unit of this name, so parts without a body mask,
    // such as glass, can be passed in too.
    if (Ogre::TextureUnitState* t = p->getTextureUnitState("bodymask"))
        t->setTexture(Ogre::TextureManager::getSingleton().load(texture, Ogre::RGN_AUTODETECT));
}

// A car placed like the garage's display model, at any scale, turned by yaw.
Ogre::SceneNode* placeCar(Ogre::SceneManager* sm, const std::string& name, const CarEntry& e,
                          const std::string& tag, const Ogre::Vector3& at, const Ogre::Quaternion& q,
                          float scale, float steer)
{
    // The root carries place and heading while the body node below it carries lift and scale.
    // Callers reach the body as the root's first child.
    Ogre::SceneNode* root = sm->getRootSceneNode()->createChildSceneNode(at, q);
    // Puts the wheel centres at one height whatever the wheel size. With a height of 0.30 the body
    // rises by 0.04, and the wheels at 0.30 inside it end at 0.34. The offset is multiplied by
    // scale here because a node's own scale does not act on its own position.
    Ogre::SceneNode* body =
        root->createChildSceneNode(Ogre::Vector3(0, scale * (0.3400540053844452f - e.height), 0));
    body->setScale(scale, scale, scale);
    for (const std::string& part : e.parts)
    {
        // Entity names must be unique within a scene manager, or OGRE throws; the tag keeps
        // several cars with the same parts apart.
        Ogre::Entity* ent = sm->createEntity(part + tag, part + ".mesh");
        if (!e.upTexture.empty())
            applyUpTexture(ent, e.upTexture);
        body->createChildSceneNode()->attachObject(ent);
    }
    // The signs place the wheels: the car faces +z, its left side lies at +x, and the suffix only
    // makes the entity names differ.
    const struct
    {
        const char* suffix;
        float       x, z;
        bool        front, left;
    } wheels[] = {{"F_Right", -1, 1, true, false},
                  {"F_Left", 1, 1, true, true},
                  {"B_Right", -1, -1, false, false},
                  {"B_Left", 1, -1, false, true}};
    for (const auto& w : wheels)
    {
        Ogre::SceneNode* n = body->createChildSceneNode(
            Ogre::Vector3(w.x * e.width, e.height, w.front ? e.lengthZ : -e.lengthF));
        // A positive angle turns the front wheels towards +x, the car's left. Only the front pair
        // steers.
        if (w.front)
            n->yaw(Ogre::Radian(steer));
        n->attachObject(
            sm->createEntity(e.wheelBase + w.suffix + tag, e.wheelBase + (w.left ? "l.mesh" : "r.mesh")));
    }
    (void)name;
    return root;
}

// Builds the entities of the track's scene file and hands back the positions of the two start
// flares, from which main works out where the start line is and which way it faces. Each entity
// gets its position only; rotation and scale keep their defaults.
void buildTrackScene(Ogre::SceneManager* sm, const std::string& group, Ogre::Vector3& flare1,
                     Ogre::Vector3& flare2)
{
    // The scene file lies inside the track's zip, so it is read through the resource group and
    // parsed from memory instead of being opened by path.
    Ogre::DataStreamPtr s = Ogre::ResourceGroupManager::getSingleton().openResource("road.scene", group);
    TiXmlDocument       doc;
    doc.Parse(s->getAsString().c_str());
    TiXmlElement* nodes = doc.RootElement()->FirstChildElement("nodes");
    for (TiXmlElement* n = nodes->FirstChildElement(); n; n = n->NextSiblingElement())
    {
        // Nodes that hold something other than an entity are passed over.
        TiXmlElement* e = n->FirstChildElement("entity");
        if (!e)
            continue;
        const std::string mesh = e->Attribute("meshFile");
        TiXmlElement*     p = n->FirstChildElement("position");
        double            x, y, z;
        p->QueryDoubleAttribute("x", &x);
        p->QueryDoubleAttribute("y", &y);
        p->QueryDoubleAttribute("z", &z);
        const Ogre::Vector3 pos(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
        if (mesh.find("start_flare") != std::string::npos)
        {
            // The digit may stand anywhere in the mesh name, and 1 is tested first. The flares
            // serve as markers here and are not added to the scene.
            if (mesh.find('1') != std::string::npos)
                flare1 = pos;
            else if (mesh.find('2') != std::string::npos)
                flare2 = pos;
            continue;
        }
        Ogre::Entity* ent = sm->createEntity(e->Attribute("name"), mesh);
        ent->setCastShadows(false);
        sm->getRootSceneNode()->createChildSceneNode(pos)->attachObject(ent);
    }
}

// Takes the scene and camera as they stand at the call, so callers finish placing both first. The
// file ending picks the picture format.
void shoot(Ogre::RenderWindow* win, const std::string& file)
{
    Ogre::Root::getSingleton().renderOneFrame();
    Ogre::Root::getSingleton().renderOneFrame();
    win->writeContentsToFile(file);
    // What the last frame cost: the figures to compare when the content changes.
    const Ogre::RenderTarget::FrameStats& stats = win->getStatistics();
    std::printf("%s triangles %zu batches %zu\n", file.c_str(), stats.triangleCount, stats.batchCount);
}
} // namespace

// Sets OGRE up once, then empties and refills a single scene for each track and each car. A track
// gives three pictures and a car four. All of them go through the same window, camera and shoot().
int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: %s <Media dir> <output dir> [names...]\n", argv[0]);
        return 2;
    }
    const std::string     media = argv[1], out = argv[2];
    // With no names given the range is empty, and an empty set means draw everything. Track keys
    // and car names share this one set, so naming a car alone skips all the tracks.
    std::set<std::string> only(argv + 3, argv + argc);
    try
    {
        // Made before Root, which takes up an existing log manager instead of creating its own.
        // That also leaves it to main to delete it.
        Ogre::LogManager* log = new Ogre::LogManager();
        log->createLog("contact-sheet.log", true, false, false);
        // The empty names mean no plugin list, settings file or log file of Root's own, so the
        // plugins are loaded by hand below.
        Ogre::Root* root = new Ogre::Root("", "", "");
        root->loadPlugin(std::string(ZV_OGRE_PLUGIN_DIR) + "/RenderSystem_GL");
        root->loadPlugin(std::string(ZV_OGRE_PLUGIN_DIR) + "/Codec_STBI");
        // Needed before the resource groups are initialised: the particle scripts parsed there use
        // the emitters and affectors this plugin registers.
        root->loadPlugin(std::string(ZV_OGRE_PLUGIN_DIR) + "/Plugin_ParticleFX");
        // GL is the one render system loaded above, so the first in the list is that one.
        root->setRenderSystem(root->getAvailableRenderers().front());
        // No automatic window: the next line opens one of a fixed size, which is also the size of
        // the pictures. It must exist before resources load, as they need its GL context.
        root->initialise(false);
        Ogre::RenderWindow* win = root->createRenderWindow("Zentravoxel contact sheet", 800, 500, false);
        Ogre::SceneManager* sm = root->createSceneManager();
        Ogre::Camera*       cam = sm->createCamera("SheetCam");
        Ogre::SceneNode*    camNode = nullptr;
        // Clearing the scene destroys every node, the camera's too.
        auto newScene = [&]()
        {
            // The camera object itself survives this and only needs a new node. Any other node or
            // entity pointer taken earlier is dead afterwards.
            sm->clearScene();
            camNode = sm->getRootSceneNode()->createChildSceneNode();
            camNode->attachObject(cam);
            // Keeps the horizon level when lookAt turns the camera.
            camNode->setFixedYawAxis(true);
        };
        cam->setNearClipDistance(0.5f);
        // Beyond the sky dome, which stands 4000 away with its corners at about 4000 * 1.73 =
        // 6928.
        cam->setFarClipDistance(8000);
        cam->setAutoAspectRatio(true);
        win->addViewport(cam);
        auto& rgm = Ogre::ResourceGroupManager::getSingleton();
        rgm.addResourceLocation(media + "/CommonRes", "FileSystem", "RS_CommonRes");
        rgm.addResourceLocation(media + "/ChooseCarState/hm", "FileSystem", "RS_ChooseCarState_hm");
        rgm.addResourceLocation(media + "/ChooseCarState/vehicle", "FileSystem", "RS_ChooseCarState_vehicle");
        rgm.addResourceLocation(media + "/ChooseCarState/uptexture", "FileSystem",
                                "RS_ChooseCarState_uptexture");
        rgm.addResourceLocation(media + "/ParticleSystem", "FileSystem", "RS_ParticleSystem");
        // Parses the scripts of the groups added so far. The track groups come later and are
        // initialised one at a time in the loop.
        rgm.initialiseAllResourceGroups();
        const auto cars = readCatalogue(media + "/ChooseCarState/vehicleconfig.cfg");

        for (const TrackDesign& d : trackDesigns())
        {
            if (!only.empty() && !only.count(d.key))
                continue;
            // Each track has a group of its own, so files with the same name in every archive,
            // such as road.scene, do not clash.
            const std::string group = "RS_" + d.key;
            rgm.addResourceLocation(media + "/HollowmereScene/" + d.key + "/zip/road.zip", "Zip", group);
            rgm.initialiseResourceGroup(group);
            rgm.loadResourceGroup(group);
            newScene();
            // The weather the track is raced in when the player picks none: the night estate's
            // is the night, every other's the sun.
            const WeatherPreset& weather =
                WeatherPreset::forName(d.setting == TrackSetting::Night ? "Night" : "Sunny");
            sm->setAmbientLight(weather.ambient);
            Ogre::Light* sun = sm->createLight("Sun");
            sun->setType(Ogre::Light::LT_DIRECTIONAL);
            sun->setDiffuseColour(weather.sunDiffuse);
            sun->setSpecularColour(weather.sunSpecular);
            sm->getRootSceneNode()->createChildSceneNode()->attachObject(sun);
            // Lights the scene from the -x side, falling at about 45 degrees.
            sun->getParentSceneNode()->setDirection(Ogre::Vector3(1.01f, -1, -0.01f), Ogre::Node::TS_WORLD);
            sm->setSkyDome(true, WeatherLook::skyMaterial(weather), 5, 8, 4000, true,
                           Ogre::Quaternion::IDENTITY, 16, 16, -1, "RS_CommonRes");
            sm->setFog(weather.fogMode, weather.fogColour, weather.fogDensity);
            // Where the sky does not cover the view, the background matches the haze.
            win->getViewport(0)->setBackgroundColour(weather.fogColour);
            WeatherLook::tintTrack(group, d.key, weather, true);
            Ogre::Vector3 f1, f2;
            buildTrackScene(sm, group, f1, f2);
            // Cars on the grid, standing on the road under their start slots.
            const TrackPath path(d);
            TrackSummary    s = TrackPlanner::summarise(d, path);
            int             k = 0;
            for (const auto& c : cars)
            {
                // The first four cars by name fill the grid, or fewer if the catalogue holds
                // fewer.
                if (k == 4)
                    break;
                placeCar(sm, c.first, c.second, "_" + d.key + std::to_string(k),
                         s.slotPositions[k] - Ogre::Vector3(0, TrackPlanner::kCarLift, 0),
                         s.slotOrientations[k], 1.0f, 0.0f);
                ++k;
            }
            // From the start: the race's first camera, raised and pulled back a little.
            const Ogre::Vector3 mid = 0.5f * (f1 + f2);
            const Ogre::Vector3 dd = f1 - f2;
            // A quarter turn about the vertical makes the line between the flares into the driving
            // direction. Flares at (5, 0, 0) and (-5, 0, 0) give dd = (10, 0, 0) and fwd = (0, 0,
            // -1), with the first flare on the right. Swapping the flares would turn the camera
            // round.
            const Ogre::Vector3 fwd = Ogre::Vector3(dd.z, 1.6f * dd.y, -dd.x).normalisedCopy();
            cam->setFOVy(Ogre::Degree(50));
            camNode->setPosition(mid - fwd * 48.0f + Ogre::Vector3(0, 7, 0));
            camNode->lookAt(mid + fwd * 40.0f, Ogre::Node::TS_WORLD);
            shoot(win, out + "/track_" + d.key + "_start.png");
            // From the driver's seat a third of the way round.
            float at = path.length() * 0.33f;
            // Moves on in steps of 10 until the road 30 ahead is nearly straight, so the picture
            // looks down the road and not into a bend. On a path 3000 long it starts at 990 and
            // gives up at 2700.
            while (at < path.length() * 0.9f && std::fabs(path.at(at + 30.0f).curvature) > 1e-4f)
                at += 10.0f;
            const PathPoint lap = path.at(at);
            // Eye height, 2 to the right of the path's line.
            camNode->setPosition(lap.position + Ogre::Vector3(0, 1.3f, 0) - lap.left * 2.0f);
            camNode->lookAt(path.at(at + 40.0f).position + Ogre::Vector3(0, 1.0f, 0), Ogre::Node::TS_WORLD);
            shoot(win, out + "/track_" + d.key + "_drive.png");
            // From above the whole circuit.
            Ogre::AxisAlignedBox box;
            // A point every 10 along the path is close enough to frame the circuit.
            for (float t = 0; t < path.length(); t += 10)
                box.merge(path.at(t).position);
            const Ogre::Vector3 c = box.getCenter();
            const float         span = std::max(box.getSize().x, box.getSize().z);
            // The camera looks down at about 54 degrees from 0.93 spans away. A span of 1000 puts
            // it 750 up and 550 back.
            camNode->setPosition(c + Ogre::Vector3(0, span * 0.75f, -span * 0.55f));
            camNode->lookAt(c, Ogre::Node::TS_WORLD);
            shoot(win, out + "/track_" + d.key + "_above.png");
            // Emptied before the group goes, so that no entity still uses the meshes about to be
            // destroyed.
            newScene();
            sm->setSkyDome(false, "");
            rgm.destroyResourceGroup(group);
        }

        for (const CarDesign& d : carDesigns())
        {
            if (!only.empty() && !only.count(d.name))
                continue;
            newScene();
            // Fog belongs to the scene manager, so the last track's would still lie over the car
            // pictures.
            sm->setFog(Ogre::FOG_NONE);
            sm->setAmbientLight(Ogre::ColourValue(0.5f, 0.5f, 0.5f));
            Ogre::Light* spot = sm->createLight("spGarageLight");
            spot->setType(Ogre::Light::LT_SPOTLIGHT);
            spot->setDiffuseColour(0.35f, 0.35f, 0.38f);
            spot->setSpecularColour(0.9f, 0.9f, 1.0f);
            spot->setSpotlightRange(Ogre::Degree(30), Ogre::Degree(50), 1.0f);
            Ogre::SceneNode* ln = sm->getRootSceneNode()->createChildSceneNode(Ogre::Vector3(-10, 50, 0));
            ln->attachObject(spot);
            // From (-10, 50, 0) this points at the origin, where the car stands.
            ln->setDirection(Ogre::Vector3(10, -50, 0).normalisedCopy(), Ogre::Node::TS_WORLD);
            // The garage room: six quads as the car selection builds them.
            Ogre::ManualObject* room = sm->createManualObject("GarageRoom");
            // Each corner is x, y, z, then the texture's u and v. The order lists the corners
            // counter-clockwise as seen from inside the room; reversed, a wall would face outwards
            // and be culled.
            const struct
            {
                const char* material;
                float       v[4][5];
                int         order[4];
            } faces[] = {
                {"Garage_DN",
                 {{50, -50, 50, 0, 0}, {50, -50, -50, 1, 0}, {-50, -50, -50, 1, 1}, {-50, -50, 50, 0, 1}},
                 {3, 0, 1, 2}},
                {"Garage_UP",
                 {{50, 50, 50, 1, 0}, {50, 50, -50, 0, 0}, {-50, 50, -50, 0, 1}, {-50, 50, 50, 1, 1}},
                 {0, 3, 2, 1}},
                {"Garage_LF",
                 {{-50, -50, 50, 1, 1}, {-50, 50, 50, 1, 0}, {-50, 50, -50, 0, 0}, {-50, -50, -50, 0, 1}},
                 {0, 3, 2, 1}},
                {"Garage_RT",
                 {{50, -50, 50, 0, 1}, {50, 50, 50, 0, 0}, {50, 50, -50, 1, 0}, {50, -50, -50, 1, 1}},
                 {3, 0, 1, 2}},
                {"Garage_FR",
                 {{-50, -50, 50, 0, 1}, {-50, 50, 50, 0, 0}, {50, 50, 50, 1, 0}, {50, -50, 50, 1, 1}},
                 {3, 0, 1, 2}},
                {"Garage_BK",
                 {{-50, -50, -50, 1, 1}, {-50, 50, -50, 1, 0}, {50, 50, -50, 0, 0}, {50, -50, -50, 0, 1}},
                 {0, 3, 2, 1}},
            };
            for (const auto& f : faces)
            {
                // A section per face, because each has its own material. Corner numbers start
                // again at 0 in every section.
                room->begin(f.material, Ogre::RenderOperation::OT_TRIANGLE_LIST, Ogre::RGN_AUTODETECT);
                for (const auto& v : f.v)
                {
                    room->position(v[0], v[1], v[2]);
                    // All faces use the upward normal, so walls and ceiling take the light at the
                    // same angle as the floor.
                    room->normal(0, 1, 0);
                    room->textureCoord(v[3], v[4]);
                }
                room->quad(f.order[0], f.order[1], f.order[2], f.order[3]);
                room->end();
            }
            Ogre::SceneNode* roomNode = sm->getRootSceneNode()->createChildSceneNode(Ogre::Vector3(0, 50, 0));
            // With the lift of 50, the room reaches from y = 0 to 100 and 300 out to each side, so
            // its floor is where the car stands.
            roomNode->setScale(6, 1, 6);
            roomNode->attachObject(room);
            // Seven times true size, front wheels turned about 24 degrees. A design that is not in
            // the catalogue makes at() throw, which ends the run.
            Ogre::SceneNode* car = placeCar(sm, d.name, cars.at(d.name), "", Ogre::Vector3::ZERO,
                                            Ogre::Quaternion::IDENTITY, 7.0f, 0.42f);
            cam->setFOVy(Ogre::Degree(45));
            // The garage's own camera place and orientation.
            camNode->setPosition(25.8502f, 12.8374f, -20.048f);
            camNode->setOrientation(Ogre::Quaternion(0.436769f, -0.053033f, 0.891462f, 0.108242f));
            shoot(win, out + "/car_" + d.name + ".png");
            // The nose points to +z, so this looks at the front from the car's right.
            camNode->setPosition(-22.0f, 9.0f, 26.0f);
            camNode->lookAt(car->getPosition() + Ogre::Vector3(0, 5, 0), Ogre::Node::TS_WORLD);
            shoot(win, out + "/car_" + d.name + "_front.png");
            // Close by the front wheel, where seams, facets and a wheel off its arch show.
            camNode->setPosition(-15.0f, 6.0f, 21.0f);
            camNode->lookAt(car->getPosition() + Ogre::Vector3(0, 3.5f, 6.0f), Ogre::Node::TS_WORLD);
            shoot(win, out + "/car_" + d.name + "_close.png");
            // At true size in the dark with the lamps lit as at night and the nitrous flames
            // burning at the tail pipes.
            newScene();
            sm->setAmbientLight(Ogre::ColourValue(0.4f, 0.4f, 0.4f));
            const CarEntry&  entry = cars.at(d.name);
            Ogre::SceneNode* real = placeCar(sm, d.name, entry, "_real", Ogre::Vector3::ZERO,
                                             Ogre::Quaternion::IDENTITY, 1.0f, 0.0f);
            // The flames hang on the body node because the exhaust points are measured in its
            // space.
            Ogre::SceneNode* body = static_cast<Ogre::SceneNode*>(real->getChild(0));
            CarLamps         lamps;
            // Finds the entities again by the names placeCar gave them, part plus tag.
            for (const std::string& part : entry.parts)
                if (sm->hasEntity(part + "_real"))
                    lamps.addEntity(sm->getEntity(part + "_real"));
            lamps.setLit(true);
            for (size_t i = 0; i < entry.exhausts.size(); ++i)
            {
                Ogre::ParticleSystem* fire =
                    sm->createParticleSystem(d.name + "_fire" + std::to_string(i), "ExhaustFire");
                body->createChildSceneNode(entry.exhausts[i])->attachObject(fire);
                // A particle system starts empty; running it ahead gives the still picture a
                // flame.
                fire->fastForward(0.3f);
            }
            // Behind the car and to its left, looking at the tail.
            camNode->setPosition(2.6f, 1.3f, -5.5f);
            camNode->lookAt(Ogre::Vector3(0, 0.5f, -1.6f), Ogre::Node::TS_WORLD);
            shoot(win, out + "/car_" + d.name + "_exhaust.png");
        }
        // Root goes before the log manager, since it still logs while shutting down.
        delete root;
        delete log;
    }
    catch (const Ogre::Exception& e)
    {
        // Ogre::Exception is itself a std::exception, so its handler has to stand before the
        // general one to be reached.
        std::fprintf(stderr, "zv_contact_sheet: %s\n", e.getFullDescription().c_str());
        return 1;
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "zv_contact_sheet: %s\n", e.what());
        return 1;
    }
    return 0;
}
