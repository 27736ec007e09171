/*
 * Checks the numbers and texts behind the race HUD without opening a window: needle, ranking,
 * countdown, gauge pixels and opacity. Each test builds its own objects, feeds them values and
 * frame times by hand and compares the results, so nothing carries over from one test to the next.
 * The gauge tests wrap plain arrays in pixel boxes and read them back as colours.
 */
#include "race/EnergyFill.h"
#include "race/RaceHud.h"
#include "race/RankBoard.h"
#include "race/SpeedNeedle.h"
#include "race/StartCountdown.h"

#include <gtest/gtest.h>

#include <vector>

// ---------------------------------------------------------------------------------------------
// Speed needle

TEST(SpeedNeedleTest, SweepsAtItsRateThenSettlesOnTheTarget)
{
    SpeedNeedle needle;
    // Setting the target moves nothing by itself; advance() does the moving and returns the turn
    // of that step in degrees.
    needle.setTarget(100.0f);
    // 200 units per second: 0.1 s moves 20 units and turns 12 degrees clockwise.
    EXPECT_FLOAT_EQ(-12.0f, needle.advance(0.1f));
    EXPECT_FLOAT_EQ(20.0f, needle.displayed());
    // Adds up the returned turns, starting with the first step above, since the needle is turned
    // by steps and not set to an angle.
    float roll = -12.0f;
    for (int i = 0; i < 3; ++i)
        roll += needle.advance(0.1f);
    // 20 from the first step plus three steps of 20.
    EXPECT_FLOAT_EQ(80.0f, needle.displayed());
    // 20 units left, exactly one step: the rest goes in one go, 0.6 degrees per unit.
    roll += needle.advance(0.1f);
    EXPECT_FLOAT_EQ(100.0f, needle.displayed());
    EXPECT_NEAR(-60.0f, roll, 1e-4); // 100 units turn the needle 60 degrees
    // Settled: no further turning.
    EXPECT_FLOAT_EQ(0.0f, needle.advance(0.1f));
}

TEST(SpeedNeedleTest, FallsBackAndNeverPassesFullScale)
{
    // A 0.016 s frame moves 3.2 units, so the full scale takes 125 frames; the other 75 check that
    // the needle stays there.
    SpeedNeedle needle;
    float       roll = 0.0f;
    needle.setTarget(400.0f); // the race writes targets up to 400 only
    for (int i = 0; i < 200; ++i)
        roll += needle.advance(0.016f);
    EXPECT_FLOAT_EQ(400.0f, needle.displayed());
    // 400 units x 0.6 degrees, with a tolerance for the rounding summed over the steps.
    EXPECT_NEAR(-240.0f, roll, 1e-3);
    needle.setTarget(0.0f);
    // 3.2 units x 0.6 degrees = 1.92, positive because the needle falls.
    EXPECT_NEAR(1.92f, needle.advance(0.016f), 1e-5); // back anticlockwise at 120 degrees per second
    for (int i = 0; i < 200; ++i)
        roll += needle.advance(0.016f);
    EXPECT_FLOAT_EQ(0.0f, needle.displayed());
}

TEST(SpeedNeedleTest, DigitsAreThreeRightAlignedCharacters)
{
    // Padding with spaces keeps units, tens and hundreds at fixed positions in the string.
    EXPECT_EQ("  0", SpeedNeedle::digits(0.0f));
    EXPECT_EQ("  7", SpeedNeedle::digits(7.9f)); // truncated, not rounded
    EXPECT_EQ(" 86", SpeedNeedle::digits(86.2f));
    EXPECT_EQ("400", SpeedNeedle::digits(400.0f));
    // Held at 999, so the text stays three characters long.
    EXPECT_EQ("999", SpeedNeedle::digits(12345.0f));
}

// ---------------------------------------------------------------------------------------------
// Ranking texts

TEST(RankBoardTest, DistanceAndClockTexts)
{
    // The number is right-aligned in five places before the unit, and its fraction is cut off:
    // 123.9 reads 123.
    EXPECT_EQ("    0m", RankBoard::distanceText(0.0f));
    EXPECT_EQ("  123m", RankBoard::distanceText(123.9f));
    EXPECT_EQ(" 12345m", RankBoard::distanceText(12345.0f));
    EXPECT_EQ("00:00:00", RankBoard::clockText(0.0f));
    // Minutes, seconds, hundredths: 125.37 s is 2 min, 5 s and 37 hundredths.
    EXPECT_EQ("02:05:37", RankBoard::clockText(125.37f));
    // Minutes do not carry into hours: 3661.5 s is 61 min and 1.5 s.
    EXPECT_EQ("61:01:50", RankBoard::clockText(3661.5f));
}

TEST(RankBoardTest, GapTexts)
{
    struct Case
    {
        // Distance to the local player, positive when the other car is ahead. The text turns it
        // into time at 110 metres per second: 577.5 m gives 5.25 s, shown as seconds and
        // hundredths.
        float       metres;
        const char* text;
    };
    const Case cases[] = {
        {0.0f, "--00:00"},              // the player's own row
        {110.0f * 5.25f, "+05:25"},     // 5.25 s ahead
        {-110.0f * 12.5f, "--12:50"},   // 12.5 s behind
        {110.0f * 59.5f, "+59:50"},     // under a minute
        {110.0f * 60.0f, "----:----"},  // a minute or more ahead
        {-110.0f * 60.0f, "----:----"}, // or behind
        {-110.0f * 75.0f, "----:----"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, RankBoard::gapText(c.metres)) << c.metres;
}

TEST(RankBoardTest, SortsByProgressAndFindsTheLocalRank)
{
    RankBoard board;
    for (const char* name : {"Ann0", "Bob1", "Cid2"})
        board.addCar(name);
    // No local car has been chosen here; the first one added counts as local.
    EXPECT_EQ("Ann0", board.localName());
    EXPECT_TRUE(board.setProgress("Bob1", 300.0f));
    EXPECT_TRUE(board.setProgress("Ann0", 200.0f));
    EXPECT_TRUE(board.setProgress("Cid2", 410.0f));
    EXPECT_FALSE(board.setProgress("Dan3", 999.0f)); // not in this race

    board.refresh(1.0f, true); // seconds 0..2: distances; network names lose their index
    // The refused Dan3 must not have gained a row, so three cars remain.
    ASSERT_EQ(3, board.carCount());
    EXPECT_EQ("1 Cid", board.entries()[0].label);
    EXPECT_EQ("  410m", board.entries()[0].course);
    EXPECT_EQ("2 Bob", board.entries()[1].label);
    EXPECT_EQ("3 Ann", board.entries()[2].label);
    // Ann0 has 200 m against 410 and 300, which puts the local player third.
    EXPECT_EQ(3, board.localRank());
    EXPECT_FLOAT_EQ(200.0f, board.localProgress());

    board.refresh(4.0f, false); // seconds 3..5: gaps to the local player
    EXPECT_EQ("1 Cid2", board.entries()[0].label);
    // Hundredths are cut off, not rounded: 1.909 gives 90, where rounding would give 91.
    EXPECT_EQ("+01:90", board.entries()[0].course); // 210 m = 1.909 s
    EXPECT_EQ("--00:00", board.entries()[2].course);
    // 6.5 s is 0.5 s into the second six-second cycle, back in its distance half.
    EXPECT_FALSE(RankBoard::showsGaps(6.5f)); // the cycle starts again
}

TEST(RankBoardTest, SingleCarReadsOneOfOne)
{
    RankBoard board;
    board.addCar("Player");
    board.setProgress("Player", 812.0f);
    // 3.2 s falls in the gap half, so the row shows the car's gap to itself instead of its 812 m.
    board.refresh(3.2f, false);
    EXPECT_EQ(1, board.localRank());
    EXPECT_EQ(1, board.carCount());
    EXPECT_EQ("1 Player", board.entries()[0].label);
    EXPECT_EQ("--00:00", board.entries()[0].course);
}

// ---------------------------------------------------------------------------------------------
// Start countdown

TEST(StartCountdownTest, ShowsThreeToZeroForOneSecondEachThenEnds)
{
    StartCountdown           countdown;
    std::vector<std::string> shown;
    // The limit of 1000 lets a countdown that fails to end fail the test instead of hanging it.
    int                      frames = 0;
    while (countdown.advance(0.01f) && frames < 1000)
    {
        // Records a picture only when it changes, so the list keeps their order, and one that came
        // back would appear twice.
        if (shown.empty() || shown.back() != countdown.picture())
            shown.push_back(countdown.picture());
        ++frames;
    }
    const std::vector<std::string> expected = {"StartGame3.png", "StartGame2.png", "StartGame1.png",
                                               "StartGame0.png"};
    EXPECT_EQ(expected, shown);
    // One frame of tolerance, because 0.01 has no exact float value and the error adds up over 400
    // steps.
    EXPECT_NEAR(400, frames, 1); // four seconds of 0.01 s frames
    EXPECT_FALSE(countdown.running());
    EXPECT_FALSE(countdown.advance(0.01f));
}

TEST(StartCountdownTest, EachPictureZoomsOutDuringItsFirstFourTenths)
{
    // The expected insets are 0.4 less the time since the picture appeared, and not below zero:
    // 0.4 - 0.05 = 0.35, 0.4 - 0.35 = 0.05, and 0 from 0.4 s on.
    StartCountdown countdown;
    countdown.advance(0.05f); // 3.95 left: 0.35 inset
    EXPECT_NEAR(0.35f, countdown.inset(), 1e-4);
    countdown.advance(0.3f); // 3.65: 0.05
    EXPECT_NEAR(0.05f, countdown.inset(), 1e-4);
    countdown.advance(0.1f); // 3.55: the whole picture
    EXPECT_FLOAT_EQ(0.0f, countdown.inset());
    countdown.advance(0.6f); // 2.95: the next picture starts zoomed in
    EXPECT_EQ("StartGame2.png", countdown.picture());
    EXPECT_NEAR(0.35f, countdown.inset(), 1e-4);
}

// ---------------------------------------------------------------------------------------------
// Energy gauge texture

namespace
{
// A 10 x 2 RGB picture: dark red everywhere, a white cut-out column at x = 3 and an almost
// white (253) column at x = 5 that stays.
std::vector<Ogre::uint8> gaugePicture()
{
    // Rows are packed without padding, three bytes per pixel, which is the layout the pixel boxes
    // in the tests assume.
    std::vector<Ogre::uint8> rgb(10 * 2 * 3);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 10; ++x)
        {
            Ogre::uint8* p = &rgb[(y * 10 + x) * 3];
            p[0] = 200, p[1] = 10, p[2] = 20;
            if (x == 3)
                p[0] = p[1] = p[2] = 255;
            // One step away from white in one channel and two in another, so a cut-out test with a
            // tolerance would wrongly remove this column.
            if (x == 5)
                p[0] = 254, p[1] = 255, p[2] = 253;
        }
    return rgb;
}

Ogre::ColourValue texel(const Ogre::PixelBox& box, int x, int y)
{
    // Reads through Ogre's format conversion, so the checks do not depend on the byte order of the
    // target.
    return box.getColourAt(x, y, 0);
}
} // namespace

TEST(EnergyFillTest, FillsFromTheLeftAndCutsOutWhite)
{
    std::vector<Ogre::uint8>  rgb = gaugePicture();
    const Ogre::PixelBox      picture(10, 2, 1, Ogre::PF_BYTE_RGB, rgb.data());
    // Filled with a non-zero pattern, so a texel that fill() leaves unwritten cannot pass for a
    // transparent one.
    std::vector<Ogre::uint32> argb(10 * 2, 0xDEADBEEF);
    const Ogre::PixelBox      target(10, 2, 1, Ogre::PF_A8R8G8B8, argb.data());

    // 0.7 x 10 columns lights columns 0 to 6.
    EnergyFill::fill(picture, 0.7f, 0.5f, target);
    for (int y = 0; y < 2; ++y)
    {
        // Columns 3 and 5 are left out here and checked on their own below.
        for (int x : {0, 1, 2, 4, 6})
        {
            const Ogre::ColourValue c = texel(target, x, y);
            EXPECT_NEAR(200 / 255.0f, c.r, 1e-3) << x;
            EXPECT_NEAR(127 / 255.0f, c.a, 1e-3) << x; // 0.5 x 255, truncated
        }
        // Compares the whole word: colour must be zero as well as alpha.
        EXPECT_EQ(0u, argb[y * 10 + 3]);                // pure white is cut out
        EXPECT_NEAR(1.0f, texel(target, 5, y).g, 1e-3); // 253 in one byte is not
        EXPECT_NEAR(127 / 255.0f, texel(target, 5, y).a, 1e-3);
        for (int x = 7; x < 10; ++x)
            EXPECT_EQ(0u, argb[y * 10 + x]) << x; // beyond the level
    }
}

TEST(EnergyFillTest, EmptyAndFullGauges)
{
    std::vector<Ogre::uint8>  rgb = gaugePicture();
    const Ogre::PixelBox      picture(10, 2, 1, Ogre::PF_BYTE_RGB, rgb.data());
    std::vector<Ogre::uint32> argb(10 * 2, 0xDEADBEEF);
    const Ogre::PixelBox      target(10, 2, 1, Ogre::PF_A8R8G8B8, argb.data());

    // A level of zero still has to write each texel, or the pattern would remain.
    EnergyFill::fill(picture, 0.0f, 1.0f, target);
    for (Ogre::uint32 t : argb)
        EXPECT_EQ(0u, t);
    // The same target again: a full gauge must replace the zeros, up to the last column.
    EnergyFill::fill(picture, 1.0f, 1.0f, target);
    EXPECT_FLOAT_EQ(1.0f, texel(target, 9, 1).a);
    // The cut-out holds at a full level too.
    EXPECT_EQ(0u, argb[3]);
}

TEST(EnergyFillTest, AnyTextureFormatGetsTheSameGauge)
{
    std::vector<Ogre::uint8>  rgb = gaugePicture();
    const Ogre::PixelBox      picture(10, 2, 1, Ogre::PF_BYTE_RGB, rgb.data());
    std::vector<Ogre::uint32> usual(10 * 2), other(10 * 2);
    const Ogre::PixelBox      usualBox(10, 2, 1, Ogre::PF_A8R8G8B8, usual.data());
    const Ogre::PixelBox      otherBox(10, 2, 1, Ogre::PF_R8G8B8A8, other.data());
    // Both formats have eight bits per channel and differ only in channel order, so the colours
    // read back can be compared exactly.
    EnergyFill::fill(picture, 0.55f, 0.8f, usualBox);
    EnergyFill::fill(picture, 0.55f, 0.8f, otherBox);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 10; ++x)
        {
            const Ogre::ColourValue a = texel(usualBox, x, y), b = texel(otherBox, x, y);
            EXPECT_EQ(a, b) << x << "," << y;
        }
    EXPECT_EQ(0u, usual[6]); // 0.55 x 10 = 5.5: columns 0..5 are lit
    EXPECT_NE(0u, usual[5]);
}

// ---------------------------------------------------------------------------------------------
// HUD opacity

TEST(RaceHudTest, AlphaIsLimitedToZeroToOne)
{
    const RaceSession session(3);
    RaceHud hud(nullptr, "1_1002roadinfo.mesh", session); // nothing is built before the first update
    EXPECT_FLOAT_EQ(1.0f, hud.alpha());
    hud.setAlpha(1.2f); // the options slider at its end plus 0.2
    EXPECT_FLOAT_EQ(1.0f, hud.alpha());
    hud.setAlpha(0.45f);
    EXPECT_FLOAT_EQ(0.45f, hud.alpha());
    hud.setAlpha(-0.3f);
    EXPECT_FLOAT_EQ(0.0f, hud.alpha());
    // Setting the alpha stores the value without building the overlays.
    EXPECT_FALSE(hud.isInitialised());
}
