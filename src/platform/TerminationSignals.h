#pragma once

// The requests to end the process that reach it as signals: SIGTERM (a logout, a system
// shutdown, kill), SIGINT (Ctrl-C in the terminal that started it) and SIGHUP (that terminal
// closing). Once installed, the first such signal is only noted, so the game ends through its
// normal exit and saves the player's profile; a second one ends the process at once.
class TerminationSignals
{
public:
    static void install();
    static bool received();
};
