// Which control the d-pad goes to next.
#include "screens/MenuNavigator.h"

#include <gtest/gtest.h>

TEST(MenuNavigatorTest, TheDpadGoesToTheNearestControlThatWay)
{
    // A column of three buttons on the left, and OK / Cancel side by side at the bottom right.
    const std::vector<CEGUI::Rectf> rects = {
        CEGUI::Rectf(70, 260, 250, 320),  // 0 Single Player
        CEGUI::Rectf(70, 345, 250, 400),  // 1 Multi Player
        CEGUI::Rectf(70, 430, 250, 485),  // 2 Options
        CEGUI::Rectf(570, 590, 740, 640), // 3 OK
        CEGUI::Rectf(760, 590, 930, 640), // 4 Cancel
    };
    using M = MenuNavigator;
    const struct
    {
        int          from;
        M::Direction way;
        int          to;
    } cases[] = {
        {-1, M::Down, 0}, {-1, M::Right, 0}, // nothing focused yet: the top-left-most
        {0, M::Down, 1},  {1, M::Down, 2},   {2, M::Up, 1},   {1, M::Up, 0},
        {0, M::Up, 0}, // nothing above: stays
        {2, M::Right, 3}, {3, M::Right, 4},  {4, M::Left, 3}, {4, M::Right, 4},
        {3, M::Left, 2},  {1, M::Right, 3},  {3, M::Up, 2}, // sideways offsets count double
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.to, M::nextIndex(rects, c.from, c.way)) << "from " << c.from << " way " << c.way;
    EXPECT_EQ(-1, M::nextIndex({}, -1, M::Down));
}
