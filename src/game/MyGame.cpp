#include "game/MyGame.h"

#include "config/PlayerProfile.h"
#include "core/IGameService.h"
#include "game/MyGameState.h"
#include "input/ControlBindings.h"
#include "net/NetworkBindings.h"
#include "platform/PerformanceClock.h"
#include "platform/ScreenMetrics.h"
#include "platform/StepClock.h"
#include "platform/TerminationSignals.h"
#include "render/GuiSystem.h"
#include "render/InputSetup.h"

#include <OIS/OISInputManager.h>
#include <OgreResourceGroupManager.h>

#include <OgreLogManager.h>

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <iterator>
#include <typeinfo>

MyGame& MyGame::instance()
{
    return *Singleton<MyGame, Shutdown::Stage::Manual>::instance();
}

void MyGame::destroyInstance()
{
    Singleton<MyGame, Shutdown::Stage::Manual>::destroyInstance();
}

std::string MyGame::windowTitle()
{
    return std::string("Zentravoxel") + " ( Build On " + __DATE__ + " " + __TIME__ + " )";
}

namespace
{
// The class name of a screen, e.g. "MainMenuState".
std::string screenName(MyGameState* s)
{
    int               status = 0;
    char*             name = abi::__cxa_demangle(typeid(*s).name(), nullptr, nullptr, &status);
    const std::string text = status == 0 ? name : typeid(*s).name();
    std::free(name);
    return text;
}

// "Screen entered: MainMenuState" in the log: shows the flow when reading a log or testing.
void logScreen(const char* what, MyGameState* s)
{
    Ogre::LogManager* log = Ogre::LogManager::getSingletonPtr();
    if (log && s)
        log->logMessage(std::string("Screen ") + what + ": " + screenName(s));
}
} // namespace

MyGame::MyGame() = default;

MyGame::~MyGame()
{
    mServices.clear();
    mStates.clear();
    mRenderSystem.shutdown();
    mGamepads.stop();
    destroyInput();
    mWindow.detach();
}

void MyGame::setLaunchOptions(const LaunchOptions& options)
{
    mOptions = options;
    mStats.open(options.frameStatsFile);
}

void MyGame::setup()
{
    NetworkBindings::setServiceHost(this);
    mWindow.prepareCloseProtocol();
    StepClock::startup().mark("profile");
    // Keys pressed as soon as the window shows wait in the keyboard's queue for the intro.
    mRenderSystem.init(mWindow, windowTitle(), [this] { createInput(PlayerProfile::instance().fullScreen); });
    StepClock::startup().mark("window");
    mGamepads.start(mOptions.virtualPadScript);
    ControlBindings::instance(); // read now: a damaged file is noted in the log at start
    StepClock::startup().mark("input");
    // The shared groups (0.6 s of fonts, overlays and scripts) are loaded after the first
    // screen's second frame, one a frame, or at once before a screen that needs them.
}

namespace
{
const char* const kSharedFolders[] = {"CommonRes", "GameHud", "RaceCredit", "ParticleSystem"};
}

bool MyGame::loadNextSharedGroup()
{
    // Screens are also driven without a render system (unit tests): nothing to load then.
    if (mSharedGroups >= std::size(kSharedFolders) || !Ogre::ResourceGroupManager::getSingletonPtr())
        return false;
    const std::string           folder = kSharedFolders[mSharedGroups++];
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    groups.addResourceLocation("Media/" + folder, "FileSystem", "RS_" + folder, false);
    groups.initialiseResourceGroup("RS_" + folder);
    return true;
}

void MyGame::loadSharedResources()
{
    while (loadNextSharedGroup())
    {
    }
}

void MyGame::run()
{
    ScreenMetrics::instance();
    if (MyGameState* first = mFlow->firstScreen())
        pushState(first);
    while (!mQuit)
        runFrame();
}

void MyGame::runFrame()
{
    const float frameTime = mTimer.nextFrameTime();
    captureInput();
    const std::int64_t logicStart = mStats.enabled() ? PerformanceClock::count() : 0;
    if (MyGameState* top = topState())
        top->frameStarted(frameTime);
    if (mStats.enabled())
        mStats.record(topState() ? screenName(topState()) : "none", frameTime,
                      double(PerformanceClock::count() - logicStart) / double(PerformanceClock::frequency()));
    updateServices(frameTime);
    GuiSystem::injectTimePulse(frameTime);
    renderOneFrame();
    if (MyGameState* top = topState())
        top->frameEnded(frameTime);
    // Frame-time tools (Mesa's HUD, a compositor's counters) see a first frame only once a
    // second one follows it: the first group, a third of a second, waits one frame more.
    if (mFirstFrameRun)
        loadNextSharedGroup();
    mFirstFrameRun = true;
    pumpWindowMessages();
}

void MyGame::runModalFrame()
{
    const float frameTime = mTimer.nextFrameTime();
    captureInput();
    pumpWindowMessages();
    updateServices(frameTime);
    GuiSystem::injectTimePulse(frameTime);
    renderOneFrame();
}

void MyGame::updateServices(float frameTime)
{
    // Walk a copy: a service may take itself off the list inside its update.
    const std::list<IGameService*> services = mServices;
    for (IGameService* service : services)
        if (std::find(mServices.begin(), mServices.end(), service) != mServices.end())
            service->update(frameTime);
}

void MyGame::changeState(MyGameState* s)
{
    mShownState = nullptr;
    if (!mStates.empty())
    {
        mStates.back()->exit();
        mStates.pop_back();
    }
    if (s->needsSharedResources())
        loadSharedResources();
    mStates.push_back(s);
    logScreen("entered", s);
    s->enter();
}

void MyGame::pushState(MyGameState* s)
{
    mShownState = nullptr;
    if (!mStates.empty())
        mStates.back()->pause();
    if (s->needsSharedResources())
        loadSharedResources();
    mStates.push_back(s);
    logScreen("entered", s);
    s->enter();
}

void MyGame::popState()
{
    mShownState = nullptr;
    if (mStates.empty())
        return;
    mStates.back()->exit();
    mStates.pop_back();
    if (mStates.empty())
        return;
    logScreen("resumed", mStates.back());
    mStates.back()->resume();
}

bool MyGame::isTopState(const MyGameState* s) const
{
    return mStates.empty() ? s == nullptr : mStates.back() == s;
}

void MyGame::pushStateQuietly(MyGameState* s)
{
    mShownState = nullptr;
    mStates.push_back(s);
}

void MyGame::popStateQuietly()
{
    mShownState = nullptr;
    if (!mStates.empty())
        mStates.pop_back();
}

void MyGame::addService(IGameService* service)
{
    mServices.push_back(service);
}

void MyGame::removeService(IGameService* service)
{
    mServices.remove(service);
}

void MyGame::destroyInput()
{
    if (!mInputManager)
        return;
    mInputManager->destroyInputObject(mMouse);
    mInputManager->destroyInputObject(mKeyboard);
    OIS::InputManager::destroyInputSystem(mInputManager);
    mInputManager = nullptr;
    mMouse = nullptr;
    mKeyboard = nullptr;
}

void MyGame::createInput(bool fullScreen)
{
    destroyInput();
    OIS::ParamList params = InputSetup::parameters(mWindow.handle(), fullScreen);
    mInputManager = OIS::InputManager::createInputSystem(params);
    mKeyboard = static_cast<OIS::Keyboard*>(mInputManager->createInputObject(OIS::OISKeyboard, true));
    mMouse = static_cast<OIS::Mouse*>(mInputManager->createInputObject(OIS::OISMouse, true));
    mKeyboard->setTextTranslation(OIS::Keyboard::Unicode);
    mMouse->setEventCallback(this);
    mKeyboard->setEventCallback(this);
    setMouseArea(fullScreen);
    // OIS puts the pointer at (6, 6) of the window but counts from (0, 0): start where it is,
    // so the GUI cursor sits under the real pointer.
    OIS::MouseState& state = const_cast<OIS::MouseState&>(mMouse->getMouseState());
    state.X.abs = 6;
    state.Y.abs = 6;
}

void MyGame::updateInputMode(bool fullScreen, bool oldFullScreen)
{
    if (fullScreen != oldFullScreen)
        createInput(fullScreen);
    else
        setMouseArea(fullScreen);
}

void MyGame::setMouseArea(bool fullScreen)
{
    if (!mMouse)
        return;
    const OIS::MouseState& state = mMouse->getMouseState();
    state.width = fullScreen ? ScreenMetrics::instance().width : PlayerProfile::instance().width;
    state.height = fullScreen ? ScreenMetrics::instance().height : PlayerProfile::instance().height;
}

void MyGame::captureInput()
{
    if (mKeyboard)
        mKeyboard->capture();
    if (mMouse)
        mMouse->capture();
    mGamepads.poll(*this);
}

bool MyGame::pumpWindowMessages()
{
    // A terminate signal ends the game as closing its window does.
    if (mWindow.pumpMessages() || TerminationSignals::received())
        mQuit = true;
    return mQuit;
}

void MyGame::renderOneFrame()
{
    mRenderSystem.renderOneFrame();
    // "Screen shown: MainMenuState" once the screen has been drawn: input meant for it can go.
    MyGameState* top = topState();
    if (top && top != mShownState)
        logScreen("shown", top);
    mShownState = top;
}

bool MyGame::keyPressed(const OIS::KeyEvent& event)
{
    if (MyGameState* top = topState())
        top->keyPressed(event);
    return true;
}

bool MyGame::keyReleased(const OIS::KeyEvent& event)
{
    if (MyGameState* top = topState())
        top->keyReleased(event);
    return true;
}

void MyGame::padButton(PadButton button, bool down)
{
    if (MyGameState* top = topState())
        top->padButton(button, down);
}

void MyGame::padStick(float x, float y)
{
    if (MyGameState* top = topState())
        top->padStick(x, y);
}

bool MyGame::onMouseEdge(const OIS::MouseState& state, bool fullScreen, int width, int height)
{
    if (fullScreen)
        return false;
    return state.X.abs == 0 || state.X.abs == width || state.Y.abs == 0 || state.Y.abs == height;
}

// The mouse is clipped to the window in windowed mode: events produced while the cursor is
// pinned against an edge are dropped.
bool MyGame::mouseEventDropped(const OIS::MouseEvent& event) const
{
    const PlayerProfile& profile = PlayerProfile::instance();
    return onMouseEdge(event.state, profile.fullScreen, profile.width, profile.height);
}

bool MyGame::mouseMoved(const OIS::MouseEvent& event)
{
    if (mouseEventDropped(event))
        return true;
    if (MyGameState* top = topState())
        top->mouseMoved(event);
    return true;
}

bool MyGame::mousePressed(const OIS::MouseEvent& event, OIS::MouseButtonID id)
{
    if (mouseEventDropped(event))
        return true;
    if (MyGameState* top = topState())
        top->mousePressed(event, id);
    return true;
}

bool MyGame::mouseReleased(const OIS::MouseEvent& event, OIS::MouseButtonID id)
{
    if (mouseEventDropped(event))
        return true;
    if (MyGameState* top = topState())
        top->mouseReleased(event, id);
    return true;
}
