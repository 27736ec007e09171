#pragma once

#include "audio/CarSoundInput.h"
#include "audio/EngineSoundModel.h"
#include "audio/ImpactSoundModel.h"
#include "audio/TyreSoundModel.h"

#include <AL/al.h>

#include <string>

class SoundBank;

// The sounds of one car, heard where the car is: its engine, squealing tyres, grass under the
// wheels and nitrous (loops that pause while silent), and one-shot bangs and the whoosh of a
// reset to the road. Made only while a sound device is open.
class CarSoundEmitter
{
public:
    static constexpr float kReferenceDistance = 10.0f; // full loudness this close, units
    static constexpr float kMaxDistance = 400.0f;      // no quieter beyond this, units
    static constexpr float kTeleport = 4.0f; // a jump this much beyond the car's speed is a reset, units

    CarSoundEmitter(SoundBank& bank, const std::string& vehicleType);
    ~CarSoundEmitter();
    CarSoundEmitter(const CarSoundEmitter&) = delete;
    CarSoundEmitter& operator=(const CarSoundEmitter&) = delete;

    // One frame of the car; volume is the player's effects volume, 0..1.
    void update(float dt, const CarSoundInput& input, float volume);

    // Holds every sound where it is (a paused race) and lets it go on again.
    void setPaused(bool paused);

    const EngineSoundModel& engine() const { return mEngine; }
    const TyreSoundModel&   tyres() const { return mTyres; }

private:
    enum Source
    {
        EngineLoop,
        SquealLoop,
        GrassLoop,
        NitrousLoop,
        OneShot,
        kSourceCount
    };

    // Sets a loop's loudness and pitch, pausing it while silent so it costs no mixing.
    void setLoop(Source source, float gain, float pitch);
    void playOnce(ALuint buffer, float gain, float pitch);
    void place(const CarSoundInput& input);
    // True when the car was put somewhere else since the last frame (a reset to the road).
    bool jumped(float dt, const CarSoundInput& input) const;

    ALuint           mSources[kSourceCount] = {};
    bool             mPlaying[kSourceCount] = {}; // the loop is playing (not paused)
    ALuint           mImpactBuffer = 0;
    ALuint           mWhooshBuffer = 0;
    EngineSoundModel mEngine;
    TyreSoundModel   mTyres;
    ImpactSoundModel mImpacts;
    float            mNitrous = 0.0f;                     // nitrous loudness, smoothed
    Ogre::Vector3    mLastPosition = Ogre::Vector3::ZERO; // position of the frame before
    bool             mHasLast = false;                    // a frame has been seen
};
