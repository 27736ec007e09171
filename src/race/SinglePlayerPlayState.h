#pragma once

#include "core/Singleton.h"
#include "driving/AbstractRoadListener.h"
#include "race/GhostRace.h"
#include "race/OpponentField.h"
#include "race/RacingState.h"

#include <memory>
#include <string>
#include <vector>

class DriverBot;

// The single-player race: with no opponents a time trial (a win is a time below laps x the
// track's target lap time), with opponents a race the player wins by crossing the line first;
// either way a win below the target and the stored record for those laps is the new record.
// Five seconds after the finish the result box, then the main menu, or with opponents the
// results table first.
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
    void createOpponents();
    void followPlayerCar();
    void driveBots(float dt);
    void logPosition();
    void showResultWhenDue();

    std::vector<std::string>   mResultTexts;   // the message, then its title
    std::string                mPlayerName;    // RaceSetup's player name at enter
    std::unique_ptr<DriverBot> mBot;           // drives in the demonstration
    OpponentField              mOpponents;     // the bot-driven cars beside the player's
    std::string                mShownPosition; // the HUD's "n/N" last logged
    GhostRace                  mGhost;         // the record run beside the player's, and this run

    static bool sDemoDriver;
};
