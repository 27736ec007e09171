/*
 * Shows the race state over the main scene: speed needle, energy gauge, ranking, countdown and
 * result pictures, screenshot flash and a small map. The first update builds everything through
 * initialise, and the destructor undoes it only if that happened. Later updates read the race
 * session and change the overlays, materials and nodes to match; a paused session freezes them.
 * The small map is a scene of its own, drawn by its own camera into a texture, and setCarSign
 * moves its dots and camera. Overlays and materials are found by name, so those names must match
 * the loaded resources.
 */
#include "race/RaceHud.h"

#include "config/RaceSetup.h"
#include "race/EnergyFill.h"

#include <Ogre.h>
#include <OgreOverlay.h>
#include <OgreOverlayContainer.h>
#include <OgreOverlayManager.h>
#include <OgrePanelOverlayElement.h>

#include <algorithm>
#include <cstdio>

namespace
{
const char* const kHudGroup = "RS_GameHud";
const char* const kRankTemplate = "ZVStateOverlay/PlayersRank/Basic";
const char* const kPlayerPrefix = "ZVStateOverlay/PlayersRank/Player";
const char* const kCoursePrefix = "ZVStateOverlay/PlayersRank/Course";
const float       kFlashEnd = 0.0012f;    // the flash is over below this opacity
const float       kGaugeRedraw = 0.0002f; // smallest level change worth refilling the texture
const float       kGaugeSpeed = 10.0f;    // gauge levels per second
const float       kGaugeFull = 0.9998f;   // the energy-ready sign shows from this level
const float       kReadyLeft = 0.21875f;
const float       kReadyTop = 0.448333f;
const float       kReadyWidth = 0.5625f;
const float       kReadyHeight = 0.103334f;
const float       kCountdownPlace = 0.375f; // left and top of the countdown pictures
const float       kCountdownSize = 0.25f;
const float       kSmallMapHeight = 200.0f; // the map camera's height above the car, world units

Ogre::OverlayManager& overlays()
{
    return Ogre::OverlayManager::getSingleton();
}

Ogre::Overlay* overlay(const std::string& name)
{
    Ogre::Overlay* found = overlays().getByName(name);
    // The manager returns null for an unknown name; throwing here names the missing overlay and
    // spares the callers a null test.
    if (!found)
        OGRE_EXCEPT(Ogre::Exception::ERR_ITEM_NOT_FOUND, "Cannot find overlay " + name, "RaceHud");
    return found;
}

Ogre::OverlayElement* element(const std::string& name)
{
    return overlays().getOverlayElement(name);
}

// The HUD's 3D elements draw over the whole scene and are never lit or shadowed.
Ogre::Entity* overlayEntity(Ogre::SceneManager* scene, const std::string& name, const std::string& mesh)
{
    Ogre::Entity* entity = scene->createEntity(name, mesh);
    entity->setCastShadows(false);
    entity->setRenderQueueGroup(Ogre::RENDER_QUEUE_OVERLAY);
    return entity;
}
} // namespace

RaceHud::RaceHud(Ogre::SceneManager* sceneManager, const std::string& roadInfoMesh,
                 const RaceSession& session)
    : mRoadInfoMesh(roadInfoMesh), mSession(session), mSceneManager(sceneManager)
{
}

RaceHud::~RaceHud()
{
    // A HUD that was never updated has built nothing, so there is nothing to take down.
    if (!mInitialised)
        return;
    // The overlay only refers to these nodes, so they leave it before they are deleted below.
    mAddEntityOverlay->remove3D(mNeedleNode);
    mAddEntityOverlay->remove3D(mSmallMapNode);
    mAddEntityOverlay->remove3D(mEnergyNode);
    destroyRankTexts();
    // Hides the overlays while they and mInitialised are still valid; toggleVisible would do
    // nothing on an unbuilt HUD and would use a dead pointer after the destroy below.
    if (mVisible)
        toggleVisible();
    mGameInformOverlay->hide();
    mScreenShotOverlay->hide();
    // Only this overlay was created by the HUD; the others were looked up by name and are just
    // hidden.
    overlays().destroy(mAddEntityOverlay);
    mAddEntityOverlay = nullptr;

    // The render target goes with its texture, before the map's camera goes with its scene.
    mEnergyBuffer.reset();
    Ogre::TextureManager::getSingleton().remove("MapTexture", Ogre::RGN_DEFAULT);
    Ogre::TextureManager::getSingleton().remove("EnergyTexture", Ogre::RGN_DEFAULT);
    Ogre::Root::getSingleton().destroySceneManager(mSmallMapScene);
    mSmallMapScene = nullptr;

    // The race clears its scene after this; the entities go now so that a new HUD can be built
    // even when it does not.
    for (const char* name : {"PointerEntity", "EnertyMesh", "SmallMapEntity", "StartSignEnt"})
        destroyEntity(name);
    if (mSceneManager->hasSceneNode("StartSignNode"))
        mSceneManager->destroySceneNode("StartSignNode");
    // The mesh goes after the entity that uses it. The name must be free again, or the next HUD
    // could not create its own needle plane.
    Ogre::MeshManager::getSingleton().remove("PointerMesh", Ogre::RGN_DEFAULT);
    // These nodes were made with new, not by the scene manager, so clearing the scene would not
    // free them.
    delete mNeedleNode;
    delete mSmallMapNode;
    delete mEnergyNode;
}

void RaceHud::setStartFlares(const Ogre::Vector3& flare1, const Ogre::Vector3& flare2)
{
    // createStartSign reads these once, so they have to be set before the first update; a later
    // call does not move the sign.
    mStartFlare1 = flare1;
    mStartFlare2 = flare2;
}

void RaceHud::setAlpha(float alpha)
{
    mAlpha = Ogre::Math::Clamp(alpha, 0.0f, 1.0f);
    // Before the HUD is built the value is only kept, and initialise applies it.
    if (mInitialised)
        applyAlpha();
}

// ---------------------------------------------------------------------------------------------
// Building the HUD

void RaceHud::initialise()
{
    // The order matters: the overlays, elements and materials looked up here are filled by the
    // later steps, and the rank list needs its panel.
    findOverlays();
    createNeedle();
    createEnergyGauge();
    createSmallMap();
    createRankList();
    resetTexts();
    showOverlays();
    applyAlpha();
    createStartSign();
    // Set last, because the destructor and toggleVisible take it to mean that all the pointers
    // above are there.
    mInitialised = true;
}

void RaceHud::findOverlays()
{
    mAddEntityOverlay = overlays().create("ZVStateOverlay/AddEntity");
    mAddEntityOverlay->setZOrder(105);
    mCarMeterOverlay = overlay("ZVStateOverlay/CarMeter");
    mGameInformOverlay = overlay("ZVStateOverlay/GameInform");
    mEnergyReadyOverlay = overlay("ZVStateOverlay/EnergyReady");
    mScreenShotOverlay = overlay("ZVStateOverlay/ScreenShot");

    mFpsText = element("ZVStateOverlay/FPS/Text");
    mInformPanel = static_cast<Ogre::PanelOverlayElement*>(element("ZVStateOverlay/GameInform/Panel"));
    mRankPanel = static_cast<Ogre::OverlayContainer*>(element("ZVStateOverlay/PlayersRank/BackDown"));
    mLapText = element("ZVStateOverlay/PlayersRank/Circle");
    mRankText = element("ZVStateOverlay/PlayersRank/Rank");
    mTimeText = element("ZVStateOverlay/PlayersRank/Time");
    // The elements are numbered from 1, the array from 0: Speed1 is mSpeedDigits[0].
    for (int i = 0; i < 3; ++i)
        mSpeedDigits[i] = element("ZVStateOverlay/CarMeter/Speed" + std::to_string(i + 1));
    mInformMaterial = material("SPStateMaterial/GameInform");
    mFlashMaterial = material("SPStateMaterial/ScreenShot");
}

void RaceHud::createNeedle()
{
    // A thin plane just in front of the camera, turning about its middle: the picture's left
    // half is the needle, the right half is clear.
    Ogre::MeshManager::getSingleton().createPlane(
        "PointerMesh", Ogre::RGN_DEFAULT, Ogre::Plane(Ogre::Vector3::UNIT_Z, -1.0001f), 0.21375f, 0.018333f,
        1, 1, true, 1, 1.0f, 1.0f, Ogre::Vector3::UNIT_Y);
    Ogre::Entity* needle = overlayEntity(mSceneManager, "PointerEntity", "PointerMesh");
    needle->setMaterialName("SPStateMaterial/CarPointer");
    mNeedleNode = new Ogre::SceneNode(mSceneManager, "PointerNode");
    mNeedleNode->attachObject(needle);
    mNeedleNode->translate(Ogre::Vector3(0.4075f, -0.249f, 0.0f), Ogre::Node::TS_PARENT);
    // The starting angle. Later frames roll the node by a difference from where it stands, not to
    // an absolute angle.
    mNeedleNode->roll(Ogre::Degree(30));
    mAddEntityOverlay->add3D(mNeedleNode);
}

void RaceHud::createEnergyGauge()
{
    mEnergyImage.load("EnergySchedule.png", kHudGroup);
    Ogre::TexturePtr texture = Ogre::TextureManager::getSingleton().createManual(
        "EnergyTexture", Ogre::RGN_DEFAULT, Ogre::TEX_TYPE_2D, mEnergyImage.getWidth(),
        mEnergyImage.getHeight(), 0, Ogre::PF_A8R8G8B8, Ogre::TU_DEFAULT);
    mEnergyBuffer = texture->getBuffer();
    // fillEnergyTexture draws mGaugeDrawn, not mGaugeValue, so it has to be set before the first
    // fill.
    mGaugeDrawn = mGaugeValue;
    fillEnergyTexture();
    // The texture is made by hand and has no file to load from, so it is put into the material
    // directly.
    material("SPStateMaterial/Energy")
        ->getTechnique(0)
        ->getPass(0)
        ->getTextureUnitState(0)
        ->setTexture(texture);

    Ogre::Entity* ring = overlayEntity(mSceneManager, "EnertyMesh", "EnergyCirque.mesh");
    mEnergyNode = new Ogre::SceneNode(mSceneManager, "EnertyNode");
    mEnergyNode->attachObject(ring);
    mEnergyNode->translate(Ogre::Vector3(4.072f, -2.487f, -10.0f), Ogre::Node::TS_PARENT);
    // A depth scale of 0 flattens the ring, so that it lies on the screen like a picture.
    mEnergyNode->scale(0.153f, 0.153f, 0.0f);
    mAddEntityOverlay->add3D(mEnergyNode);
}

void RaceHud::createSmallMap()
{
    // With a separate scene the map shows just the road and the car signs, not the race world.
    mSmallMapScene = Ogre::Root::getSingleton().createSceneManager(
        Ogre::DefaultSceneManagerFactory::FACTORY_TYPE_NAME, "SmallMapSceneManager");
    mSmallMapScene->setAmbientLight(Ogre::ColourValue(0.5f, 0.5f, 0.5f, 1.0f));
    Ogre::SceneNode* mapRoot = mSmallMapScene->getRootSceneNode();
    Ogre::Entity*    road = mSmallMapScene->createEntity("RoadEntity", mRoadInfoMesh);
    road->setMaterialName("SPStateMaterial/RoadDefault");
    mapRoot->createChildSceneNode("RoadNode")->attachObject(road);

    Ogre::TexturePtr texture = Ogre::TextureManager::getSingleton().createManual(
        "MapTexture", Ogre::RGN_DEFAULT, Ogre::TEX_TYPE_2D, 256, 256, 0, Ogre::PF_R8G8B8,
        Ogre::TU_RENDERTARGET);
    Ogre::Camera* camera = mSmallMapScene->createCamera("SmallMapCamera");
    camera->setNearClipDistance(1);
    camera->setFarClipDistance(1000);
    camera->setAspectRatio(1);
    // With 90 degrees and a square picture, a camera 200 units up sees 200 units to each side, so
    // the map covers 400 by 400 units of ground at height 0.
    camera->setFOVy(Ogre::Degree(90));
    Ogre::SceneNode* cameraNode =
        mapRoot->createChildSceneNode("SmallCamNode", Ogre::Vector3(0, kSmallMapHeight, 0));
    cameraNode->attachObject(camera);
    cameraNode->setDirection(Ogre::Vector3::NEGATIVE_UNIT_Y, Ogre::Node::TS_WORLD);
    // The viewport holds on to the camera, which is why the destructor removes the texture before
    // the map's scene.
    Ogre::Viewport* viewport = texture->getBuffer()->getRenderTarget()->addViewport(camera);
    viewport->setBackgroundColour(Ogre::ColourValue::Black);
    viewport->setClearEveryFrame(true, Ogre::FBT_COLOUR | Ogre::FBT_DEPTH);
    // Otherwise the HUD's overlays would be drawn into the map's picture as well.
    viewport->setOverlaysEnabled(false);
    material("SPStateMaterial/SmallMap")
        ->getTechnique(0)
        ->getPass(0)
        ->getTextureUnitState(0)
        ->setTexture(texture);

    Ogre::Entity* disc = overlayEntity(mSceneManager, "SmallMapEntity", "SmallMapCircle.mesh");
    disc->setMaterialName("SPStateMaterial/SmallMap");
    mSmallMapNode = new Ogre::SceneNode(mSceneManager, "SmallMapNode");
    mSmallMapNode->attachObject(disc);
    mSmallMapNode->translate(Ogre::Vector3(-4.12f, -2.75f, -10.0f), Ogre::Node::TS_PARENT);
    mSmallMapNode->scale(0.06f, 0.06f, 0.0f);
    mAddEntityOverlay->add3D(mSmallMapNode);
}

void RaceHud::createRankList()
{
    // The ranking's first car is the local player's.
    const int local = mSession.localCar();
    if (local >= 0)
        mRanks.addCar(mSession.car(local).name);
    // The others follow in session order, and the local car is skipped so that it is not entered
    // twice. With a negative local index every car is added here.
    for (int i = 0; i < static_cast<int>(mSession.cars().size()); ++i)
        if (i != local)
            mRanks.addCar(mSession.car(i).name);
    for (const RankBoard::Entry& entry : mRanks.entries())
    {
        // Overlay element names must be unique, so two cars of the same name would make the
        // creation fail.
        Ogre::OverlayElement* player = overlays().createOverlayElementFromTemplate(
            kRankTemplate, "TextArea", kPlayerPrefix + entry.name);
        Ogre::OverlayElement* course = overlays().createOverlayElementFromTemplate(
            kRankTemplate, "TextArea", kCoursePrefix + entry.name);
        // A text's font loads when the text is first drawn, after its first layout, which then
        // has no glyphs; load it now (through the text's material) so the first layout is whole.
        player->getMaterial();
        course->getMaterial();
        mRankPanel->addChild(player);
        mRankPanel->addChild(course);
        if (entry.name == mRanks.localName())
            for (Ogre::OverlayElement* text : {player, course})
            {
                // The local player's row in gold, whatever its place.
                text->setParameter("colour_top", "1 0.96 0.72");
                text->setParameter("colour_bottom", "1 0.66 0.28");
            }
        // Keyed by car name, not by place: the texts stay with their car and move when the ranking
        // changes.
        mRankTexts[entry.name] = TextPair(player, course);
    }
    // One row more than there are cars: four cars make a panel five rows high.
    mRankPanel->setHeight((mRanks.carCount() + 1) * RankBoard::kRowHeight);
    refreshRankList();
}

void RaceHud::resetTexts()
{
    setInformPicture("GameReady.png");
    setText(mTimeText, "00:00:00");
    setAlphaOperation(mFlashMaterial, 0.0f);
    placeInformPanel(kReadyLeft, kReadyTop, kReadyWidth, kReadyHeight);
    // The full picture; the countdown later narrows these coordinates.
    mInformPanel->setUV(0, 0, 1, 1);
    setText(mFpsText, "FPS = 0.0");
}

void RaceHud::showOverlays()
{
    mCarMeterOverlay->show();
    mGameInformOverlay->show();
    mAddEntityOverlay->show();
    // The flash covers the whole window: it is shown only while it fades, not drawn see-through.
    mScreenShotOverlay->hide();
    mFpsShown = false;
    mFpsText->hide();
}

void RaceHud::applyAlpha()
{
    // The opacity is also worked into the gauge's pixels, so a new value needs a refill besides
    // the material settings below.
    fillEnergyTexture();
    for (const char* name :
         {"SPStateMaterial/CarMeter", "SPStateMaterial/CarPointer", "SPStateMaterial/SmallMapBack",
          "SPStateMaterial/SmallMap", "SPStateMaterial/PlayersRankBackUp",
          "SPStateMaterial/PlayersRankBackDown", "SPStateMaterial/Energy", "SPStateMaterial/EnergyReady"})
        setAlphaOperation(material(name), mAlpha);
}

void RaceHud::createStartSign()
{
    // With flares at (0, 0, 0) and (10, 0, 0) the sign stands at (5, 0, 0) and the direction below
    // is (0, 0, 10), at right angles to the line. Swapping the flares would turn the sign round.
    const Ogre::Vector3 centre = (mStartFlare1 + mStartFlare2) * 0.5f;
    // Across the line between the flares: the way the cars cross it.
    const Ogre::Vector3 direction(mStartFlare1.z - mStartFlare2.z, 0.0f, mStartFlare2.x - mStartFlare1.x);
    Ogre::Entity*       sign = mSceneManager->createEntity("StartSignEnt", "GameStartSign.mesh");
    Ogre::SceneNode* node = mSceneManager->getRootSceneNode()->createChildSceneNode("StartSignNode", centre);
    node->attachObject(sign);
    node->setScale(1.0f, 1.0f, 0.75f);
    // Drawn after Ogre's main queue, 50, and before the HUD's own elements in the overlay queue,
    // 100.
    sign->setRenderQueueGroup(80);
    // Two flares in the same place give no direction: the sign keeps its own.
    if (direction.squaredLength() > 1e-8f)
        node->setDirection(direction, Ogre::Node::TS_WORLD, Ogre::Vector3::NEGATIVE_UNIT_Z);
}

// ---------------------------------------------------------------------------------------------
// Every frame

void RaceHud::update(float dt)
{
    // Building waits for the first frame, when the flares, the opacity and the session's cars can
    // be in place. It comes before the pause test, so a paused race still gets its HUD.
    if (!mInitialised)
        initialise();
    if (mSession.paused())
        return;
    updateSpeedMeter(dt);
    updateEnergyGauge(dt);
    followPhase();
    refreshRankList();
    updateFps(dt);
    updateFlash(dt);
}

void RaceHud::updateSpeedMeter(float dt)
{
    // advance gives the turn for this frame alone, which is added to the node's present angle.
    mNeedleNode->roll(Ogre::Degree(mNeedle.advance(dt)));
    // One character goes to each digit element; a string shorter than two characters would make
    // substr throw.
    const std::string digits = SpeedNeedle::digits(mNeedle.displayed());
    for (int i = 0; i < 3; ++i)
        setText(mSpeedDigits[i], digits.substr(i, 1));
}

void RaceHud::updateEnergyGauge(float dt)
{
    // The gauge runs at a constant speed and lands exactly on the target once it is within one
    // step. With dt 0.016 the step is 0.16: from 0.2 towards 0.5 it goes to 0.36, then straight to
    // 0.5.
    const float step = kGaugeSpeed * dt;
    if (mGaugeValue < mGaugeTarget - step)
        mGaugeValue += step;
    else if (mGaugeValue > mGaugeTarget + step)
        mGaugeValue -= step;
    else
        mGaugeValue = mGaugeTarget;
    // Compared with the level last drawn, not that of the last frame, so that slow changes add up
    // until they are worth a refill.
    if (std::fabs(mGaugeValue - mGaugeDrawn) > kGaugeRedraw)
    {
        mGaugeDrawn = mGaugeValue;
        fillEnergyTexture();
    }
}

// The countdown pictures take the middle of the screen when the countdown starts and go when
// the race starts.
void RaceHud::followPhase()
{
    const RacePhase phase = mSession.phase();
    if (mShownPhase == RacePhase::Waiting && phase == RacePhase::Countdown)
        placeInformPanel(kCountdownPlace, kCountdownPlace, kCountdownSize, kCountdownSize);
    if (mShownPhase == RacePhase::Countdown && phase == RacePhase::Racing)
        mGameInformOverlay->hide();
    // Stored after the tests above, so each change of phase acts in one frame only.
    mShownPhase = phase;
    if (phase == RacePhase::Countdown)
        updateCountdown();
}

void RaceHud::updateCountdown()
{
    const StartCountdown& countdown = mSession.countdown();
    if (countdown.picture().empty())
        return; // its first frame is still to come
    setInformPicture(countdown.picture());
    const float c = countdown.inset();
    // An inset of 0.1 shows the picture from 0.1 to 0.9, so it looks 1.25 times as large in the
    // same panel. An inset of 0 shows it whole.
    mInformPanel->setUV(c, c, 1.0f - c, 1.0f - c);
}

void RaceHud::refreshRankList()
{
    // The progress of every car goes in before refresh, and the order of entries() is read after
    // it as the places.
    for (const CarRace& car : mSession.cars())
        mRanks.setProgress(car.name, car.progress);
    mRanks.refresh(mSession.raceTime(), RaceSetup::instance().multiplayer);
    const std::vector<RankBoard::Entry>& entries = mRanks.entries();
    for (size_t i = 0; i < entries.size(); ++i)
    {
        const auto found = mRankTexts.find(entries[i].name);
        if (found == mRankTexts.end())
            continue; // a name added after the HUD was built has no texts
        // Rows are counted from 1, so the leader, index 0, is placed in row 1.
        const float top = RankBoard::rowTop(static_cast<int>(i) + 1);
        place(found->second.first, 0.035f, top);
        place(found->second.second, 0.165f, top);
        setText(found->second.first, entries[i].label);
        setText(found->second.second, entries[i].course);
    }
    setText(mLapText, std::to_string(currentLap()) + "/" + std::to_string(mSession.laps()));
    setText(mRankText, std::to_string(mRanks.localRank()) + "/" + std::to_string(mRanks.carCount()));
    // Outside the racing phase the clock keeps its last text: 00:00:00 before the start, the last
    // racing time afterwards.
    if (mSession.phase() == RacePhase::Racing)
        setText(mTimeText, RankBoard::clockText(mSession.raceTime()));
}

int RaceHud::currentLap() const
{
    const int local = mSession.localCar();
    // The lap is held at the race's number of laps: a car on lap 4 of 3 still reads 3/3. Without a
    // local car the text shows lap 1.
    return local >= 0 ? std::min(mSession.car(local).lap, mSession.laps()) : 1;
}

void RaceHud::updateFps(float dt)
{
    mFpsTime += dt;
    if (mFpsTime <= 1.0f)
        return;
    char text[32];
    // The rate of this one frame, not a mean over the second: a frame of 0.02 seconds gives 50.0.
    // A frame of no time gives 0 instead of a division by zero.
    std::snprintf(text, sizeof text, "FPS = %.1f", dt > 0.0f ? 1.0f / dt : 0.0f);
    setText(mFpsText, text);
    // Taking off one second instead of clearing keeps the remainder: 1.016 leaves 0.016, so the
    // text does not drift behind.
    mFpsTime -= 1.0f;
}

void RaceHud::updateFlash(float dt)
{
    if (mFlash <= kFlashEnd)
        return;
    // The opacity is applied before it is lowered, so the first frame shows the full flash. It
    // falls by 1 per second and is gone after about a second.
    setAlphaOperation(mFlashMaterial, mFlash);
    mFlash -= dt;
    // The last step would leave a faint veil at the last opacity: clear it.
    if (mFlash <= kFlashEnd)
        hideFlash();
}

// ---------------------------------------------------------------------------------------------
// Operations of the race

void RaceHud::showResult(bool won)
{
    if (mInitialised)
    {
        // The countdown left the panel small and its coordinates possibly inset, so both are put
        // back before the result is shown.
        placeInformPanel(kReadyLeft, kReadyTop, kReadyWidth, kReadyHeight);
        mInformPanel->setUV(0, 0, 1, 1);
        setInformPicture(won ? "GameWin.png" : "GameLost.png");
        mGameInformOverlay->show();
    }
}

void RaceHud::setCarSignColour(int index, const Ogre::ColourValue& colour)
{
    // Kept even when the dot is not there yet: setCarSign looks the colour up when it creates the
    // dot.
    mSignColours[index] = colour;
    const std::string entity = "CarSignEnt" + std::to_string(index);
    if (!mSmallMapScene || !mSmallMapScene->hasEntity(entity))
        return;
    const std::string      name = "SPStateMaterial/OtherCarSign/" + std::to_string(index);
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    // Looked up before cloning, because the destructor leaves these materials in place and a
    // second clone under the same name would fail.
    Ogre::MaterialPtr      material = materials.getByName(name);
    if (!material)
    {
        Ogre::MaterialPtr common = materials.getByName("SPStateMaterial/OtherCarSign");
        if (!common)
            return;
        // Each dot gets its own copy; colouring the shared material would recolour every dot that
        // uses it.
        material = common->clone(name);
    }
    material->setSelfIllumination(colour);
    mSmallMapScene->getEntity(entity)->setMaterial(material);
}

void RaceHud::setCarSign(int index, const Ogre::Vector3& position, const Ogre::Quaternion& orientation)
{
    // The map's scene comes with the first update; a position sent earlier is dropped, and a later
    // call sets it anew.
    if (!mSmallMapScene)
        return;
    // Only the heading is taken, so the sign lies flat on the map while the car pitches or rolls.
    // The half turn fits the sign's facing to the car's.
    const Ogre::Radian     heading = orientation.getYaw() - Ogre::Radian(Ogre::Math::PI);
    const Ogre::Quaternion q(heading, Ogre::Vector3::UNIT_Y);
    const std::string      number = std::to_string(index);
    const bool             local = index == RaceSetup::instance().carIndex;

    Ogre::SceneNode* node = nullptr;
    if (mSmallMapScene->hasSceneNode("CarSignNode" + number))
        node = mSmallMapScene->getSceneNode("CarSignNode" + number);
    else
    {
        Ogre::Entity* sign = mSmallMapScene->createEntity("CarSignEnt" + number, "CarSmallSign.mesh");
        node = mSmallMapScene->getRootSceneNode()->createChildSceneNode("CarSignNode" + number);
        node->attachObject(sign);
        node->setScale(2, 1, 2);
        if (local)
        {
            // Queue 75 comes after the main queue of 50, where the other signs stay, so the
            // player's sign is drawn over them.
            sign->setRenderQueueGroup(75);
            sign->setMaterialName("SPStateMaterial/MainCarSign");
        }
        else
            sign->setMaterialName("SPStateMaterial/OtherCarSign");
        if (!local && mSignColours.count(index))
            setCarSignColour(index, mSignColours[index]);
    }
    node->setPosition(position);
    node->setOrientation(q);

    if (local)
    {
        // The map stays centred on the local car and turns with it.
        Ogre::SceneNode* camera = mSmallMapScene->getSceneNode("SmallCamNode");
        // The height stays fixed and ignores the car's own, so the map does not shift its scale by
        // following the car up and down hills.
        camera->setPosition(position.x, kSmallMapHeight, position.z);
        camera->setOrientation(q);
        // setDirection turns the node from its present orientation, so the heading set just before
        // decides which way is up on the map.
        camera->setDirection(Ogre::Vector3::NEGATIVE_UNIT_Y, Ogre::Node::TS_WORLD,
                             Ogre::Vector3::NEGATIVE_UNIT_Z);
    }
}

void RaceHud::toggleVisible()
{
    if (!mInitialised)
        return;
    if (mVisible)
    {
        mCarMeterOverlay->hide();
        mAddEntityOverlay->hide();
        mEnergyReadyOverlay->hide();
        mFpsText->hide();
    }
    else
    {
        mCarMeterOverlay->show();
        mAddEntityOverlay->show();
        // Coming back, the ready sign returns only with a full gauge and the FPS text only when it
        // was switched on.
        if (mGaugeValue >= kGaugeFull)
            mEnergyReadyOverlay->show();
        if (mFpsShown)
            mFpsText->show();
    }
    mVisible = !mVisible;
}

void RaceHud::toggleFps()
{
    mFpsShown = !mFpsShown;
    // Before the HUD is built there is no text to show or hide.
    if (!mFpsText)
        return;
    if (mFpsShown)
        mFpsText->show();
    else
        mFpsText->hide();
}

void RaceHud::flashScreenshot()
{
    // A new flash starts again at full opacity, even while an earlier one is fading. The tests
    // below allow a call before the HUD is built.
    mFlash = 1.0f;
    if (mFlashMaterial)
        setAlphaOperation(mFlashMaterial, 1.0f);
    if (mScreenShotOverlay)
        mScreenShotOverlay->show();
}

void RaceHud::hideFlash()
{
    // At 0 updateFlash returns at once, so the hidden flash costs nothing in later frames.
    mFlash = 0.0f;
    if (mFlashMaterial)
        setAlphaOperation(mFlashMaterial, 0.0f);
    if (mScreenShotOverlay)
        mScreenShotOverlay->hide();
}

// ---------------------------------------------------------------------------------------------
// Helpers

void RaceHud::fillEnergyTexture()
{
    if (!mEnergyBuffer)
        return;
    // The discard lock gives up the old pixels, so the whole texture has to be written each time,
    // not just the part that changed.
    mEnergyBuffer->lock(Ogre::HardwareBuffer::HBL_DISCARD);
    const Ogre::PixelBox& target = mEnergyBuffer->getCurrentLock();
    // The prepared full picture is kept and rebuilt only when the opacity or the pixel format
    // changes; a new level then costs just the copy below. The format is known only once the
    // buffer is locked.
    if (mEnergyFull.empty() || mEnergyFullAlpha != mAlpha || mEnergyFullFormat != target.format)
    {
        mEnergyFull = EnergyFill::prepare(mEnergyImage.getPixelBox(), mAlpha, target.format);
        mEnergyFullAlpha = mAlpha;
        mEnergyFullFormat = target.format;
    }
    EnergyFill::copyLevel(mEnergyFull, mEnergyImage.getWidth(), mEnergyImage.getHeight(), mGaugeDrawn,
                          target);
    mEnergyBuffer->unlock();
}

void RaceHud::placeInformPanel(float left, float top, float width, float height)
{
    mInformPanel->setPosition(left, top);
    mInformPanel->setDimensions(width, height);
}

void RaceHud::setInformPicture(const std::string& textureName)
{
    // The countdown asks for its picture every frame; the material is touched only when the name
    // changes.
    if (textureName == mInformPicture)
        return;
    mInformPicture = textureName;
    mInformMaterial->getTechnique(0)->getPass(0)->getTextureUnitState(0)->setTextureName(textureName);
}

void RaceHud::destroyRankTexts()
{
    for (const auto& texts : mRankTexts)
        for (Ogre::OverlayElement* text : {texts.second.first, texts.second.second})
        {
            // Taken off the panel before it is destroyed, so that the panel is not left with a
            // child that is gone.
            mRankPanel->removeChild(text->getName());
            overlays().destroyOverlayElement(text);
        }
    mRankTexts.clear();
}

void RaceHud::destroyEntity(const std::string& name)
{
    if (mSceneManager->hasEntity(name))
        mSceneManager->destroyEntity(name);
}

void RaceHud::setAlphaOperation(const Ogre::MaterialPtr& material, float alpha)
{
    // Multiplies the texture's own alpha by the given one: a pixel of 0.5 at an opacity of 0.5 is
    // drawn at 0.25. The 1.0 belongs to the first source, which is the texture, and has no effect.
    material->getTechnique(0)->getPass(0)->getTextureUnitState(0)->setAlphaOperation(
        Ogre::LBX_MODULATE, Ogre::LBS_TEXTURE, Ogre::LBS_MANUAL, 1.0f, alpha);
}

Ogre::MaterialPtr RaceHud::material(const std::string& name)
{
    Ogre::MaterialPtr found = Ogre::MaterialManager::getSingleton().getByName(name);
    if (!found)
        OGRE_EXCEPT(Ogre::Exception::ERR_ITEM_NOT_FOUND, "Cannot find material " + name, "RaceHud");
    // Loaded at once, so that its textures are not first fetched in the middle of a race.
    found->load();
    return found;
}

void RaceHud::place(Ogre::OverlayElement* element, float left, float top)
{
    // Called for every row in every frame; skipping equal values spares Ogre from laying the text
    // out again. The exact comparison works because the same row gives the same number.
    if (element->getLeft() != left || element->getTop() != top)
        element->setPosition(left, top);
}

void RaceHud::setText(Ogre::OverlayElement* element, const std::string& text)
{
    // A new caption makes Ogre rebuild the text's geometry, and most captions stay the same from
    // frame to frame.
    if (element->getCaption() != text)
        element->setCaption(text);
}
