#pragma once

#include "race/RaceSession.h"
#include "race/RankBoard.h"
#include "race/SpeedNeedle.h"

#include <OgreHardwarePixelBuffer.h>
#include <OgreImage.h>
#include <OgreMaterial.h>
#include <OgreQuaternion.h>
#include <OgreVector.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Ogre
{
class SceneManager;
class SceneNode;
class Overlay;
class OverlayElement;
class OverlayContainer;
class PanelOverlayElement;
class TextureUnitState;
} // namespace Ogre

// The heads-up display of a race: speed meter with needle and digits, the nitrous gauge around
// it, a small map that turns with the local car, the ranking with distances or time gaps, lap,
// rank and race clock, an FPS text, the start countdown, the win or loss picture, the start sign
// over the start line and the flash after a screenshot.
//
// It is made of the overlays and materials of "RS_GameHud" plus three meshes that an overlay
// carries as 3D elements (the needle, the gauge ring and the map disc), a texture filled pixel
// by pixel (the gauge) and a second scene manager drawn into a texture (the map). Everything is
// built on the first update. It shows the race session (phase, countdown, clock, laps, the cars
// and their distances) and what the race feeds it: speeds, energy, the cars' positions and
// headings, the result picture.
class RaceHud
{
public:
    // Nothing is created or shown until the first update; the session outlives the HUD.
    RaceHud(Ogre::SceneManager* sceneManager, const std::string& roadInfoMesh, const RaceSession& session);
    ~RaceHud();
    RaceHud(const RaceHud&) = delete;
    RaceHud& operator=(const RaceHud&) = delete;

    // The two ends of the start line; the start sign stands between them.
    void setStartFlares(const Ogre::Vector3& flare1, const Ogre::Vector3& flare2);
    // Opacity of the HUD's pictures, limited to 0..1; applied at once once the HUD is built.
    void  setAlpha(float alpha);
    float alpha() const { return mAlpha; }
    // One frame: builds the HUD on the first call (the ranking lists the session's cars, the
    // local player's first), then moves the needle, the gauge, the countdown, the ranking, the
    // clock, the FPS text and the flash (nothing while the exit question is open).
    void update(float dt);

    // The win or loss picture.
    void showResult(bool won);
    // Places car sign number `index` on the small map; the local car's sign also centres and
    // turns the map.
    void setCarSign(int index, const Ogre::Vector3& position, const Ogre::Quaternion& orientation);
    // Another car's sign glows in this colour (its paint) instead of the common one.
    void setCarSignColour(int index, const Ogre::ColourValue& colour);
    // F12: hides or shows the whole HUD.
    void toggleVisible();
    // F: hides or shows the FPS text.
    void toggleFps();
    // The white flash after a screenshot, fading out in about a second.
    void flashScreenshot();
    // Takes a running flash off the screen at once, so the next screenshot does not show it.
    void hideFlash();

    // What the racing state reads and writes.
    void  setTargetSpeed(float speed) { mNeedle.setTarget(speed); }
    float targetSpeed() const { return mNeedle.target(); }
    float displayedSpeed() const { return mNeedle.displayed(); }
    void  setGaugeTarget(float value) { mGaugeTarget = value; }
    void  setGaugeValue(float value) { mGaugeValue = value; }
    float gaugeValue() const { return mGaugeValue; }
    bool  isVisible() const { return mVisible; }
    bool  isFpsShown() const { return mFpsShown; }
    // The countdown shown: the session's.
    const StartCountdown& countdown() const { return mSession.countdown(); }
    // The lap shown: the local car's, at most the race's laps.
    int              currentLap() const;
    bool             isInitialised() const { return mInitialised; }
    const RankBoard& rankBoard() const { return mRanks; }
    Ogre::Overlay*   gameInformOverlay() const { return mGameInformOverlay; }
    Ogre::Overlay*   energyReadyOverlay() const { return mEnergyReadyOverlay; }

private:
    using TextPair = std::pair<Ogre::OverlayElement*, Ogre::OverlayElement*>;

    void initialise();
    void findOverlays();
    void createNeedle();
    void createEnergyGauge();
    void createSmallMap();
    void createRankList();
    void resetTexts();
    void showOverlays();
    void applyAlpha();
    void createStartSign();

    void updateSpeedMeter(float dt);
    void updateEnergyGauge(float dt);
    void followPhase();
    void updateCountdown();
    void refreshRankList();
    void updateFps(float dt);
    void updateFlash(float dt);

    void fillEnergyTexture();
    void placeInformPanel(float left, float top, float width, float height);
    void setInformPicture(const std::string& textureName);
    void destroyRankTexts();
    void destroyEntity(const std::string& name);

    // "Alpha operation a": the first texture unit's alpha becomes the texture's times a.
    static void              setAlphaOperation(const Ogre::MaterialPtr& material, float alpha);
    static Ogre::MaterialPtr material(const std::string& name);
    // Set a caption or a place only when it changes (either rebuilds the text's geometry).
    static void setText(Ogre::OverlayElement* element, const std::string& text);
    static void place(Ogre::OverlayElement* element, float left, float top);

    Ogre::Vector3      mStartFlare1 = Ogre::Vector3::ZERO; // one end of the start line, world units
    Ogre::Vector3      mStartFlare2 = Ogre::Vector3::ZERO; // the other end
    bool               mInitialised = false;               // the overlays are built on the first update
    std::string        mRoadInfoMesh;                      // the track's small-map mesh
    SpeedNeedle        mNeedle;                            // displayed and target speed
    float              mGaugeValue = 0.0f;                 // energy gauge level shown, 0..1
    float              mGaugeDrawn = 0.0f;                 // level the gauge texture was last filled with
    float              mGaugeTarget = 0.0f;                // level the gauge moves to
    float              mFlash = 0.0f;                      // remaining opacity of the screenshot flash
    float              mAlpha = 1.0f;                      // opacity of the HUD pictures, 0..1
    float              mFpsTime = 0.0f;                    // seconds since the FPS text was refreshed
    bool               mVisible = true;                    // F12 state
    bool               mFpsShown = true;                   // F state (off once built)
    const RaceSession& mSession;                           // the race shown, not owned
    RacePhase          mShownPhase = RacePhase::Waiting;   // the session's phase at the last update

    Ogre::SceneManager*                mSceneManager = nullptr;       // the race scene, not owned
    Ogre::SceneManager*                mSmallMapScene = nullptr;      // "SmallMapSceneManager", owned
    Ogre::Overlay*                     mCarMeterOverlay = nullptr;    // "ZVStateOverlay/CarMeter"
    Ogre::Overlay*                     mGameInformOverlay = nullptr;  // "ZVStateOverlay/GameInform"
    Ogre::Overlay*                     mEnergyReadyOverlay = nullptr; // "ZVStateOverlay/EnergyReady"
    Ogre::Overlay*                     mAddEntityOverlay = nullptr;   // "ZVStateOverlay/AddEntity", owned
    Ogre::Overlay*                     mScreenShotOverlay = nullptr;  // "ZVStateOverlay/ScreenShot"
    Ogre::OverlayElement*              mFpsText = nullptr;            // "ZVStateOverlay/FPS/Text"
    Ogre::PanelOverlayElement*         mInformPanel = nullptr; // countdown, ready, win and loss pictures
    Ogre::OverlayContainer*            mRankPanel = nullptr;   // "ZVStateOverlay/PlayersRank/BackDown"
    Ogre::OverlayElement*              mSpeedDigits[3] = {};   // "ZVStateOverlay/CarMeter/Speed1".."3"
    Ogre::OverlayElement*              mLapText = nullptr;     // "ZVStateOverlay/PlayersRank/Circle"
    Ogre::OverlayElement*              mRankText = nullptr;    // "ZVStateOverlay/PlayersRank/Rank"
    Ogre::OverlayElement*              mTimeText = nullptr;    // "ZVStateOverlay/PlayersRank/Time"
    Ogre::MaterialPtr                  mInformMaterial;        // "SPStateMaterial/GameInform"
    Ogre::MaterialPtr                  mFlashMaterial;         // "SPStateMaterial/ScreenShot"
    std::string                        mInformPicture;         // texture the inform panel shows now
    Ogre::SceneNode*                   mNeedleNode = nullptr; // "PointerNode", owned, outside the scene graph
    Ogre::SceneNode*                   mSmallMapNode = nullptr;  // "SmallMapNode", owned
    Ogre::SceneNode*                   mEnergyNode = nullptr;    // "EnertyNode", owned
    Ogre::Image                        mEnergyImage;             // "EnergySchedule.png"
    Ogre::HardwarePixelBufferSharedPtr mEnergyBuffer;            // pixels of "EnergyTexture"
    std::vector<Ogre::uint8>           mEnergyFull;              // the full gauge in the texture's format
    float                              mEnergyFullAlpha = -1.0f; // opacity mEnergyFull was made with
    Ogre::PixelFormat                  mEnergyFullFormat = Ogre::PF_UNKNOWN; // format of mEnergyFull
    RankBoard                          mRanks;                               // one entry per car name
    std::map<std::string, TextPair>    mRankTexts;   // car name -> its name and course texts
    std::map<int, Ogre::ColourValue>   mSignColours; // sign index -> its glow, for other cars
};
