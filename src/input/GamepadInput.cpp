/*
 * Turns SDL's controller events into listener calls, keeping per-pad state so that only changes
 * are passed on. start() must succeed before poll() does anything; each poll drains the event
 * queue, opening and closing pads as they come and go. Buttons and triggers reach the listener at
 * once through button(), while stick moves are stored and sent at a limited rate at the end of
 * poll(). The stored stick position is shared by the pads, so the one that moved last steers.
 */
#include "input/GamepadInput.h"

#include "input/GamepadListener.h"
#include "input/VirtualPad.h"

#include <SDL2/SDL.h>

#include <OgreLogManager.h>

#include <cmath>

// handle() casts SDL's button number straight to PadButton, so the two numberings must agree.
static_assert(int(PadButton::A) == SDL_CONTROLLER_BUTTON_A &&
                  int(PadButton::DpadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT &&
                  int(PadButton::Touchpad) == SDL_CONTROLLER_BUTTON_TOUCHPAD,
              "the pad buttons are numbered as SDL's");

namespace
{
void logLine(const std::string& line)
{
    if (Ogre::LogManager* log = Ogre::LogManager::getSingletonPtr())
        log->logMessage(line);
}
} // namespace

// Constructor and destructor are defined here because the unique_ptr member needs the full
// VirtualPad type, which the header only declares.
GamepadInput::GamepadInput() = default;

GamepadInput::~GamepadInput()
{
    stop();
}

bool GamepadInput::start(const std::string& virtualPadScript)
{
    if (mStarted)
        return true;
    // No SDL window exists, so SDL would see the game as never focused.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    {
        logLine(std::string("Game controllers unavailable: ") + SDL_GetError());
        return false;
    }
    mStarted = true;
    if (!virtualPadScript.empty())
        mVirtualPad = std::make_unique<VirtualPad>(virtualPadScript);
    // Pads already connected arrive as device-added events on the first poll.
    return true;
}

void GamepadInput::stop()
{
    if (!mStarted)
        return;
    // Controllers are closed while the subsystem still runs, because quitting it invalidates their
    // handles.
    for (auto& [id, pad] : mPads)
        SDL_GameControllerClose(pad.controller);
    mPads.clear();
    mVirtualPad.reset();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    mStarted = false;
}

void GamepadInput::poll(GamepadListener& listener)
{
    if (!mStarted)
        return;
    if (mVirtualPad)
        mVirtualPad->update();
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handle(event, listener);
    // A stick sweeping produces many values a frame; the car (and a LAN race) needs a few.
    const uint32_t now = SDL_GetTicks();
    // Unsigned subtraction stays right when the tick counter wraps. With a send at 1000, moves at
    // 1010 and 1020 collapse into one call with the newest position, at the first poll from 1033
    // on. The pending flag outlives the poll, so the position where the stick comes to rest is
    // still delivered.
    if (mStickPending && now - mStickSent >= kStickInterval)
    {
        mStickPending = false;
        mStickSent = now;
        listener.padStick(mStickX, mStickY);
    }
}

void GamepadInput::handle(const SDL_Event& event, GamepadListener& listener)
{
    switch (event.type)
    {
    case SDL_CONTROLLERDEVICEADDED:
        // For an added device SDL puts the device index in this field; for a removed one, and in
        // the button and axis events, it is the instance id that keys mPads.
        open(event.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        close(event.cdevice.which, listener);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    {
        const auto pad = mPads.find(event.cbutton.which);
        // The upper bound keeps a button number beyond SDL's known ones from being taken for a
        // trigger, as the triggers are numbered after them.
        if (pad != mPads.end() && event.cbutton.button < SDL_CONTROLLER_BUTTON_MAX)
            button(pad->second, PadButton(event.cbutton.button), event.type == SDL_CONTROLLERBUTTONDOWN,
                   listener);
        break;
    }
    case SDL_CONTROLLERAXISMOTION:
    {
        const auto pad = mPads.find(event.caxis.which);
        if (pad != mPads.end())
            axis(pad->second, event.caxis.axis, event.caxis.value, listener);
        break;
    }
    default:
        break;
    }
}

void GamepadInput::open(int deviceIndex)
{
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller)
    {
        logLine(std::string("Game controller could not be opened: ") + SDL_GetError());
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (mPads.count(id))
    {
        SDL_GameControllerClose(controller); // opened twice: SDL counts references
        return;
    }
    Pad& pad = mPads[id];
    pad.controller = controller;
    const char* name = SDL_GameControllerName(controller);
    pad.name = name ? name : "unnamed";
    logLine("Game controller connected: " + pad.name);
}

void GamepadInput::close(int32_t id, GamepadListener& listener)
{
    const auto found = mPads.find(id);
    if (found == mPads.end())
        return;
    Pad& pad = found->second;
    // The held array covers triggers as well as buttons, so a pad unplugged at full throttle also
    // reports its trigger as released.
    for (int b = 0; b < int(PadButton::Count); ++b)
        if (pad.held[b])
            button(pad, PadButton(b), false, listener);
    if (pad.stickX != 0 || pad.stickY != 0)
    {
        // The centred position waits for the rate limit like any other stick move, whereas the
        // releases above go out immediately.
        mStickX = mStickY = 0;
        mStickPending = true;
    }
    logLine("Game controller removed: " + pad.name);
    SDL_GameControllerClose(pad.controller);
    // Erasing comes last: pad refers into the map and is used up to here.
    mPads.erase(found);
}

void GamepadInput::button(Pad& pad, PadButton button, bool down, GamepadListener& listener)
{
    bool& held = pad.held[int(button)];
    // Drops repeats. Triggers depend on this, since each axis movement calls in with the latch's
    // current state.
    if (held == down)
        return;
    held = down;
    listener.padButton(button, down);
}

void GamepadInput::axis(Pad& pad, int axis, int value, GamepadListener& listener)
{
    switch (axis)
    {
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        button(pad, PadButton::LeftTrigger, pad.leftTrigger.update(AnalogMapping::trigger(value)), listener);
        break;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        button(pad, PadButton::RightTrigger, pad.rightTrigger.update(AnalogMapping::trigger(value)),
               listener);
        break;
    case SDL_CONTROLLER_AXIS_LEFTX:
    case SDL_CONTROLLER_AXIS_LEFTY:
    {
        float&      target = axis == SDL_CONTROLLER_AXIS_LEFTX ? pad.stickX : pad.stickY;
        // Rounding to steps of 1/50 before comparing hides jitter: raw 16384 becomes about 0.41
        // after the dead zone, then 0.42, and nearby readings with the same result send nothing.
        const float mapped = AnalogMapping::quantize(AnalogMapping::stick(value));
        if (mapped == target)
            return;
        target = mapped;
        // Both axes are copied from this pad, so a position never mixes x from one pad with y from
        // another.
        mStickX = pad.stickX;
        mStickY = pad.stickY;
        mStickPending = true;
        break;
    }
    default:
        break;
    }
}
