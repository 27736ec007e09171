#pragma once

#include <AL/al.h>

#include <memory>

class MusicPlayer;

// The game's sounds: the menu click through OpenAL and one piece of streamed music at a time.
// Without a sound device every operation does nothing and the game runs silently.
class SoundManager
{
public:
    static const char* const kSoundDir; // "Media/Sound/"
    static const int         kEffectCount = 4;
    static const int         kSourceCount = 5;

    static SoundManager& instance();
    static void          destroyInstance();

    // Plays the click from its start, cutting a click still playing.
    void playClick();
    // Plays fileName (or the current file when null) from its start.
    void playMusic(const char* fileName = nullptr);
    // Stops the music; the music thread waits for the next request.
    void stopMusic();
    // The options screen's music volume, 0..1.
    void setMusicVolume(float volume);
    bool hasDevice() const { return mMusic != nullptr; }
    MusicPlayer* music() const { return mMusic.get(); }

private:
    SoundManager();
    ~SoundManager();
    void loadEffects();
    void prepareSources();

    ALuint                       mEffects[kEffectCount] = {}; // click, whoosh, shake, chime
    ALuint                       mSources[kSourceCount] = {}; // source 0 plays the click
    ALint                        mClickState            = 0;  // last queried state of source 0
    std::unique_ptr<MusicPlayer> mMusic;                       // null when OpenAL failed to start

    static SoundManager* sInstance;
};
