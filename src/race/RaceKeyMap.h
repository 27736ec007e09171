#pragma once

#include <map>

// What a key does in a race.
enum class RaceAction
{
    None,           // the key does nothing
    Throttle,       // held: drive forward
    SteerLeft,      // held: steer left
    SteerRight,     // held: steer right
    Reverse,        // held: drive backwards
    Brake,          // held: brake
    Nitrous,        // held: burn nitrous
    Handbrake,      // held: pull the handbrake
    ResetToRoad,    // put the car back on the road
    Leave,          // ask whether to leave the race
    CameraLinear,   // race camera follows on a line
    CameraSpring,   // race camera follows on a spring
    CameraFree,     // race camera flies free
    CameraNext,     // the next camera mode: linear, spring, free, and round again
    CameraForward,  // held: free camera forward
    CameraBackward, // held: free camera backward
    CameraLeft,     // held: free camera left
    CameraRight,    // held: free camera right
    ShowShapes,     // show or hide the physics shapes
    ToggleFps,      // show or hide the FPS text
    ToggleHud,      // show or hide the whole HUD
    Screenshot      // save a picture of the window
};

// The keys of a race: key codes (OIS) to race actions, and the car commands of the driving
// actions. Starts with the game's keys; a key has at most one action, an action any keys.
class RaceKeyMap
{
public:
    // The car commands a driving action sends when its key goes down and up.
    struct CarCommands
    {
        int press = -1;   // a CarCommand code, -1 for none
        int release = -1; // a CarCommand code, -1 for none
    };

    RaceKeyMap();

    // RaceAction::None for a key without an action.
    RaceAction actionOf(int keyCode) const;
    void       bind(int keyCode, RaceAction action);
    void       unbind(int keyCode) { mActions.erase(keyCode); }

    // The commands of a driving action (throttle, steering, reverse, brake, handbrake); none for
    // the others, nitrous included (the tank decides whether it starts).
    static CarCommands carCommands(RaceAction action);

private:
    std::map<int, RaceAction> mActions; // key code -> action
};
