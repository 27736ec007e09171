/*
 * Checks the two lookups that turn a key into driving: an instance maps a key code to an action,
 * and a static function maps an action to the car commands for press and release. The first test
 * runs a table of default bindings through both, the second changes bindings on a map of its own.
 */
#include "race/RaceKeyMap.h"
#include "driving/CarCommand.h"

#include <OIS/OISKeyboard.h>
#include <gtest/gtest.h>

// The game's keys: what each does and which car commands the driving keys send.
TEST(RaceKeyMapTest, DefaultKeys)
{
    const struct
    {
        int        key;
        RaceAction action;
        // Actions that send nothing to the car directly, such as cameras, reset or None, have -1
        // in both.
        int        press, release; // car commands, -1 for none
    } cases[] = {
        {OIS::KC_UP, RaceAction::Throttle, CarCommand::ThrottleOn, CarCommand::ThrottleOff},
        {OIS::KC_LEFT, RaceAction::SteerLeft, CarCommand::LeftOn, CarCommand::LeftOff},
        {OIS::KC_RIGHT, RaceAction::SteerRight, CarCommand::RightOn, CarCommand::RightOff},
        {OIS::KC_DOWN, RaceAction::Reverse, CarCommand::ReverseOn, CarCommand::ReverseOff},
        {OIS::KC_SPACE, RaceAction::Brake, CarCommand::BrakeOn, CarCommand::BrakeOff},
        {OIS::KC_LSHIFT, RaceAction::Handbrake, CarCommand::HandbrakeOn, CarCommand::HandbrakeOff},
        {OIS::KC_RSHIFT, RaceAction::Handbrake, CarCommand::HandbrakeOn, CarCommand::HandbrakeOff},
        {OIS::KC_LCONTROL, RaceAction::Nitrous, -1, -1}, // the tank decides
        {OIS::KC_RCONTROL, RaceAction::Nitrous, -1, -1},
        {OIS::KC_R, RaceAction::ResetToRoad, -1, -1},
        {OIS::KC_ESCAPE, RaceAction::Leave, -1, -1},
        {OIS::KC_1, RaceAction::CameraLinear, -1, -1},
        {OIS::KC_2, RaceAction::CameraSpring, -1, -1},
        {OIS::KC_3, RaceAction::CameraFree, -1, -1},
        {OIS::KC_C, RaceAction::CameraNext, -1, -1},
        {OIS::KC_W, RaceAction::CameraForward, -1, -1},
        {OIS::KC_S, RaceAction::CameraBackward, -1, -1},
        {OIS::KC_A, RaceAction::CameraLeft, -1, -1},
        {OIS::KC_D, RaceAction::CameraRight, -1, -1},
        {OIS::KC_E, RaceAction::ShowShapes, -1, -1},
        {OIS::KC_F, RaceAction::ToggleFps, -1, -1},
        {OIS::KC_F12, RaceAction::ToggleHud, -1, -1},
        {OIS::KC_SYSRQ, RaceAction::Screenshot, -1, -1},
        {OIS::KC_Q, RaceAction::None, -1, -1},
        {OIS::KC_RETURN, RaceAction::None, -1, -1},
    };
    // A freshly constructed map already holds the default bindings.
    const RaceKeyMap keys;
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.action, keys.actionOf(c.key)) << c.key;
        // Looks up the expected action, not the one the map returned, so a wrong binding fails
        // only the check above and not these two as well.
        EXPECT_EQ(c.press, RaceKeyMap::carCommands(c.action).press) << c.key;
        EXPECT_EQ(c.release, RaceKeyMap::carCommands(c.action).release) << c.key;
    }
}

// Several keys may share an action, but a key holds one action at a time, so binding it again
// replaces the old one.
TEST(RaceKeyMapTest, KeysCanBeBoundAndUnbound)
{
    RaceKeyMap keys;
    keys.bind(OIS::KC_I, RaceAction::Throttle); // a second throttle key
    EXPECT_EQ(RaceAction::Throttle, keys.actionOf(OIS::KC_I));
    EXPECT_EQ(RaceAction::Throttle, keys.actionOf(OIS::KC_UP));
    keys.bind(OIS::KC_UP, RaceAction::Brake); // a key has one action
    EXPECT_EQ(RaceAction::Brake, keys.actionOf(OIS::KC_UP));
    // Unbinding leaves None; neither Brake nor the default Throttle comes back.
    keys.unbind(OIS::KC_UP);
    EXPECT_EQ(RaceAction::None, keys.actionOf(OIS::KC_UP));
    // Binding to None reads back the same as unbinding.
    keys.bind(OIS::KC_I, RaceAction::None);
    EXPECT_EQ(RaceAction::None, keys.actionOf(OIS::KC_I));
}
