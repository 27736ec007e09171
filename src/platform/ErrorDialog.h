#pragma once

#include <string>

// A modal notice with an OK button, drawn with plain Xlib so it works even when the
// renderer failed. Without a display it returns at once.
class ErrorDialog
{
public:
    // Shows text under the window title caption until OK, Return, Escape or the close button.
    // Returns false when no display could be opened.
    static bool show(const std::string& caption, const std::string& text);
};
