#include "artkit/Finish.h"
#include "artkit/Landscape.h"
#include "artkit/NeonGround.h"
#include "artkit/NightSky.h"
#include "artkit/RetroSun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

using namespace mediakit;

namespace
{

// The lowest row with any light in it, or -1 for a black canvas.
int lowestLitRow(const Canvas& canvas)
{
    for (int y = canvas.height() - 1; y >= 0; --y)
        for (int x = 0; x < canvas.width(); ++x)
        {
            const Color c = canvas.pixel(x, y);
            if (c.r > 0.0f || c.g > 0.0f || c.b > 0.0f)
                return y;
        }
    return -1;
}

bool sameBytes(const Canvas& a, const Canvas& b)
{
    return a.toRGBA8() == b.toRGBA8();
}

bool allFinite(const Canvas& canvas)
{
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
        {
            const Color c = canvas.pixel(x, y);
            if (!std::isfinite(c.r) || !std::isfinite(c.g) || !std::isfinite(c.b) || !std::isfinite(c.a))
                return false;
        }
    return true;
}

} // namespace

TEST(NightSky, HazeKeepsToTheRowsOfItsBandOnTheCanvas)
{
    const Color tint = Color::hex(0x6A2CB0, 0.5f);
    // A band reaching above the picture is cut at its top edge and paints nothing below its end.
    Canvas above(64, 48, Color(0, 0, 0, 1));
    NightSky::haze(above, 19, -20.0f, 30.0f, tint);
    EXPECT_LT(lowestLitRow(above), 30);
    EXPECT_GE(lowestLitRow(above), 0);
    // A band wholly below the picture, or empty, leaves it alone.
    Canvas below(64, 48, Color(0, 0, 0, 1));
    NightSky::haze(below, 19, 60.0f, 90.0f, tint);
    NightSky::haze(below, 19, 20.0f, 20.0f, tint);
    EXPECT_EQ(lowestLitRow(below), -1);
}

TEST(NightSky, RisingHazeIsClearAtTheTopOfItsBand)
{
    NightSky::HazeLook look;
    look.wispDepth = 0.0f;
    look.risePower = 2;
    look.offset = 1.0f; // dense everywhere, so only the fade shapes it
    Canvas canvas(32, 40, Color(0, 0, 0, 1));
    NightSky::haze(canvas, 3, 0.0f, 40.0f, Color(1, 1, 1, 1), look);
    EXPECT_EQ(canvas.pixel(10, 0).r, 0.0f);
    EXPECT_GT(canvas.pixel(10, 39).r, canvas.pixel(10, 20).r);
    EXPECT_GT(canvas.pixel(10, 20).r, canvas.pixel(10, 5).r);
}

TEST(NightSky, StarsAreTheSameEveryTimeAndStayAboveTheirLine)
{
    Canvas first(200, 120, Color(0, 0, 0, 1)), second(200, 120, Color(0, 0, 0, 1));
    NightSky::stars(first, 11, 300, 60.0f);
    NightSky::stars(second, 11, 300, 60.0f);
    EXPECT_TRUE(sameBytes(first, second));
    // The largest star (1.8 px) with its flare and halo reaches at most ~18 px below its centre.
    EXPECT_GT(lowestLitRow(first), 0);
    EXPECT_LT(lowestLitRow(first), 60 + 18);

    Canvas other(200, 120, Color(0, 0, 0, 1));
    NightSky::stars(other, 12, 300, 60.0f);
    EXPECT_FALSE(sameBytes(first, other));
}

TEST(NeonGround, GridNeedsCrossLinesThatStepAway)
{
    Canvas               canvas(64, 48, Color(0, 0, 0, 1));
    const GroundView     view{32.0f, 20.0f, 28.0f, 10.0f};
    NeonGround::GridLook stuck;
    stuck.depthStep = 0.0f;
    stuck.depthGrowth = 1.0f;
    EXPECT_THROW(NeonGround::grid(canvas, view, Color(1, 0, 1), stuck), std::invalid_argument);

    NeonGround::GridLook growing;
    growing.depthGrowth = 1.2f;
    NeonGround::grid(canvas, view, Color(1, 0, 1), growing);
    EXPECT_GT(canvas.pixel(32, 47).r, 0.0f); // the middle long line reaches the bottom edge
}

TEST(Scenery, OddLooksPaintNothingBroken)
{
    // One slit only, a range narrower than one crest step and a range given backwards.
    Canvas         canvas(64, 64, Color(0, 0, 0, 1));
    RetroSun::Look look;
    look.slits = 1;
    RetroSun::paint(canvas, 32, 30, 16, look);
    Landscape::RangeLook range;
    range.rimGlow = range.rimCore = Color(0, 1, 1);
    Landscape::range(
        canvas, 10.0f, 11.0f, 50.0f, 8.0f, [](float) { return 4.0f; }, range);
    Landscape::range(
        canvas, 40.0f, 10.0f, 50.0f, 8.0f, [](float) { return 4.0f; }, range);
    Finish::vignette(canvas, 0.5f);
    EXPECT_TRUE(allFinite(canvas));
}

TEST(Finish, FeatheredEdgesFadeToClearAndLeaveTheMiddle)
{
    Canvas canvas(40, 30, Color(1, 0.5f, 0.25f, 1));
    Finish::featherEdges(canvas, 6.0f);
    EXPECT_EQ(canvas.pixel(0, 15).a, 0.0f);
    EXPECT_EQ(canvas.pixel(39, 29).a, 0.0f);
    EXPECT_GT(canvas.pixel(3, 15).a, canvas.pixel(1, 15).a);
    EXPECT_FLOAT_EQ(canvas.pixel(20, 15).a, 1.0f);
    EXPECT_FLOAT_EQ(canvas.pixel(20, 15).g, 0.5f);
}
