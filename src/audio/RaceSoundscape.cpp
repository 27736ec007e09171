/*
 * Turns each frame of a race into OpenAL calls: setListener places the ears, updateCar feeds one
 * car's emitter and marks the car as seen, and endFrame drops the cars left unmarked. A frame's
 * car updates must therefore come before its endFrame. The countdown and finish share one source,
 * so a new sound cuts the last. With a null bank the methods that would reach OpenAL return early.
 */
#include "audio/RaceSoundscape.h"

#include "audio/SoundBank.h"
#include "audio/SoundManager.h"

#include <algorithm>

namespace
{
const float kBeepLevel = 0.6f;
const float kFinishLevel = 0.7f;
const float kVelocityLag = 0.15f; // seconds: the camera's jitter must not warble the Doppler
} // namespace

RaceSoundscape::RaceSoundscape()
    : RaceSoundscape(SoundManager::instance().bank(), SoundManager::instance().effectsVolume())
{
    // Runs after the delegated constructor. Only this path sets mOwnsMusic, so a soundscape built
    // on a given bank leaves the music alone at both ends.
    SoundManager::instance().stopMusic();
    mOwnsMusic = true;
}

RaceSoundscape::RaceSoundscape(SoundBank* bank, float volume) : mBank(bank), mVolume(volume)
{
    if (!mBank)
        return;
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    alSpeedOfSound(kSpeedOfSound);
    alDopplerFactor(1.0f);
    alGenSources(1, &mInterface);
    // Measured from the listener, position zero stays at the ears wherever the camera goes, so the
    // beeps keep their loudness.
    alSourcei(mInterface, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(mInterface, AL_POSITION, 0.0f, 0.0f, 0.0f);
    // Loaded now, so the countdown and the finish cost no file reading when they sound.
    for (const char* file : {"beep.wav", "beep_go.wav", "finish.wav"})
        mBank->buffer(file);
}

RaceSoundscape::~RaceSoundscape()
{
    mCars.clear();
    if (!mBank)
        return;
    alSourceStop(mInterface);
    alDeleteSources(1, &mInterface);
    // The menus' listener stands still at the origin again.
    alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f);
    alListener3f(AL_VELOCITY, 0.0f, 0.0f, 0.0f);
    const ALfloat facing[] = {0.0f, 0.0f, -1.0f, 0.0f, 1.0f, 0.0f};
    alListenerfv(AL_ORIENTATION, facing);
    if (mOwnsMusic)
        SoundManager::instance().playMenuMusic();
}

void RaceSoundscape::setListener(const Ogre::Vector3& position, const Ogre::Quaternion& orientation, float dt)
{
    if (!mBank)
        return;
    // The first call has no earlier position to measure from, and a zero dt cannot be divided by;
    // the velocity then keeps its last value.
    if (mHasListener && dt > 0.0f)
    {
        const Ogre::Vector3 raw = (position - mListenerPosition) / dt;
        // At dt = 0.015 k is 0.1, closing a tenth of the gap to the raw velocity; from 0.15 s on k
        // stays 1, so it cannot overshoot.
        const float         k = std::min(1.0f, dt / kVelocityLag);
        // A camera cut (a jump of more than 50 units) is no movement.
        if (raw.length() * dt < 50.0f)
            mListenerVelocity += (raw - mListenerVelocity) * k;
    }
    // Stored after a cut too, so the next frame measures from the new place and the jump is
    // skipped just once.
    mListenerPosition = position;
    mHasListener = true;
    const Ogre::Vector3 at = orientation * Ogre::Vector3::NEGATIVE_UNIT_Z;
    const Ogre::Vector3 up = orientation * Ogre::Vector3::UNIT_Y;
    const ALfloat       facing[] = {at.x, at.y, at.z, up.x, up.y, up.z};
    alListener3f(AL_POSITION, position.x, position.y, position.z);
    alListener3f(AL_VELOCITY, mListenerVelocity.x, mListenerVelocity.y, mListenerVelocity.z);
    alListenerfv(AL_ORIENTATION, facing);
}

void RaceSoundscape::updateCar(const std::string& name, const std::string& vehicleType,
                               const CarSoundInput& input, float dt)
{
    if (!mBank)
        return;
    // A new name gets an entry with a null emitter, which is what marks it as new below.
    Car& car = mCars[name];
    if (!car.emitter)
        car.emitter = std::make_unique<CarSoundEmitter>(*mBank, vehicleType);
    car.emitter->update(dt, input, mVolume);
    car.seen = true;
}

void RaceSoundscape::endFrame()
{
    // erase hands back the next iterator, so only kept cars advance it. Clearing their mark here
    // means a car missing from the next frame goes at that frame's end.
    for (auto it = mCars.begin(); it != mCars.end();)
    {
        if (!it->second.seen)
        {
            it = mCars.erase(it);
            continue;
        }
        it->second.seen = false;
        ++it;
    }
}

const CarSoundEmitter* RaceSoundscape::car(const std::string& name) const
{
    const auto found = mCars.find(name);
    return found == mCars.end() ? nullptr : found->second.emitter.get();
}

void RaceSoundscape::setPaused(bool paused)
{
    if (!mBank)
        return;
    for (auto& named : mCars)
        named.second.emitter->setPaused(paused);
    // The state is asked first because playing a stopped source would repeat a beep that had
    // already finished.
    ALint state = 0;
    alGetSourcei(mInterface, AL_SOURCE_STATE, &state);
    if (paused && state == AL_PLAYING)
        alSourcePause(mInterface);
    else if (!paused && state == AL_PAUSED)
        alSourcePlay(mInterface);
}

void RaceSoundscape::playCountdown(bool go)
{
    if (mBank)
        playInterface(mBank->buffer(go ? "beep_go.wav" : "beep.wav"), kBeepLevel);
}

void RaceSoundscape::playFinish()
{
    if (mBank)
        playInterface(mBank->buffer("finish.wav"), kFinishLevel);
}

void RaceSoundscape::playInterface(ALuint buffer, float gain)
{
    const float loud = gain * mVolume;
    if (loud <= 0.001f)
        return;
    // OpenAL refuses a new buffer on a source that is playing or paused, so the stop must come
    // first.
    alSourceStop(mInterface);
    alSourcei(mInterface, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(mInterface, AL_GAIN, loud);
    alSourcePlay(mInterface);
}
