/*
 * Runs the garage screen, where every change of car clears the scene and rebuilds light,
 * reflection, room and car before framing the camera. The chosen name lives in RaceSetup, so
 * resume() can rebuild what pause() cleared; mCurrentCar is the matching catalogue index that the
 * Left and Right buttons step. Key events only set held flags, which frameStarted() turns into
 * camera movement before undoing a step that breaks the elevation or distance limits. mCarBodyNode
 * points into the scene, so it has to be dropped whenever the scene is cleared.
 */
#include "screens/ChooseCarState.h"

#include "screens/GarageFraming.h"

#include "config/PlayerProfile.h"
#include "config/RaceSetup.h"
#include "driving/Car.h"
#include "driving/VehicleCatalogue.h"
#include "game/MyGame.h"
#include "platform/Console.h"
#include "render/GuiSystem.h"
#include "render/ReflectionBinder.h"
#include "render/ShadowReceivers.h"

#include <CEGUI/ImageManager.h>
#include <CEGUI/widgets/PushButton.h>

#include <Ogre.h>

namespace
{
// The position in enter() is about 35.1 units long, and 35.1 * 1.42 is about 49.9. frameCar() then
// keeps its direction and replaces the distance.
const float kCameraPullBack = 1.42f; // the first camera position, this much further out

// Folder and resource group of each set; the destructor unloads by the group name alone.
const char* const kGroups[3][2] = {{"Media/ChooseCarState/hm", "RS_ChooseCarState_hm"},
                                   {"Media/ChooseCarState/vehicle", "RS_ChooseCarState_vehicle"},
                                   {"Media/ChooseCarState/uptexture", "RS_ChooseCarState_uptexture"}};
// In the order of OGRE's cube faces (+X, -X, +Y, -Y, +Z, -Z), because prepareCubeMap() uses the
// index as the face number.
const char* const kCubeFaces[6] = {"cubic_env0_RT.png", "cubic_env0_LF.png", "cubic_env0_UP.png",
                                   "cubic_env0_DN.png", "cubic_env0_BK.png", "cubic_env0_FR.png"};
const float       kWalkSpeed = 30.0f; // camera units per second

// One holder shared by all instances, so the callback can be set before the screen exists; it is
// empty until then.
std::function<void()>& networkStart()
{
    static std::function<void()> start;
    return start;
}

// One wall of the room: a quad with one normal and four textured corners.
struct RoomFace
{
    const char* material;
    float       normal[3];
    float       corners[4][5]; // x, y, z, u, v
    // Order in which the corners are joined. It runs counter-clockwise seen from inside the room,
    // as for the floor's 3, 0, 1, 2 seen from above; reversed, the wall would be culled from
    // inside under OGRE's default culling.
    int         quad[4];
};
const RoomFace kRoom[6] = {
    {"Garage_DN",
     {0, 1, 0},
     {{50, -50, 50, 0, 0}, {50, -50, -50, 1, 0}, {-50, -50, -50, 1, 1}, {-50, -50, 50, 0, 1}},
     {3, 0, 1, 2}},
    {"Garage_UP",
     {0, 1, 0},
     {{50, 50, 50, 1, 0}, {50, 50, -50, 0, 0}, {-50, 50, -50, 0, 1}, {-50, 50, 50, 1, 1}},
     {0, 3, 2, 1}},
    {"Garage_LF",
     {1, 0, 0},
     {{-50, -50, 50, 1, 1}, {-50, 50, 50, 1, 0}, {-50, 50, -50, 0, 0}, {-50, -50, -50, 0, 1}},
     {0, 3, 2, 1}},
    {"Garage_RT",
     {1, 0, 0},
     {{50, -50, 50, 0, 1}, {50, 50, 50, 0, 0}, {50, 50, -50, 1, 0}, {50, -50, -50, 1, 1}},
     {3, 0, 1, 2}},
    {"Garage_FR",
     {0, 0, 1},
     {{-50, -50, 50, 0, 1}, {-50, 50, 50, 0, 0}, {50, 50, 50, 1, 0}, {50, -50, 50, 1, 1}},
     {3, 0, 1, 2}},
    {"Garage_BK",
     {0, 0, 1},
     {{-50, -50, -50, 1, 1}, {-50, 50, -50, 1, 0}, {50, 50, -50, 0, 0}, {50, -50, -50, 0, 1}},
     {0, 3, 2, 1}},
};
} // namespace

ChooseCarState::ChooseCarState() : MenuScreen("", "ChooseCar.layout", "")
{
    // The override ignores its arguments and takes the folders from kGroups.
    loadResources("", "", "", false);
    CEGUI::ImageManager& images = CEGUI::ImageManager::getSingleton();
    // The image manager outlives this screen, and defining the same image name twice throws.
    if (!images.isDefined("ChooseCarMsgtip"))
        images.addFromImageFile("ChooseCarMsgtip", "ChooseCarMsgtip.png", GuiSystem::kResourceGroup);
}

ChooseCarState::~ChooseCarState()
{
    for (const auto& group : kGroups)
        unloadResources(group[1]);
}

void ChooseCarState::setNetworkStart(std::function<void()> start)
{
    networkStart() = std::move(start);
}

void ChooseCarState::loadResources(std::string, std::string, std::string, bool)
{
    Ogre::SceneManager* scene = MyGame::instance().renderSystem().sceneManager();
    mProgressBar.start(MyGame::instance().renderSystem().renderWindow(), 3, 0, 1.0f,
                       "ProgressBarBigBack.jpg");
    // While the files load, only the overlay queue is drawn, so the progress bar shows without the
    // 3D scene behind it. Afterwards the list is emptied and the mode set to exclude, which draws
    // every queue again.
    scene->clearSpecialCaseRenderQueues();
    scene->addSpecialCaseRenderQueue(Ogre::RENDER_QUEUE_OVERLAY);
    scene->setSpecialCaseRenderQueueMode(Ogre::SceneManager::SCRQM_INCLUDE);
    for (const auto& group : kGroups)
        MyGameState::loadResources(group[0], "FileSystem", group[1], false);
    scene->clearSpecialCaseRenderQueues();
    scene->setSpecialCaseRenderQueueMode(Ogre::SceneManager::SCRQM_EXCLUDE);
    mProgressBar.finish();
}

void ChooseCarState::enter()
{
    MyRenderSystem& render = MyGame::instance().renderSystem();
    enterMenu();
    // Far enough back (50 units, the same bearing and elevation) for the whole car to show.
    mCamera->setPosition(Ogre::Vector3(25.8502f, 12.8374f, -20.048f) * kCameraPullBack);
    mCamera->setOrientation(Ogre::Quaternion(0.436769f, -0.053033f, 0.891462f, 0.108242f));
    mCamera->setNearClipDistance(1);
    mCamera->setFarClipDistance(80000);
    // Must follow the camera position above, since frameCar() takes its viewing direction from it.
    showCar(RaceSetup::instance().carName);
    render.setQuality(PlayerProfile::instance().quality);
    render.enableShadows();
    // Asked after enableShadows(), so it sees the outcome of that call. A material that is not
    // found comes back null, which receive() ignores.
    if (render.shadowsOn()) // the room takes the car's shadow
        for (const RoomFace& face : kRoom)
            ShadowReceivers::receive(Ogre::MaterialManager::getSingleton().getByName(face.material));
    render.enableHDR();
    render.disableDepthOfField();
}

void ChooseCarState::subscribeEvents()
{
    child("staticimage")->setProperty("Image", "ChooseCarMsgtip");
    subscribeClick("Back", &ChooseCarState::onBack);
    subscribeClick("Start", &ChooseCarState::onStart);
    subscribeClick("Left", &ChooseCarState::onLeft);
    subscribeClick("Right", &ChooseCarState::onRight);
    mSheet.build(rootWindow());
}

void ChooseCarState::exit()
{
    exitMenu();
    releaseCamera();
}

void ChooseCarState::pause()
{
    MenuScreen::pause();
    mSceneManager->clearScene();
    // Clearing the scene destroyed the car's nodes, so the camera must stop tracking one before
    // the next frame is drawn.
    releaseCamera();
}

void ChooseCarState::resume()
{
    MenuScreen::resume();
    mCarBodyNode = nullptr;
    // The car's name outlived the pause in RaceSetup, so the same car comes back.
    showCar(RaceSetup::instance().carName);
    Ogre::LogManager::getSingleton().logMessage("Screen resumed: ChooseCarState");
}

void ChooseCarState::releaseCamera()
{
    mCamera->setAutoTracking(false, nullptr, Ogre::Vector3::ZERO);
    // The release of a held key may go to another screen; a flag left set would keep the camera
    // walking on return.
    for (bool& key : mMoveKeys)
        key = false;
    mCarBodyNode = nullptr;
}

void ChooseCarState::showCar(const std::string& vehicleName)
{
    RaceSetup::instance().carName = vehicleName;
    mCarBodyNode = nullptr;
    // Left and Right step from the car on show, whichever car the race setup started with.
    const std::vector<std::string>& names = VehicleCatalogue::instance().vehicleNames;
    // Index 0 is passed over, and the search ends at kCarCount or the end of the list, whichever
    // comes first. A name that is not found leaves mCurrentCar as it was.
    for (size_t i = 1; i < names.size() && int(i) <= kCarCount; ++i)
        if (names[i] == vehicleName)
            mCurrentCar = int(i);
    // The figures are loaded when the first car is shown and kept for the later ones.
    if (!mFigures)
        mFigures = std::make_unique<HandlingFigures>(std::string("Media/") + HandlingFigures::kFileName);
    mSheet.show(VehicleCatalogue::instance().entry(vehicleName).displayName, vehicleName, *mFigures);
    // Tracking ends before the clear, which destroys the tracked node.
    mCamera->setAutoTracking(false, nullptr, Ogre::Vector3::ZERO);
    mSceneManager->clearScene();
    buildLight();
    prepareCubeMap();
    mSceneManager->setFog(Ogre::FOG_NONE, Ogre::ColourValue::White, 0.001f, 0, 1);
    buildRoom();
    // The model's nodes and entities stay in the scene until the next clear.
    Car car(mSceneManager, vehicleName);
    car.setScale(7, 7, 7);
    // The heights are in the model's unscaled units, so they take the same factor 7: a sum of 0.4
    // puts the car at y = 2.8, above the floor that buildRoom() lays at y = 0.
    car.setPosition(0, 7 * (car.getRideHeight() + car.getGroundLift()), 0);
    car.steerFrontWheels(0.42f);
    mCarBodyNode = car.getBodyNode();
    ReflectionBinder::bindCarTo(mCarBodyNode);
    // Comes last because it measures the car as scaled and placed above, and needs mCarBodyNode.
    frameCar();
    if (Ogre::LogManager* log = Ogre::LogManager::getSingletonPtr())
        log->logMessage("Car shown: " + vehicleName);
}

void ChooseCarState::frameCar()
{
    // The whole car, wheels and all, in its bounding sphere; the camera keeps its bearing and
    // height angle and stands where the sphere fits the picture with a margin.
    mCarBodyNode->_update(true, false);
    Ogre::AxisAlignedBox          box;
    std::vector<Ogre::SceneNode*> nodes = {mCarBodyNode};
    // The list grows while it is walked, until the whole node tree below the body is covered. It
    // goes by index because push_back() may invalidate iterators.
    for (size_t i = 0; i < nodes.size(); ++i)
    {
        for (Ogre::MovableObject* object : nodes[i]->getAttachedObjects())
            box.merge(object->getWorldBoundingBox(true));
        for (Ogre::Node* child : nodes[i]->getChildren())
            if (auto* node = dynamic_cast<Ogre::SceneNode*>(child))
                nodes.push_back(node);
    }
    Ogre::Vector3 centre = mCarBodyNode->_getDerivedPosition();
    float         radius = 17.0f;
    // With nothing attached the box stays null, and the body's position and a radius of 17 are
    // used instead.
    if (box.isFinite())
    {
        centre = box.getCenter();
        // Half the diagonal: a box of 24 by 8 by 12 has a diagonal of 28, so the radius is 14.
        radius = 0.5f * box.getSize().length();
    }
    Ogre::Vector3 bearing = mCamera->getPosition() - centre;
    // This close to the centre the camera gives no usable direction, so the one from enter() is
    // taken.
    if (bearing.squaredLength() < 1.0f)
        bearing = Ogre::Vector3(25.8502f, 12.8374f, -20.048f);
    const float aspect = mCamera->getAspectRatio() > 0.0f ? mCamera->getAspectRatio() : 4.0f / 3.0f;
    // Kept in a member because keepCameraDistance() derives its limits from it.
    mFramedDistance = GarageFraming::distance(radius, mCamera->getFOVy(), aspect);
    mCamera->setPosition(centre + bearing.normalisedCopy() * mFramedDistance);
    mCamera->setAutoTracking(true, mCarBodyNode, centre - mCarBodyNode->_getDerivedPosition());
}

void ChooseCarState::buildLight()
{
    // Light and node names must be unique in a scene manager, so this may run only after
    // clearScene().
    Ogre::Light*        light = mSceneManager->createLight("spGarageLight");
    const Ogre::Vector3 position(-10, 50, 0);
    light->setType(Ogre::Light::LT_SPOTLIGHT);
    light->setSpotlightRange(Ogre::Degree(30), Ogre::Degree(50), 1.0f);
    light->setDiffuseColour(0.35f, 0.35f, 0.38f);
    light->setSpecularColour(0.9f, 0.9f, 1.0f);
    Ogre::SceneNode* node = mSceneManager->getRootSceneNode()->createChildSceneNode("spGarageLightNode");
    node->attachObject(light);
    node->setPosition(position);
    // Aims at the world origin, over which the car stands: (10, -50, 0) normalised is about
    // (0.196, -0.981, 0).
    node->setDirection(-position.normalisedCopy(), Ogre::Node::TS_WORLD);
}

void ChooseCarState::prepareCubeMap()
{
    const Ogre::TexturePtr cube = ReflectionBinder::cubeMap();
    // The garage's reflection is its own room, painted once.
    for (size_t face = 0; face < 6; ++face)
    {
        Ogre::Image image;
        image.load(kCubeFaces[face], Ogre::RGN_AUTODETECT);
        // The blit scales the picture to the face, so the files need not match the cube map's
        // resolution.
        cube->getBuffer(face, 0)->blitFromMemory(image.getPixelBox(0, 0));
    }
}

void ChooseCarState::buildRoom()
{
    Ogre::MeshManager& meshes = Ogre::MeshManager::getSingleton();
    // The mesh belongs to the mesh manager and survives clearScene(), so it is built once; only
    // the entity and its node are made anew for each car.
    if (!meshes.resourceExists("mybox", Ogre::RGN_DEFAULT))
    {
        Ogre::ManualObject* room = mSceneManager->createManualObject("GarageRoom");
        for (const RoomFace& face : kRoom)
        {
            room->begin(face.material, Ogre::RenderOperation::OT_TRIANGLE_LIST, Ogre::RGN_AUTODETECT);
            for (const auto& corner : face.corners)
            {
                room->position(corner[0], corner[1], corner[2]);
                room->normal(face.normal[0], face.normal[1], face.normal[2]);
                room->textureCoord(corner[3], corner[4]);
            }
            // Indices count from the start of this wall's section. The floor's 3, 0, 1, 2 becomes
            // the triangles 3, 0, 1 and 1, 2, 3.
            room->quad(face.quad[0], face.quad[1], face.quad[2], face.quad[3]);
            room->end();
        }
        room->convertToMesh("mybox", Ogre::RGN_DEFAULT);
        mSceneManager->destroyManualObject(room);
    }
    Ogre::Entity* entity = mSceneManager->createEntity("MGROOM", "mybox", Ogre::RGN_DEFAULT);
    entity->setCastShadows(false);
    Ogre::SceneNode* node = mSceneManager->getRootSceneNode()->createChildSceneNode();
    // Stretches the 100-unit cube to 600 by 100 by 600; lifting it by 50 puts the floor at y = 0
    // and the ceiling at y = 100.
    node->setScale(6, 1, 6);
    node->setPosition(0, 50, 0);
    node->attachObject(entity);
}

// Main and keypad signs share a move. Any other key gives -1, which callers must rule out before
// indexing mMoveKeys.
int ChooseCarState::moveKeyOf(OIS::KeyCode key)
{
    switch (key)
    {
    case OIS::KC_EQUALS:
    case OIS::KC_ADD:
        return MoveIn;
    case OIS::KC_MINUS:
    case OIS::KC_SUBTRACT:
        return MoveOut;
    case OIS::KC_LEFT:
        return MoveLeft;
    case OIS::KC_RIGHT:
        return MoveRight;
    case OIS::KC_UP:
        return MoveUp;
    case OIS::KC_DOWN:
        return MoveDown;
    default:
        return -1;
    }
}

bool ChooseCarState::keyPressed(const OIS::KeyEvent& event)
{
    MenuScreen::keyPressed(event);
    const int key = moveKeyOf(event.key);
    if (key >= 0)
        mMoveKeys[key] = true;
    return true;
}

bool ChooseCarState::keyReleased(const OIS::KeyEvent& event)
{
    MenuScreen::keyReleased(event);
    const int key = moveKeyOf(event.key);
    if (key >= 0)
        mMoveKeys[key] = false;
    return true;
}

void ChooseCarState::frameStarted(float t)
{
    auto                held = [this](MoveKey key) { return mMoveKeys[key] ? 1.0f : 0.0f; };
    // A step in the camera's own axes, where forward is -z, hence out minus in. Opposite keys
    // cancel; one key held for a 0.02 s frame moves 0.6 units.
    const Ogre::Vector3 move(kWalkSpeed * t * (held(MoveRight) - held(MoveLeft)),
                             kWalkSpeed * t * (held(MoveUp) - held(MoveDown)),
                             kWalkSpeed * t * (held(MoveOut) - held(MoveIn)));
    mCamera->moveRelative(move);
    // Read after the step, so both limits judge where the camera has arrived.
    const Ogre::Vector3 position = mCamera->getPosition();
    keepCameraElevation(position, move);
    if (mCarBodyNode)
        keepCameraDistance(position, move);
    MyGame::instance().flow().garageIdle();
}

// Between 5 and 50 degrees above the floor, seen from the room's centre.
void ChooseCarState::keepCameraElevation(const Ogre::Vector3& position, const Ogre::Vector3& move)
{
    // The angle between the position and its projection on the floor: (30, 30, 40) lies 50 out and
    // 30 up, about 31 degrees.
    const Ogre::Degree elevation = position.angleBetween(Ogre::Vector3(position.x, 0, position.z));
    if (elevation > Ogre::Degree(50))
    {
        mCamera->moveRelative(-move);
        // With the step undone, zooming in would stick at the upper limit; sinking a little each
        // frame lets it go on.
        if (move.z < -0.001f)
            mCamera->moveRelative(Ogre::Vector3(0, -0.05f, 0));
    }
    else if (elevation < Ogre::Degree(5))
    {
        mCamera->moveRelative(-move);
        // The mirror case: zooming out at the lower limit rises a little instead.
        if (move.z > 0.001f)
            mCamera->moveRelative(Ogre::Vector3(0, 0.05f, 0));
    }
}

// Between 0.55 and 1.5 times the framed distance from the car; a walk along a limit creeps
// back inside it.
void ChooseCarState::keepCameraDistance(const Ogre::Vector3& position, const Ogre::Vector3& move)
{
    const Ogre::Vector3 away = position - mCarBodyNode->_getDerivedPosition();
    const float         squared = away.squaredLength();
    const bool          sideways = std::abs(move.x) > 0.001f || std::abs(move.y) > 0.001f;
    const float         nearest = 0.55f * mFramedDistance, farthest = 1.5f * mFramedDistance;
    // Squared lengths are compared, which saves a root. A framed distance of 40 allows 22 to 60.
    if (squared > farthest * farthest)
    {
        mCamera->moveRelative(-move);
        // A sideways step runs along a tangent and so leaves the sphere; this nudge brings the
        // camera back inside. It uses move(), not moveRelative(), because away is in world axes.
        if (sideways)
            mCamera->move(-0.1f * away.normalisedCopy());
    }
    else if (squared < nearest * nearest)
    {
        mCamera->moveRelative(-move);
        if (sideways)
            mCamera->move(0.1f * away.normalisedCopy());
    }
}

bool ChooseCarState::onBack(const CEGUI::EventArgs&)
{
    MyGame::instance().popState();
    return true;
}

bool ChooseCarState::onStart(const CEGUI::EventArgs&)
{
    // A multiplayer race needs the callback from setNetworkStart(); without one the player stays
    // here and the console gets a message.
    if (!RaceSetup::instance().multiplayer)
        MyGame::instance().flow().startSinglePlayerRace();
    else if (networkStart())
        networkStart()();
    else
        Console::print("No network game to start.\n");
    return true;
}

bool ChooseCarState::onLeft(const CEGUI::EventArgs&)
{
    mCurrentCar = previousCar(mCurrentCar);
    // at() throws if the catalogue is shorter than the index, where [] would read past its end.
    showCar(VehicleCatalogue::instance().vehicleNames.at(mCurrentCar));
    return true;
}

bool ChooseCarState::onRight(const CEGUI::EventArgs&)
{
    mCurrentCar = nextCar(mCurrentCar);
    // showCar() also stores the name in RaceSetup, so stepping to a car already chooses it.
    showCar(VehicleCatalogue::instance().vehicleNames.at(mCurrentCar));
    return true;
}
