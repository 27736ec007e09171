#pragma once

#include "game/ScreenFlow.h"

// The game's screens in the order they follow each other: the intro (or the post-processing test
// scene when asked for) first, the single-player race over the garage, the main menu after a
// race, the network events routed to the screens and the race once the network screens open.
class GameFlow : public ScreenFlow
{
public:
    MyGameState* firstScreen() override;
    void         networkScreensOpened() override;
    void         startSinglePlayerRace() override;
    void         leaveRace() override;
};
