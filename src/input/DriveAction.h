#pragma once

// What a player does in a race with a key or a controller button; each has one binding of
// each kind (ControlBindings).
enum class DriveAction : int
{
    Throttle = 0,
    Reverse, // brakes, then drives backwards
    SteerLeft,
    SteerRight,
    Brake,
    Handbrake,
    Nitrous,
    Reset,  // back onto the road
    Camera, // the next camera mode
    Pause,  // the question whether to leave the race
    Count
};

namespace DriveActions
{
// The name in the bindings file: "Throttle", "SteerLeft"...
const char* fileName(DriveAction action);
// Count for a name that is no action.
DriveAction fromFileName(const char* name);
// What the Controls page shows: "Throttle", "Steer left"...
const char* displayName(DriveAction action);
} // namespace DriveActions
