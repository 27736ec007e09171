// Road points: the record format, the crossing test, laps, finishes, progress and resets.
#include "FlatRace.h"

#include "core/GameError.h"
#include "driving/AbstractRoadListener.h"
#include "driving/RoadPointTracker.h"
#include "driving/Vehicle.h"
#include "driving/physics/PhysicsBody.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>

namespace
{
// Keeps each notice as a line of text in the order of arrival, so one comparison with a list
// checks the wording, the count and the order together.
struct RecordingListener : AbstractRoadListener
{
    std::vector<std::string> events;
    void                     onFinish(const std::string& car) override { events.push_back("finish " + car); }
    void                     onLap(const std::string& car, int lap) override
    {
        events.push_back("lap " + car + " " + std::to_string(lap));
    }
};

// The orientation is made from the distance, as degrees about up, so points at different distances
// face differently and a test can tell which point a turn was copied from: the one at 90 is turned
// by 90 degrees.
RoadPoint pointAt(const Ogre::Vector3& position, const Ogre::Vector3& direction, float distance)
{
    RoadPoint point;
    point.position = position;
    point.direction = direction;
    point.distance = distance;
    point.orientation = Ogre::Quaternion(Ogre::Degree(distance), Ogre::Vector3::UNIT_Y);
    return point;
}

// Nine points every 10 m up a straight from the start line at z = 0 (its ends at x = -6 and 6).
std::vector<RoadPoint> straightPoints()
{
    // Counting starts at 1, so the first point lies at z = 10 and the last at z = 90. None lies on
    // the start line itself; the tracker adds that one as the finish point.
    std::vector<RoadPoint> points;
    for (int i = 1; i <= 9; ++i)
        points.push_back(pointAt(Ogre::Vector3(0, 0.5f, 10.0f * i), Ogre::Vector3::UNIT_Z, 10.0f * i));
    return points;
}

// The line is 12 long with its middle at the origin, half a unit below the road points. Finish and
// lap length figures in the tests follow from this.
const Ogre::Vector3 kStartA(-6, 0, 0), kStartB(6, 0, 0);

// Each test gets a fresh race, car, road file and tracker. The file is written in SetUp but not
// loaded, so that a test can damage it or register cars first.
class RoadPointTrackerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mRace = std::make_unique<FlatRace>();
        mCar = mRace->addCar("Bot", 0, -5, false);
        // The process id keeps test processes that run side by side from overwriting or removing
        // each other's file.
        mPath = ::testing::TempDir() + "straight_roadpoint_" + std::to_string(getpid()) + ".dat";
        DrivingTestScene::writeRoadPoints(mPath, straightPoints());
    }

    void TearDown() override { std::remove(mPath.c_str()); }

    // Passes are due once more than 0.1 s has gathered. The car is registered after the points are
    // loaded here; the opposite order has a test of its own.
    void load(int laps)
    {
        mTracker.loadFile(0.1f, mPath, laps, kStartA, kStartB);
        mTracker.addListener(&mListener);
        mTracker.registerCar("Bot", mCar);
    }

    // Puts the car where its reported position (chassis plus offset) is at, then one tracking pass.
    void moveTo(const Ogre::Vector3& at)
    {
        // The offset is taken off first because the tracker adds it again when it reads the car;
        // otherwise every distance in the tests would be shifted by it.
        mCar->setPosition(at - mCar->getVehicle()->getOffset());
        // Just over the 0.1 s interval, so the new position is looked at within this call.
        mTracker.update(0.11f);
    }

    // One lap: a metre past every point, then past the finish line.
    void driveLap()
    {
        // At z = 91, past the ninth point, the finish at z = 0 is next but more than fifty units
        // off, so it is not counted yet although the car is ahead of its plane.
        for (const RoadPoint& point : straightPoints())
            moveTo(point.position + Ogre::Vector3(0, 0, 1));
        // Now the finish is one unit behind the car and counts, while the first point of the next
        // lap, at z = 10, is still ahead. The lap therefore ends with no point of the new one
        // passed.
        moveTo(Ogre::Vector3(0, 0.5f, 1));
    }

    // Members are destroyed from the last to the first, so the tracker goes before the race whose
    // car it was handed. Keep this one above mTracker.
    std::unique_ptr<FlatRace> mRace;
    RaceCar*                  mCar = nullptr;
    std::string               mPath;
    RoadPointTracker          mTracker;
    RecordingListener         mListener;
};
} // namespace

TEST(RoadPointTest, RecordsRoundTripThroughTheirFortyEightBytes)
{
    RoadPoint point = pointAt(Ogre::Vector3(1.5f, -2, 3), Ogre::Vector3(0, 0, -1), 42.25f);
    point.passBits = 7;
    unsigned char bytes[RoadPoint::kRecordSize];
    point.toBytes(bytes);
    float w;
    // Byte 12 is where the three floats of the position end. Reading w there directly catches a
    // change of order that writer and reader share, which the round trip alone would miss.
    std::memcpy(&w, bytes + 12, 4);
    EXPECT_FLOAT_EQ(point.orientation.w, w); // stored w first
    const RoadPoint back = RoadPoint::fromBytes(bytes);
    EXPECT_EQ(point.position, back.position);
    EXPECT_EQ(point.orientation, back.orientation);
    EXPECT_EQ(point.direction, back.direction);
    EXPECT_EQ(42.25f, back.distance);
    EXPECT_EQ(7u, back.passBits);
}

// The count is the number of set bits, wherever they stand: 5 is binary 101 and gives 2, and 2 is
// binary 10 and gives 1.
TEST(RoadPointTest, PassRecordsDecodeToTheirCount)
{
    const struct
    {
        uint32_t bits;
        int      passes;
    } cases[] = {{0, 0}, {1, 1}, {3, 2}, {7, 3}, {15, 4}, {0x7fffffffu, 31}, {0xffffffffu, 32},
                 {2, 1}, {5, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(c.passes, RoadPoint::passCount(c.bits)) << c.bits;
    RoadPoint point;
    // Forty passes go beyond the 32 bits of the record: the count climbs to 32 and then stays
    // there instead of wrapping round.
    for (int k = 1; k <= 40; ++k)
    {
        point.recordPass();
        EXPECT_EQ(std::min(k, 32), RoadPoint::passCount(point.passBits));
    }
}

// Being ahead of the plane now is enough, even without passing through it in this step; that lets
// one pass take several points. Going back through it counts as well. The reach is measured from
// the current position: (49.9, 0, 1) is about 49.91 units off and counts, while (50.1, 0, 1) does
// not.
TEST(RoadPointTrackerCrossingTest, CountsEitherWayThroughThePlaneWithinFiftyUnits)
{
    const RoadPoint point = pointAt(Ogre::Vector3(0, 0, 0), Ogre::Vector3::UNIT_Z, 0);
    const struct
    {
        const char*   what;
        Ogre::Vector3 last, current;
        bool          crossed;
    } cases[] = {
        {"forwards through", {0, 0, -1}, {0, 0, 1}, true},
        {"backwards through", {0, 0, 1}, {0, 0, -1}, true},
        {"still behind", {0, 0, -3}, {0, 0, -1}, false},
        {"was and is clearly ahead", {0, 0, 2}, {0, 0, 3}, true},
        {"onto the plane", {0, 0, -1}, {0, 0, 0}, true},
        {"through it beyond fifty units", {40, 0, -1}, {50.1f, 0, 1}, false},
        {"ahead but beyond fifty units", {0, 0, 49}, {0, 0, 51}, false},
        {"through it just within reach", {49, 0, -1}, {49.9f, 0, 1}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.crossed, RoadPointTracker::hasCrossed(point, c.last, c.current)) << c.what;
}

// The finish lies midway between the line's ends. Swapping the ends would turn a plain
// perpendicular round, so the direction must be chosen to run with the road, +z here. The distance
// adds the straight way from the last point: 3 across and 10 along give the root of 109, about
// 10.44, so 510.44 in all.
TEST(RoadPointTrackerFinishTest, FinishPointFacesTheRoadWhicheverWayTheStartLineIsGiven)
{
    const RoadPoint last = pointAt(Ogre::Vector3(3, 0, -10), Ogre::Vector3(0, 0, 1), 500);
    for (bool swapped : {false, true})
    {
        const Ogre::Vector3 a = swapped ? kStartB : kStartA, b = swapped ? kStartA : kStartB;
        const RoadPoint     finish = RoadPointTracker::makeFinishPoint(last, a, b);
        EXPECT_EQ(Ogre::Vector3(0, 0, 0), finish.position);
        EXPECT_EQ(last.orientation, finish.orientation);
        EXPECT_GT(finish.direction.z, 0) << swapped;
        EXPECT_FLOAT_EQ(0, finish.direction.y);
        EXPECT_FLOAT_EQ(12, finish.direction.length()); // the start line's length, not normalised
        EXPECT_FLOAT_EQ(500 + std::sqrt(109.0f), finish.distance);
        EXPECT_EQ(0u, finish.passBits);
    }
}

TEST_F(RoadPointTrackerTest, LoadsTheRecordsAndClosesTheLap)
{
    // A torn last record is not a point.
    std::ofstream(mPath, std::ios::binary | std::ios::app) << "partial record";
    load(2);
    // Nine points from the file and the finish point. The 14 stray bytes are fewer than the 48 of
    // a record.
    ASSERT_EQ(10u, mTracker.getPoints().size());
    EXPECT_NEAR(180, mTracker.getLapLength(), 0.01f); // the last point is half a unit higher
    EXPECT_EQ(2, mTracker.getLaps());
    EXPECT_TRUE(mTracker.isActive());
    EXPECT_EQ(0u, mTracker.getNextPoint("Bot"));
    EXPECT_EQ(10u, mTracker.getCarPoints("Bot").size());
}

TEST_F(RoadPointTrackerTest, MissingOrEmptyFilesAreErrors)
{
    try
    {
        // Unlike loadFile, this takes a track name and builds the path from it, as the expected
        // message shows.
        mTracker.load(0.1f, "NoSuchTrack", 1, kStartA, kStartB);
        FAIL() << "a missing road-point file must throw";
    }
    catch (const GameError& error)
    {
        EXPECT_STREQ(
            "Can not open the RoadPoint file! (Media/HollowmereScene/RoadPoint/NoSuchTrackroadpoint.dat: No "
            "such file or directory)",
            error.what());
    }
    // Truncating replaces the nine good records with five bytes, so the file opens but yields no
    // point, which is an error too.
    std::ofstream(mPath, std::ios::binary | std::ios::trunc) << "short";
    EXPECT_THROW(mTracker.loadFile(0.1f, mPath, 1, kStartA, kStartB), GameError);
}

// Points with numbers no road has are left out; the others still make the lap, and a reset onto
// the road never takes a NaN or a zero turn.
TEST_F(RoadPointTrackerTest, DamagedPointsAreLeftOut)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float big = std::numeric_limits<float>::infinity(); // what 1e39 becomes as a float
    struct Damage
    {
        const char*                     name;
        std::function<void(RoadPoint&)> apply;
    } damages[] = {
        {"nan position", [&](RoadPoint& p) { p.position.x = nan; }},
        {"infinite distance", [&](RoadPoint& p) { p.distance = big; }},
        {"far away", [](RoadPoint& p) { p.position.z = 1e7f; }},
        {"zero turn", [](RoadPoint& p) { p.orientation = Ogre::Quaternion(0, 0, 0, 0); }},
        {"nan turn", [&](RoadPoint& p) { p.orientation.w = nan; }},
        {"zero direction", [](RoadPoint& p) { p.direction = Ogre::Vector3::ZERO; }},
    };
    for (const Damage& damage : damages)
    {
        std::vector<RoadPoint> points = straightPoints();
        damage.apply(points[4]);
        // With both the fifth and the ninth point dropped, the finish must come from the eighth.
        // Built from the damaged one, it would take over its bad distance or turn.
        damage.apply(points.back()); // the finish point is built from the last one
        DrivingTestScene::writeRoadPoints(mPath, points);
        // Only one capture may be open at a time, so each is fetched before the next round starts
        // one.
        testing::internal::CaptureStderr();
        mTracker.loadFile(0.1f, mPath, 1, kStartA, kStartB);
        const std::string log = testing::internal::GetCapturedStderr();
        // The same tracker loads all the damaged files in turn, so a steady 8 also shows that
        // loading replaces the points instead of adding to them.
        EXPECT_EQ(8u, mTracker.getPoints().size()) << damage.name; // 7 kept and the finish
        // The number in the log counts from zero, like the index damaged above.
        EXPECT_NE(std::string::npos, log.find("road point 4 is left out")) << damage.name << ": " << log;
        for (const RoadPoint& point : mTracker.getPoints())
        {
            EXPECT_FALSE(point.position.isNaN() || point.orientation.isNaN()) << damage.name;
            EXPECT_NEAR(1.0f, point.orientation.Norm(), 1e-4f) << damage.name;
            EXPECT_TRUE(std::isfinite(point.distance)) << damage.name;
        }
    }
    std::vector<RoadPoint> ruined = straightPoints();
    for (RoadPoint& point : ruined)
        point.position.y = nan;
    DrivingTestScene::writeRoadPoints(mPath, ruined);
    testing::internal::CaptureStderr();
    EXPECT_THROW(mTracker.loadFile(0.1f, mPath, 1, kStartA, kStartB), GameError); // "holds no road point"
    // Closes the capture; the text itself is not checked.
    testing::internal::GetCapturedStderr();
}

TEST_F(RoadPointTrackerTest, LapNoticesForATwoLapRace)
{
    load(2);
    driveLap();
    // The lap notice carries the number of the lap that begins, not of the one just done.
    EXPECT_EQ((std::vector<std::string>{"lap Bot 2"}), mListener.events);
    driveLap();
    // The finish is told before the lap notice, and that notice still comes after the last lap,
    // here with a lap 3 the race does not have.
    EXPECT_EQ((std::vector<std::string>{"lap Bot 2", "finish Bot", "lap Bot 3"}), mListener.events);
}

TEST_F(RoadPointTrackerTest, ASingleLapRaceFinishesAfterOneLap)
{
    load(1);
    driveLap();
    EXPECT_EQ((std::vector<std::string>{"finish Bot", "lap Bot 2"}), mListener.events);
}

// Progress is the length of the laps done plus the distance of the next point, not the car's exact
// place. It is 10 before the first point is passed, and 40 at z = 31, where the fourth point is
// next.
TEST_F(RoadPointTrackerTest, ProgressGrowsAlongTheRace)
{
    load(2);
    EXPECT_FLOAT_EQ(10, mTracker.progress("Bot"));
    moveTo(Ogre::Vector3(0, 0.5f, 31));
    EXPECT_EQ(3u, mTracker.getNextPoint("Bot")); // three points at once
    EXPECT_FLOAT_EQ(40, mTracker.progress("Bot"));
    // Steps of 30 pass three points each and leave the farthest of them 21 units behind, well
    // within the reach of fifty.
    moveTo(Ogre::Vector3(0, 0.5f, 61));
    moveTo(Ogre::Vector3(0, 0.5f, 91));
    moveTo(Ogre::Vector3(0, 0.5f, 1));
    // One lap done, the first point not passed again yet.
    EXPECT_NEAR(180 + 10, mTracker.progress("Bot"), 0.01f);
    EXPECT_FLOAT_EQ(0, mTracker.progress("Nobody"));
}

TEST_F(RoadPointTrackerTest, TracksOnlyOnceTheIntervalHasPassed)
{
    load(1);
    mCar->setPosition(Ogre::Vector3(0, 0, 11));
    mTracker.update(0.05f);
    // The two halves make exactly 0.1 s, which is not enough: the interval must be exceeded, as
    // the next 0.01 s does.
    mTracker.update(0.05f);
    EXPECT_EQ(0u, mTracker.getNextPoint("Bot"));
    mTracker.update(0.01f);
    EXPECT_EQ(1u, mTracker.getNextPoint("Bot"));
}

TEST_F(RoadPointTrackerTest, APointBeyondFiftyUnitsWaitsForTheCar)
{
    load(1);
    moveTo(Ogre::Vector3(60, 0.5f, 11)); // past the first point's plane, but 60 units off
    EXPECT_EQ(0u, mTracker.getNextPoint("Bot"));
    // The car was already beyond the plane and does not pass through it again. Coming within reach
    // is enough.
    moveTo(Ogre::Vector3(30, 0.5f, 11));
    EXPECT_EQ(1u, mTracker.getNextPoint("Bot"));
}

TEST_F(RoadPointTrackerTest, ResetGoesToThePointBeforeTheNextOne)
{
    load(1);
    // Before the first point of a lap: the finish point, facing as the last loaded point.
    mTracker.resetCarToRoad("Bot");
    // The next point is the first one, so the point before it wraps round to the end of the list,
    // the finish at the origin.
    EXPECT_TRUE(mCar->getVehicle()->getBody()->getPosition().positionEquals(Ogre::Vector3::ZERO, 1e-4f));
    EXPECT_TRUE(mCar->getVehicle()->getOrientation().equals(straightPoints().back().orientation,
                                                            Ogre::Radian(1e-3f)));
    EXPECT_EQ(Ogre::Vector3::ZERO, mCar->getVehicle()->getBody()->getLinearVelocity());

    // The points at 10 and 20 are passed and 30 is next, so the reset goes back to 20.
    moveTo(Ogre::Vector3(0, 0.5f, 22));
    // Given a speed first, so that the zero below shows the reset stopped the car.
    mCar->getVehicle()->getBody()->setLinearVelocity(Ogre::Vector3(5, 0, 5));
    mTracker.resetCarToRoad("Bot");
    EXPECT_TRUE(
        mCar->getVehicle()->getBody()->getPosition().positionEquals(Ogre::Vector3(0, 0.5f, 20), 1e-4f));
    EXPECT_EQ(Ogre::Vector3::ZERO, mCar->getVehicle()->getBody()->getLinearVelocity());
    mTracker.resetCarToRoad("Nobody"); // unknown cars are left alone
}

TEST_F(RoadPointTrackerTest, CarsRegisteredBeforeLoadingAreTrackedOnceLoaded)
{
    mTracker.registerCar("Bot", mCar);
    mTracker.update(1.0f); // inactive: nothing happens
    // Loading has to give cars that are already registered their own set of points, or the lap
    // below would go unnoticed.
    mTracker.loadFile(0.1f, mPath, 1, kStartA, kStartB);
    mTracker.addListener(&mListener);
    driveLap();
    EXPECT_EQ((std::vector<std::string>{"finish Bot", "lap Bot 2"}), mListener.events);
}

TEST_F(RoadPointTrackerTest, ClearEndsTracking)
{
    load(3);
    mTracker.clear();
    EXPECT_FALSE(mTracker.isActive());
    // The lap count falls back to 1, not to 0.
    EXPECT_EQ(1, mTracker.getLaps());
    EXPECT_FLOAT_EQ(0, mTracker.getLapLength());
    EXPECT_TRUE(mTracker.getPoints().empty());
    driveLap();
    EXPECT_TRUE(mListener.events.empty());
    EXPECT_TRUE(mTracker.getCarPoints("Bot").empty());
}

TEST_F(RoadPointTrackerTest, EachCarKeepsItsOwnPasses)
{
    RaceCar* other = mRace->addCar("Alf", 3, -5, false);
    load(1);
    mTracker.registerCar("Alf", other);
    moveTo(Ogre::Vector3(0, 0.5f, 35));
    EXPECT_EQ(3u, mTracker.getNextPoint("Bot"));
    EXPECT_EQ(0u, mTracker.getNextPoint("Alf"));
    // Passes are marked in each car's own copy. Bot has one on its first point, while Alf's copy
    // and the shared list stay unmarked.
    EXPECT_EQ(1u, mTracker.getCarPoints("Bot")[0].passBits);
    EXPECT_EQ(0u, mTracker.getCarPoints("Alf")[0].passBits);
    EXPECT_EQ(0u, mTracker.getPoints()[0].passBits);
}
