// How long a race frame's physics and tracking take on the largest generated track.
#include "BenchmarkTrack.h"

#include "driving/RoadPointTracker.h"

#include <benchmark/benchmark.h>

namespace
{
// The largest generated track's key, or "" after marking the run skipped when none was generated.
std::string largestTrackOrSkip(benchmark::State& state)
{
    std::string       missing;
    const std::string key = BenchmarkTrack::largestTrack(missing);
    if (key.empty())
        state.SkipWithError(missing.c_str());
    return key;
}

// Drives the bots for 3 s first: cars at rest sleep and cost almost nothing.
void getUnderWay(BenchmarkTrack& track)
{
    for (int frame = 0; frame < 300; ++frame)
    {
        track.think(0.01f);
        track.world->update(0.01f);
    }
}

// RaceWorld::update for one 0.01 s step with n bot-driven cars under way.
void raceWorldStep(benchmark::State& state)
{
    const std::string key = largestTrackOrSkip(state);
    if (key.empty())
        return;
    BenchmarkTrack track(key, int(state.range(0)));
    getUnderWay(track);
    for (auto _ : state)
    {
        state.PauseTiming();
        track.think(0.01f);
        state.ResumeTiming();
        track.world->update(0.01f);
    }
    state.SetLabel(key);
}

// A race frame's physics and driving for n bot-driven cars: every bot looks and presses its keys,
// then the world steps 0.01 s (the game steps 0.01 s at a time, so a 30 ms frame runs three).
void raceFrameWithBots(benchmark::State& state)
{
    const std::string key = largestTrackOrSkip(state);
    if (key.empty())
        return;
    BenchmarkTrack track(key, int(state.range(0)));
    getUnderWay(track);
    for (auto _ : state)
    {
        track.think(0.01f);
        track.world->update(0.01f);
    }
    state.SetLabel(key + ", " + std::to_string(track.world->getCars().size()) + " cars");
}

// One tracking pass of the road-point tracker over four cars under way.
void trackerPass(benchmark::State& state)
{
    const std::string key = largestTrackOrSkip(state);
    if (key.empty())
        return;
    BenchmarkTrack track(key, 4);
    Ogre::Vector3  flareA, flareB;
    GameContent::startFlares(key, flareA, flareB);
    RoadPointTracker tracker;
    tracker.load(0.1f, key, 7, flareA, flareB);
    for (auto& car : track.world->getCars())
        tracker.registerCar(car.first, car.second.get());
    for (auto _ : state)
    {
        state.PauseTiming();
        for (int frame = 0; frame < 10; ++frame)
        {
            track.think(0.01f);
            track.world->update(0.01f);
        }
        state.ResumeTiming();
        tracker.update(0.1001f);
    }
    state.SetLabel(key);
}
} // namespace

BENCHMARK(raceWorldStep)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(raceFrameWithBots)->Arg(1)->Arg(5)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(trackerPass)->Unit(benchmark::kMicrosecond)->Iterations(1000);

BENCHMARK_MAIN();
