/*
 * Opens the sound device through ALUT and owns the click's source, the music player and the race's
 * bank. mMusic doubles as the sign of a working device: it is created only after alutInit
 * succeeds, and the click and music calls do nothing while it is null. Shutdown order matters,
 * since the music thread and the OpenAL objects must be gone before ALUT closes the context.
 */
#include "audio/SoundManager.h"

#include "audio/MusicPlayer.h"
#include "audio/SoundBank.h"
#include "config/PlayerProfile.h"
#include "core/Shutdown.h"
#include "platform/Console.h"

#include <AL/alut.h>

#include <algorithm>
#include <cstring>
#include <string>

const char* const SoundManager::kSoundDir = "Media/Sound/";
const char* const SoundManager::kMenuMusic = "bc01.ogg";

namespace
{
// The order gives the indices of mEffects; playClick relies on click.wav being first.
const char* const kEffectFiles[SoundManager::kEffectCount] = {"click.wav", "huaguo.wav", "shake.wav",
                                                              "system.wav"};
}

SoundManager& SoundManager::instance()
{
    return *Singleton<SoundManager, Shutdown::Stage::Sound>::instance();
}

void SoundManager::destroyInstance()
{
    Singleton<SoundManager, Shutdown::Stage::Sound>::destroyInstance();
}

SoundManager::SoundManager()
{
    // Returning here leaves mMusic and mBank null, and the destructor then has nothing to close.
    if (!alutInit(nullptr, nullptr))
    {
        Console::print("alutInit is false ...\n");
        return;
    }
    Console::print("alutInit is succesed ...\n");
    loadEffects();
    prepareSources();
    mMusic.reset(new MusicPlayer());
    mMusic->setVolume(PlayerProfile::instance().musicVolume);
    mBank.reset(new SoundBank(kSoundDir));
    setEffectsVolume(PlayerProfile::instance().effectsVolume);
}

SoundManager::~SoundManager()
{
    if (!mMusic)
        return;
    // The music thread uses OpenAL: it ends before OpenAL closes.
    mMusic->shutdown();
    // OpenAL will not delete a buffer still attached to a source, so the sources go before the
    // effect buffers.
    for (ALuint source : mSources)
        alSourceStop(source);
    alDeleteSources(kSourceCount, mSources);
    alDeleteBuffers(kEffectCount, mEffects);
    // Reset by hand because the member's own destruction would come after alutExit, when no
    // context is left to delete its buffers in.
    mBank.reset();
    if (alutExit())
        Console::print("un alutInit is succesed ...\n");
    mMusic.reset();
}

void SoundManager::loadEffects()
{
    for (int i = 0; i < kEffectCount; ++i)
    {
        const std::string path = std::string(kSoundDir) + kEffectFiles[i];
        mEffects[i] = alutCreateBufferFromFile(path.c_str()); // 0 (silent) when missing
    }
}

void SoundManager::prepareSources()
{
    alGenSources(kSourceCount, mSources);
    const ALfloat origin[] = {0.0f, 0.0f, 0.0f};
    const ALfloat forward[] = {0.0f, 0.0f, -1.0f};
    // Source 0 sounds once per click; the sources after it are set to loop.
    for (int j = 0; j < kSourceCount; ++j)
    {
        alSourcef(mSources[j], AL_PITCH, 1.0f);
        alSourcef(mSources[j], AL_GAIN, 1.0f);
        alSourcefv(mSources[j], AL_POSITION, origin);
        alSourcefv(mSources[j], AL_VELOCITY, origin);
        alSourcefv(mSources[j], AL_DIRECTION, forward);
        if (j >= 1)
            alSourcei(mSources[j], AL_LOOPING, AL_TRUE);
    }
    const ALfloat orientation[] = {0.0f, 0.0f, -1.0f, 0.0f, 1.0f, 0.0f};
    alListenerf(AL_GAIN, 1.0f);
    alListenerfv(AL_POSITION, origin);
    alListenerfv(AL_VELOCITY, origin);
    alListenerfv(AL_ORIENTATION, orientation);
}

void SoundManager::playClick()
{
    if (!mMusic)
        return;
    // A playing source must be stopped before its buffer is set again, and the stop also makes a
    // quick second click start from the beginning.
    alGetSourcei(mSources[0], AL_SOURCE_STATE, &mClickState);
    if (mClickState == AL_PLAYING)
    {
        alSourceStop(mSources[0]);
        Console::print("stop Source a times .\n");
    }
    alSourcei(mSources[0], AL_BUFFER, static_cast<ALint>(mEffects[0]));
    alSourcef(mSources[0], AL_GAIN, mEffectsVolume);
    alSourcePlay(mSources[0]);
}

void SoundManager::playMusic(const char* fileName)
{
    if (mMusic)
        mMusic->play(fileName);
}

void SoundManager::setMusicVolume(float volume)
{
    if (mMusic)
        mMusic->setVolume(volume);
}

// Only stores the level, which playClick reads as it starts a click, so a click already sounding
// keeps its gain. A volume of 1.4 is stored as 1, and -0.2 as 0.
void SoundManager::setEffectsVolume(float volume)
{
    // A NaN passes the clamp unchanged: it counts as silence.
    mEffectsVolume = volume >= 0.0f ? std::min(volume, 1.0f) : 0.0f;
}

void SoundManager::playMenuMusic()
{
    if (!mMusic)
        return;
    if (!PlayerProfile::instance().musicOn)
    {
        stopMusic();
        return;
    }
    // Start counts as playing because the request is already made, though the thread has not begun
    // to stream. Without it, a second call in that gap would request the theme again. Another
    // file, or a stopped theme, leads to a fresh start.
    const MusicState state = mMusic->state();
    const bool       playing = state == MusicState::Start || state == MusicState::Playing;
    if (!playing || std::strcmp(mMusic->fileName(), kMenuMusic) != 0)
        mMusic->play(kMenuMusic);
}

void SoundManager::stopMusic()
{
    if (mMusic)
        mMusic->stop();
}
