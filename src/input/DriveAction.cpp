/*
 * Maps each race action to a stable name for the bindings file and a label for the player, through
 * one table indexed by the action's number.
 */
#include "input/DriveAction.h"

#include <cstring>

namespace
{
struct Names
{
    const char* file;
    const char* display;
};
// Rows must follow the order of DriveAction; the assertion below checks their number, not their
// order. Changing a file name makes entries saved under the old one go unrecognised.
const Names kNames[] = {
    {"Throttle", "Throttle"},    {"Reverse", "Brake / reverse"},
    {"SteerLeft", "Steer left"}, {"SteerRight", "Steer right"},
    {"Brake", "Brake"},          {"Handbrake", "Handbrake"},
    {"Nitrous", "Nitrous"},      {"Reset", "Back on the road"},
    {"Camera", "Camera"},        {"Pause", "Pause / leave"},
};
static_assert(sizeof kNames / sizeof kNames[0] == size_t(DriveAction::Count), "a name for every action");
} // namespace

const char* DriveActions::fileName(DriveAction action)
{
    return action < DriveAction::Count ? kNames[int(action)].file : "";
}

DriveAction DriveActions::fromFileName(const char* name)
{
    // A null name, as from an entry without the attribute, skips the loop and gives Count.
    for (int i = 0; name && i < int(DriveAction::Count); ++i)
        if (std::strcmp(name, kNames[i].file) == 0)
            return DriveAction(i);
    return DriveAction::Count;
}

const char* DriveActions::displayName(DriveAction action)
{
    return action < DriveAction::Count ? kNames[int(action)].display : "";
}
