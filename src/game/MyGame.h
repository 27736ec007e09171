#pragma once

#include "core/Singleton.h"
#include "game/FrameStats.h"
#include "game/FrameTimer.h"
#include "game/LaunchOptions.h"
#include "game/ScreenFlow.h"
#include "input/GamepadInput.h"
#include "input/GamepadListener.h"
#include "net/IServiceHost.h"
#include "platform/GameWindow.h"
#include "render/MyRenderSystem.h"

#include <OIS/OISKeyboard.h>
#include <OIS/OISMouse.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

namespace OIS
{
class InputManager;
}
class IGameService;
class MyGameState;

// The application: the window, the render system, the input devices, the stack of
// screens and the per-frame services, and the main loop that drives them.
class MyGame : public OIS::KeyListener, public OIS::MouseListener, public GamepadListener, public IServiceHost
{
public:
    static MyGame& instance();
    // Deletes the application (process end): services and screens are not deleted.
    static void destroyInstance();

    // "Zentravoxel ( Build On <compiler date and time> )".
    static std::string windowTitle();

    // Creates the window, starts the render system and the input devices. The shared groups
    // follow the first screen's second frame (see loadSharedResources).
    void setup();
    // Loads the shared groups not loaded yet (fonts, GUI skin, HUD, effects).
    void loadSharedResources();
    // The command line and environment switches main parsed; set before setup().
    void                 setLaunchOptions(const LaunchOptions& options);
    const LaunchOptions& launchOptions() const { return mOptions; }
    // Pushes the flow's first screen and runs frames until the quit flag is set.
    void run();
    // Which screen follows which; main hands the game its flow before run().
    void        setFlow(std::unique_ptr<ScreenFlow> flow) { mFlow = std::move(flow); }
    ScreenFlow& flow() const { return *mFlow; }
    // One pass of the main loop.
    void runFrame();
    // One pass of a modal loop (a message box): input, window messages, the services (the
    // network keeps running), the GUI and the picture; the screens below are not updated.
    void runModalFrame();

    // Exits the top screen (if any), then enters s on top.
    void changeState(MyGameState* s);
    // Pauses the top screen (if any), then enters s on top.
    void pushState(MyGameState* s);
    // Exits the top screen (if any), then resumes the one below (if any).
    void popState();
    // True if s is on top; on an empty stack true only for null.
    bool isTopState(const MyGameState* s) const;
    // Raw stack operations for the message box: no enter/exit/pause/resume.
    void         pushStateQuietly(MyGameState* s);
    void         popStateQuietly();
    size_t       stackSize() const { return mStates.size(); }
    MyGameState* topState() const { return mStates.empty() ? nullptr : mStates.back(); }

    void addService(IGameService* service) override;
    void removeService(IGameService* service) override;

    void requestQuit() { mQuit = true; }
    bool quitRequested() const { return mQuit; }

    // (Re)creates the keyboard and mouse; windowed mode shares the mouse with the desktop.
    void createInput(bool fullScreen);
    // After a window-mode change: new devices if the mode flipped, else only the mouse area.
    void updateInputMode(bool fullScreen, bool oldFullScreen);
    // Keyboard, mouse, then game controllers: their events reach the top screen during this call.
    void captureInput();
    // Drains the window messages; a close request sets the quit flag. Returns the flag.
    bool pumpWindowMessages();
    void renderOneFrame();

    MyRenderSystem& renderSystem() { return mRenderSystem; }
    GameWindow&     window() { return mWindow; }
    OIS::Keyboard*  keyboard() const { return mKeyboard; }
    OIS::Mouse*     mouse() const { return mMouse; }

    bool keyPressed(const OIS::KeyEvent& event) override;
    bool keyReleased(const OIS::KeyEvent& event) override;
    bool mouseMoved(const OIS::MouseEvent& event) override;
    bool mousePressed(const OIS::MouseEvent& event, OIS::MouseButtonID id) override;
    bool mouseReleased(const OIS::MouseEvent& event, OIS::MouseButtonID id) override;
    void padButton(PadButton button, bool down) override;
    void padStick(float x, float y) override;

    // True for a windowed mouse event pinned against the window's edge, which is dropped.
    static bool onMouseEdge(const OIS::MouseState& state, bool fullScreen, int width, int height);

private:
    MyGame();
    ~MyGame() override;
    void destroyInput();
    bool mouseEventDropped(const OIS::MouseEvent& event) const;
    void setMouseArea(bool fullScreen);
    // Initialises the next shared resource group; false once all are there.
    bool loadNextSharedGroup();
    void updateServices(float frameTime);

    OIS::InputManager*          mInputManager = nullptr; // null until the input set-up
    OIS::Mouse*                 mMouse = nullptr;        // buffered, events to this object
    OIS::Keyboard*              mKeyboard = nullptr;     // buffered, events to this object
    GamepadInput                mGamepads;               // game controllers, events to this object
    MyRenderSystem              mRenderSystem;           // root, window, scene manager
    bool                        mQuit = false;           // the main loop ends when set
    std::vector<MyGameState*>   mStates;                 // screens, top last; not owned
    MyGameState*                mShownState = nullptr;   // the top screen, once drawn since it came up
    std::list<IGameService*>    mServices;               // visited every frame in order; not owned
    GameWindow                  mWindow;                 // the game window's close handling
    FrameTimer                  mTimer;                  // frame time since the first frame
    FrameStats                  mStats;                  // per-frame figures for the benchmarks
    LaunchOptions               mOptions;                // command line and environment switches
    size_t                      mSharedGroups = 0;       // shared resource groups initialised so far
    bool                        mFirstFrameRun = false;  // the shared groups wait for the second frame
    std::unique_ptr<ScreenFlow> mFlow = std::make_unique<ScreenFlow>(); // which screen follows which

    friend class Singleton<MyGame, Shutdown::Stage::Manual>;
};
