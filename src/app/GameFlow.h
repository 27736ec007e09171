#pragma once

#include "game/ScreenFlow.h"

// The game's screens in the order they follow each other: the intro (or the post-processing test
// scene when asked for) first, the single-player race over the garage, the main menu after a
// race, the network events routed to the screens and the race once the network screens open, and
// the chosen track prepared while the garage is shown.
class GameFlow : public ScreenFlow
{
public:
    static constexpr double kGarageSliceMs = 12.0; // track preparation per garage frame

    MyGameState* firstScreen() override;
    void         networkScreensOpened() override;
    void         startSinglePlayerRace() override;
    void         leaveRace() override;
    // The chosen track loads a slice at a time while the garage is shown.
    void garageIdle() override;
};
