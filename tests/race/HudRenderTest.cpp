// The race HUD built and drawn in the game's own window (OpenGL under X): the overlays, the
// 3D pieces, the small map and the gauge texture as the race uses them. Each test drives the
// HUD through frames and checks what its overlay elements and materials show. With
// ZV_HUD_SHOTS set to a folder, the frames of interest are saved there as pictures.
#include "race/RaceHud.h"
#include "race/RaceSession.h"

#include "ScratchGame.h"

#include "config/RaceSetup.h"
#include "game/MyGame.h"
#include "screens/MyLittleHorn.h"

#include <Ogre.h>
#include <OgreOverlay.h>
#include <OgreOverlayElement.h>
#include <OgreOverlayManager.h>
#include <OgrePanelOverlayElement.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
const float kFrame = 1.0f / 60.0f;

// A race of `laps` laps with the cars named, the first being the local player's.
std::unique_ptr<RaceSession> raceOf(int laps, std::initializer_list<const char*> cars)
{
    // Cars are numbered in the order they are added; setProgress(), startLap() and finish() in the
    // tests take these numbers.
    auto session = std::make_unique<RaceSession>(laps);
    for (const char* car : cars)
        session->addCar(car);
    session->setLocalCar(0);
    return session;
}

// One frame of the race: the session first, then the HUD that shows it.
void frame(RaceSession& session, RaceHud& hud, float dt)
{
    // Tests compare captions with session->raceTime() right after a frame; with the order swapped
    // the HUD would lag one frame behind.
    session.advance(dt);
    hud.update(dt);
}

// Frames until the race runs, at most ten seconds' worth.
void untilRacing(RaceSession& session, RaceHud& hud)
{
    // The limit keeps a race that does not start from hanging the run.
    for (int i = 0; i < 600 && session.phase() != RacePhase::Racing; ++i)
        frame(session, hud, kFrame);
}

// The game's window with a little scenery of its own.
class HudWindow
{
public:
    static bool open()
    {
        // The scenery is made once per process, because its material, object and mesh have fixed
        // names and Ogre refuses to create a second one under a name in use.
        static bool built = false;
        if (!ScratchGame::open())
            return false;
        if (!built)
            buildScenery();
        built = true;
        return true;
    }

    static Ogre::SceneManager* scene() { return MyGame::instance().renderSystem().sceneManager(); }
    static Ogre::Camera*       camera() { return MyGame::instance().renderSystem().camera(); }

    static void render() { MyGame::instance().renderOneFrame(); }

    static void shot(const std::string& name)
    {
        // Draws whether or not a folder is set, so the tests put the same frames through the
        // renderer in both cases. The HUD and the session are not advanced.
        render();
        if (const char* folder = std::getenv("ZV_HUD_SHOTS"))
            MyGame::instance().renderSystem().renderWindow()->writeContentsToFile(std::string(folder) + "/" +
                                                                                  name);
    }

private:
    // A dusk-coloured ground with a road running into the distance, a car-sized box on it, and
    // the track's small-map ribbon: a loop through the start.
    static void buildScenery()
    {
        Ogre::MaterialPtr ground =
            Ogre::MaterialManager::getSingleton().create("HudTest/Ground", Ogre::RGN_DEFAULT);
        // Without lighting the vertex colours show as given, and the scene needs no light.
        ground->setLightingEnabled(false);
        ground->getTechnique(0)->getPass(0)->setVertexColourTracking(Ogre::TVC_DIFFUSE);
        Ogre::ManualObject* world = scene()->createManualObject("HudTestWorld");
        world->begin("HudTest/Ground", Ogre::RenderOperation::OT_TRIANGLE_LIST);
        // Adds a level rectangle at height y, shaded from `near` at z1 to `far` at z0. The camera
        // looks towards negative z, so z1 must be the larger value. The corners run anticlockwise
        // seen from above, which makes the upper side the visible one.
        auto flat = [&](float x0, float z0, float x1, float z1, float y, const Ogre::ColourValue& near,
                        const Ogre::ColourValue& far)
        {
            // All rectangles share one vertex list, so the four indices have to start at the
            // number of vertices already in it.
            const Ogre::uint32 base = static_cast<Ogre::uint32>(world->getCurrentVertexCount());
            world->position(x0, y, z1), world->colour(near);
            world->position(x1, y, z1), world->colour(near);
            world->position(x1, y, z0), world->colour(far);
            world->position(x0, y, z0), world->colour(far);
            world->quad(base, base + 1, base + 2, base + 3);
        };
        // Ground, road and edge lines lie at 0, 0.02 and 0.03; at one height they would flicker
        // through each other in the depth test.
        flat(-600, -800, 600, 60, 0.0f, Ogre::ColourValue(0.10f, 0.16f, 0.12f),
             Ogre::ColourValue(0.25f, 0.2f, 0.35f));
        flat(-8, -800, 8, 60, 0.02f, Ogre::ColourValue(0.16f, 0.16f, 0.2f),
             Ogre::ColourValue(0.3f, 0.25f, 0.4f));
        // Each line is 0.4 wide, from 7.4 to 7.8 units off the centre, just inside the road's edge
        // at 8.
        for (float x : {-7.6f, 7.6f})
            flat(x - 0.2f, -800, x + 0.2f, 60, 0.03f, Ogre::ColourValue(0.9f, 0.9f, 0.9f),
                 Ogre::ColourValue(0.5f, 0.45f, 0.6f));
        // The car is a single panel, 2 by 4.5 units at height 0.9, lying around z = 6, where mCarZ
        // starts.
        flat(-1.0f, 4.0f, 1.0f, 8.5f, 0.9f, Ogre::ColourValue(0.85f, 0.1f, 0.3f),
             Ogre::ColourValue(0.6f, 0.05f, 0.2f));
        world->end();
        scene()->getRootSceneNode()->attachObject(world);
        MyGame::instance().renderSystem().viewport()->setBackgroundColour(
            Ogre::ColourValue(0.32f, 0.24f, 0.45f));

        // The map's road: a stadium loop, the car's straight at x = 0 turning left 120 units ahead.
        std::vector<Ogre::Vector3> path;
        // 19 points from z = 60 down to z = -120.
        for (int i = 0; i <= 18; ++i)
            path.emplace_back(0.0f, 0.0f, 60.0f - 10.0f * i);
        // Half circle of radius 100 around (-100, -120). It starts at i = 1 because i = 0 would
        // repeat the end of the straight; it ends at x = -200.
        for (int i = 1; i <= 24; ++i)
        {
            const float a = Ogre::Math::PI * i / 24;
            path.emplace_back(-100.0f + 100.0f * std::cos(a), 0.0f, -120.0f - 100.0f * std::sin(a));
        }
        for (int i = 1; i <= 18; ++i)
            path.emplace_back(-200.0f, 0.0f, -120.0f + 10.0f * i);
        // The closing half circle around (-100, 60). Its last point falls on the first point of
        // the path, so the ribbon closes without an extra quad.
        for (int i = 1; i <= 24; ++i)
        {
            const float a = Ogre::Math::PI * i / 24;
            path.emplace_back(-100.0f - 100.0f * std::cos(a), 0.0f, 60.0f + 100.0f * std::sin(a));
        }
        Ogre::ManualObject ribbon("HudTestRibbon");
        ribbon.begin("BaseWhite", Ogre::RenderOperation::OT_TRIANGLE_LIST);
        for (size_t i = 0; i < path.size(); ++i)
        {
            // Direction from the previous point to the next one, wrapping at both ends. The first
            // and last points coincide, but each still has a distinct neighbour on its other side,
            // so the vector has a length and can be normalised.
            const Ogre::Vector3 along =
                path[(i + 1) % path.size()] - path[(i + path.size() - 1) % path.size()];
            // Points to the right of the direction of travel: heading along -z it is +x. Eight
            // units to either side give the map's road the same width of 16 as the road in the
            // scenery.
            const Ogre::Vector3 side = along.crossProduct(Ogre::Vector3::UNIT_Y).normalisedCopy() * 8.0f;
            // Each path point adds two vertices, left then right, and half a texture length, so
            // the texture repeats every second point.
            ribbon.position(path[i] - side), ribbon.textureCoord(0, i * 0.5f);
            ribbon.position(path[i] + side), ribbon.textureCoord(1, i * 0.5f);
            // Joins this pair of vertices to the previous one, so it starts with the second point:
            // i = 1 uses vertices 0, 1, 3 and 2.
            if (i > 0)
                ribbon.quad(Ogre::uint32(2 * i - 2), Ogre::uint32(2 * i - 1), Ogre::uint32(2 * i + 1),
                            Ogre::uint32(2 * i));
        }
        ribbon.end();
        // The mesh is a resource of its own, so it outlives the local ribbon object. The tests
        // hand its name to RaceHud as the track's map.
        ribbon.convertToMesh("HudTestroadinfo.mesh");
    }
};

Ogre::OverlayElement* element(const std::string& name)
{
    return Ogre::OverlayManager::getSingleton().getOverlayElement(name);
}

std::string caption(const std::string& name)
{
    return element(name)->getCaption().asUTF8();
}

bool overlayVisible(const std::string& name)
{
    // An overlay that does not exist counts as not visible, so this can be asked before the HUD is
    // built and after it is deleted. It cannot tell hidden from deleted.
    Ogre::Overlay* overlay = Ogre::OverlayManager::getSingleton().getByName(name);
    return overlay && overlay->isVisible();
}

std::string informPicture()
{
    // The inform panel changes its picture by changing the texture of this one material, so the
    // texture name tells which picture is up.
    return Ogre::MaterialManager::getSingleton()
        .getByName("SPStateMaterial/GameInform")
        ->getTechnique(0)
        ->getPass(0)
        ->getTextureUnitState(0)
        ->getTextureName();
}

float manualAlpha(const std::string& material)
{
    // The opacity is read from the second manual alpha argument of the first texture unit's alpha
    // blend, not from the pass colours.
    return Ogre::MaterialManager::getSingleton()
        .getByName(material)
        ->getTechnique(0)
        ->getPass(0)
        ->getTextureUnitState(0)
        ->getAlphaBlendMode()
        .alphaArg2;
}

// Gives each test a new session and HUD in the one shared window. Tests move time on through run()
// and its callers, or call the HUD's update() directly when the session must stand still.
class HudRenderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Skipping in SetUp() also keeps the test body from running, so the bodies can rely on
        // `session` and `hud`.
        if (!HudWindow::open())
            GTEST_SKIP() << "no X display";
        // RaceSetup is shared by the whole process and HudRankingTest changes it, so the
        // single-player values are set again before each test.
        RaceSetup::instance().multiplayer = false;
        RaceSetup::instance().carIndex = 0;
        // Behind the start line, looking down the road at the gantry.
        HudWindow::camera()->setPosition(Ogre::Vector3(0, 3.2f, 24));
        HudWindow::camera()->lookAt(Ogre::Vector3(0, 3.6f, -20));
        session = raceOf(3, {"Player"});
        hud = std::make_unique<RaceHud>(HudWindow::scene(), "HudTestroadinfo.mesh", *session);
        // On the start line, at the two edges of the road.
        hud->setStartFlares(Ogre::Vector3(8, 0, 0), Ogre::Vector3(-8, 0, 0));
        hud->setAlpha(1.0f);
    }

    // Runs the HUD for `seconds` in 60 Hz frames, the car driving down the road, drawing each one.
    void run(float seconds)
    {
        // Adding 0.5 rounds to the nearest frame: 0.1 s is 6 frames even if the division comes out
        // just under 6, and run(kFrame) is exactly one.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i)
        {
            frame(*session, *hud, kFrame);
            // 0.3 units a frame is 18 units per second. The car moves after the HUD's update, so
            // its new place and progress show up one frame later.
            mCarZ -= 0.3f;
            hud->setCarSign(0, Ogre::Vector3(0, 0, mCarZ),
                            Ogre::Quaternion(Ogre::Degree(180), Ogre::Vector3::UNIT_Y));
            // Distance driven since the start at z = 6: at z = -12 the progress is 18.
            session->setProgress(0, 6.0f - mCarZ);
            MyLittleHorn::instance()->update(kFrame);
            HudWindow::render();
        }
    }
    void toRacing()
    {
        // Steps one frame at a time so that it stops on the very frame in which the race starts.
        for (int i = 0; i < 600 && session->phase() != RacePhase::Racing; ++i)
            run(kFrame);
        // A failed ASSERT leaves only this helper; the calling test goes on after it.
        ASSERT_EQ(RacePhase::Racing, session->phase());
    }
    // Frames until the clock reads `seconds` or more.
    void runUntilClock(float seconds)
    {
        // The frame limit ends the loop if the clock stands still, as it does while paused.
        for (int i = 0; i < 1000 && session->raceTime() < seconds; ++i)
            run(kFrame);
    }

    // The HUD holds on to the session it was given, so `session` is declared first and therefore
    // destroyed last.
    std::unique_ptr<RaceSession> session;
    std::unique_ptr<RaceHud>     hud;
    float                        mCarZ = 6.0f; // the player's car on the map, world units
};
} // namespace

TEST_F(HudRenderTest, FirstUpdateBuildsTheHudAndShowsGetReady)
{
    EXPECT_FALSE(overlayVisible("ZVStateOverlay/CarMeter"));
    // A zero time step builds the overlays while the clock, needle and countdown stay at their
    // starting values.
    hud->update(0.0f);
    EXPECT_TRUE(hud->isInitialised());
    for (const char* name :
         {"ZVStateOverlay/CarMeter", "ZVStateOverlay/GameInform", "ZVStateOverlay/AddEntity"})
        EXPECT_TRUE(overlayVisible(name)) << name;
    // The see-through flash would cost a full-window draw every frame.
    EXPECT_FALSE(overlayVisible("ZVStateOverlay/ScreenShot"));
    EXPECT_FALSE(overlayVisible("ZVStateOverlay/EnergyReady"));
    EXPECT_FALSE(element("ZVStateOverlay/FPS/Text")->isVisible());
    EXPECT_FALSE(hud->isFpsShown());
    EXPECT_EQ("GameReady.png", informPicture());
    EXPECT_EQ("00:00:00", caption("ZVStateOverlay/PlayersRank/Time"));
    EXPECT_EQ("1/3", caption("ZVStateOverlay/PlayersRank/Circle"));
    EXPECT_EQ("1/1", caption("ZVStateOverlay/PlayersRank/Rank"));
    EXPECT_EQ("1 Player", caption("ZVStateOverlay/PlayersRank/PlayerPlayer"));
    EXPECT_EQ("    0m", caption("ZVStateOverlay/PlayersRank/CoursePlayer"));
    // The three speed digits are separate elements; a speed of 0 is two blanks and a "0".
    EXPECT_EQ(" ", caption("ZVStateOverlay/CarMeter/Speed1"));
    EXPECT_EQ("0", caption("ZVStateOverlay/CarMeter/Speed3"));
    EXPECT_NEAR(0.08f, element("ZVStateOverlay/PlayersRank/BackDown")->getHeight(), 1e-5); // (1 + 1) x 0.04
    EXPECT_FLOAT_EQ(0.0f, manualAlpha("SPStateMaterial/ScreenShot"));
    EXPECT_TRUE(HudWindow::scene()->hasEntity("StartSignEnt"));
    HudWindow::shot("hud_ready.png");
}

TEST_F(HudRenderTest, CountdownShowsThreeToZeroThenTheRaceStarts)
{
    // Waiting is expected to take one second; the limit allows two.
    for (int i = 0; i < 120 && session->phase() == RacePhase::Waiting; ++i)
        run(kFrame);
    ASSERT_EQ(RacePhase::Countdown, session->phase());
    // The phase changes on a frame boundary, so the time may be off by a frame.
    EXPECT_NEAR(1.0, session->elapsed(), kFrame * 1.5); // a second after the start scene
    EXPECT_EQ("GameReady.png", informPicture());        // the first picture comes with the next frame
    auto* panel = static_cast<Ogre::PanelOverlayElement*>(element("ZVStateOverlay/GameInform/Panel"));
    // 0.375 plus half the width of 0.25 is 0.5: the panel is centred in the window.
    EXPECT_FLOAT_EQ(0.375f, panel->getLeft());
    EXPECT_FLOAT_EQ(0.25f, panel->getWidth());

    std::vector<std::string> shown;
    // 300 frames are five seconds, one more than the countdown needs.
    for (int frame = 0; frame < 300 && session->phase() == RacePhase::Countdown; ++frame)
    {
        run(kFrame);
        if (shown.empty() || shown.back() != informPicture())
            shown.push_back(informPicture());
        // About 0.15 s into the first picture, inside the 0.4 s in which it zooms.
        if (frame == 8)
            HudWindow::shot("hud_countdown3_zoom.png");
        if (frame == 190)
            HudWindow::shot("hud_countdown1.png");
        if (frame == 230)
            HudWindow::shot("hud_countdown_go.png");
    }
    const std::vector<std::string> expected = {"StartGame3.png", "StartGame2.png", "StartGame1.png",
                                               "StartGame0.png"};
    EXPECT_EQ(expected, shown);
    EXPECT_EQ(RacePhase::Racing, session->phase());
    EXPECT_FALSE(overlayVisible("ZVStateOverlay/GameInform"));
}

TEST_F(HudRenderTest, RacingReadOuts)
{
    toRacing();
    const float clockAtStart = session->raceTime();
    hud->setTargetSpeed(186.0f);
    hud->setGaugeTarget(0.62f);
    // At 200 units per second the needle reaches 186 in 0.93 s, so it has settled by now.
    run(1.5f);
    EXPECT_EQ("1", caption("ZVStateOverlay/CarMeter/Speed1"));
    EXPECT_EQ("8", caption("ZVStateOverlay/CarMeter/Speed2"));
    EXPECT_EQ("6", caption("ZVStateOverlay/CarMeter/Speed3"));
    EXPECT_FLOAT_EQ(0.62f, hud->gaugeValue());
    EXPECT_NEAR(clockAtStart + 1.5f, session->raceTime(), 0.02f);
    EXPECT_EQ(RankBoard::clockText(session->raceTime()), caption("ZVStateOverlay/PlayersRank/Time"));

    session->startLap(0, 2);
    run(kFrame);
    EXPECT_EQ("2/3", caption("ZVStateOverlay/PlayersRank/Circle"));
    // A lap past the end of the race is ignored, and the HUD stays on lap 2.
    session->startLap(0, 4); // more than the race's laps
    run(kFrame);
    EXPECT_EQ(2, hud->currentLap());
    EXPECT_EQ("2/3", caption("ZVStateOverlay/PlayersRank/Circle"));

    hud->toggleFps();
    MyLittleHorn::instance()->showMessage("Camera Mode: SpringFollow");
    run(1.2f);
    EXPECT_TRUE(element("ZVStateOverlay/FPS/Text")->isVisible());
    EXPECT_EQ("FPS = 60.0", caption("ZVStateOverlay/FPS/Text")); // 1 / the current frame time
    HudWindow::shot("hud_racing.png");

    // Seconds 3 to 5 of every six: time gaps; a lone car is its own reference.
    runUntilClock(3.2f);
    // From 6 s on the column would show distances again and the next check would fail for the
    // wrong reason.
    ASSERT_LT(session->raceTime(), 6.0f);
    EXPECT_EQ("--00:00", caption("ZVStateOverlay/PlayersRank/CoursePlayer"));
    EXPECT_EQ("1/1", caption("ZVStateOverlay/PlayersRank/Rank"));
}

TEST(HudRankingTest, ListsEveryCarBestFirstWithTheLocalPlayerGold)
{
    // This test does without the fixture because it needs three cars and multiplayer names, so it
    // checks for the window itself.
    if (!HudWindow::open())
        GTEST_SKIP() << "no X display";
    RaceSetup::instance().multiplayer = true; // names end in the car index, not shown
    RaceSetup::instance().carIndex = 0;
    std::unique_ptr<RaceSession> session = raceOf(2, {"Player0", "Nova1", "Blaze2"});
    RaceHud                      hud(HudWindow::scene(), "HudTestroadinfo.mesh", *session);
    frame(*session, hud, kFrame);
    EXPECT_NEAR(0.16f, element("ZVStateOverlay/PlayersRank/BackDown")->getHeight(), 1e-5); // (3 + 1) x 0.04
    untilRacing(*session, hud);
    // Nova1 leads with 520, the local player follows with 410, Blaze2 is last with 95.
    session->setProgress(0, 410.0f);
    session->setProgress(1, 520.0f);
    session->setProgress(2, 95.0f);
    hud.setCarSign(1, Ogre::Vector3(-20, 0, -60), Ogre::Quaternion(Ogre::Degree(150), Ogre::Vector3::UNIT_Y));
    hud.setCarSign(0, Ogre::Vector3(0, 0, -10), Ogre::Quaternion(Ogre::Degree(180), Ogre::Vector3::UNIT_Y));
    for (int i = 0; i < 600 && session->raceTime() < 3.1f; ++i) // the gap phase
        frame(*session, hud, kFrame);
    EXPECT_EQ("2/3", caption("ZVStateOverlay/PlayersRank/Rank"));
    // The element carries the full car name with its index, while the caption drops the index.
    EXPECT_EQ("1 Nova", caption("ZVStateOverlay/PlayersRank/PlayerNova1"));
    EXPECT_EQ("2 Player", caption("ZVStateOverlay/PlayersRank/PlayerPlayer0"));
    EXPECT_EQ("3 Blaze", caption("ZVStateOverlay/PlayersRank/PlayerBlaze2"));
    EXPECT_EQ("+01:00", caption("ZVStateOverlay/PlayersRank/CourseNova1")); // 110 m ahead
    // 410 - 95 = 315 m, at 110 metres per second 2.863 s, cut off to 86 hundredths.
    EXPECT_EQ("--02:86", caption("ZVStateOverlay/PlayersRank/CourseBlaze2"));
    // Text elements belong to cars, not to rows: Nova1 was added second, but its element moves to
    // row 1 with its rank.
    EXPECT_FLOAT_EQ(RankBoard::rowTop(1), element("ZVStateOverlay/PlayersRank/PlayerNova1")->getTop());
    EXPECT_FLOAT_EQ(RankBoard::rowTop(3), element("ZVStateOverlay/PlayersRank/CourseBlaze2")->getTop());
    EXPECT_EQ("1 0.96 0.72 1",
              element("ZVStateOverlay/PlayersRank/PlayerPlayer0")->getParameter("colour_top"));
    HudWindow::shot("hud_ranking.png");
    // Puts the shared setting back for whatever runs next in this process.
    RaceSetup::instance().multiplayer = false;
}

TEST_F(HudRenderTest, PausedHudFreezesTheClockAndTheNeedle)
{
    toRacing();
    hud->setTargetSpeed(300.0f);
    // 0.2 s moves the needle about 40 units of 300, so it is still sweeping when the pause comes
    // and a needle that failed to stop would show.
    run(0.2f);
    const float speed = hud->displayedSpeed(), clock = session->raceTime();
    session->setPaused(true);
    EXPECT_FALSE(session->running());
    // Frames keep coming during the pause; unpaused, this second would move the needle another 200
    // units.
    run(1.0f);
    EXPECT_FLOAT_EQ(speed, hud->displayedSpeed());
    EXPECT_FLOAT_EQ(clock, session->raceTime());
    EXPECT_EQ(RankBoard::clockText(clock), caption("ZVStateOverlay/PlayersRank/Time"));
    session->setPaused(false);
    EXPECT_TRUE(session->running());
    run(0.2f);
    EXPECT_GT(hud->displayedSpeed(), speed);
    EXPECT_GT(session->raceTime(), clock);
}

TEST_F(HudRenderTest, F12TwiceRestoresTheHudWithTheReadySignOnlyWhenFull)
{
    toRacing();
    element("ZVStateOverlay/FPS/Text"); // exists
    hud->setGaugeTarget(0.5f);
    run(0.1f);
    hud->toggleVisible();
    EXPECT_FALSE(hud->isVisible());
    EXPECT_FALSE(overlayVisible("ZVStateOverlay/CarMeter"));
    EXPECT_FALSE(overlayVisible("ZVStateOverlay/AddEntity"));
    hud->toggleVisible();
    EXPECT_TRUE(overlayVisible("ZVStateOverlay/CarMeter"));
    EXPECT_TRUE(overlayVisible("ZVStateOverlay/AddEntity"));
    EXPECT_FALSE(overlayVisible("ZVStateOverlay/EnergyReady")); // half full
    // The frame rate text was off before hiding, so bringing the HUD back must not switch it on.
    EXPECT_FALSE(element("ZVStateOverlay/FPS/Text")->isVisible());

    hud->setGaugeTarget(1.0f);
    run(0.2f);
    hud->energyReadyOverlay()->show(); // the race shows it when the tank is full
    hud->toggleFps();
    // This time the ready sign and the frame rate text are both on: hiding takes them away, and
    // the second toggle has to bring both back.
    hud->toggleVisible();
    EXPECT_FALSE(overlayVisible("ZVStateOverlay/EnergyReady"));
    EXPECT_FALSE(element("ZVStateOverlay/FPS/Text")->isVisible());
    hud->toggleVisible();
    EXPECT_TRUE(overlayVisible("ZVStateOverlay/EnergyReady"));
    EXPECT_TRUE(element("ZVStateOverlay/FPS/Text")->isVisible());
    hud->setTargetSpeed(142.0f);
    run(1.0f);
    HudWindow::shot("hud_nitro_ready.png");
}

TEST_F(HudRenderTest, ResultShowsTheWinOrLossPicture)
{
    toRacing();
    run(0.5f);
    ASSERT_TRUE(session->finish(0));
    hud->showResult(true);
    EXPECT_EQ(RacePhase::Finished, session->phase());
    EXPECT_EQ("GameWin.png", informPicture());
    EXPECT_TRUE(overlayVisible("ZVStateOverlay/GameInform"));
    auto* panel = static_cast<Ogre::PanelOverlayElement*>(element("ZVStateOverlay/GameInform/Panel"));
    // Wider than the countdown panel but centred too: 0.21875 + 0.5625 / 2 = 0.5.
    EXPECT_FLOAT_EQ(0.21875f, panel->getLeft());
    EXPECT_FLOAT_EQ(0.5625f, panel->getWidth());
    const float clock = session->raceTime();
    session->setProgress(0, 1234.0f); // still taken after the finish
    // A bare update and not run(), which would overwrite the 1234 with a progress worked out from
    // mCarZ.
    hud->update(kFrame);
    EXPECT_FLOAT_EQ(1234.0f, hud->rankBoard().localProgress());
    run(0.5f);
    // The HUD's clock stops at the finish; the session's goes on for the other cars.
    EXPECT_EQ(RankBoard::clockText(clock), caption("ZVStateOverlay/PlayersRank/Time"));
    EXPECT_GT(session->raceTime(), clock);
    HudWindow::shot("hud_win.png");
    hud->showResult(false);
    EXPECT_EQ("GameLost.png", informPicture());
    run(kFrame);
    HudWindow::shot("hud_lost.png");
}

TEST_F(HudRenderTest, AlphaReachesEveryHudPictureAndTheGauge)
{
    // Set before the HUD exists, so this checks that the build in the next update applies the
    // stored value, limited to 1, to each material.
    hud->setAlpha(1.2f);
    hud->update(kFrame);
    for (const char* name :
         {"SPStateMaterial/CarMeter", "SPStateMaterial/CarPointer", "SPStateMaterial/SmallMapBack",
          "SPStateMaterial/SmallMap", "SPStateMaterial/PlayersRankBackUp",
          "SPStateMaterial/PlayersRankBackDown", "SPStateMaterial/Energy", "SPStateMaterial/EnergyReady"})
        EXPECT_FLOAT_EQ(1.0f, manualAlpha(name)) << name;
    hud->setAlpha(0.55f); // applied at once
    // Read without an update in between.
    EXPECT_FLOAT_EQ(0.55f, manualAlpha("SPStateMaterial/CarMeter"));
    EXPECT_FLOAT_EQ(0.55f, manualAlpha("SPStateMaterial/Energy"));
    // Value and target together, so the gauge stands at 0.7 from the start instead of moving
    // there.
    hud->setGaugeValue(0.7f);
    hud->setGaugeTarget(0.7f);
    toRacing();
    HudWindow::shot("hud_alpha055.png");
}

TEST_F(HudRenderTest, ScreenshotFlashFadesOutInAboutASecond)
{
    // The flash uses an overlay and a material, so the HUD is built first.
    hud->update(kFrame);
    hud->flashScreenshot();
    EXPECT_FLOAT_EQ(1.0f, manualAlpha("SPStateMaterial/ScreenShot"));
    EXPECT_TRUE(overlayVisible("ZVStateOverlay/ScreenShot"));
    run(0.1f);
    HudWindow::shot("hud_flash.png");
    // A tenth of a second into a fade of about a second, most of the opacity must be left.
    EXPECT_GT(manualAlpha("SPStateMaterial/ScreenShot"), 0.8f);
    EXPECT_TRUE(overlayVisible("ZVStateOverlay/ScreenShot"));
    run(1.0f);
    EXPECT_FLOAT_EQ(0.0f, manualAlpha("SPStateMaterial/ScreenShot"));
    // Once faded, the overlay is hidden as well, not just transparent.
    EXPECT_FALSE(overlayVisible("ZVStateOverlay/ScreenShot"));
}

TEST_F(HudRenderTest, DeletingTheHudTakesDownWhatItBuilt)
{
    hud->update(kFrame);
    hud.reset();
    Ogre::OverlayManager& overlays = Ogre::OverlayManager::getSingleton();
    // This overlay must be gone, so the pointer itself is checked; for the three below, hidden is
    // enough.
    EXPECT_EQ(nullptr, overlays.getByName("ZVStateOverlay/AddEntity"));
    EXPECT_FALSE(overlayVisible("ZVStateOverlay/CarMeter"));
    EXPECT_FALSE(overlayVisible("ZVStateOverlay/GameInform"));
    EXPECT_FALSE(overlayVisible("ZVStateOverlay/ScreenShot"));
    // Row elements are named after the car. One left behind would clash with the next race, which
    // has a "Player" again.
    EXPECT_FALSE(overlays.hasOverlayElement("ZVStateOverlay/PlayersRank/PlayerPlayer"));
    EXPECT_FALSE(Ogre::TextureManager::getSingleton().resourceExists("MapTexture"));
    EXPECT_FALSE(Ogre::TextureManager::getSingleton().resourceExists("EnergyTexture"));
    EXPECT_FALSE(Ogre::MeshManager::getSingleton().resourceExists("PointerMesh"));
    EXPECT_FALSE(Ogre::Root::getSingleton().hasSceneManager("SmallMapSceneManager"));
    // The next race builds a new one on the same scene.
    std::unique_ptr<RaceSession> nextRace = raceOf(2, {"Player"});
    // Uses the same scene, map mesh and element names as the deleted HUD, so a leftover under one
    // of those names would get in the way of this build.
    RaceHud                      next(HudWindow::scene(), "HudTestroadinfo.mesh", *nextRace);
    next.update(kFrame);
    // The lap total comes from the new session with its two laps, not from the old one with three.
    EXPECT_EQ("1/2", caption("ZVStateOverlay/PlayersRank/Circle"));
}
