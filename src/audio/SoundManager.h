#pragma once

#include "core/Singleton.h"

#include <AL/al.h>

#include <memory>

class MusicPlayer;
class SoundBank;

// The game's sounds: the menu click through OpenAL and one piece of streamed music at a time.
// Without a sound device every operation does nothing and the game runs silently.
class SoundManager
{
public:
    static const char* const kSoundDir; // "Media/Sound/"
    static const int         kEffectCount = 4;
    static const int         kSourceCount = 5;

    static const char* const kMenuMusic; // "bc01.ogg"

    static SoundManager& instance();
    static void          destroyInstance();

    // Plays the click from its start, cutting a click still playing.
    void playClick();
    // Plays fileName (or the current file when null) from its start.
    void playMusic(const char* fileName = nullptr);
    // Stops the music; the music thread waits for the next request.
    void stopMusic();
    // The menus' music: the title theme while the profile has music on (kept playing when it
    // already plays), silence otherwise.
    void playMenuMusic();
    // The options screen's music volume, 0..1.
    void setMusicVolume(float volume);
    // The options screen's effects volume, 0..1: the click and every sound of a race.
    void  setEffectsVolume(float volume);
    float effectsVolume() const { return mEffectsVolume; }
    // The race's sounds; null without a device.
    SoundBank*   bank() const { return mBank.get(); }
    bool         hasDevice() const { return mMusic != nullptr; }
    MusicPlayer* music() const { return mMusic.get(); }

private:
    SoundManager();
    ~SoundManager();
    void loadEffects();
    void prepareSources();

    ALuint                       mEffects[kEffectCount] = {}; // click, whoosh, shake, chime
    ALuint                       mSources[kSourceCount] = {}; // source 0 plays the click
    ALint                        mClickState = 0;             // last queried state of source 0
    std::unique_ptr<MusicPlayer> mMusic;                      // null when OpenAL failed to start
    std::unique_ptr<SoundBank>   mBank;                       // the race's sounds, with mMusic
    float                        mEffectsVolume = 0.8f;       // 0..1

    friend class Singleton<SoundManager, Shutdown::Stage::Sound>;
};
