#pragma once

// The game's end: the screens, the network, the game itself, the GUI, the sound, and last the
// race setup, the settings and the profile, which is saved as it goes.
class GameShutdown
{
public:
    static void run();
};
