#pragma once

#include "driving/AbstractRoadListener.h"
#include "driving/DriverBot.h"

#include <string>
#include <vector>

class RaceWorld;
class RoadPointTracker;

// One bot-driven car on a tracked race: the bot's commands go through the world, its reset
// requests do what the R key does (back to the road, then a 0.5 s freeze), and the
// tracker's notices are recorded with the simulated time. A frame runs as the race screen
// runs it: world, tracker, then the bot with the frame's time.
class BotRun : public AbstractRoadListener
{
public:
    // Registers itself as the tracker's listener and the car with the tracker.
    BotRun(RaceWorld& world, RoadPointTracker& tracker, const std::string& carName,
           const std::vector<RoadPoint>& points);

    // Frames until the car finishes or the clock passes maxSeconds; true when it finished.
    // The frame times are taken from frameTimes in turn, over and over.
    bool runUntilFinish(float maxSeconds, const std::vector<float>& frameTimes = {0.01f});
    // One frame: world, tracker, and the bot once the clock has reached driveFrom.
    void frame(float dt);
    // The bot's part of a frame only, for races where several bots share one world.
    void think(float dt);

    // The bot at the wheel, to set its pace or grip.
    DriverBot& driver() { return mBot; }

    void onFinish(const std::string& carName) override;
    void onLap(const std::string& carName, int lap) override;

    float              clock = 0;        // simulated seconds since the start
    float              driveFrom = 0;    // clock at which the bot takes the wheel (the end of a countdown)
    float              finishTime = -1;  // clock at onFinish
    std::vector<int>   laps;             // every onLap number, in order
    std::vector<float> lapTimes;         // clock at each onLap
    int                resets = 0;       // resets the bot asked for
    float              topSpeed = 0;     // fastest chassis speed seen, m/s
    float              widest = 0;       // farthest the car got from the line of road points, metres
    float              widestAt = 0;     // clock when it got there
    int                frames = 0;       // frames run
    int                commands = 0;     // commands the bot sent
    size_t             longestQueue = 0; // most commands waiting in the car's queue after the bot's turn

private:
    void noteDistanceFromLine();

    RaceWorld&             mWorld;   // the race
    RoadPointTracker&      mTracker; // follows the car
    std::string            mCarName; // the bot's car
    DriverBot              mBot;     // the driver
    std::vector<RoadPoint> mPoints;  // the line the car is measured against
    size_t                 mNearest; // road point nearest the car at the last frame
};
