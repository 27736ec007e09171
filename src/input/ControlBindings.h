#pragma once

#include "input/DriveAction.h"
#include "input/PadButton.h"

#include <array>
#include <string>

// Which key and which controller button drive each race action, kept in a file of its own next
// to the player's profile ("Controls.xml"). Keys are OIS key codes; 0 is no key. An action may
// have a second key (the right-hand Ctrl and Shift by default); rebinding an action sets its
// one key and takes that key from any other action.
class ControlBindings
{
public:
    static const char* const kFileName; // "Controls.xml", in the profile's folder

    struct Binding
    {
        int       key = 0;               // OIS key code, 0: none
        int       altKey = 0;            // a second key, 0: none
        PadButton pad = PadButton::None; // controller button or trigger
        bool      operator==(const Binding& other) const
        {
            return key == other.key && altKey == other.altKey && pad == other.pad;
        }
    };

    // The game's own bindings: arrows, Space, Shift, Ctrl, R, C, Escape; triggers and buttons.
    static ControlBindings defaults();
    // The player's bindings, read from file() on first use.
    static ControlBindings& instance();
    // The profile's folder + kFileName.
    static std::string file();

    // The bindings in a file. A missing file gives the defaults; a file that cannot be read
    // gives the defaults with a log line, an entry that cannot be read keeps that action's default.
    static ControlBindings load(const std::string& path);
    // Through a temporary file, so a failed save keeps the old one; false (and a log line) on failure.
    bool save(const std::string& path) const;

    const Binding& binding(DriveAction action) const { return mBindings[size_t(action)]; }
    // The action's key becomes key (its second key goes); no other action keeps that key.
    void setKey(DriveAction action, int key);
    // The action's button becomes button; no other action keeps that button.
    void setPad(DriveAction action, PadButton button);

    // The game's own key for what a pressed key does now: the default key of the action it is
    // bound to; 0 for a default key whose action went to another key; any other key unchanged
    // (the race's fixed keys: cameras, HUD, screenshot). The race reads keys through this.
    int gameKeyFor(int key) const;
    // The action a key or a button drives; DriveAction::Count when none.
    DriveAction actionForKey(int key) const;
    DriveAction actionForPad(PadButton button) const;

    bool operator==(const ControlBindings& other) const { return mBindings == other.mBindings; }
    bool operator!=(const ControlBindings& other) const { return !(*this == other); }

private:
    std::array<Binding, size_t(DriveAction::Count)> mBindings; // by action
};
