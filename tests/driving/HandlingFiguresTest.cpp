// The handling benchmark's figures file and the garage's bars made from it.
#include "driving/HandlingFigures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <unistd.h>

namespace
{
// The fields run top speed, sprint time, grip, mass. Middle lies exactly halfway between the other
// two in each figure, so its bars are easy to work out by hand.
const std::vector<HandlingFigures::Car> kField = {
    {"Quick", 140, 3.5f, 12, 4}, // slowest top, best sprint, most grip, lightest
    {"Fast", 170, 4.5f, 9, 6},   // fastest top, worst sprint, least grip, heaviest
    {"Middle", 155, 4.0f, 10.5f, 5}};
} // namespace

TEST(HandlingFiguresTest, WrittenFiguresReadBack)
{
    // The process id keeps test processes running at the same time from overwriting each other's
    // file.
    const std::string path = ::testing::TempDir() + "handling_" + std::to_string(getpid()) + ".cfg";
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // next line reads it.
    std::ofstream(path) << HandlingFigures::write(kField);
    const HandlingFigures read(path);
    std::remove(path.c_str());
    ASSERT_EQ(3u, read.cars().size());
    const HandlingFigures::Car* fast = read.find("Fast");
    ASSERT_NE(nullptr, fast);
    EXPECT_FLOAT_EQ(170, fast->topSpeed);
    EXPECT_FLOAT_EQ(4.5f, fast->zeroTo100);
    EXPECT_FLOAT_EQ(9, fast->grip);
    EXPECT_FLOAT_EQ(6, fast->mass);
    EXPECT_EQ(nullptr, read.find("Missing"));
    // A file that cannot be opened gives an empty field, not an exception.
    EXPECT_TRUE(HandlingFigures("/no/such/handling.cfg").cars().empty());
}

TEST(HandlingFiguresTest, BarsPlaceEachCarBetweenTheFieldsLeastAndMost)
{
    const HandlingFigures figures(kField);
    const struct
    {
        // Bars run from 0.2 for the field's least to 1 for its most: a top speed of 155 between
        // 140 and 170 gives 0.2 + 0.8 * 15 / 30 = 0.6. Acceleration runs the other way, the
        // shortest sprint filling the bar. An unknown car gets zeros.
        const char* car;
        float       speed, acceleration, grip, weight;
    } cases[] = {{"Quick", 0.2f, 1, 1, 0.2f},
                 {"Fast", 1, 0.2f, 0.2f, 1},
                 {"Middle", 0.6f, 0.6f, 0.6f, 0.6f},
                 {"Missing", 0, 0, 0, 0}};
    for (const auto& c : cases)
    {
        const HandlingFigures::Bars bars = figures.bars(c.car);
        EXPECT_NEAR(c.speed, bars.speed, 1e-5f) << c.car;
        EXPECT_NEAR(c.acceleration, bars.acceleration, 1e-5f) << c.car;
        EXPECT_NEAR(c.grip, bars.grip, 1e-5f) << c.car;
        EXPECT_NEAR(c.weight, bars.weight, 1e-5f) << c.car;
    }
    // A field of one fills every bar.
    EXPECT_FLOAT_EQ(1, HandlingFigures({kField[0]}).bars("Quick").speed);
}
