/*
 * Plays a test's script file into a virtual SDL joystick. Once per call, update() collects newly
 * appended bytes, cuts them into whole lines and hands each to run(), which attaches or detaches
 * the device or sets one button or axis on it. Button and axis lines act only while mJoystick is
 * set, so the script has to attach first.
 */
#include "input/VirtualPad.h"

#include "input/PadButton.h"

#include <SDL2/SDL.h>

#include <OgreLogManager.h>

#include <sstream>

const char* const VirtualPad::kName = "Zentravoxel virtual pad";

namespace
{
void logLine(const std::string& line)
{
    if (Ogre::LogManager* log = Ogre::LogManager::getSingletonPtr())
        log->logMessage(line);
}
} // namespace

VirtualPad::VirtualPad(const std::string& scriptFile) : mScriptFile(scriptFile)
{
}

VirtualPad::~VirtualPad()
{
    // Closes the device through SDL, so a pad still attached must be destroyed before SDL's
    // joystick subsystem shuts down.
    detach();
}

void VirtualPad::update()
{
    // The file may not exist yet, so a failed open is simply tried again on the next call.
    if (!mScript.is_open())
    {
        mScript.open(mScriptFile);
        if (!mScript.is_open())
            return;
    }
    char buffer[256];
    // At most 64 reads of 256 bytes, 16384 bytes a call, so a long script cannot hold up the
    // frame; the rest follows next time.
    for (int reads = 0; reads < 64; ++reads)
    {
        mScript.read(buffer, sizeof buffer);
        // The last read is usually short and sets the fail state, so the byte count decides, not
        // the stream's state.
        const std::streamsize got = mScript.gcount();
        if (got <= 0)
            break;
        mPartial.append(buffer, size_t(got));
    }
    mScript.clear(); // at the end for now: the test appends more later
    // Text after the last newline stays in mPartial: "button a" now and " 1\n" next frame still
    // run as one line.
    for (size_t end = mPartial.find('\n'); end != std::string::npos; end = mPartial.find('\n'))
    {
        run(mPartial.substr(0, end));
        mPartial.erase(0, end + 1);
    }
}

void VirtualPad::run(const std::string& line)
{
    std::istringstream words(line);
    std::string        command, name;
    int                value = 0;
    // Missing words leave name empty and value 0, so "attach" alone parses well.
    words >> command >> name >> value;
    if (command == "attach")
        attach();
    else if (command == "detach")
        detach();
    else if (mJoystick && command == "button")
    {
        const PadButton button = PadButtons::fromFileName(name);
        // The device has only the buttons up to DpadRight; None, the paddles and the triggers are
        // dropped here, and triggers move as axes instead.
        if (button >= PadButton::A && button <= PadButton::DpadRight)
            SDL_JoystickSetVirtualButton(mJoystick, int(button), Uint8(value != 0));
    }
    else if (mJoystick && command == "axis")
    {
        const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(name.c_str());
        if (axis != SDL_CONTROLLER_AXIS_INVALID)
            SDL_JoystickSetVirtualAxis(mJoystick, axis, Sint16(value));
    }
    logLine("Virtual pad: " + line);
    // Each change becomes its event now: a press and a release in one frame stay two events.
    SDL_JoystickUpdate();
}

void VirtualPad::attach()
{
    if (mJoystick)
        return;
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    // One bit for each control present: 15 buttons give 0x7FFF.
    desc.button_mask = (1u << desc.nbuttons) - 1;
    desc.name = kName;
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    if (device < 0 || !(mJoystick = SDL_JoystickOpen(device)))
    {
        logLine(std::string("Virtual pad not attached: ") + SDL_GetError());
        return;
    }
    // An axis at 0 is the middle of its range, which would read as a half-pulled trigger.
    SDL_JoystickSetVirtualAxis(mJoystick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
    SDL_JoystickSetVirtualAxis(mJoystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
}

void VirtualPad::detach()
{
    if (!mJoystick)
        return;
    // The id is taken before the close, which invalidates the handle. Device indices shift as pads
    // come and go, so the device is found again by this id.
    const SDL_JoystickID id = SDL_JoystickInstanceID(mJoystick);
    SDL_JoystickClose(mJoystick);
    mJoystick = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickIsVirtual(i) && SDL_JoystickGetDeviceInstanceID(i) == id)
            SDL_JoystickDetachVirtual(i);
}
