#pragma once

#include "race/StartCountdown.h"

#include <functional>
#include <string>
#include <vector>

// Where a race stands, as this game sees it.
enum class RacePhase
{
    Waiting,   // the first second after the start scene is up; nothing moves yet
    Countdown, // the pictures 3, 2, 1, 0; the cars are still held
    Racing,    // the race runs: the clock, the nitrous and the energy work only now
    Finished,  // the local player's car is over the line; the result follows
    Closed     // the result was shown and the race screen is being left
};

// One car's race: how far it has got, its laps and its finish.
struct CarRace
{
    std::string        name;              // the car's name in the race ("Tom2" in a network race)
    float              progress = 0.0f;   // distance covered, metres
    int                lap = 1;           // the lap being driven, 1 = the first
    float              lapStart = 0.0f;   // race clock when the current lap began, seconds
    std::vector<float> lapTimes;          // every completed lap, seconds, in order
    bool               finished = false;  // over the line after the race's laps
    float              finishTime = 0.0f; // race clock at the finish, seconds
    int                finishOrder = 0;   // 1 = first over the line; 0 while still racing

    // The fastest completed lap, seconds; 0 before the first one.
    float bestLap() const;
};

// The model of one race: its phase, its clock and the laps and finish of every car. The race
// screen advances it once a frame and reports laps, finishes and distances from the road
// tracker; the HUD, the nitrous, the record rules and the network race read it.
//
// The single-player race runs on the frame times it is given (a skipped frame does not count).
// A network race runs on real time read from a monotonic clock from the common start, so that
// every game's clock agrees however its frames went.
class RaceSession
{
public:
    using MonotonicClock = std::function<double()>; // seconds since any fixed instant

    static constexpr float kWaitBeforeCountdown = 1.0f; // seconds from the start scene to the countdown
    // Seconds from the common start of a network race to its clock's zero.
    static constexpr float kNetworkStartDelay = kWaitBeforeCountdown + StartCountdown::kLength;

    explicit RaceSession(int laps = 1);

    // A network race from now on: its time is read from `clock`, from this moment on, or from
    // the clock's reading `startReading` (the moment the common start arrived).
    void startNetworkClock(MonotonicClock clock = steadyClock());
    void startNetworkClock(MonotonicClock clock, double startReading);
    bool isNetworkRace() const { return static_cast<bool>(mClock); }
    // std::chrono::steady_clock in seconds.
    static MonotonicClock steadyClock();

    // A car of the race; returns its index. Names are unique within a race.
    int  addCar(const std::string& name);
    void setLocalCar(int index) { mLocalCar = index; }
    // -1 for a name that is not in the race.
    int indexOf(const std::string& name) const;

    // One frame of dt seconds (a network race reads its clock instead): the countdown, the race
    // clock, the phase and the time since the finish.
    void advance(float dt);
    // The exit question: while it is open the countdown and the single-player clock stand still.
    void setPaused(bool paused) { mPaused = paused; }
    // A car's distance covered, metres; taken while racing and after the finish only.
    void setProgress(int car, float metres);
    // The road tracker saw the car start lap `lap`: the lap before it is complete.
    void startLap(int car, int lap);
    // The car completed the race's laps; the local player's car ends this player's race.
    // False when the car had finished already or is not in the race.
    bool finish(int car);
    // The result was shown: the screen is being left.
    void close() { mPhase = RacePhase::Closed; }

    RacePhase phase() const { return mPhase; }
    bool      paused() const { return mPaused; }
    // The race runs and the exit question is not open: nitrous, energy and the bot work.
    bool running() const { return mPhase == RacePhase::Racing && !mPaused; }
    // Racing or finished (not paused): the speed reading and the distances are taken.
    bool showsReadings() const;
    int  laps() const { return mLaps; }
    // Race clock, seconds: runs from the start to the screen's end (a single-player race not
    // while paused); the HUD shows it until the local player's finish.
    float raceTime() const { return mRaceTime; }
    // The race clock read at this instant: a network race's reads its clock (a log line written
    // between frames carries the time the other games read at the same moment); a single-player
    // race's is the clock of the last frame.
    float clockNow() const;
    // Seconds since the start scene came up (single-player) or the common start (network).
    double                elapsed() const { return mElapsed; }
    float                 timeSinceFinish() const { return mTimeSinceFinish; }
    const StartCountdown& countdown() const { return mCountdown; }

    const std::vector<CarRace>& cars() const { return mCars; }
    const CarRace&              car(int index) const { return mCars.at(index); }
    int                         localCar() const { return mLocalCar; }
    // The cars by rank: those over the line in the order they finished, then the others by
    // distance covered, largest first; cars on the same distance keep the order they came in.
    std::vector<int> ranking() const;

private:
    bool  validCar(int index) const { return index >= 0 && index < static_cast<int>(mCars.size()); }
    float frameSeconds(float dt);
    void  advancePhase(float seconds);

    int                  mLaps = 1; // laps of the race
    RacePhase            mPhase = RacePhase::Waiting;
    bool                 mPaused = false;         // the exit question is open
    double               mElapsed = 0.0;          // seconds since the start scene or the common start
    float                mLastFrame = 0.0f;       // seconds the current frame counts for
    float                mRaceTime = 0.0f;        // race clock, seconds
    float                mTimeSinceFinish = 0.0f; // seconds, counted once Finished
    StartCountdown       mCountdown;              // the start pictures and the seconds left
    std::vector<CarRace> mCars;                   // every car, in the order added
    int                  mLocalCar = -1;          // the local player's car, -1 without one
    int                  mFinishers = 0;          // cars over the line so far
    MonotonicClock       mClock;                  // a network race's time source, empty otherwise
    double               mClockStart = 0.0;       // the clock's reading at the common start
};
