#pragma once

#include "driving/AbstractRoadListener.h"
#include "driving/DriverBot.h"

#include <string>
#include <vector>

class RaceWorld;
class RoadPointTracker;

// One bot-driven car on a tracked race: the bot's commands go through the world, its reset
// requests do what the R key does (back to the road, then a 0.5 s freeze), and the
// tracker's notices are recorded with the simulated time.
class BotRun : public AbstractRoadListener
{
public:
    // Registers itself as the tracker's listener and the car with the tracker.
    BotRun(RaceWorld& world, RoadPointTracker& tracker, const std::string& carName,
           const std::vector<RoadPoint>& points);

    // Frames of dt until the car finishes or maxSeconds pass; true when it finished.
    bool runUntilFinish(float maxSeconds, float dt = 0.01f);
    // One frame: bot, world, tracker.
    void frame(float dt);
    // The bot's part of a frame only, for races where several bots share one world.
    void think(float dt);

    void onFinish(const std::string& carName) override;
    void onLap(const std::string& carName, int lap) override;

    float              clock = 0;       // simulated seconds since the start
    float              finishTime = -1; // clock at onFinish
    std::vector<int>   laps;            // every onLap number, in order
    std::vector<float> lapTimes;        // clock at each onLap
    int                resets = 0;      // resets the bot asked for
    float              topSpeed = 0;    // fastest chassis speed seen, m/s

private:
    RaceWorld&        mWorld;   // the race
    RoadPointTracker& mTracker; // follows the car
    std::string       mCarName; // the bot's car
    DriverBot         mBot;     // the driver
};
