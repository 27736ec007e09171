/*
 * Shows a message box on its own X connection and blocks until it is dismissed. The text is cut
 * into lines, the window and button are sized from them, and the same geometry then serves both
 * the drawing and the click test, so the two agree. The event loop ends on a dismissing event or a
 * terminate signal, and show returns true either way.
 */
#include "platform/ErrorDialog.h"

#include "platform/TerminationSignals.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <poll.h>

#include <algorithm>
#include <sstream>
#include <vector>

namespace
{
const int kLineHeight = 16;
const int kMargin = 16;
const int kButtonWidth = 80;
const int kButtonHeight = 26;
const int kMaxLineChars = 90;
const int kSignalPollMs = 100; // how often a waiting dialog looks for a terminate signal

// Splits text at line breaks and wraps long lines so the box stays on screen.
std::vector<std::string> wrapLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream       in(text);
    std::string              line;
    while (std::getline(in, line))
    {
        // The body runs at least once so that a blank line is kept. A line of 200 characters
        // becomes pieces of 90, 90 and 20.
        do
        {
            lines.push_back(line.substr(0, kMaxLineChars));
            line = line.size() > kMaxLineChars ? line.substr(kMaxLineChars) : std::string();
        } while (!line.empty());
    }
    if (lines.size() > 30)
        lines.resize(30);
    return lines;
}

struct DialogGeometry
{
    int width, height, buttonX, buttonY;
};

DialogGeometry layout(const std::vector<std::string>& lines)
{
    // The minimum of 20 characters leaves room for the button: at 7 pixels each the width is 140 +
    // 32 = 172 and buttonX is 46. A full 90-character line gives 662.
    size_t longest = 20;
    for (const std::string& l : lines)
        longest = std::max(longest, l.size());
    DialogGeometry g{};
    g.width = static_cast<int>(longest) * 7 + 2 * kMargin;
    g.height = static_cast<int>(lines.size()) * kLineHeight + 3 * kMargin + kButtonHeight;
    g.buttonX = (g.width - kButtonWidth) / 2;
    g.buttonY = g.height - kMargin - kButtonHeight;
    return g;
}

void draw(Display* d, Window w, GC gc, const std::vector<std::string>& lines, const DialogGeometry& g)
{
    XClearWindow(d, w);
    // XDrawString takes y as the text's baseline, not its top, so the first line sits 12 pixels
    // below the margin.
    int y = kMargin + 12;
    for (const std::string& l : lines)
    {
        XDrawString(d, w, gc, kMargin, y, l.c_str(), static_cast<int>(l.size()));
        y += kLineHeight;
    }
    XDrawRectangle(d, w, gc, g.buttonX, g.buttonY, kButtonWidth, kButtonHeight);
    XDrawString(d, w, gc, g.buttonX + kButtonWidth / 2 - 7, g.buttonY + 17, "OK", 2);
}

bool closesDialog(const XEvent& e, const DialogGeometry& g, Atom deleteAtom)
{
    switch (e.type)
    {
    case KeyPress:
    {
        // Index 0 is the key's unshifted symbol, so Shift or Caps Lock makes no difference.
        const KeySym key = XLookupKeysym(const_cast<XKeyEvent*>(&e.xkey), 0);
        return key == XK_Return || key == XK_KP_Enter || key == XK_Escape || key == XK_space;
    }
    case ButtonRelease:
        return e.xbutton.x >= g.buttonX && e.xbutton.x <= g.buttonX + kButtonWidth &&
               e.xbutton.y >= g.buttonY && e.xbutton.y <= g.buttonY + kButtonHeight;
    case ClientMessage:
        return static_cast<Atom>(e.xclient.data.l[0]) == deleteAtom;
    default:
        return false;
    }
}
} // namespace

bool ErrorDialog::show(const std::string& caption, const std::string& text)
{
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return false;
    const std::vector<std::string> lines = wrapLines(text);
    const DialogGeometry           g = layout(lines);
    const int                      s = DefaultScreen(d);
    const int                      x = std::max(0, (DisplayWidth(d, s) - g.width) / 2);
    const int                      y = std::max(0, (DisplayHeight(d, s) - g.height) / 2);

    Window w = XCreateSimpleWindow(d, RootWindow(d, s), x, y, g.width, g.height, 1, BlackPixel(d, s),
                                   WhitePixel(d, s));
    XStoreName(d, w, caption.c_str());
    Atom deleteAtom = XInternAtom(d, "WM_DELETE_WINDOW", False);
    // Asks the window manager to send its close button as the client message closesDialog looks
    // for; without it the manager may simply cut the X connection.
    XSetWMProtocols(d, w, &deleteAtom, 1);
    XSelectInput(d, w, ExposureMask | KeyPressMask | ButtonReleaseMask | StructureNotifyMask);
    XMapRaised(d, w);
    GC gc = XCreateGC(d, w, 0, nullptr);
    XSetForeground(d, gc, BlackPixel(d, s));

    // A terminate signal closes the dialog as OK does; Xlib's own wait would sleep through it.
    for (bool open = true; open && !TerminationSignals::received();)
    {
        // Xlib may already have read events into its own queue, where poll on the socket cannot
        // see them, so poll only when that queue is empty. XPending also flushes the drawing
        // requests. The timeout lets the loop test for a signal about every 100 ms.
        if (XPending(d) == 0)
        {
            pollfd display = {ConnectionNumber(d), POLLIN, 0};
            poll(&display, 1, kSignalPollMs);
            continue;
        }
        XEvent e;
        XNextEvent(d, &e);
        // A count of 0 marks the last expose event of a series, so the box is redrawn once. Focus
        // waits for MapNotify because X rejects it for a window that is not viewable.
        if (e.type == Expose && e.xexpose.count == 0)
            draw(d, w, gc, lines, g);
        else if (e.type == MapNotify)
            XSetInputFocus(d, w, RevertToParent, CurrentTime);
        open = !closesDialog(e, g, deleteAtom) && e.type != DestroyNotify;
    }
    XFreeGC(d, gc);
    XDestroyWindow(d, w);
    XCloseDisplay(d);
    return true;
}
