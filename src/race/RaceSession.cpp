#include "race/RaceSession.h"

#include <algorithm>
#include <chrono>
#include <numeric>

float CarRace::bestLap() const
{
    return lapTimes.empty() ? 0.0f : *std::min_element(lapTimes.begin(), lapTimes.end());
}

RaceSession::RaceSession(int laps) : mLaps(std::max(1, laps))
{
}

RaceSession::MonotonicClock RaceSession::steadyClock()
{
    return []
    { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); };
}

void RaceSession::startNetworkClock(MonotonicClock clock)
{
    const double now = clock();
    startNetworkClock(std::move(clock), now);
}

void RaceSession::startNetworkClock(MonotonicClock clock, double startReading)
{
    mClock = std::move(clock);
    mClockStart = startReading;
    mElapsed = 0.0;
}

int RaceSession::addCar(const std::string& name)
{
    CarRace car;
    car.name = name;
    mCars.push_back(car);
    return static_cast<int>(mCars.size()) - 1;
}

int RaceSession::indexOf(const std::string& name) const
{
    for (size_t i = 0; i < mCars.size(); ++i)
        if (mCars[i].name == name)
            return static_cast<int>(i);
    return -1;
}

void RaceSession::advance(float dt)
{
    mLastFrame = frameSeconds(dt);
    advancePhase(mLastFrame);
}

// A network race takes the real time since its last frame, whatever the frame time says (the
// game's frame times are capped and skipped frames are lost).
float RaceSession::frameSeconds(float dt)
{
    if (!isNetworkRace())
    {
        mElapsed += dt;
        return dt;
    }
    const double now = mClock() - mClockStart;
    const double seconds = std::max(0.0, now - mElapsed);
    mElapsed = std::max(mElapsed, now);
    return static_cast<float>(seconds);
}

void RaceSession::advancePhase(float seconds)
{
    // The other games of a network race go on while this player answers the exit question.
    const bool standing = mPaused && !isNetworkRace();
    if (!standing)
    {
        if (mPhase == RacePhase::Countdown && !mCountdown.advance(seconds))
            mPhase = RacePhase::Racing;
        // The clock goes on after the own finish: the other cars' finishes are timed on it.
        if (mPhase == RacePhase::Racing || mPhase == RacePhase::Finished)
            mRaceTime = isNetworkRace() ? std::max(0.0f, static_cast<float>(mElapsed - kNetworkStartDelay))
                                        : mRaceTime + seconds;
    }
    // The countdown's first picture comes on the frame after this one.
    if (mPhase == RacePhase::Waiting && mElapsed > kWaitBeforeCountdown)
        mPhase = RacePhase::Countdown;
    if (mPhase == RacePhase::Finished)
        mTimeSinceFinish += seconds;
}

float RaceSession::clockNow() const
{
    if (!isNetworkRace() || mPhase == RacePhase::Waiting || mPhase == RacePhase::Countdown)
        return mRaceTime;
    return std::max(0.0f, static_cast<float>(mClock() - mClockStart - kNetworkStartDelay));
}

bool RaceSession::showsReadings() const
{
    return !mPaused && (mPhase == RacePhase::Racing || mPhase == RacePhase::Finished);
}

void RaceSession::setProgress(int car, float metres)
{
    if (validCar(car) && showsReadings())
        mCars[car].progress = metres;
}

void RaceSession::startLap(int car, int lap)
{
    if (!validCar(car))
        return;
    CarRace& c = mCars[car];
    if (c.finished || lap <= c.lap || lap > mLaps)
        return;
    c.lapTimes.push_back(mRaceTime - c.lapStart);
    c.lapStart = mRaceTime;
    c.lap = lap;
}

bool RaceSession::finish(int car)
{
    if (!validCar(car) || mCars[car].finished)
        return false;
    CarRace& c = mCars[car];
    c.lapTimes.push_back(mRaceTime - c.lapStart);
    c.finished = true;
    c.finishTime = mRaceTime;
    c.finishOrder = ++mFinishers;
    if (car == mLocalCar && mPhase != RacePhase::Finished && mPhase != RacePhase::Closed)
    {
        mPhase = RacePhase::Finished;
        // The frame the car finished in counts toward the time since the finish.
        mTimeSinceFinish = mLastFrame;
    }
    return true;
}

std::vector<int> RaceSession::ranking() const
{
    std::vector<int> order(mCars.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [this](int a, int b)
                     {
                         const CarRace &x = mCars[a], &y = mCars[b];
                         if (x.finished != y.finished)
                             return x.finished;
                         return x.finished ? x.finishOrder < y.finishOrder : x.progress > y.progress;
                     });
    return order;
}
