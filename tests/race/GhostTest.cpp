#include "race/GhostFile.h"
#include "race/GhostGap.h"
#include "race/GhostPlayback.h"
#include "race/GhostRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

namespace
{
GhostSample at(float x, float yawDegrees, float steer)
{
    GhostSample s;
    s.position = Ogre::Vector3(x, 1.0f, -2.0f * x);
    s.orientation = Ogre::Quaternion(Ogre::Degree(yawDegrees), Ogre::Vector3::UNIT_Y);
    s.steer = steer;
    return s;
}

// A recorded run of one lap at 60 frames a second: the car drives along x at 10 units a
// second, passing a road point every 5 m.
GhostRun recordedRun(float seconds = 20.0f)
{
    GhostRecorder recorder;
    recorder.start("1_1002", "Car01", 1);
    float time = 0.0f;
    for (int frame = 0; time < seconds; ++frame)
    {
        time = frame / 60.0f;
        recorder.sample(time, at(10.0f * time, 3.0f * time, std::sin(time)));
        recorder.progress(time, 5.0f * std::floor(2.0f * time));
    }
    recorder.finish(time);
    return recorder.run();
}
} // namespace

TEST(GhostRecorder, KeepsTwentyFiveSamplesASecondAndOneSplitPerRoadPoint)
{
    const GhostRun run = recordedRun(20.0f);
    EXPECT_NEAR(run.samples.size(), 20 * 25, 2);
    EXPECT_EQ(run.splits.size(), 41u); // 0 m, 5 m, ... 200 m
    EXPECT_FLOAT_EQ(run.splits[3].progress, 15.0f);
    EXPECT_NEAR(run.splits[3].time, 1.5f, 1.0f / 60);
    // A few kB per lap: a minute-long lap stays below 16 kB.
    EXPECT_LT(GhostFile::encode(recordedRun(60.0f)).size(), 16000u);
}

// The game at a low frame rate under a software renderer: every frame runs its physics steps
// (0.01 s each, an eighth of a second at the most), the car moves 10 units a second of physics,
// and the recorder still keeps about 25 samples a second, each where the car was at its time.
TEST(GhostRecorder, SamplesThePhysicsStepsWhateverTheFrameRate)
{
    const struct
    {
        float frame;   // seconds of race clock a frame
        float stepped; // seconds of physics the frame runs
    } cases[] = {{1.0f / 60, 1.0f / 60}, {0.125f, 0.125f}, {0.2f, 0.125f}, {0.33f, 0.125f}};
    for (const auto& c : cases)
    {
        GhostRecorder recorder;
        recorder.start("1_1002", "Car01", 1);
        float clock = 0.0f, physics = 0.0f, owed = 0.0f;
        while (clock < 30.0f)
        {
            for (owed += c.stepped; owed > 0.0f; owed -= 0.01f)
            {
                physics += 0.01f;
                recorder.stepped(at(10.0f * physics, 0.0f, 0.0f));
            }
            clock += c.frame;
            recorder.frameEnded(clock);
        }
        recorder.finish(clock);
        const std::vector<GhostSample>& samples = recorder.run().samples;
        SCOPED_TRACE(c.frame);
        EXPECT_GE(samples.size(), 30u * 24u);
        EXPECT_LE(samples.size(), 30u * 25u + 1u);
        // Where the physics had the car at the sample's race clock (the clock runs ahead of the
        // physics when frames are longer than an eighth of a second), to a step's travel.
        const float slowdown = c.stepped / c.frame;
        for (size_t i = 1; i < samples.size(); ++i)
        {
            ASSERT_GT(samples[i].time, samples[i - 1].time);
            ASSERT_NEAR(samples[i].position.x, 10.0f * slowdown * samples[i].time,
                        10.0f * c.stepped / 12 + 0.15f)
                << "sample " << i;
        }
    }
}

TEST(GhostFile, SavedRunLoadsWithTheSameSamples)
{
    const GhostRun    run = recordedRun();
    const std::string folder = testing::TempDir() + "ghost_file_test";
    std::filesystem::remove_all(folder);
    const std::string path = GhostFile::pathFor(folder, "1_1002", 1);
    ASSERT_TRUE(GhostFile::save(path, run));
    const GhostFile::Loaded loaded = GhostFile::load(path, "1_1002", 1);
    ASSERT_TRUE(loaded.ok) << loaded.error;
    EXPECT_EQ(loaded.run.carName, "Car01");
    EXPECT_FLOAT_EQ(loaded.run.raceTime, run.raceTime);
    ASSERT_EQ(loaded.run.samples.size(), run.samples.size());
    for (size_t i = 0; i < run.samples.size(); ++i)
    {
        // Kept to the millisecond, the centimetre and a thousandth of a radian.
        const GhostSample &was = run.samples[i], &is = loaded.run.samples[i];
        EXPECT_NEAR(is.time, was.time, 0.0006f);
        EXPECT_LT(is.position.distance(was.position), 0.01f);
        EXPECT_TRUE(is.orientation.equals(was.orientation, Ogre::Degree(0.1f)));
        EXPECT_NEAR(is.steer, was.steer, 0.0006f);
    }
    ASSERT_EQ(loaded.run.splits.size(), run.splits.size());
    EXPECT_EQ(loaded.run.splits.back().time, run.splits.back().time);
    std::filesystem::remove_all(folder);
}

TEST(GhostFile, RefusesFilesItCannotTrust)
{
    const std::vector<uint8_t> good = GhostFile::encode(recordedRun());
    using Bytes = std::vector<uint8_t>;
    const struct
    {
        const char*                 name;
        std::function<Bytes(Bytes)> change;
        std::string                 track;
        int                         laps;
    } cases[] = {
        {"one byte flipped",
         [](Bytes b)
         {
             b[b.size() / 2] ^= 0x10;
             return b;
         },
         "1_1002", 1},
        {"truncated",
         [](Bytes b)
         {
             b.resize(b.size() - 100);
             return b;
         },
         "1_1002", 1},
        {"header only",
         [](Bytes b)
         {
             b.resize(20);
             return b;
         },
         "1_1002", 1},
        {"empty", [](Bytes) { return Bytes(); }, "1_1002", 1},
        {"other version",
         [](Bytes b)
         {
             b[4] = 2;
             return b;
         },
         "1_1002", 1},
        {"not a ghost",
         [](Bytes b)
         {
             b[0] = 'X';
             return b;
         },
         "1_1002", 1},
        {"other track", [](Bytes b) { return b; }, "2_2001", 1},
        {"other lap count", [](Bytes b) { return b; }, "1_1002", 3},
    };
    ASSERT_TRUE(GhostFile::decode(good, "1_1002", 1).ok);
    for (const auto& c : cases)
    {
        const GhostFile::Loaded loaded = GhostFile::decode(c.change(good), c.track, c.laps);
        EXPECT_FALSE(loaded.ok) << c.name;
        EXPECT_FALSE(loaded.error.empty()) << c.name;
    }
    EXPECT_FALSE(GhostFile::load(testing::TempDir() + "no_such.zvghost", "1_1002", 1).ok);
}

TEST(GhostPlayback, InterpolatesBetweenSamples)
{
    std::vector<GhostSample> samples = {at(0, 0, 0), at(10, 90, 0.4f)};
    samples[0].time = 1.0f;
    samples[1].time = 1.5f;
    const GhostPlayback playback(samples);
    const GhostSample   middle = playback.at(1.25f);
    EXPECT_NEAR(middle.position.x, 5.0f, 1e-4);
    EXPECT_NEAR(middle.position.z, -10.0f, 1e-4);
    EXPECT_NEAR(middle.steer, 0.2f, 1e-5);
    EXPECT_NEAR(Ogre::Degree(middle.orientation.getYaw()).valueDegrees(), 45.0f, 1e-3);
    const GhostSample quarter = playback.at(1.125f);
    EXPECT_NEAR(Ogre::Degree(quarter.orientation.getYaw()).valueDegrees(), 22.5f, 1e-3);
    // Before the start and after the finish the ghost stands at its first and last place.
    EXPECT_EQ(playback.at(0.0f).position, samples[0].position);
    EXPECT_EQ(playback.at(9.0f).position, samples[1].position);
    EXPECT_TRUE(GhostPlayback().empty());
}

TEST(GhostGap, TakenAtEachNewRoadPoint)
{
    // Ghost passes a road point every 5 m at 10 m/s: 5 m at 0.5 s, 10 m at 1 s ...
    const GhostRun run = recordedRun(5.0f);
    GhostGap       gap(run.splits);
    EXPECT_FALSE(gap.known());
    EXPECT_TRUE(gap.update(5.0f, 0.7f)); // 0.2 s behind at the second point
    EXPECT_NEAR(gap.seconds(), 0.2f, 0.02f);
    EXPECT_FALSE(gap.update(5.0f, 0.9f)); // same point: the gap stands
    EXPECT_NEAR(gap.seconds(), 0.2f, 0.02f);
    EXPECT_TRUE(gap.update(20.0f, 1.5f)); // ahead by half a second at 20 m
    EXPECT_NEAR(gap.seconds(), -0.5f, 0.02f);
    EXPECT_FALSE(gap.update(5000.0f, 99.0f)); // beyond the ghost's run: the last gap stands
    EXPECT_NEAR(gap.seconds(), -0.5f, 0.02f);
    EXPECT_EQ(GhostGap::text(-0.5f), "-0.50");
    EXPECT_EQ(GhostGap::text(1.234f), "+1.23");
}
