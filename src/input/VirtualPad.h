#pragma once

#include <SDL2/SDL_joystick.h>

#include <fstream>
#include <memory>
#include <string>

// A scripted game controller inside the game, for end-to-end tests: SDL's virtual joystick,
// which SDL then reports like a plugged-in pad. Asked for with ZV_VIRTUAL_PAD=<file>; the test
// appends lines to that file and the game reads the new ones every frame:
//   attach | detach | button <name> <0|1> | axis <name> <-32768..32767>
// with the names of the bindings file ("a", "dpleft", "leftx", "righttrigger"). Triggers rest
// at -32768 on the virtual device (SDL maps the whole range onto the trigger's travel).
class VirtualPad
{
public:
    static const char* const kName; // "Zentravoxel virtual pad"

    explicit VirtualPad(const std::string& scriptFile);
    ~VirtualPad();

    // Carries out the lines appended since the last call.
    void update();

private:
    void run(const std::string& line);
    void attach();
    void detach();

    std::string   mScriptFile;         // the test's command file
    std::ifstream mScript;             // open once the file exists
    std::string   mPartial;            // a line not yet ended
    SDL_Joystick* mJoystick = nullptr; // the attached device, null when detached
};
