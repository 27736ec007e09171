/*
 * Turns one car's state each frame into OpenAL sources: looping sounds driven by the engine and
 * tyre models and a smoothed nitrous level, and a single source shared by crash bangs and the
 * reset whoosh. update compares the new position with the last one, moves the sources, advances
 * the models, sets each loop and then starts at most one one-shot. mPlaying remembers which loops
 * are audible, so that silent loops rest and a paused race resumes just the ones that were heard.
 */
#include "audio/CarSoundEmitter.h"

#include "audio/SoundBank.h"

#include <algorithm>

namespace
{
// Mix levels of the car's sounds at full effects volume.
const float kEngineLevel = 0.8f;
const float kSquealLevel = 0.45f;
const float kGrassLevel = 0.55f;
const float kNitrousLevel = 0.5f;
const float kImpactLevel = 1.0f;
const float kWhooshLevel = 0.7f;
const float kNitrousFade = 6.0f; // nitrous loudness per second in and out
} // namespace

CarSoundEmitter::CarSoundEmitter(SoundBank& bank, const std::string& vehicleType)
    : mEngine(bank.engine(vehicleType).params)
{
    alGenSources(kSourceCount, mSources);
    // Indexed by Source, so the order must match the enum; OneShot comes after the loops and has
    // no entry here, because playOnce gives it a buffer each time.
    const ALuint loops[] = {bank.buffer(bank.engine(vehicleType).file), bank.buffer("squeal.wav"),
                            bank.buffer("grass.wav"), bank.buffer("nitrous.wav")};
    mImpactBuffer = bank.buffer("impact.wav");
    mWhooshBuffer = bank.buffer("huaguo.wav");
    for (int s = 0; s < kSourceCount; ++s)
    {
        alSourcef(mSources[s], AL_REFERENCE_DISTANCE, kReferenceDistance);
        alSourcef(mSources[s], AL_MAX_DISTANCE, kMaxDistance);
        alSourcef(mSources[s], AL_ROLLOFF_FACTOR, 1.0f);
        alSourcef(mSources[s], AL_GAIN, 0.0f);
        if (s == OneShot)
            continue;
        alSourcei(mSources[s], AL_BUFFER, static_cast<ALint>(loops[s]));
        alSourcei(mSources[s], AL_LOOPING, AL_TRUE);
    }
}

CarSoundEmitter::~CarSoundEmitter()
{
    for (ALuint source : mSources)
        alSourceStop(source);
    // Only the sources belong to this object; the buffers come from the bank and are left alone.
    alDeleteSources(kSourceCount, mSources);
}

void CarSoundEmitter::update(float dt, const CarSoundInput& input, float volume)
{
    // Must run before mLastPosition is overwritten, or the distance moved would always be zero.
    const bool reset = jumped(dt, input);
    mHasLast = true;
    mLastPosition = input.position;
    place(input);

    mEngine.update(dt, EngineSoundModel::Input{input.drive, input.throttle, input.reverse});
    const float speed = input.velocity.length();
    mTyres.update(dt, input.slip, speed, input.onGrass);
    const float nitrousTarget = input.nitrous ? 1.0f : 0.0f;
    // At 60 frames per second each frame moves the level by 0.1, so a full fade takes about ten
    // frames; min and max keep it from overshooting the target.
    mNitrous = nitrousTarget > mNitrous ? std::min(nitrousTarget, mNitrous + kNitrousFade * dt)
                                        : std::max(nitrousTarget, mNitrous - kNitrousFade * dt);

    setLoop(EngineLoop, kEngineLevel * volume * mEngine.gain(), mEngine.pitch());
    setLoop(SquealLoop, kSquealLevel * volume * mTyres.squeal(), mTyres.squealPitchNow());
    setLoop(GrassLoop, kGrassLevel * volume * mTyres.grass(), mTyres.grassPitchNow());
    setLoop(NitrousLoop, kNitrousLevel * volume * mNitrous, 1.0f + 0.1f * mEngine.rpm());

    // The stop of a reset is no crash: the model only takes in the new velocity.
    const float bang = mImpacts.update(dt, input.velocity);
    if (reset)
        playOnce(mWhooshBuffer, kWhooshLevel * volume, 1.0f);
    else if (bang > 0.0f)
        playOnce(mImpactBuffer, kImpactLevel * volume * bang,
                 ImpactSoundModel::pitch(mImpacts.lastContactSpeed()));
}

bool CarSoundEmitter::jumped(float dt, const CarSoundInput& input) const
{
    if (!mHasLast)
        return false;
    // At 50 units/s and dt 0.02 the car should move 1 unit. A move of 6 beats the first limit of 5
    // but not the floor of 8, so it is no reset; a move of 9 is.
    const float moved = input.position.distance(mLastPosition);
    return moved > input.velocity.length() * dt + kTeleport && moved > 2.0f * kTeleport;
}

void CarSoundEmitter::setPaused(bool paused)
{
    for (int s = 0; s < kSourceCount; ++s)
    {
        if (s != OneShot && !mPlaying[s])
            continue; // a silent loop stays paused either way
        ALint state = 0;
        alGetSourcei(mSources[s], AL_SOURCE_STATE, &state);
        // Checking the real state keeps a one-shot that has already ended from being played again
        // on resume.
        if (paused && state == AL_PLAYING)
            alSourcePause(mSources[s]);
        else if (!paused && state == AL_PAUSED)
            alSourcePlay(mSources[s]);
    }
}

void CarSoundEmitter::place(const CarSoundInput& input)
{
    for (ALuint source : mSources)
    {
        alSource3f(source, AL_POSITION, input.position.x, input.position.y, input.position.z);
        alSource3f(source, AL_VELOCITY, input.velocity.x, input.velocity.y, input.velocity.z);
    }
}

void CarSoundEmitter::setLoop(Source source, float gain, float pitch)
{
    const bool audible = gain > 0.001f;
    if (audible)
    {
        alSourcef(mSources[source], AL_GAIN, gain);
        alSourcef(mSources[source], AL_PITCH, std::max(0.05f, pitch));
    }
    // Acts only on a change: alSourcePlay on a source that is already playing would restart it
    // from the beginning every frame.
    if (audible == mPlaying[source])
        return;
    if (audible)
        alSourcePlay(mSources[source]);
    else
        alSourcePause(mSources[source]);
    mPlaying[source] = audible;
}

void CarSoundEmitter::playOnce(ALuint buffer, float gain, float pitch)
{
    if (gain <= 0.001f)
        return;
    const ALuint source = mSources[OneShot];
    // OpenAL refuses a new buffer on a playing or paused source, so the previous one-shot is cut
    // off first.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(source, AL_GAIN, gain);
    alSourcef(source, AL_PITCH, pitch);
    alSourcePlay(source);
}
