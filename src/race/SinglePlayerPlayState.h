#pragma once

#include "app/Singleton.h"
#include "driving/AbstractRoadListener.h"
#include "race/RacingState.h"

#include <string>
#include <vector>

class DriverBot;

// The time trial: the player's car alone on the track; a win is a time below laps x the track's
// target lap time, and a win below the stored record for those laps is the new record. Five
// seconds after the finish the result box, then the main menu.
class SinglePlayerPlayState : public RacingState, public AbstractRoadListener
{
public:
    static SinglePlayerPlayState* instance() { return Singleton<SinglePlayerPlayState>::instance(); }

    static constexpr float kLongFrame = 0.25f; // frames this long or longer are skipped

    void enter() override;
    void exit() override;
    void frameStarted(float dt) override;
    bool mouseMoved(const OIS::MouseEvent& event) override;

    void onFinish(const std::string& carName) override;
    void onLap(const std::string& carName, int lap) override;

    // The demonstration: the driver bot drives the player's car through the same commands.
    static void setDemoDriver(bool enabled) { sDemoDriver = enabled; }

private:
    friend class Singleton<SinglePlayerPlayState>;
    SinglePlayerPlayState();
    ~SinglePlayerPlayState() override;

    void createPlayerCar();
    void followPlayerCar();
    void showResultWhenDue();

    std::vector<std::string> mResultTexts;  // the message, then its title
    std::string              mPlayerName;   // RaceSetup's player name at enter
    DriverBot*               mBot = nullptr; // drives in the demonstration, owned

    static bool sDemoDriver;
};
