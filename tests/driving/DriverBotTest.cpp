// The driver bot: its key presses for given poses, and whole laps on a flat oval.
#include "FlatRace.h"

#include "driving/AbstractRoadListener.h"
#include "driving/DriverBot.h"
#include "driving/RoadPointTracker.h"
#include "driving/Vehicle.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace
{
// An oval of two 200 m straights and 40 m bends; the lap starts on the straight at x = 40.
std::vector<RoadPoint> oval()
{
    // The lap is 2 x 200 + 2 x pi x 40, about 651 m, the length that the lap time limit in the
    // last test goes with.
    return DrivingTestScene::ovalRoadPoints(200, 40, 10, 0.8f);
}

bool has(const DriverBot::Decision& decision, int code)
{
    return std::any_of(decision.commands.begin(), decision.commands.end(),
                       [code](const CarCommand& c) { return c.code == code; });
}

// Runs the bot from a pose held still: what it does after some time in that situation.
DriverBot::Decision holdPose(DriverBot& bot, float seconds, const Ogre::Vector3& position,
                             const Ogre::Quaternion& orientation, const Ogre::Vector3& velocity,
                             std::vector<CarCommand>* all = nullptr)
{
    // A key held down sends no further commands, so most decisions can be empty. The latest one
    // that carried a command or a reset is kept; callers that need the whole sequence pass a list
    // in all.
    DriverBot::Decision last;
    for (int i = 0; i < int(seconds / 0.01f); ++i)
    {
        DriverBot::Decision d = bot.decide(0.01f, position, orientation, velocity);
        if (all)
            all->insert(all->end(), d.commands.begin(), d.commands.end());
        if (!d.commands.empty() || d.resetToRoad)
            last = d;
        // Stopping here makes the reset the decision returned, and keeps the bot from counting a
        // second one in the same call.
        if (d.resetToRoad)
            break;
    }
    return last;
}
} // namespace

TEST(DriverBotTest, OnAStraightRoadItPressesThrottleAndNothingElse)
{
    DriverBot               bot("Bot", oval());
    std::vector<CarCommand> all;
    holdPose(bot, 0.2f, Ogre::Vector3(40, 0.8f, 0), Ogre::Quaternion::IDENTITY, Ogre::Vector3(0, 0, 10),
             &all);
    // Twenty decisions give a single command: the bot reports a key when it changes, not on each
    // frame it is held.
    ASSERT_EQ(1u, all.size());
    EXPECT_EQ(CarCommand::ThrottleOn, all[0].code);
    EXPECT_EQ("Bot", all[0].name());
}

TEST(DriverBotTest, SteersTowardTheRoad)
{
    // Beside the road on its right (-x of it when heading +z): the road lies to the left.
    DriverBot left("Bot", oval());
    // The road line is at x = 40, so x = 34 is 6 m to its right, and the mirrored case below uses
    // x = 46.
    EXPECT_TRUE(has(holdPose(left, 0.05f, Ogre::Vector3(34, 0.8f, 0), Ogre::Quaternion::IDENTITY,
                             Ogre::Vector3(0, 0, 10)),
                    CarCommand::LeftOn));
    // A second bot, because the first still has its left key down and would start from that state.
    DriverBot right("Bot", oval());
    EXPECT_TRUE(has(holdPose(right, 0.05f, Ogre::Vector3(46, 0.8f, 0), Ogre::Quaternion::IDENTITY,
                             Ogre::Vector3(0, 0, 10)),
                    CarCommand::RightOn));
}

TEST(DriverBotTest, BrakesBeforeABendTooFastToTake)
{
    DriverBot           bot("Bot", oval());
    // At 45 m/s a 40 m bend would need 45 x 45 / 40, about 51 m/s2 of sideways acceleration, some
    // five times gravity.
    DriverBot::Decision d = holdPose(bot, 0.05f, Ogre::Vector3(40, 0.8f, 70), Ogre::Quaternion::IDENTITY,
                                     Ogre::Vector3(0, 0, 45));
    EXPECT_TRUE(has(d, CarCommand::BrakeOn));
    EXPECT_FALSE(has(d, CarCommand::ThrottleOn));
}

TEST(DriverBotTest, BacksOutWhenStuckAndAsksForAResetAfterRepeatedTries)
{
    DriverBot               bot("Bot", oval());
    std::vector<CarCommand> all;
    // The pose does not move however long the throttle is down, which is what being stuck looks
    // like to the bot.
    holdPose(bot, 2.0f, Ogre::Vector3(40, 0.8f, 0), Ogre::Quaternion::IDENTITY, Ogre::Vector3::ZERO, &all);
    auto reverse = std::find_if(all.begin(), all.end(),
                                [](const CarCommand& c) { return c.code == CarCommand::ReverseOn; });
    ASSERT_NE(all.end(), reverse);
    // The throttle comes up before reverse goes down.
    auto throttleOff = std::find_if(all.begin(), all.end(),
                                    [](const CarCommand& c) { return c.code == CarCommand::ThrottleOff; });
    // If ThrottleOff had not been sent, its iterator would be the end of the list and this check
    // would fail as well.
    EXPECT_LT(throttleOff - all.begin(), reverse - all.begin());
    // The same bot goes on, so the tries it made in the first two seconds still count. The 15 s
    // are only an upper bound, as holdPose returns at the reset.
    DriverBot::Decision last =
        holdPose(bot, 15.0f, Ogre::Vector3(40, 0.8f, 0), Ogre::Quaternion::IDENTITY, Ogre::Vector3::ZERO);
    EXPECT_TRUE(last.resetToRoad);
    EXPECT_EQ(1, bot.getResetCount());
}

TEST(DriverBotTest, WaitsOutAFreezeWithTheThrottleDown)
{
    FlatRace  race;
    RaceCar*  car = race.addCar("Bot", 40, -8);
    DriverBot bot("Bot", oval());
    race.world->routeCommand(CarCommand("Bot", CarCommand::Freeze, 5));
    std::vector<CarCommand> all;
    // 480 frames of 0.01 s make 4.8 s, which stays inside the 5 s freeze.
    for (int frame = 0; frame < 480; ++frame)
    {
        // drive() is given the car itself, where decide() gets only a pose. A bare pose standing
        // still this long makes the bot reverse, as the test above shows.
        const DriverBot::Decision d = bot.drive(0.01f, *car);
        EXPECT_FALSE(d.resetToRoad);
        all.insert(all.end(), d.commands.begin(), d.commands.end());
        for (const CarCommand& command : d.commands)
            race.world->routeCommand(command);
        race.world->update(0.01f);
    }
    ASSERT_EQ(1u, all.size()); // throttle, and no reversing out of a "stuck" start
    EXPECT_EQ(CarCommand::ThrottleOn, all[0].code);
    // The bot is not asked again: the throttle pressed during the freeze has to take hold by
    // itself once the last 0.2 s or so have run out.
    race.run(1.0f);
    EXPECT_GT(car->getVehicle()->getSpeed(), 3.0f);
}

TEST(DriverBotTest, AsksForAResetWhenFarOffTheRoadOrOnItsRoof)
{
    DriverBot lost("Bot", oval());
    // x = 0 is the middle of the oval, 40 m from the straight. The speed of 5 m/s rules out
    // standing still as the cause of the reset.
    EXPECT_TRUE(
        holdPose(lost, 2.0f, Ogre::Vector3(0, 0.8f, 0), Ogre::Quaternion::IDENTITY, Ogre::Vector3(0, 0, 5))
            .resetToRoad);
    DriverBot upsideDown("Bot", oval());
    // Half a turn about z points the car's up axis down and leaves it facing +z, on the road line.
    // An upright car standing still gets no reset within 2 s in the test above, so being upside
    // down is what brings it here.
    EXPECT_TRUE(holdPose(upsideDown, 2.0f, Ogre::Vector3(40, 0.8f, 0),
                         Ogre::Quaternion(Ogre::Degree(180), Ogre::Vector3::UNIT_Z), Ogre::Vector3::ZERO)
                    .resetToRoad);
}

namespace
{
// clock must point at the test's running time before the tracker is first updated, since both
// notices read through it. The car's name is ignored because a single car is registered.
struct LapListener : AbstractRoadListener
{
    float*             clock = nullptr;
    std::vector<float> lapTimes;
    float              finishTime = -1;
    std::vector<int>   laps;
    void               onFinish(const std::string&) override { finishTime = *clock; }
    void               onLap(const std::string&, int lap) override
    {
        laps.push_back(lap);
        lapTimes.push_back(*clock);
    }
};
} // namespace

TEST(DriverBotTest, DrivesCleanLapsOfAFlatOval)
{
    FlatRace                     race;
    const std::vector<RoadPoint> points = oval();
    // The process id keeps test processes that run at the same time from writing to one another's
    // file.
    const std::string path = ::testing::TempDir() + "oval_roadpoint_" + std::to_string(getpid()) + ".dat";
    DrivingTestScene::writeRoadPoints(path, points);
    RaceCar* car = race.addCar("Bot", 40, -8);

    float       clock = 0;
    LapListener listener;
    listener.clock = &clock;
    RoadPointTracker tracker;
    // The two points lie 6 m either side of the road line at z = 0, and the car starts 8 m before
    // it, at z = -8.
    tracker.loadFile(0.1f, path, 2, Ogre::Vector3(34, 0, 0), Ogre::Vector3(46, 0, 0));
    tracker.addListener(&listener);
    tracker.registerCar("Bot", car);
    std::remove(path.c_str());
    DriverBot bot("Bot", points);
    // Bounded: two laps of about 1 km must take well under two minutes.
    for (int frame = 0; frame < 12000 && listener.finishTime < 0; ++frame, clock += 0.01f)
    {
        const DriverBot::Decision decision = bot.drive(0.01f, *car);
        for (const CarCommand& command : decision.commands)
            race.world->routeCommand(command);
        ASSERT_FALSE(decision.resetToRoad) << "the bot got lost at " << clock << " s";
        race.world->update(0.01f);
        tracker.update(0.01f);
    }
    // The number is that of the lap about to begin, 2 after the first and 3 after the second.
    // Crossing the line from the start position gives no notice.
    EXPECT_EQ((std::vector<int>{2, 3}), listener.laps);
    ASSERT_GT(listener.finishTime, 0);
    EXPECT_EQ(0, bot.getResetCount());
    // A lap of 651 m at racing speed.
    ASSERT_EQ(2u, listener.lapTimes.size());
    // The difference is the second lap alone, without the standing start. 651 m in 40 s is an
    // average of about 16 m/s.
    EXPECT_LT(listener.lapTimes[1] - listener.lapTimes[0], 40.0f);
}
