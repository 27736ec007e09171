#include "BotRun.h"

#include "driving/RaceCar.h"
#include "driving/RaceWorld.h"
#include "driving/RoadPointTracker.h"
#include "driving/Vehicle.h"

#include <algorithm>

BotRun::BotRun(RaceWorld& world, RoadPointTracker& tracker, const std::string& carName,
               const std::vector<RoadPoint>& points)
    : mWorld(world), mTracker(tracker), mCarName(carName), mBot(carName, points)
{
    mTracker.addListener(this);
    mTracker.registerCar(carName, mWorld.getCar(carName));
}

bool BotRun::runUntilFinish(float maxSeconds, float dt)
{
    for (int frames = int(maxSeconds / dt); frames > 0 && finishTime < 0; --frames)
        frame(dt);
    return finishTime >= 0;
}

void BotRun::frame(float dt)
{
    think(dt);
    mWorld.update(dt);
    mTracker.update(dt);
    clock += dt;
}

void BotRun::think(float dt)
{
    RaceCar*                  car = mWorld.getCar(mCarName);
    const DriverBot::Decision decision = mBot.drive(dt, *car);
    for (const CarCommand& command : decision.commands)
        mWorld.routeCommand(command);
    if (decision.resetToRoad)
    {
        ++resets;
        mTracker.resetCarToRoad(mCarName);
        mWorld.routeCommand(CarCommand(mCarName, CarCommand::Freeze, 0.5f));
    }
    topSpeed = std::max(topSpeed, car->getVehicle()->getSpeed());
}

void BotRun::onFinish(const std::string& carName)
{
    if (carName == mCarName)
        finishTime = clock;
}

void BotRun::onLap(const std::string& carName, int lap)
{
    if (carName != mCarName)
        return;
    laps.push_back(lap);
    lapTimes.push_back(clock);
}
