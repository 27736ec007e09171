#include "race/RaceSession.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
const float kFrame = 1.0f / 60.0f;

// Frames of dt until the phase is reached, at most `limit` of them; returns the frames run.
int advanceUntil(RaceSession& session, RacePhase phase, float dt, int limit = 2000)
{
    int frames = 0;
    while (session.phase() != phase && frames < limit)
    {
        session.advance(dt);
        ++frames;
    }
    return frames;
}

// A clock the test moves by hand, seconds.
struct HandClock
{
    std::shared_ptr<double>     now = std::make_shared<double>(1000.0);
    RaceSession::MonotonicClock source() const
    {
        auto reading = now;
        return [reading] { return *reading; };
    }
};
} // namespace

// The single-player race: a second of waiting, four of countdown, then the clock runs on the
// frame times it is given.
TEST(RaceSessionTest, PhasesAndClockFollowTheFrameTimes)
{
    RaceSession session(2);
    session.setLocalCar(session.addCar("Player"));
    EXPECT_EQ(RacePhase::Waiting, session.phase());
    session.advance(0.5f);
    session.advance(0.5f);
    EXPECT_EQ(RacePhase::Waiting, session.phase()); // exactly one second is not past it
    session.advance(0.01f);
    EXPECT_EQ(RacePhase::Countdown, session.phase());
    EXPECT_TRUE(session.countdown().picture().empty()); // the first picture comes next frame
    EXPECT_FALSE(session.running());
    const int countdownFrames = advanceUntil(session, RacePhase::Racing, 0.1f);
    EXPECT_EQ(41, countdownFrames);              // 4 s at 0.1 s, then the frame that ends it
    EXPECT_NEAR(0.1f, session.raceTime(), 1e-5); // that frame already counts
    EXPECT_TRUE(session.running());
    session.advance(0.25f);
    EXPECT_NEAR(0.35f, session.raceTime(), 1e-5);
}

TEST(RaceSessionTest, ExitQuestionStopsCountdownAndClock)
{
    RaceSession session(1);
    session.setLocalCar(session.addCar("Player"));
    advanceUntil(session, RacePhase::Countdown, kFrame);
    session.setPaused(true);
    for (int i = 0; i < 600; ++i)
        session.advance(kFrame);
    EXPECT_EQ(RacePhase::Countdown, session.phase());
    EXPECT_FLOAT_EQ(StartCountdown::kLength, session.countdown().remaining());
    session.setPaused(false);
    advanceUntil(session, RacePhase::Racing, kFrame);
    session.advance(1.0f);
    session.setPaused(true);
    EXPECT_FALSE(session.running());
    EXPECT_FALSE(session.showsReadings());
    session.setProgress(0, 50.0f); // not taken while paused
    session.advance(3.0f);
    EXPECT_NEAR(1.0f + kFrame, session.raceTime(), 1e-4);
    EXPECT_FLOAT_EQ(0.0f, session.car(0).progress);
}

// Laps, best lap and the finish of every car; the local car's finish ends this player's race
// and the frame it happened in counts toward the time since the finish.
TEST(RaceSessionTest, LapsAndFinishOfEveryCar)
{
    RaceSession session(3);
    const int   player = session.addCar("Player");
    const int   other = session.addCar("Nova");
    session.setLocalCar(player);
    advanceUntil(session, RacePhase::Racing, 0.5f);
    const float t0 = session.raceTime();
    session.advance(30.0f);
    session.startLap(player, 2);
    session.advance(20.0f);
    session.startLap(other, 2); // 50 s
    session.startLap(player, 3);
    session.startLap(player, 3); // reported twice: one lap
    session.startLap(player, 7); // beyond the race's laps
    session.advance(25.0f);
    EXPECT_EQ(3, session.car(player).lap);
    EXPECT_TRUE(session.finish(other));
    EXPECT_EQ(RacePhase::Racing, session.phase()); // another car's finish ends nothing here
    EXPECT_FALSE(session.finish(other));
    EXPECT_FALSE(session.finish(5));
    session.advance(0.2f);
    EXPECT_TRUE(session.finish(player));
    session.startLap(player, 4); // the tracker reports the lap after the last: ignored
    const CarRace& p = session.car(player);
    ASSERT_EQ(3u, p.lapTimes.size());
    EXPECT_NEAR(30.0f + t0, p.lapTimes[0], 1e-3);
    EXPECT_NEAR(20.0f, p.lapTimes[1], 1e-3);
    EXPECT_NEAR(25.2f, p.lapTimes[2], 1e-3);
    EXPECT_NEAR(20.0f, p.bestLap(), 1e-3);
    EXPECT_NEAR(75.2f + t0, p.finishTime, 1e-3);
    EXPECT_EQ(2, p.finishOrder);
    EXPECT_EQ(1, session.car(other).finishOrder);
    EXPECT_EQ(RacePhase::Finished, session.phase());
    EXPECT_FLOAT_EQ(0.2f, session.timeSinceFinish());
    const float clock = session.raceTime();
    session.advance(4.0f);
    EXPECT_NEAR(clock + 4.0f, session.raceTime(), 1e-3); // the others are still timed
    EXPECT_NEAR(75.2f + t0, p.finishTime, 1e-3);
    EXPECT_FLOAT_EQ(4.2f, session.timeSinceFinish());
    session.close();
    EXPECT_EQ(RacePhase::Closed, session.phase());
    EXPECT_FLOAT_EQ(0.0f, CarRace().bestLap());
}

TEST(RaceSessionTest, RankingPutsFinishersFirstThenTheOthersByDistance)
{
    RaceSession session(1);
    for (const char* name : {"A", "B", "C", "D", "E"})
        session.addCar(name);
    session.setLocalCar(0);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4}), session.ranking()); // the order they came in
    advanceUntil(session, RacePhase::Racing, 0.5f);
    const float metres[] = {100.0f, 300.0f, 200.0f, 300.0f, 50.0f};
    for (int car = 0; car < 5; ++car)
        session.setProgress(car, metres[car]);
    EXPECT_EQ((std::vector<int>{1, 3, 2, 0, 4}), session.ranking()); // B and D tie: B came first
    session.finish(4);                                               // last on distance, but over the line
    session.finish(2);
    EXPECT_EQ((std::vector<int>{4, 2, 1, 3, 0}), session.ranking());
    EXPECT_EQ(-1, session.indexOf("Z"));
    EXPECT_EQ(3, session.indexOf("D"));
}

// A network race runs on real time from the common start: capped or lost frame times do not
// slow its clock, and the clock reads the real seconds since the start less the wait and the
// countdown.
TEST(RaceSessionTest, NetworkClockIsRealTimeFromTheCommonStart)
{
    HandClock   clock;
    RaceSession session(1);
    session.setLocalCar(session.addCar("Tom0"));
    session.startNetworkClock(clock.source());
    // Frames that the game caps at 0.1 s while 0.5 s pass each.
    int frames = 0;
    while (session.phase() != RacePhase::Racing && frames < 100)
    {
        *clock.now += 0.5;
        session.advance(0.1f);
        ++frames;
    }
    EXPECT_EQ(12, frames); // waiting past 1 s, then 4 s of countdown and the frame that ends it
    EXPECT_DOUBLE_EQ(6.0, session.elapsed());
    EXPECT_NEAR(1.0f, session.raceTime(), 1e-5); // 6 s since the start, less 5
    *clock.now += 7.25;                          // a long hitch: every second counts
    session.advance(0.1f);
    EXPECT_NEAR(8.25f, session.raceTime(), 1e-5);
    // The exit question does not stop the race the other games are running.
    session.setPaused(true);
    *clock.now += 1.0;
    session.advance(0.0f);
    EXPECT_NEAR(9.25f, session.raceTime(), 1e-5);
    session.setPaused(false);
    *clock.now += 0.125;
    session.advance(0.1f);
    ASSERT_TRUE(session.finish(0));
    EXPECT_NEAR(9.375f, session.car(0).finishTime, 1e-5);
    EXPECT_FLOAT_EQ(0.125f, session.timeSinceFinish());
    // A clock that stands still or steps back adds nothing.
    session.advance(0.1f);
    EXPECT_FLOAT_EQ(0.125f, session.timeSinceFinish());
}

// Two games whose frames fall differently read the same clock at the same moment.
TEST(RaceSessionTest, NetworkClocksOfTwoGamesAgree)
{
    HandClock   clock;
    RaceSession fast(1), slow(1);
    fast.startNetworkClock(clock.source());
    slow.startNetworkClock(clock.source());
    for (int step = 1; step <= 1200; ++step)
    {
        *clock.now += 1.0 / 120.0;
        fast.advance(1.0f / 120.0f);
        if (step % 7 == 0)
            slow.advance(0.05f);
    }
    slow.advance(0.05f);
    EXPECT_NEAR(10.0, fast.elapsed(), 1e-9);
    EXPECT_DOUBLE_EQ(fast.elapsed(), slow.elapsed());
    EXPECT_FLOAT_EQ(fast.raceTime(), slow.raceTime());
    EXPECT_NEAR(10.0f - RaceSession::kNetworkStartDelay, fast.raceTime(), 1e-4);
    // Between frames both read the instant, not the clock of their last frame.
    *clock.now += 0.03;
    EXPECT_NEAR(fast.raceTime() + 0.03f, fast.clockNow(), 1e-4);
    EXPECT_FLOAT_EQ(fast.clockNow(), slow.clockNow());
}

TEST(RaceSessionTest, SteadyClockMovesForward)
{
    const RaceSession::MonotonicClock clock = RaceSession::steadyClock();
    const double                      first = clock();
    EXPECT_GE(clock(), first);
}
