#pragma once

#include <functional>

// Deletes the game's singletons at process end in an order that keeps each one's users
// alive: screens first, then the application (render system and input), then the sound
// manager (its music thread stops first), and last the settings and the profile, which is saved.
class Shutdown
{
public:
    enum class Stage
    {
        Screens,     // screens and the message box: they unload their resource groups
        Application, // MyGame and the GUI
        Sound,       // the sound manager and its music thread
        Count
    };

    // Registers a singleton's deleter; within a stage, later registrations run first.
    static void add(Stage stage, std::function<void()> deleter);
    // Runs every deleter, then deletes the settings and saves and deletes the profile.
    static void run();
};
