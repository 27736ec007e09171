#pragma once

#include "platform/DynamicLibrary.h"
#include "platform/Thread.h"

#include <AL/al.h>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <atomic>
#include <cstddef>
#include <cstdio>

// The request and status word shared by the game thread and the music thread.
enum class MusicState : int
{
    Start,   // set by the game: play fileName from its beginning
    Playing, // the thread streams the file
    Idle,    // set by the game: the thread stops the stream and waits
    NoThread // no music thread runs; the next Start creates one
};

// Streams one Ogg Vorbis file at a time through OpenAL on a thread of its own.
// The game thread only writes fileName and then the state word.
class MusicPlayer
{
public:
    static const char* const kMusicDir;    // "Media/Music/"
    static const char* const kLibraryName; // the vorbisfile library, opened at run time

    MusicPlayer();
    ~MusicPlayer();

    // Requests a file (or the current one) from its start, creating the thread if none runs.
    void play(const char* fileName);
    // Requests silence; the thread keeps waiting.
    void stop();
    // Ends the thread and waits for it (process end, before OpenAL closes).
    void       shutdown();
    MusicState state() const { return mState.load(); }
    // Loudness of the music, 0..1; the stream takes it within one pass.
    void        setVolume(float volume);
    float       volume() const { return mVolume.load(); }
    const char* fileName() const { return mFileName; }

    // Bytes in a quarter second of 16-bit sound, whole frames; 0 for an unsupported layout.
    static int chunkBytes(int channels, long rate);
    // Reorders six-channel frames from the Vorbis order (FL, C, FR, RL, RR, LFE) into
    // OpenAL's (FL, FR, C, LFE, RL, RR), in place.
    static void reorderSixChannels(short* samples, size_t sampleCount);
    // The OpenAL format for a channel count, or 0 when OpenAL has none.
    static ALenum formatFor(int channels);

private:
    struct Stream;
    enum class OpenResult
    {
        Opened,     // the decoder holds the file
        Missing,    // the file could not be opened
        Undecodable // the file is not Ogg Vorbis
    };

    void threadMain();
    bool loadLibrary();
    void unloadLibrary();
    // Streams fileName until a new request; false when the file could not be opened at all.
    bool       stream(ALuint* buffers);
    OpenResult openStream(Stream& s);
    void       idleAfterBadFile();
    long       decodeChunk(Stream& s, char* chunk, int size);
    void       fillQueue(Stream& s, ALuint source, ALuint* buffers, char* chunk);
    void       refillProcessed(Stream& s, ALuint source, char* chunk);

    std::atomic<MusicState> mState{MusicState::NoThread}; // request and status word
    std::atomic<float>      mVolume{1.0f};                // gain of the music source, 0..1
    char                    mFileName[60];                // file relative to kMusicDir
    int                     mBufferCount = 4;             // OpenAL buffers in the streaming queue
    int                     mSleepMs = 50;                // pause between passes, milliseconds
    DynamicLibrary          mLibrary;                     // libvorbisfile once opened
    bool                    mLoaded = false;              // all six entry points were found
    Thread                  mThread;                      // the music thread

    // The six decoder entry points, looked up by name.
    decltype(&ov_clear)          mClear = nullptr;
    decltype(&ov_read)           mRead = nullptr;
    decltype(&ov_pcm_total)      mPcmTotal = nullptr;
    decltype(&ov_info)           mInfo = nullptr;
    decltype(&ov_comment)        mComment = nullptr;
    decltype(&ov_open_callbacks) mOpenCallbacks = nullptr;
};
