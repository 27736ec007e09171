#include "artkit/ChromeLettering.h"

#include <gtest/gtest.h>

using namespace mediakit;

TEST(ChromeLettering, LettersSitInADarkGapInsideTheRim)
{
    // A block "letter" 40 x 30 px at (30, 20); rim 6 px, gap 3 px.
    Mask letter(0, 0, 100, 70);
    letter.roundedRect(30, 20, 40, 30, 0);
    ChromeLettering::Look look;
    look.rimGrow = 6.0f;
    look.gapGrow = 3.0f;
    look.rim = Gradient{{0.0f, Color(1, 0, 1)}};
    look.gap = Color(0, 0, 0);
    look.chrome = Gradient{{0.0f, Color(0, 1, 0)}};
    Canvas plain(100, 70), bevelled(100, 70);
    ChromeLettering::paint(plain, letter, 20, 50, look);
    look.bevelDrop = 2;
    ChromeLettering::paint(bevelled, letter, 20, 50, look);

    EXPECT_FLOAT_EQ(plain.pixel(50, 35).g, 1.0f); // chrome
    EXPECT_LT(plain.pixel(50, 35).r, 0.01f);
    const Color gap = plain.pixel(50, 51); // 1.5 px below the letter
    EXPECT_LT(gap.r + gap.g + gap.b, 0.05f);
    const Color rim = plain.pixel(50, 54); // 4.5 px below it
    EXPECT_GT(rim.r, 0.9f);
    EXPECT_GT(rim.b, 0.9f);
    // The bevel lights only the letter's top rows.
    EXPECT_GT(bevelled.pixel(50, 20).r, 0.5f);
    EXPECT_FLOAT_EQ(bevelled.pixel(50, 35).r, plain.pixel(50, 35).r);
}
