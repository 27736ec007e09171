#pragma once

#include <string>

// A game controller's buttons as the standard controller layout names them (the numbering is
// SDL's), and its two triggers, which count as buttons once pulled past half way.
enum class PadButton : int
{
    None = -1,
    A = 0,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Misc1,
    Paddle1,
    Paddle2,
    Paddle3,
    Paddle4,
    Touchpad,
    LeftTrigger,
    RightTrigger,
    Count
};

namespace PadButtons
{
// The name in the bindings file: SDL's ("a", "dpleft", "righttrigger"); "" for None.
const char* fileName(PadButton button);
// None for a name that is no button.
PadButton fromFileName(const std::string& name);
// What the Controls page shows: "A", "D-pad left", "RT"; "-" for None.
const char* displayName(PadButton button);
} // namespace PadButtons
