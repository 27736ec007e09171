/*
 * Runs the ghost through a race: it records the player while replaying a saved run beside them.
 * start() begins the recording and may load a ghost; physicsStep() then adds samples, and frame()
 * passes the race clock to the recorder, moves the ghost and updates the gap. finish() ends the
 * recording and saves it if it is a record, and stop() clears the display. mCar is null when no
 * ghost is shown, and the recording goes on without it.
 */
#include "race/GhostRace.h"

#include "core/GameError.h"
#include "driving/RaceCar.h"
#include "race/GhostCar.h"
#include "race/GhostFile.h"
#include "race/GhostGapLabel.h"

#include <OgreLogManager.h>

#include <cstdio>
#include <filesystem>

namespace
{
void log(const std::string& line)
{
    // Without a log manager the line is dropped.
    if (Ogre::LogManager* manager = Ogre::LogManager::getSingletonPtr())
        manager->logMessage(line);
}
} // namespace

// Defined here, where GhostCar and GhostGapLabel are complete types, as destroying the pointers
// that own them requires.
GhostRace::GhostRace() = default;
GhostRace::~GhostRace() = default;

void GhostRace::start(Ogre::SceneManager* scene, const std::string& dataDir, const std::string& trackKey,
                      int laps, const std::string& vehicleType, bool show)
{
    // Removes the previous label before a new one is made: their overlay names are the same.
    stop();
    mPath = GhostFile::pathFor(dataDir, trackKey, laps);
    mTrackKey = trackKey;
    mLaps = laps;
    mRecorder.start(trackKey, vehicleType, laps);
    mRecording = true;
    // Far enough back that the first gap is logged at once, even at race time 0.
    mLastLog = -10.0f;
    if (show)
        loadGhost(scene, vehicleType);
}

void GhostRace::loadGhost(Ogre::SceneManager* scene, const std::string& vehicleType)
{
    const GhostFile::Loaded loaded = GhostFile::load(mPath, mTrackKey, mLaps);
    // A missing file ends here too; the race goes on without a ghost.
    if (!loaded.ok)
    {
        log("Ghost: none shown, " + mPath + ": " + loaded.error);
        return;
    }
    try
    {
        mCar = std::make_unique<GhostCar>(scene, loaded.run.carName);
    }
    catch (const GameError& error)
    {
        // A car no longer in the catalogue: the ghost drives the player's.
        log(std::string("Ghost: ") + error.what() + ", shown as " + vehicleType);
        // Outside the try's reach: if the player's own type is missing as well, the error goes to
        // the caller.
        mCar = std::make_unique<GhostCar>(scene, vehicleType);
    }
    mPlayback = GhostPlayback(loaded.run.samples);
    mGap = GhostGap(loaded.run.splits);
    mLabel = std::make_unique<GhostGapLabel>();
    log("Ghost: shown, " + std::to_string(loaded.run.samples.size()) + " samples of a " +
        std::to_string(loaded.run.raceTime) + " s run with " + loaded.run.carName);
}

void GhostRace::frame(float raceTime, bool running, const RaceCar* player, float progress,
                      const Ogre::Camera* camera)
{
    // Steps taken while the clock is not running are dropped, so they do not end up in the
    // recording.
    if (running && mRecording && player)
    {
        mRecorder.frameEnded(raceTime);
        mRecorder.progress(raceTime, progress);
    }
    else
        mRecorder.dropSteps();
    if (!mCar)
        return;
    // Also done while the race is not running, so the ghost stands at its first sample before the
    // start.
    mCar->show(mPlayback.at(raceTime));
    // True only at a new distance, so the label keeps the last gap in between.
    if (running && mGap.update(progress, raceTime))
    {
        mLabel->showGap(mGap.seconds());
        // At most one line for each second of race time.
        if (raceTime - mLastLog >= 1.0f)
        {
            mLastLog = raceTime;
            logPlace(camera, raceTime);
        }
    }
}

void GhostRace::physicsStep(const RaceCar* player)
{
    if (mRecording && player)
        mRecorder.stepped(GhostCar::sampleOf(*player));
}

void GhostRace::logPlace(const Ogre::Camera* camera, float raceTime)
{
    // -1 for both stands for no camera or a ghost that is not in front of it.
    float x = -1, y = -1;
    if (!camera || !mCar->screenPosition(camera, x, y))
        x = y = -1;
    char line[160];
    std::snprintf(line, sizeof line, "Ghost gap: %s s at %.2f s, ghost on screen at %.3f %.3f",
                  GhostGap::text(mGap.seconds()).c_str(), double(raceTime), double(x), double(y));
    log(line);
}

void GhostRace::finish(float raceTime, bool newRecord)
{
    // A second call does nothing, because the first one clears mRecording.
    if (!mRecording)
        return;
    mRecorder.finish(raceTime);
    mRecording = false;
    if (!newRecord)
        return;
    const bool      saved = GhostFile::save(mPath, mRecorder.run());
    std::error_code error;
    // With an error code file_size() does not throw; the size is used for the log line alone.
    const auto      size = saved ? std::filesystem::file_size(mPath, error) : 0;
    log(std::string("Ghost: ") + (saved ? "saved " : "not saved ") + mPath + ", " +
        std::to_string(mRecorder.run().samples.size()) + " samples, " + std::to_string(size) + " bytes, " +
        std::to_string(mLaps) + " laps");
}

void GhostRace::setHudVisible(bool visible)
{
    // There is no label when no ghost was loaded.
    if (mLabel)
        mLabel->setVisible(visible);
}

// Also called with nothing started. A recording not yet finished is given up without saving; the
// recorder itself is set up anew by start().
void GhostRace::stop()
{
    mLabel.reset();
    mCar.reset();
    mRecording = false;
    mPlayback = GhostPlayback();
    mGap = GhostGap();
}
