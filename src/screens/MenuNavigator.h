#pragma once

#include "input/PadButton.h"

#include <CEGUI/Rect.h>

#include <vector>

namespace CEGUI
{
class GUIContext;
class Window;
} // namespace CEGUI

// The menus with a game controller: the d-pad moves the GUI pointer from one control to the
// nearest one in that direction (so the control shows its hover look), A or Start clicks it,
// B clicks the screen's Back or Cancel button. On a drop-down list left and right pick the
// previous or next entry, on a slider they move it a step.
class MenuNavigator
{
public:
    enum Direction
    {
        Up,
        Down,
        Left,
        Right
    };

    // A button press on the GUI of context.
    static void padPressed(CEGUI::GUIContext& context, PadButton button);
    // The left stick works as the d-pad: pushed past 0.6 it moves once, back under 0.3 it is
    // ready again.
    static void padStick(CEGUI::GUIContext& context, float x, float y);

    // The control to go to from rects[current] (-1: none yet) in a direction: the nearest whose
    // centre lies that way, a sideways offset counting twice as much as the distance along it;
    // the current one when none lies that way. With no current one, the top-left-most control.
    static int nextIndex(const std::vector<CEGUI::Rectf>& rects, int current, Direction direction);
    // Visible, enabled controls the pad can reach below root (or in the modal window).
    static std::vector<CEGUI::Window*> controls(CEGUI::Window* root);

private:
    static void move(CEGUI::GUIContext& context, Direction direction);
    static void click(CEGUI::GUIContext& context, CEGUI::Window* window);
    static void back(CEGUI::GUIContext& context);
    // Left and right change a focused drop-down list or slider; true when they did.
    static bool           adjust(CEGUI::Window* focus, Direction direction);
    static CEGUI::Window* focused(CEGUI::GUIContext& context, const std::vector<CEGUI::Window*>& controls);
};
