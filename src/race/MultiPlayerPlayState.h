#pragma once

#include "core/IGameService.h"
#include "core/Singleton.h"
#include "driving/AbstractRoadListener.h"
#include "net/NetPeer.h"
#include "race/NetworkCarLink.h"
#include "race/RacingState.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class DriverBot;
struct PlayerState;

// The race of a network game: one car for every player, all simulated on every machine. The
// player's own car obeys the keyboard; the others obey the commands their owners' games relay
// through the server and are pulled toward the states those games report ten times a second.
// Nothing moves until every player's game has loaded the race; the first car over the line
// wins, and ten seconds after its own finish each game returns to the main menu.
class MultiPlayerPlayState : public RacingState, public AbstractRoadListener
{
public:
    static MultiPlayerPlayState* instance() { return Singleton<MultiPlayerPlayState>::instance(); }
    static bool                  exists() { return Singleton<MultiPlayerPlayState>::exists(); }

    static constexpr float kStartFreeze = 5.0f;  // seconds every car is held at the start
    static constexpr float kReturnDelay = 10.0f; // seconds from the own finish to the main menu

    void enter() override;
    void exit() override;
    void frameStarted(float dt) override;
    bool mouseMoved(const OIS::MouseEvent& event) override;

    void onFinish(const std::string& carName) override;
    void onLap(const std::string& carName, int lap) override;

    // Every player's race has loaded: the race runs from the next frame.
    void setBegun();
    bool begun() const { return mBegun; }
    // Another player's driving command or car state, for the car of that slot.
    void onRemoteOperate(int carIndex, int command, float argument);
    // False when there is no race world to apply it to.
    bool onRemoteState(const PlayerState& state, float ageSeconds = 0.0f);
    // The server's verdict: the win or the loss picture (the race goes on to the own finish).
    void showResult(bool won);
    // The connection to the server ended: unless this game's race is over, the host has left
    // it; the player is told and goes back to the menu at the next frame.
    void onConnectionLost();
    // The exit question is open over the race, which keeps running under it.
    bool underQuestion() const { return mUnderQuestion; }

    // A player's car name, unique in the race: the name followed by the car index ("Tom2"). A
    // long name is cut (at a whole character) so that the index always fits the 19-byte field.
    // A name that is not whole UTF-8 has its broken bytes replaced by '?'.
    static std::string uniqueCarName(const std::string& playerName, int carIndex);
    // The vehicle a player's car is built as: the one named, when the catalogue holds it.
    static std::string drivableVehicle(const std::string& vehicleType);

private:
    friend class Singleton<MultiPlayerPlayState>;
    MultiPlayerPlayState();
    ~MultiPlayerPlayState() override;

    void setUpCars();
    void placeOnStartSlot(RaceCar* car, int carIndex) const;
    void takeAsPlayerCar(RaceCar* car);
    void setUpTracker();
    void followCars();
    void raceFrame(float dt);
    void leaveForHostGone();
    bool pausesForQuestion() const override { return false; }
    void beforeQuestion() override;
    void afterQuestion() override;
    void driveWithBot(float dt);
    void tracePositions(float dt);
    void logTraffic() const;

    // Runs the race's frames while the exit question's own loop has the game.
    struct QuestionFrames : IGameService
    {
        MultiPlayerPlayState* race = nullptr; // the race to run
        void                  update(float frameTime) override { race->raceFrame(frameTime); }
    };

    bool                           mBegun = false;         // "RPC_LetUsBegin" came: the screen updates
    static constexpr int           kMaxCars = 4;           // car slots of a network race
    std::array<unsigned, kMaxCars> mStatesReceived{};      // other cars' states applied, by slot
    bool                           mHostGone = false;      // the server went away before this race was over
    bool                           mUnderQuestion = false; // the exit question is open
    QuestionFrames                 mQuestionFrames;        // on the service list while it is
    std::string                mSavedPlayerName; // RaceSetup's player name before the race, put back on exit
    NetworkCarLink             mLink;            // the cars' way to the network
    std::unique_ptr<DriverBot> mBot;             // drives the player's car in the demonstration, owned
    float                      mTraceTimer = 0.0f;    // seconds since the last position trace
    float                      mLastFrameTime = 0.0f; // seconds, the race's last frame
    NetPeer::Statistics        mClientAtBegin;        // the client's traffic when the race began
    NetPeer::Statistics        mServerAtBegin;        // the server's then (zero on a joining player's game)

    static bool  sDemoDriver;      // ZV_DEMO_DRIVER=1: the driver bot drives
    static float sDemoDriverDelay; // ZV_DEMO_DRIVER_DELAY: race seconds the bot waits before it drives
    static bool  sTrace;           // ZV_NET_TRACE=1: every car's position goes to the log four times a second
};
