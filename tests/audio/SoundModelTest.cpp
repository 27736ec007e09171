/*
 * Checks the sound models as plain arithmetic, with no sound device. The static curves are swept
 * for order and bounds and fed values that are not finite, then the stateful models are stepped
 * frame by frame with a fixed time step. The engine, tyre and impact models keep state between
 * updates, so their tests depend on how many steps run and in which order. The last test drives
 * the whole soundscape without a device and expects it to stay empty.
 */
#include "audio/EngineSoundModel.h"
#include "audio/ImpactSoundModel.h"
#include "audio/RaceSoundscape.h"
#include "audio/SoundBank.h"
#include "audio/TyreSoundModel.h"

#include "ScratchDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// The engine after running long enough at one input to settle.
EngineSoundModel settled(const EngineSoundModel::Input& input)
{
    EngineSoundModel engine(EngineSoundModel::Params{0.3f, 2.3f});
    // Through the gears from rest, as a car gets there.
    for (int i = 0; i <= 200; ++i)
    {
        // The drive ramps up over the first 100 steps and then holds for 100 more, about 3.3
        // seconds in all. The gear depends on the one before it, so the ramp lets it climb step by
        // step.
        EngineSoundModel::Input step = input;
        step.drive = input.drive * std::min(1.0f, i / 100.0f);
        engine.update(1.0f / 60.0f, step);
    }
    return engine;
}
} // namespace

TEST(EngineSoundModelTest, PitchAndGainRiseWithRpmAndThrottleAndStayBounded)
{
    const EngineSoundModel::Params params{0.3f, 2.3f};
    float                          lastPitch = 0.0f, lastGain = 0.0f;
    // The sweep runs past both ends of the 0 to 1 range, so the clamping below idle and above the
    // limit is covered as well as the slope between.
    for (float rpm = -0.5f; rpm <= 1.6f; rpm += 0.01f)
    {
        const float pitch = EngineSoundModel::pitchAt(params, rpm);
        const float gain = EngineSoundModel::gainAt(rpm, 0.5f);
        // Equal neighbours are allowed, because the curve may be flat where it is clamped.
        EXPECT_GE(pitch, lastPitch) << rpm;
        EXPECT_GE(gain, lastGain) << rpm;
        EXPECT_GE(pitch, params.idlePitch);
        EXPECT_LE(pitch, params.limitPitch * EngineSoundModel::kOverRev);
        lastPitch = pitch;
        lastGain = gain;
    }
    EXPECT_FLOAT_EQ(params.idlePitch, EngineSoundModel::pitchAt(params, 0.0f));
    EXPECT_FLOAT_EQ(params.limitPitch, EngineSoundModel::pitchAt(params, 1.0f));
    EXPECT_LT(EngineSoundModel::gainAt(0.5f, 0.0f), EngineSoundModel::gainAt(0.5f, 1.0f));
    // A NaN fails both comparisons below, so the bounds also prove that the gain is a number.
    for (float bad : {kNaN, kInf, -kInf, -3.0f, 1e9f})
    {
        const float gain = EngineSoundModel::gainAt(bad, bad);
        EXPECT_GE(gain, EngineSoundModel::kMinGain) << bad;
        EXPECT_LE(gain, EngineSoundModel::kMaxGain) << bad;
        const float pitch = EngineSoundModel::pitchAt(params, bad);
        EXPECT_TRUE(std::isfinite(pitch)) << bad;
    }
}

TEST(EngineSoundModelTest, RevsThroughTheGearsAndHitsTheLimiterOnlyPastTopSpeed)
{
    // Within a gear the engine rises with the drive; each change drops it; the top gear at top
    // speed stays under the limiter.
    int   gear = 1;
    float last = 0.0f;
    for (float drive = 0.0f; drive <= 1.0f; drive += 0.005f)
    {
        // The gear found for the last drive is fed back in, as the model does not derive the gear
        // from the drive alone. The rpm is then taken in the new gear.
        const int   next = EngineSoundModel::gearFor(drive, gear);
        const float rpm = EngineSoundModel::targetRpm({drive, 1.0f, false}, next);
        if (next == gear)
            EXPECT_GE(rpm, last) << drive;
        else
            EXPECT_LT(rpm, last) << drive;
        // The small slack covers float rounding right at the change point.
        EXPECT_LE(rpm, EngineSoundModel::kShiftRpm + 0.01f);
        gear = next;
        last = rpm;
    }
    EXPECT_EQ(EngineSoundModel::kGears, gear);
    // No hunting: just below a change up the gear holds.
    EXPECT_EQ(2, EngineSoundModel::gearFor(0.16f, 2));
    // The same drive of 0.16 gives gear 2 when coming from 2 and gear 1 when coming from 1.
    // Without that overlap a car holding this speed would flip between the gears.
    EXPECT_EQ(1, EngineSoundModel::gearFor(0.16f, 1));

    const EngineSoundModel idle = settled({0.0f, 0.0f, false});
    const EngineSoundModel top = settled({1.0f, 1.0f, false});
    // A drive above 1 stands for going faster than the top speed, which is what brings the limiter
    // in.
    const EngineSoundModel boost = settled({1.1f, 1.0f, false});
    EXPECT_FLOAT_EQ(0.3f, idle.pitch());
    EXPECT_GT(top.pitch(), 5.0f * idle.pitch());
    EXPECT_GT(top.gain(), idle.gain());
    EXPECT_FALSE(top.limiting());
    EXPECT_TRUE(boost.limiting());
}

TEST(EngineSoundModelTest, LimiterCutsAndReverseRevsHighButCapped)
{
    EngineSoundModel engine(EngineSoundModel::Params{0.3f, 2.3f});
    // Two seconds at a drive of 1.2 bring the engine up to the limiter before the counting starts.
    for (int i = 0; i < 120; ++i)
        engine.update(1.0f / 60.0f, {1.2f, 1.0f, false});
    // Over the next second the ignition cuts in and out about kLimiterRate times.
    int   cuts = 0;
    float lastGain = engine.gain();
    // Steps of 1/600 second make up exactly one second and are fine enough to catch each cut
    // between two samples.
    for (int i = 0; i < 600; ++i)
    {
        engine.update(1.0f / 600.0f, {1.2f, 1.0f, false});
        // Counts falling edges: one cut is one drop of more than 0.05 from the step before,
        // however long the gain then stays low.
        if (engine.gain() < lastGain - 0.05f)
            ++cuts;
        lastGain = engine.gain();
    }
    EXPECT_NEAR(EngineSoundModel::kLimiterRate, cuts, 2);

    // Reverse: at a tenth of the drive the engine is well up, and it never reaches the limiter.
    const float slow = EngineSoundModel::targetRpm({0.1f, 1.0f, true}, 1);
    // Twice the full drive shows that the cap in reverse comes from the model and not from a
    // modest input.
    const float fastest = EngineSoundModel::targetRpm({2.0f, 1.0f, true}, 1);
    EXPECT_GT(slow, 0.4f);
    EXPECT_LT(fastest, EngineSoundModel::kLimiterOn);
    EXPECT_FALSE(settled({2.0f, 1.0f, true}).limiting());
}

TEST(EngineSoundModelTest, ParamsFromTheEngineTable)
{
    // Pitches are ratios to the reference rpm the sample was recorded at: 900 / 3000 = 0.3 and
    // 7200 / 3000 = 2.4.
    const EngineSoundModel::Params p = EngineSoundModel::fromRpm(3000, 900, 7200);
    EXPECT_FLOAT_EQ(0.3f, p.idlePitch);
    EXPECT_FLOAT_EQ(2.4f, p.limitPitch);
    const EngineSoundModel::Params fallback;
    // A zero reference, a limit below the idle and a NaN each give the default Params as a whole,
    // not a mix of good and bad values.
    for (const auto& bad :
         {EngineSoundModel::fromRpm(0, 900, 7000), EngineSoundModel::fromRpm(3000, 7000, 900),
          EngineSoundModel::fromRpm(3000, kNaN, 7000)})
    {
        EXPECT_FLOAT_EQ(fallback.idlePitch, bad.idlePitch);
        EXPECT_FLOAT_EQ(fallback.limitPitch, bad.limitPitch);
    }

    ScratchDir dir;
    // The second element has no car attribute, so it has no key and is left out of the table. For
    // car A the idle pitch is 600 / 3000 = 0.2.
    dir.write("engines.xml",
              "<Engines><Engine car=\"A\" file=\"a.wav\" referenceRpm=\"3000\" idleRpm=\"600\" "
              "limitRpm=\"6000\" /><Engine file=\"nameless.wav\" /></Engines>");
    const auto table = SoundBank::readEngineTable("engines.xml");
    // Must hold before the lookups below, since at() throws on an absent key.
    ASSERT_EQ(1u, table.size());
    EXPECT_EQ("a.wav", table.at("A").file);
    EXPECT_FLOAT_EQ(0.2f, table.at("A").params.idlePitch);
    EXPECT_TRUE(SoundBank::readEngineTable("missing.xml").empty());
}

TEST(TyreSoundModelTest, SquealGrowsWithSlipAndGrassReplacesIt)
{
    EXPECT_EQ(0.0f, TyreSoundModel::squealGain(0.0f));
    EXPECT_EQ(0.0f, TyreSoundModel::squealGain(TyreSoundModel::kSquealStart));
    EXPECT_FLOAT_EQ(1.0f, TyreSoundModel::squealGain(TyreSoundModel::kSquealFull));
    float last = 0.0f;
    for (float slip = 0.0f; slip < 30.0f; slip += 0.25f)
    {
        const float gain = TyreSoundModel::squealGain(slip);
        EXPECT_GE(gain, last);
        EXPECT_LE(gain, 1.0f);
        EXPECT_EQ(gain, TyreSoundModel::squealGain(-slip)); // either way across the road
        last = gain;
    }
    // Infinite and NaN slips must still give a gain in range and a finite pitch.
    for (float bad : {kNaN, kInf})
    {
        EXPECT_GE(TyreSoundModel::squealGain(bad), 0.0f);
        EXPECT_LE(TyreSoundModel::squealGain(bad), 1.0f);
        EXPECT_TRUE(std::isfinite(TyreSoundModel::grassPitch(bad)));
    }
    EXPECT_LT(TyreSoundModel::grassGain(1.0f), TyreSoundModel::grassGain(20.0f));

    // Sliding on tarmac squeals; the same slide on grass rumbles instead, and both fade.
    TyreSoundModel tyres;
    // Half a second of sliding is enough for the smoothed squeal to reach its full level.
    for (int i = 0; i < 30; ++i)
        tyres.update(1.0f / 60.0f, 12.0f, 20.0f, false);
    EXPECT_FLOAT_EQ(1.0f, tyres.squeal());
    EXPECT_EQ(0.0f, tyres.grass());
    tyres.update(1.0f / 60.0f, 12.0f, 20.0f, true);
    EXPECT_GT(tyres.squeal(), 0.5f); // no click: it fades out
    for (int i = 0; i < 60; ++i)
        tyres.update(1.0f / 60.0f, 12.0f, 20.0f, true);
    EXPECT_EQ(0.0f, tyres.squeal());
    // On grass the level follows the speed of 20, not the slip of 12.
    EXPECT_FLOAT_EQ(TyreSoundModel::grassGain(20.0f), tyres.grass());
}

TEST(ImpactSoundModelTest, BangsScaleWithContactSpeedAndDrivingMakesNone)
{
    EXPECT_EQ(0.0f, ImpactSoundModel::gain(0.0f));
    EXPECT_EQ(0.0f, ImpactSoundModel::gain(ImpactSoundModel::kFaintest - 0.01f));
    EXPECT_GT(ImpactSoundModel::gain(ImpactSoundModel::kFaintest), 0.0f);
    EXPECT_FLOAT_EQ(1.0f, ImpactSoundModel::gain(ImpactSoundModel::kLoudest));
    EXPECT_FLOAT_EQ(1.0f, ImpactSoundModel::gain(1000.0f));
    EXPECT_EQ(0.0f, ImpactSoundModel::gain(kNaN));
    float last = 0.0f;
    for (float speed = 0.0f; speed < 40.0f; speed += 0.5f)
    {
        EXPECT_GE(ImpactSoundModel::gain(speed), last);
        last = ImpactSoundModel::gain(speed);
    }
    EXPECT_LT(ImpactSoundModel::pitch(30.0f), ImpactSoundModel::pitch(2.0f));

    // Hard braking at 60 frames a second is driving; a wall that stops the car at 20 is a crash.
    const float dt = 1.0f / 60.0f;
    // A frame may lose up to 30 * dt = 0.5 without counting as contact. Here the car loses 0.4, so
    // the result is 0.
    EXPECT_EQ(0.0f, ImpactSoundModel::contactSpeed({30, 0, 0}, {29.6f, 0, 0}, dt));
    // The driving allowance is taken off the change of speed: 20 - 0.5 = 19.5.
    EXPECT_NEAR(20.0f - 30.0f * dt, ImpactSoundModel::contactSpeed({20, 0, 0}, {0, 0, 0}, dt), 1e-4f);
    EXPECT_EQ(0.0f, ImpactSoundModel::contactSpeed({kNaN, 0, 0}, {0, 0, 0}, dt));

    ImpactSoundModel car;
    EXPECT_EQ(0.0f, car.update(dt, {20, 0, 0})); // the first frame is no blow
    EXPECT_GT(car.update(dt, {0, 0, 0}), 0.9f);
    EXPECT_EQ(0.0f, car.update(dt, {-10, 0, 0})); // the rebound of the same crash
    // Ten frames at a steady velocity let the pause after a bang run out, so that the sideways
    // change of 6 in the next update is heard as a new blow.
    for (int i = 0; i < 10; ++i)
        car.update(dt, {-10, 0, 0});
    EXPECT_GT(car.update(dt, {-10, 6, 0}), 0.0f);
}

TEST(RaceSoundscapeTest, WithoutASoundDeviceNothingIsMadeOrPlayed)
{
    // No OpenAL call may happen here: no context exists in this test program.
    RaceSoundscape race(nullptr, 0.8f);
    EXPECT_FALSE(race.active());
    race.setListener(Ogre::Vector3(1, 2, 3), Ogre::Quaternion::IDENTITY, 0.016f);
    CarSoundInput input;
    input.drive = 1.0f;
    // The car gets a full input, yet no entry may be created for it; the count and the lookup
    // below confirm that.
    race.updateCar("Player", "UPG06000", input, 0.016f);
    race.endFrame();
    race.playCountdown(true);
    race.playFinish();
    race.setPaused(true);
    EXPECT_EQ(0u, race.carCount());
    EXPECT_EQ(nullptr, race.car("Player"));
}
