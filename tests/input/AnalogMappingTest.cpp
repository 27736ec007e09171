// From raw controller axes to steering amounts and trigger presses.
#include "input/AnalogMapping.h"

#include <gtest/gtest.h>

TEST(AnalogMappingTest, StickHasADeadZoneThenRisesEvenlyToFullTravel)
{
    struct Case
    {
        int32_t raw;
        float   zone;
        float   expected;
    } cases[] = {
        {0, 0.15f, 0},    // centred
        {4915, 0.15f, 0}, // just inside the dead zone (0.15 of 32767)
        {-4915, 0.15f, 0},
        {32767, 0.15f, 1},   // full travel right
        {-32768, 0.15f, -1}, // full travel left is one count longer: still -1
        {-32767, 0.15f, -1},
        {(32767 * 575) / 1000, 0.15f, 0.5f}, // half way between the zone's edge and the end
        {-(32767 * 575) / 1000, 0.15f, -0.5f},
        {16384, 0.0f, 0.5f}, // no dead zone: straight through
        {32767, 1.0f, 0},    // a zone as wide as the travel: never moves
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.expected, AnalogMapping::stick(c.raw, c.zone), 2e-4f) << c.raw << " zone " << c.zone;
    // Just outside the zone the amount starts from 0, not from 0.15.
    EXPECT_LT(AnalogMapping::stick(5300), 0.02f);
    EXPECT_GT(AnalogMapping::stick(5300), 0.0f);
}

TEST(AnalogMappingTest, TriggersAndSteps)
{
    EXPECT_FLOAT_EQ(0, AnalogMapping::trigger(0));
    EXPECT_FLOAT_EQ(1, AnalogMapping::trigger(32767));
    EXPECT_FLOAT_EQ(0, AnalogMapping::trigger(-5)); // a pad reporting below rest
    EXPECT_FLOAT_EQ(0.36f, AnalogMapping::quantize(0.3651f));
    EXPECT_FLOAT_EQ(-0.5f, AnalogMapping::quantize(-0.4999f));
    EXPECT_FLOAT_EQ(0, AnalogMapping::quantize(0.009f));
}

TEST(AnalogMappingTest, TriggerLatchPressesPastHalfAndReleasesBelowAThird)
{
    TriggerLatch latch;
    const struct
    {
        float value;
        bool  pressed;
    } steps[] = {{0.2f, false},  {0.5f, false},  {0.51f, true}, {0.4f, true}, {0.31f, true},
                 {0.29f, false}, {0.45f, false}, {1.0f, true},  {0.0f, false}};
    for (const auto& step : steps)
        EXPECT_EQ(step.pressed, latch.update(step.value)) << step.value;
}
