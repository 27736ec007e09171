#pragma once

#include "input/AnalogMapping.h"
#include "input/PadButton.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class GamepadListener;
class VirtualPad;
struct _SDL_GameController;
union SDL_Event;

// Game controllers through SDL's game-controller support (its mapping database names hundreds
// of pads); only the controller subsystem is started, SDL makes no window. Every connected pad
// drives; pads may come and go at any time. A pad that goes away lets go of whatever it held.
class GamepadInput
{
public:
    GamepadInput();
    ~GamepadInput();
    GamepadInput(const GamepadInput&) = delete;
    GamepadInput& operator=(const GamepadInput&) = delete;

    // Starts SDL's controller subsystem; false (and a log line) when it cannot start. A test's
    // virtual pad script (empty: none) adds a scripted pad (VirtualPad).
    bool start(const std::string& virtualPadScript = std::string());
    void stop();
    // Reads the controller events that arrived since the last call and tells the listener.
    void   poll(GamepadListener& listener);
    size_t padCount() const { return mPads.size(); }

private:
    struct Pad
    {
        _SDL_GameController* controller = nullptr;
        std::string          name;
        bool                 held[int(PadButton::Count)] = {}; // buttons and triggers down
        TriggerLatch         leftTrigger, rightTrigger;
        float                stickX = 0, stickY = 0; // after the dead zone
    };

    void handle(const SDL_Event& event, GamepadListener& listener);
    void open(int deviceIndex);
    void close(int32_t id, GamepadListener& listener);
    void button(Pad& pad, PadButton button, bool down, GamepadListener& listener);
    void axis(Pad& pad, int axis, int value, GamepadListener& listener);

    static constexpr uint32_t kStickInterval = 33; // ms: the stick is passed on at most 30 times a second

    bool                        mStarted = false;
    std::map<int32_t, Pad>      mPads;                    // open controllers by SDL instance id
    bool                        mStickPending = false;    // the stick moved since it was last passed on
    float                       mStickX = 0, mStickY = 0; // the last moved stick, after the dead zone
    uint32_t                    mStickSent = 0;           // SDL ticks (ms) when it was last passed on
    std::unique_ptr<VirtualPad> mVirtualPad;              // a scripted pad for tests, when asked for
};
