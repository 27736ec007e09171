#pragma once

// The laid-out game in a scratch folder, for the tests that draw in the game's own window: its
// media linked, its settings copied, then the window, the render system and the shared groups
// set up as the game does. Opened once per test run; false without an X display.
class ScratchGame
{
public:
    static bool open();
};
