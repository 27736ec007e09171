/*
 * Checks the intro screen's two animations: the brightness pulse and the blinking prompt. Blink
 * adds up frame times and answers each advance with -1 for hide, +1 for show or 0 for no change.
 */
#include "screens/IntroState.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(IntroStateTest, PulseStaysBetweenItsBounds)
{
    float lowest = 1.0f, highest = 0.0f;
    // The phase runs through ten full turns with 1000 samples each, fine enough to hit both
    // extremes within 1e-4.
    for (int i = 0; i < 10000; ++i)
    {
        const float b = IntroState::pulse(i * 0.001f * 6.2832f);
        lowest = std::min(lowest, b);
        highest = std::max(highest, b);
    }
    EXPECT_NEAR(0.6f / 2.6f, lowest, 1e-4);
    EXPECT_NEAR(1.0f, highest, 1e-4);
}

TEST(IntroStateTest, PromptFirstHidesAtOneSecondThenShowsAtOnePointSixEight)
{
    IntroState::Blink blink;
    EXPECT_EQ(0, blink.advance(0.0f)); // the first frame lasts 0 s
    EXPECT_EQ(0, blink.advance(1.0f)); // not past 1.0 yet
    EXPECT_EQ(-1, blink.advance(0.01f));
    EXPECT_EQ(0, blink.advance(0.66f));  // 1.67 s
    EXPECT_EQ(+1, blink.advance(0.02f)); // 1.69 s: shown
    EXPECT_EQ(0, blink.advance(0.6f));
    EXPECT_EQ(-1, blink.advance(0.1f)); // 2.39 s > 2.36
}

TEST(IntroStateTest, LongFrameIsFollowedByCatchUpChanges)
{
    IntroState::Blink blink;
    // One call makes at most one change, so a 3 s frame needs further calls to work off the
    // remaining switch times, which lie 0.68 s apart.
    EXPECT_EQ(-1, blink.advance(3.0f));
    EXPECT_EQ(+1, blink.advance(0.0f)); // 3.0 > 1.68
    EXPECT_EQ(-1, blink.advance(0.0f)); // 3.0 > 2.36
    EXPECT_EQ(0, blink.advance(0.0f));  // 3.0 < 3.04: caught up
}
