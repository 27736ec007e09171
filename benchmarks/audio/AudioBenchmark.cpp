// How long a race frame's sound work takes: RaceSoundFeed::update (every car read and fed to its
// emitter, the road-edge probe, the listener, the countdown) with bot-driven cars under way.
// OpenAL mixes on its own thread: openal-soft's null device keeps it from any sound card.
#include "BenchmarkTrack.h"

#include "audio/SoundBank.h"
#include "driving/RoadPointTracker.h"
#include "race/RaceSoundFeed.h"

#include <AL/alut.h>

#include <OgreCamera.h>
#include <OgreSceneNode.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace
{
const float kFrame = 1.0f / 60.0f;

double cpuSeconds(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

void soundFrame(benchmark::State& state)
{
    std::string       missing;
    const std::string key = BenchmarkTrack::largestTrack(missing);
    if (key.empty())
    {
        state.SkipWithError(missing.c_str());
        return;
    }
    const int      cars = int(state.range(0));
    BenchmarkTrack track(key, std::min(cars, 4));
    // The track's grid has four slots: a fifth car starts a row behind the second.
    for (int i = 4; i < cars; ++i)
    {
        const std::vector<GameContent::StartSlot> slots = GameContent::startSlots(key);
        const GameContent::StartSlot&             slot = slots[size_t(i) % slots.size()];
        const std::string                         name = "Bench" + std::to_string(i);
        const std::vector<std::string>&           types = VehicleCatalogue::instance().vehicleNames;
        RaceCar* car = track.world->createCar(name, types[1 + size_t(i) % (types.size() - 1)]);
        car->setPosition(slot.position - slot.orientation * Ogre::Vector3(0, 0, 14.0f * (i / 4)));
        car->setOrientation(slot.orientation);
        track.bots.emplace_back(name, DriverBot(name, track.points));
    }
    Ogre::Vector3 flareA, flareB;
    GameContent::startFlares(key, flareA, flareB);
    RoadPointTracker::instance().load(0.1f, key, 7, flareA, flareB);
    SoundBank        bank(std::string(ZV_GAME_DIR) + "/Media/Sound/");
    RaceSoundFeed    feed(flareA, flareB, &bank, 0.8f);
    Ogre::Camera*    camera = DrivingTestScene::sceneManager()->createCamera("SoundBenchCam");
    Ogre::SceneNode* eye = DrivingTestScene::sceneManager()->getRootSceneNode()->createChildSceneNode();
    eye->attachObject(camera);
    const std::string& first = track.world->getCars().begin()->first;
    auto               frame = [&]
    {
        track.think(kFrame);
        track.world->update(kFrame);
        const RaceCar* car = track.world->getCar(first);
        eye->setPosition(car->getPosition() - car->getOrientation() * Ogre::Vector3(0, -3, 9));
        eye->setOrientation(car->getOrientation());
    };
    // Under way first, with every emitter made and its loops playing.
    for (int i = 0; i < 300; ++i)
    {
        frame();
        feed.update(kFrame, *track.world, *camera, nullptr, false);
    }
    const double processBefore = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const double threadBefore = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    const auto   wallBefore = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        state.PauseTiming();
        frame();
        state.ResumeTiming();
        feed.update(kFrame, *track.world, *camera, nullptr, false);
    }
    // What the other threads (OpenAL's mixer) burn per second of wall time, in per cent of a core.
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    const double other = (cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processBefore) -
                         (cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - threadBefore);
    state.counters["cars"] = double(feed.carCount());
    state.counters["mixer_pct"] = wall > 0 ? 100.0 * other / wall : 0.0;
    state.SetLabel(key);
    DrivingTestScene::sceneManager()->destroyCamera(camera);
    RoadPointTracker::instance().clear();
}
} // namespace

BENCHMARK(soundFrame)->Arg(1)->Arg(5)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // openal-soft's null device: the mixer runs, nothing is played.
    char      conf[] = "/tmp/zv_audio_bench_XXXXXX";
    const int fd = mkstemp(conf);
    if (fd >= 0)
    {
        const char text[] = "[general]\ndrivers = null\n";
        if (write(fd, text, sizeof text - 1) < 0)
            std::perror("write");
        close(fd);
        setenv("ALSOFT_CONF", conf, 1);
    }
    if (!alutInit(nullptr, nullptr))
    {
        std::fprintf(stderr, "no OpenAL device\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    alutExit();
    unlink(conf);
    return 0;
}
