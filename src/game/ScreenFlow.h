#pragma once

class MyGameState;

// Which screen follows which. The screens and the races say what happened; the game's flow
// (app/GameFlow) puts up the screen that follows, so that no screen needs to know the screens of
// another folder. This one does nothing: the game until main hands it its flow, and the tests.
class ScreenFlow
{
public:
    virtual ~ScreenFlow() = default;

    // The first screen of the game; null for none.
    virtual MyGameState* firstScreen() { return nullptr; }
    // The first network screen opened: from now on the network talks to the screens and the race.
    virtual void networkScreensOpened() {}
    // The player chose a car for a single-player race: the race goes on top of the garage.
    virtual void startSinglePlayerRace() {}
    // A race is over or was left: the main menu takes the race's place.
    virtual void leaveRace() {}
    // The garage drew a frame and waits for the player: the race may prepare a piece of itself.
    virtual void garageIdle() {}
};
