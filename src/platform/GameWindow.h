#pragma once

#include <OgreWindowEventUtilities.h>

#include <string>
#include <vector>

namespace Ogre
{
class RenderWindow;
}
typedef struct _XDisplay Display;

// The game's one X11 window. OGRE's GL render system creates it; this class prepares the
// close protocol beforehand, places it, hides the system cursor and turns a close request
// into a quit request at the next message pump.
class GameWindow : public OgreBites::WindowEventListener
{
public:
    // Outer window rectangle for a client size, clipped to and centred on the screen.
    struct Placement
    {
        int left, top, width, height;
    };
    static Placement centre(int clientWidth, int clientHeight, int screenWidth, int screenHeight);

    GameWindow();
    ~GameWindow() override;

    // Interns WM_DELETE_WINDOW on a connection kept open, so that the render system
    // registers the close protocol even without a window manager. Call before the window exists.
    void prepareCloseProtocol();
    // Takes the created render window: registers for its events and hides the X cursor.
    void attach(Ogre::RenderWindow* window);
    void detach();
    // The X window id, for the input devices.
    unsigned long handle() const;
    // Drains pending window messages; true once a close was requested.
    bool pumpMessages();
    bool closeRequested() const { return mCloseRequested; }
    void setTitle(const std::string& title);
    // The class hint (WM_CLASS "zentravoxel" / "Zentravoxel") and the icon (_NET_WM_ICON: for each
    // size its width, height and ARGB pixels, rows top first) that task bars and docks show.
    void setIdentity(const std::string& instanceName, const std::string& className,
                     const std::vector<unsigned long>& icon);

    bool windowClosing(Ogre::RenderWindow* window) override;

private:
    void hideSystemCursor();

    Display*            mAtomDisplay = nullptr;  // kept open so the close atom stays interned
    Ogre::RenderWindow* mWindow = nullptr;       // the render window, not owned
    bool                mCloseRequested = false; // set by a close request, never cleared
};
