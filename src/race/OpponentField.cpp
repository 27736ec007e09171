/*
 * Fills the single-player grid with bot-driven cars and runs them through the race. setUp creates
 * each car in the world and registers it with the tracker and the session under its driver's name,
 * and the later methods find it again by that name. Every frame drive turns the bots' decisions
 * into queued commands, and showOnHud passes positions and progress on. The player is not in the
 * list; results adds that row itself.
 */
#include "race/OpponentField.h"

#include "driving/CarCommand.h"
#include "driving/DriverBot.h"
#include "driving/RaceCar.h"
#include "driving/RaceWorld.h"
#include "driving/RoadPointTracker.h"
#include "driving/Vehicle.h"
#include "driving/VehicleCatalogue.h"
#include "race/RaceHud.h"
#include "race/RaceSession.h"

#include <OgreException.h>
#include <OgreImage.h>
#include <OgreResourceGroupManager.h>

#include <algorithm>

const char* const OpponentField::kDriverNames[4] = {"Vale", "Brandt", "Oda", "Kara"};

OpponentField::OpponentField() = default;
// Defined here, where DriverBot is a complete type: the header only declares it, and the
// unique_ptr in Opponent needs the full type to delete it.
OpponentField::~OpponentField() = default;

std::vector<std::string> OpponentField::driverNames(int count, const std::string& playerName)
{
    std::vector<std::string> names;
    // There are four names, so a count of 6 still gives four opponents; setUp sizes the field from
    // this list.
    for (int i = 0; i < count && i < 4; ++i)
    {
        std::string name = kDriverNames[i];
        // A player who took a driver's name keeps it; the driver races as the second of that name.
        if (name == playerName)
            name += " II";
        names.push_back(name);
    }
    return names;
}

std::vector<std::string> OpponentField::vehicleTypes(int count, const std::vector<std::string>& catalogue,
                                                     const std::string& playerCar)
{
    // Entry 0 of the catalogue's list is not a car.
    std::vector<std::string> cars(catalogue.size() > 1 ? catalogue.begin() + 1 : catalogue.end(),
                                  catalogue.end());
    std::vector<std::string> types;
    if (cars.empty())
        return types;
    const auto   own = std::find(cars.begin(), cars.end(), playerCar);
    // Starts just after the player's car, or at the first car when the player's is not listed.
    // With cars A, B, C and the player in B the start is 2, which gives C, A, C, A.
    const size_t start = own == cars.end() ? 0 : size_t(own - cars.begin()) + 1;
    // Two rounds at most, so that the loop ends even when most cars are skipped; a short catalogue
    // can therefore give fewer types than count.
    for (size_t i = 0; int(types.size()) < count && i < 2 * cars.size(); ++i)
    {
        const std::string& type = cars[(start + i) % cars.size()];
        // With one car in the catalogue the opponents share it with the player.
        if (type != playerCar || cars.size() == 1)
            types.push_back(type);
    }
    return types;
}

std::vector<size_t> OpponentField::opponentSlots(int count)
{
    std::vector<size_t> slots;
    // A count of 3 gives the slots 0, 2 and 3.
    for (size_t slot = 0; int(slots.size()) < count; ++slot)
        if (slot != 1)
            slots.push_back(slot);
    return slots;
}

void OpponentField::setUp(RaceWorld& world, RoadPointTracker& tracker, RaceHud& hud, RaceSession& session,
                          const std::vector<StartGrid::Slot>& grid, int count, float pace, float grip,
                          const std::string& playerName, const std::string& playerCar)
{
    clear();
    const std::vector<std::string> names = driverNames(count, playerName);
    const std::vector<std::string> types =
        vehicleTypes(int(names.size()), VehicleCatalogue::instance().vehicleNames, playerCar);
    const std::vector<size_t> slots = opponentSlots(int(types.size()));
    // Stops at the shorter of the types and the grid: a slot beyond the track's grid ends the
    // set-up with fewer opponents.
    for (size_t i = 0; i < types.size() && slots[i] < grid.size(); ++i)
    {
        RaceCar* car = world.createCar(names[i], types[i]);
        // A car that could not be created leaves its grid slot empty, but mCars and mNames stay
        // without gaps, so their indices can differ from i.
        if (!car)
            continue;
        car->setPosition(grid[slots[i]].position + Ogre::Vector3(0, 0.03f, 0));
        car->setOrientation(grid[slots[i]].orientation);
        // Held until the countdown is over, as the player's car.
        car->enqueueCommand(CarCommand(names[i], CarCommand::Freeze, 5.0f));
        Opponent opponent;
        opponent.name = names[i];
        opponent.vehicle = types[i];
        opponent.bot = std::make_unique<DriverBot>(names[i], tracker.getPoints());
        opponent.bot->setPace(pace);
        opponent.bot->setGrip(grip);
        tracker.registerCar(names[i], car);
        session.addCar(names[i]);
        // The size is read before the push below, so the first opponent gets dot 1, the number
        // showOnHud gives it too.
        hud.setCarSignColour(int(mCars.size()) + 1, paintOf(types[i], mCars.size()));
        mNames.push_back(names[i]);
        mCars.push_back(std::move(opponent));
    }
}

Ogre::ColourValue OpponentField::paintOf(const std::string& vehicleType, size_t index)
{
    static const Ogre::ColourValue kStandIns[4] = {
        Ogre::ColourValue(1, 0.25f, 0.2f), Ogre::ColourValue(1, 0.85f, 0.1f),
        Ogre::ColourValue(0.2f, 0.9f, 0.3f), Ogre::ColourValue(0.3f, 0.6f, 1)};
    const VehicleCatalogue& catalogue = VehicleCatalogue::instance();
    const auto              entry = catalogue.entries.find(vehicleType);
    if (entry != catalogue.entries.end() && !entry->second->upTexture.empty())
    {
        try
        {
            Ogre::Image image;
            image.load(entry->second->upTexture, Ogre::RGN_AUTODETECT);
            // The sides fill the picture's upper half.
            Ogre::ColourValue sum(0, 0, 0, 0);
            // Samples about 32 columns instead of every pixel: a 512 by 512 picture gives a step
            // of 16, so 16 rows of 32 samples. Pictures narrower than 32 pixels use a step of 1,
            // as 0 would never advance.
            const size_t      step = std::max<size_t>(1, image.getWidth() / 32);
            int               count = 0;
            for (size_t y = 0; y < image.getHeight() / 2; y += step)
                for (size_t x = 0; x < image.getWidth(); x += step, ++count)
                    sum += image.getColourAt(x, y, 0);
            if (count > 0)
            {
                Ogre::ColourValue mean = sum / float(count);
                // The picture's own transparency must not make the colour see-through.
                mean.a = 1;
                return mean;
            }
        }
        catch (const Ogre::Exception&)
        {
        }
    }
    return kStandIns[index % 4];
}

void OpponentField::clear()
{
    // Drops the bots and the names; the cars created in the world are not removed here.
    mCars.clear();
    mNames.clear();
}

void OpponentField::drive(float dt, RaceWorld& world, RoadPointTracker& tracker, const RaceSession& session)
{
    for (Opponent& opponent : mCars)
    {
        RaceCar* car = world.getCar(opponent.name);
        if (!car)
            continue;
        const int race = session.indexOf(opponent.name);
        // A name the session does not know has a negative index and is driven on as unfinished.
        if (race >= 0 && session.car(race).finished)
        {
            // Past the line the driver lifts off and brakes once.
            if (!car->isBrakeHeld() && car->getQueuedCommandCount() == 0)
                for (int code : {CarCommand::ThrottleOff, CarCommand::LeftOff, CarCommand::RightOff,
                                 CarCommand::BrakeOn})
                    car->enqueueCommand(CarCommand(opponent.name, code));
            continue;
        }
        const DriverBot::Decision decision = opponent.bot->drive(dt, *car);
        for (const CarCommand& command : decision.commands)
            car->enqueueCommand(command);
        // The reset, the short hold and the notice to the bot belong together: the bot has to
        // learn that its car was moved by something other than its own driving.
        if (decision.resetToRoad)
        {
            tracker.resetCarToRoad(opponent.name);
            car->enqueueCommand(CarCommand(opponent.name, CarCommand::Freeze, 0.5f));
            opponent.bot->notifyReset();
        }
    }
}

void OpponentField::showOnHud(RaceHud& hud, RaceSession& session, RaceWorld& world,
                              RoadPointTracker& tracker) const
{
    for (size_t i = 0; i < mCars.size(); ++i)
    {
        RaceCar* car = world.getCar(mCars[i].name);
        if (!car)
            continue;
        hud.setCarSign(int(i) + 1, car->getVehicle()->getPosition(), car->getVehicle()->getOrientation());
        session.setProgress(session.indexOf(mCars[i].name), tracker.progress(mCars[i].name));
    }
}

int OpponentField::finishedCount(const RaceSession& session) const
{
    int count = 0;
    for (const std::string& name : mNames)
    {
        const int car = session.indexOf(name);
        // The index is tested first, so an unknown name counts as not finished instead of reading
        // outside the session's cars.
        count += car >= 0 && session.car(car).finished ? 1 : 0;
    }
    return count;
}

std::vector<ResultsTable::Row> OpponentField::results(const RaceSession&      session,
                                                      const RoadPointTracker& tracker,
                                                      const std::string&      playerName,
                                                      const std::string&      playerCar) const
{
    std::vector<ResultsTable::Row> rows;
    auto                           row = [&](const std::string& name, const std::string& vehicle, bool local)
    {
        ResultsTable::Row r;
        r.driver = name;
        r.car = vehicle;
        r.local = local;
        const int car = session.indexOf(name);
        if (car >= 0)
        {
            const CarRace& race = session.car(car);
            // -1 stands for no time: an unfinished race, or no completed lap, for which bestLap is
            // not asked.
            r.raceTime = race.finished ? race.finishTime : -1.0f;
            r.bestLap = race.lapTimes.empty() ? -1.0f : race.bestLap();
        }
        // Without an active tracker every row gets the same distance of 0.
        r.progress = tracker.isActive() ? tracker.progress(name) : 0.0f;
        rows.push_back(r);
    };
    row(playerName, playerCar, true);
    for (const Opponent& opponent : mCars)
        row(opponent.name, opponent.vehicle, false);
    // The player's row went in first, but the places come from rank alone.
    return ResultsTable::rank(rows);
}
