/*
 * Gives each controller button a name for the bindings file and a label for the player, using one
 * table indexed by the button's number. Names round-trip: no button is written as an empty string
 * and read back as PadButton::None.
 */
#include "input/PadButton.h"

namespace
{
struct Names
{
    const char* file;
    const char* display;
};
// Rows must follow PadButton's order, with the two triggers after the buttons; the assertion below
// checks only the count.
const Names kNames[] = {
    {"a", "A"},
    {"b", "B"},
    {"x", "X"},
    {"y", "Y"},
    {"back", "Back"},
    {"guide", "Guide"},
    {"start", "Start"},
    {"leftstick", "Left stick"},
    {"rightstick", "Right stick"},
    {"leftshoulder", "LB"},
    {"rightshoulder", "RB"},
    {"dpup", "D-pad up"},
    {"dpdown", "D-pad down"},
    {"dpleft", "D-pad left"},
    {"dpright", "D-pad right"},
    {"misc1", "Share"},
    {"paddle1", "Paddle 1"},
    {"paddle2", "Paddle 2"},
    {"paddle3", "Paddle 3"},
    {"paddle4", "Paddle 4"},
    {"touchpad", "Touchpad"},
    {"lefttrigger", "LT"},
    {"righttrigger", "RT"},
};
static_assert(sizeof kNames / sizeof kNames[0] == size_t(PadButton::Count), "a name for every button");

bool valid(PadButton button)
{
    // None and Count are both legal values without a table row, so they must be stopped before
    // indexing.
    return button > PadButton::None && button < PadButton::Count;
}
} // namespace

const char* PadButtons::fileName(PadButton button)
{
    return valid(button) ? kNames[int(button)].file : "";
}

PadButton PadButtons::fromFileName(const std::string& name)
{
    for (int i = 0; i < int(PadButton::Count); ++i)
        if (name == kNames[i].file)
            return PadButton(i);
    // An empty name and an unknown one both end here; a caller that must tell them apart has to
    // check the text itself.
    return PadButton::None;
}

const char* PadButtons::displayName(PadButton button)
{
    return valid(button) ? kNames[int(button)].display : "-";
}
