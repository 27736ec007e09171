/*
 * Wraps the render window that OGRE created, reaching its X connection and window id through
 * custom attributes. prepareCloseProtocol runs before that window exists, attach after it; without
 * a window the title and identity calls return at once and handle gives 0. Pumping messages lets
 * OGRE call windowClosing, which raises the flag that pumpMessages returns.
 */
#include "platform/GameWindow.h"

#include <OgreRenderWindow.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>

GameWindow::Placement GameWindow::centre(int clientWidth, int clientHeight, int screenWidth, int screenHeight)
{
    // A captioned X window's decorations belong to the window manager, so the outer size
    // is the client size, clipped to the screen.
    Placement p{};
    // A 1280 x 720 client on a 1920 x 1080 screen lands at 320, 180; clipping first keeps left and
    // top from going negative when the client is larger.
    p.width = std::min(clientWidth, screenWidth);
    p.height = std::min(clientHeight, screenHeight);
    p.left = (screenWidth - p.width) / 2;
    p.top = (screenHeight - p.height) / 2;
    return p;
}

GameWindow::GameWindow() = default;

GameWindow::~GameWindow()
{
    detach();
    if (mAtomDisplay)
        XCloseDisplay(mAtomDisplay);
}

void GameWindow::prepareCloseProtocol()
{
    if (!mAtomDisplay)
        mAtomDisplay = XOpenDisplay(nullptr);
    // False makes the server create the atom if no client has interned it yet.
    if (mAtomDisplay)
        XInternAtom(mAtomDisplay, "WM_DELETE_WINDOW", False);
}

void GameWindow::attach(Ogre::RenderWindow* window)
{
    // Stored first because hideSystemCursor uses mWindow without a check.
    mWindow = window;
    OgreBites::WindowEventUtilities::_addRenderWindow(window);
    OgreBites::WindowEventUtilities::addWindowEventListener(window, this);
    hideSystemCursor();
}

void GameWindow::detach()
{
    // Lets the destructor call this again after an explicit detach.
    if (!mWindow)
        return;
    OgreBites::WindowEventUtilities::removeWindowEventListener(mWindow, this);
    OgreBites::WindowEventUtilities::_removeRenderWindow(mWindow);
    mWindow = nullptr;
}

unsigned long GameWindow::handle() const
{
    unsigned long id = 0;
    if (mWindow)
        mWindow->getCustomAttribute("WINDOW", &id);
    return id;
}

bool GameWindow::pumpMessages()
{
    OgreBites::WindowEventUtilities::messagePump();
    return mCloseRequested;
}

void GameWindow::setIdentity(const std::string& instanceName, const std::string& className,
                             const std::vector<unsigned long>& icon)
{
    Display* display = nullptr;
    if (!mWindow)
        return;
    mWindow->getCustomAttribute("XDISPLAY", &display);
    if (!display)
        return;
    const Window window = static_cast<Window>(handle());
    XClassHint   hint;
    // XClassHint wants writable char pointers, so the const arguments are copied.
    std::string  name = instanceName, group = className;
    hint.res_name = &name[0];
    hint.res_class = &group[0];
    XSetClassHint(display, window, &hint);
    // Format 32 means an array of longs to Xlib, even where a long has 64 bits, so the count is of
    // elements, not bytes.
    if (!icon.empty())
        XChangeProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), XA_CARDINAL, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(icon.data()),
                        static_cast<int>(icon.size()));
    XFlush(display);
}

void GameWindow::setTitle(const std::string& title)
{
    Display* display = nullptr;
    if (!mWindow)
        return;
    mWindow->getCustomAttribute("XDISPLAY", &display);
    if (display)
    {
        XStoreName(display, static_cast<Window>(handle()), title.c_str());
        XFlush(display);
    }
}

bool GameWindow::windowClosing(Ogre::RenderWindow*)
{
    // The game ends at the end of this frame; the window stays until the render system goes.
    mCloseRequested = true;
    return false;
}

void GameWindow::hideSystemCursor()
{
    // The GUI draws its own cursor: give the X window an empty one.
    Display* display = nullptr;
    mWindow->getCustomAttribute("XDISPLAY", &display);
    if (!display)
        return;
    const Window window = static_cast<Window>(handle());
    // The all-zero bitmap serves as both shape and mask; with no mask bit set, no pixel of the
    // cursor is drawn.
    char         empty[8] = {0};
    Pixmap       bitmap = XCreateBitmapFromData(display, window, empty, 8, 8);
    XColor       black{};
    Cursor       cursor = XCreatePixmapCursor(display, bitmap, bitmap, &black, &black, 0, 0);
    XDefineCursor(display, window, cursor);
    // The server keeps the cursor while the window uses it, so the ids can be freed here.
    XFreeCursor(display, cursor);
    XFreePixmap(display, bitmap);
    XFlush(display);
}
