/*
 * Checks four sets of race rules with worked numbers: the nitrous tank's energy, when reflection
 * faces are redrawn, who wins or sets a record, and how screenshots are named. The tank and the
 * timer carry state from call to call, so within a test the order of calls is part of what is
 * checked. The result and file name checks pass in everything the answer depends on, including the
 * lookup for names already taken. Each test builds its own objects, so none depends on another
 * having run.
 */
#include "platform/TimeOfDay.h"
#include "race/NitrousTank.h"
#include "race/RaceResult.h"
#include "race/RacingState.h"
#include "race/ReflectionTimer.h"
#include "render/ScreenCapture.h"

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

TEST(NitrousTankTest, StartsOnlyAboveTwentyPercentInTheRunningRace)
{
    NitrousTank tank;
    // The threshold is strict: exactly 0.2 is refused, while 0.21 is enough.
    tank.setEnergy(0.2f);
    EXPECT_FALSE(tank.press(true));
    tank.setEnergy(0.21f);
    EXPECT_FALSE(tank.press(false)); // countdown or paused
    EXPECT_TRUE(tank.press(true));
    EXPECT_FALSE(tank.press(true)); // already burning
    // The return value tells whether this call ended a burn, so a second release reports false.
    EXPECT_TRUE(tank.release(true));
    EXPECT_FALSE(tank.release(true));
}

TEST(NitrousTankTest, HoldingCtrlEmptiesTheTankAndStopsOnce)
{
    NitrousTank tank;
    tank.setEnergy(1.0f);
    ASSERT_TRUE(tank.press(true));
    int  stops = 0, frames = 0;
    bool exhaust = false;
    // Both limits only guard against a tank that never empties. The break skips the increment, so
    // the count is one less than the updates run; that and float rounding are why the check below
    // allows 2 frames either way.
    for (; frames < 1000 && stops < 2; ++frames)
    {
        // After the frame time come the flags for running, finished, nitrous switched on and
        // exhaust already lit, then the refill and burn rates per second.
        const NitrousTank::FrameActions a = tank.update(0.01f, true, false, true, exhaust, 0.05f, 0.25f);
        // The tank only reports when the fires should start or stop; the caller remembers whether
        // they are lit and passes that back in the next frame.
        exhaust |= a.startExhaust;
        stops += a.stopBoost ? 1 : 0;
        if (!tank.boosting())
            break;
    }
    EXPECT_EQ(1, stops);
    EXPECT_NEAR(400, frames, 2); // 1.0 / 0.25 per second at 0.01 s frames
    EXPECT_FALSE(tank.boosting());
    EXPECT_FLOAT_EQ(0.0f, tank.energy());
    // Idle again: the tank refills and the fires go out.
    const NitrousTank::FrameActions idle = tank.update(1.0f, true, false, true, true, 0.05f, 0.25f);
    EXPECT_TRUE(idle.stopExhaust);
    EXPECT_FALSE(idle.stopBoost);
    EXPECT_NEAR(0.05f, tank.energy(), 1e-6);
}

TEST(NitrousTankTest, FinishedRaceKeepsTheTankEmpty)
{
    NitrousTank tank;
    tank.setEnergy(0.8f);
    ASSERT_TRUE(tank.press(true));
    for (int i = 0; i < 3; ++i)
    {
        // Unlike a tank that runs dry, a finished race reports the stop on every one of these
        // frames, not just the first.
        EXPECT_TRUE(tank.update(0.1f, false, true, true, true, 0.05f, 0.25f).stopBoost);
        EXPECT_FLOAT_EQ(0.0f, tank.energy());
    }
}

TEST(NitrousTankTest, EnergyOnlyMovesInTheRunningRace)
{
    NitrousTank tank;
    // Ten seconds at 0.05 would give 0.5 if the tank refilled outside the running race.
    tank.update(10.0f, false, false, true, false, 0.05f, 0.25f);
    EXPECT_FLOAT_EQ(0.0f, tank.energy());
    tank.update(10.0f, true, false, false, false, 0.05f, 0.25f); // nitrous switched off: no refill
    EXPECT_FLOAT_EQ(0.0f, tank.energy());
    tank.update(19.999f, true, false, true, false, 0.05f, 0.25f);
    EXPECT_TRUE(tank.full()); // 0.99995 rounds up to full
}

TEST(ReflectionTimerTest, ZeroFrequencyDrawsOncePerRace)
{
    ReflectionTimer timer;
    timer.startRace();
    EXPECT_TRUE(timer.due(0.0f, 0.016f));
    EXPECT_FALSE(timer.due(0.0f, 0.016f));
    // With a frequency of 0 elapsed time is ignored; only another startRace makes a draw due, even
    // for a frame of no length.
    EXPECT_FALSE(timer.due(0.0f, 5.0f));
    timer.startRace();
    EXPECT_TRUE(timer.due(0.0f, 0.0f));
}

TEST(ReflectionTimerTest, RemainderCarriesOver)
{
    ReflectionTimer timer;
    EXPECT_FALSE(timer.due(0.5f, 0.3f));
    EXPECT_FALSE(timer.due(0.5f, 0.2f)); // exactly 0.5 is not past it
    EXPECT_TRUE(timer.due(0.5f, 0.1f));
    EXPECT_NEAR(0.1f, timer.accumulated(), 1e-6);
    timer.startRace(); // a new race keeps the remainder
    EXPECT_FALSE(timer.due(0.5f, 0.35f));
    // 0.1 carried over + 0.35 + 0.1 = 0.55, which is past 0.5. Had startRace cleared the
    // remainder, the sum would be 0.45 and nothing would be due.
    EXPECT_TRUE(timer.due(0.5f, 0.1f));
}

TEST(ReflectionTimerTest, TimedRefreshDrawsOneFaceAFrame)
{
    ReflectionTimer timer;
    EXPECT_EQ(0, timer.facesDue(0.5f, 0.49f).count);
    std::vector<int> drawn;
    for (int frame = 0; frame < 8; ++frame) // the refresh falls due on the first of these frames
    {
        const ReflectionTimer::Faces faces = timer.facesDue(0.5f, 0.02f);
        ASSERT_LE(faces.count, 1);
        if (faces.count == 1)
            drawn.push_back(faces.first);
    }
    // The last two frames draw nothing: the time left over is only about 0.15 s by then, so no
    // second refresh has begun.
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5}), drawn);
}

TEST(ReflectionTimerTest, RefreshesFasterThanSixFramesKeepEveryFaceComing)
{
    ReflectionTimer  timer;
    std::vector<int> drawn;
    for (int frame = 0; frame < 12; ++frame) // due every frame
        drawn.push_back(timer.facesDue(0.001f, 0.016f).first);
    // A refresh that falls due in mid-cycle must not restart at face 0, or the later faces would
    // never be drawn.
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5}), drawn);
}

TEST(ReflectionTimerTest, OncePerRaceDrawsAllSixTogether)
{
    ReflectionTimer timer;
    timer.startRace();
    const ReflectionTimer::Faces faces = timer.facesDue(0.0f, 0.016f);
    EXPECT_EQ(0, faces.first);
    EXPECT_EQ(6, faces.count);
    EXPECT_EQ(0, timer.facesDue(0.0f, 0.016f).count);
}

TEST(RaceResultTest, Decisions)
{
    struct Case
    {
        float       time, limit, record;
        bool        won, newRecord;
        const char* title;
    };
    // The last row beats the record of 200 but not the limit, so a lost race sets no record.
    const Case cases[] = {{100, 100, 500, false, false, "Sorry"},       // equal to the limit loses
                          {99, 100, 99, true, false, "Congratulation"}, // equal to the record keeps it
                          {98, 100, 99, true, true, "Congratulation"},
                          {50, 100, 0, true, false, "Congratulation"}, // a record of 0 is never beaten
                          {150, 100, 200, false, false, "Sorry"}};
    for (const Case& c : cases)
    {
        const RaceResult r = RaceResult::decide(c.time, c.limit, c.record);
        EXPECT_EQ(c.won, r.won) << c.time;
        EXPECT_EQ(c.newRecord, r.newRecord) << c.time;
        EXPECT_EQ(c.title, r.title);
    }
    EXPECT_EQ("You win,but you fail to break the record in circles!",
              RaceResult::decide(99, 100, 99).message);
    EXPECT_EQ("You win and succeed to break the record in circles!", RaceResult::decide(98, 100, 99).message);
    EXPECT_EQ("You lose,do better at next time!", RaceResult::decide(100, 100, 0).message);
}

TEST(ScreenCaptureTest, NamesUsePlainNumbersAndCountOnWithinOneSecond)
{
    const TimeOfDay             t{5, 9, 3, 7, 0};
    std::set<std::string>       taken;
    // Captures the set by reference, so names inserted later count as existing files in the next
    // call.
    const ScreenCapture::Exists exists = [&](const std::string& path) { return taken.count(path) > 0; };
    EXPECT_EQ("Media/ScreenShot/screen_5_9_3_7.jpg", ScreenCapture::fileName("Media/ScreenShot", t, exists));
    EXPECT_EQ("/p/screen_31_23_59_59.jpg",
              ScreenCapture::fileName("/p", TimeOfDay{31, 23, 59, 59, 0}, exists));
    // Three shots in one second: none overwrites another.
    for (const char* name : {"/p/screen_5_9_3_7.jpg", "/p/screen_5_9_3_7-2.jpg", "/p/screen_5_9_3_7-3.jpg"})
    {
        EXPECT_EQ(name, ScreenCapture::fileName("/p", t, exists));
        // Without this insert the next call would return the same name again; the numbering starts
        // at -2 because the plain name is the first shot.
        taken.insert(name);
    }
}
