#pragma once

#include <functional>

// Deletes the game's singletons at process end in an order that keeps each one's users
// alive: screens first, then the application (render system and input), then the sound
// manager (its music thread stops first). The game's own sequence around the stages (the
// network, the game, the settings and the profile) is GameShutdown's.
class Shutdown
{
public:
    enum class Stage
    {
        Screens,     // screens and the message box: they unload their resource groups
        Application, // MyGame and the GUI
        Sound,       // the sound manager and its music thread
        Count,
        Manual // not registered: deleted only by its own destroyInstance (or never)
    };

    // Registers a singleton's deleter; within a stage, later registrations run first.
    static void add(Stage stage, std::function<void()> deleter);
    // Runs the deleters of one stage, the last registered first.
    static void runStage(Stage stage);
};
