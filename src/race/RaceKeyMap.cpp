/*
 * Turns keyboard codes into race actions through a table that starts with default bindings and can
 * be changed at run time. A key is first looked up for its action, and an action that drives the
 * car can then be turned into its pair of on and off commands.
 */
#include "race/RaceKeyMap.h"

#include "driving/CarCommand.h"

#include <OIS/OISKeyboard.h>

// Keyed by key code, so a key has one action, while an action may have several keys: either
// Control key gives Nitrous.
RaceKeyMap::RaceKeyMap()
    : mActions{{OIS::KC_UP, RaceAction::Throttle},      {OIS::KC_LEFT, RaceAction::SteerLeft},
               {OIS::KC_RIGHT, RaceAction::SteerRight}, {OIS::KC_DOWN, RaceAction::Reverse},
               {OIS::KC_SPACE, RaceAction::Brake},      {OIS::KC_LCONTROL, RaceAction::Nitrous},
               {OIS::KC_RCONTROL, RaceAction::Nitrous}, {OIS::KC_LSHIFT, RaceAction::Handbrake},
               {OIS::KC_RSHIFT, RaceAction::Handbrake}, {OIS::KC_R, RaceAction::ResetToRoad},
               {OIS::KC_ESCAPE, RaceAction::Leave},     {OIS::KC_1, RaceAction::CameraLinear},
               {OIS::KC_2, RaceAction::CameraSpring},   {OIS::KC_3, RaceAction::CameraFree},
               {OIS::KC_C, RaceAction::CameraNext},     {OIS::KC_W, RaceAction::CameraForward},
               {OIS::KC_S, RaceAction::CameraBackward}, {OIS::KC_A, RaceAction::CameraLeft},
               {OIS::KC_D, RaceAction::CameraRight},    {OIS::KC_E, RaceAction::ShowShapes},
               {OIS::KC_F, RaceAction::ToggleFps},      {OIS::KC_F12, RaceAction::ToggleHud},
               {OIS::KC_SYSRQ, RaceAction::Screenshot}}
{
}

RaceAction RaceKeyMap::actionOf(int keyCode) const
{
    // Uses find rather than operator[], so asking about an unbound key adds no entry.
    const auto found = mActions.find(keyCode);
    return found == mActions.end() ? RaceAction::None : found->second;
}

void RaceKeyMap::bind(int keyCode, RaceAction action)
{
    if (action == RaceAction::None)
        unbind(keyCode);
    else
        mActions[keyCode] = action;
}

RaceKeyMap::CarCommands RaceKeyMap::carCommands(RaceAction action)
{
    switch (action)
    {
    case RaceAction::Throttle:
        return {CarCommand::ThrottleOn, CarCommand::ThrottleOff};
    case RaceAction::SteerLeft:
        return {CarCommand::LeftOn, CarCommand::LeftOff};
    case RaceAction::SteerRight:
        return {CarCommand::RightOn, CarCommand::RightOff};
    case RaceAction::Reverse:
        return {CarCommand::ReverseOn, CarCommand::ReverseOff};
    case RaceAction::Brake:
        return {CarCommand::BrakeOn, CarCommand::BrakeOff};
    case RaceAction::Handbrake:
        return {CarCommand::HandbrakeOn, CarCommand::HandbrakeOff};
    // Nitrous lands here too, along with the camera, display and other actions, and gets a
    // value-initialised result.
    default:
        return {};
    }
}
