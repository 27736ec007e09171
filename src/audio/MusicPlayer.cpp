/*
 * Streams one Ogg Vorbis file at a time through OpenAL from a background thread and repeats it
 * until the state changes. Callers steer the thread through the atomic mState: play asks for
 * Start, stop for Idle, shutdown for NoThread. threadMain loads the decoder library, turns Start
 * into Playing and then hands control to stream, which keeps a queue of short buffers filled until
 * mState is no longer Playing. State changes that could overwrite a newer request use
 * compare-and-exchange, so that the later request wins.
 */
#include "audio/MusicPlayer.h"

#include "platform/Console.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

const char* const MusicPlayer::kMusicDir = "Media/Music/";
const char* const MusicPlayer::kLibraryName = "libvorbisfile.so.3";

// One open music file and its decoder.
struct MusicPlayer::Stream
{
    // Once the decoder is open it owns this file, and mClear closes it through closeFile.
    FILE*          file = nullptr;
    OggVorbis_File vorbis{};
    bool           open = false; // the decoder holds the file
    int            channels = 0;
    long           rate = 0;
    ALenum         format = 0;
    int            chunk = 0; // bytes decoded per buffer
};

namespace
{
size_t readFile(void* data, size_t size, size_t count, void* file)
{
    return std::fread(data, size, count, static_cast<FILE*>(file));
}

int seekFile(void* file, ogg_int64_t offset, int whence)
{
    return std::fseek(static_cast<FILE*>(file), static_cast<long>(offset), whence);
}

int closeFile(void* file)
{
    return std::fclose(static_cast<FILE*>(file));
}

long tellFile(void* file)
{
    return std::ftell(static_cast<FILE*>(file));
}
} // namespace

MusicPlayer::MusicPlayer()
{
    std::strcpy(mFileName, "bc01.ogg");
}

MusicPlayer::~MusicPlayer()
{
    shutdown();
}

void MusicPlayer::play(const char* fileName)
{
    if (fileName)
    {
        // strncpy adds no terminator when the name fills the array, so the last byte is set by
        // hand and a longer name is cut. A null fileName keeps the name set before, at first the
        // constructor's.
        std::strncpy(mFileName, fileName, sizeof mFileName - 1);
        mFileName[sizeof mFileName - 1] = '\0';
    }
    // fileName is written before Start: the thread reads it only after it sees Start.
    const MusicState before = mState.exchange(MusicState::Start);
    // The exchange returns the former state, so a thread is started only when there was none;
    // otherwise the running one picks up Start by itself.
    if (before == MusicState::NoThread)
        mThread.start([this] { threadMain(); });
}

void MusicPlayer::setVolume(float volume)
{
    mVolume.store(std::min(1.0f, std::max(0.0f, volume)));
}

void MusicPlayer::stop()
{
    // A failed exchange reloads current, so a NoThread set meanwhile ends the loop instead of
    // being replaced by Idle, which would keep the thread alive.
    MusicState current = mState.load();
    while (current != MusicState::NoThread && !mState.compare_exchange_weak(current, MusicState::Idle))
    {
    }
}

void MusicPlayer::shutdown()
{
    // Has to come before the join: the thread leaves its loops only when it sees NoThread.
    mState.store(MusicState::NoThread);
    mThread.join();
}

int MusicPlayer::chunkBytes(int channels, long rate)
{
    // Each case is a quarter second of 16-bit samples, rounded down to whole frames of 2, 4, 8 or
    // 12 bytes. Stereo at 11025 Hz gives 11024 bytes, or 2756 frames. Zero marks a channel count
    // that is not supported.
    switch (channels)
    {
    case 1:
        return static_cast<int>(rate / 2) & ~1;
    case 2:
        return static_cast<int>(rate) & ~3;
    case 4:
        return static_cast<int>(rate * 2) & ~7;
    case 6:
        return static_cast<int>(rate * 3 - (rate * 3) % 12);
    default:
        return 0;
    }
}

void MusicPlayer::reorderSixChannels(short* samples, size_t sampleCount)
{
    for (size_t frame = 0; frame + 6 <= sampleCount; frame += 6)
    {
        short* s = samples + frame;
        // Vorbis orders six channels as left, centre, right, rear left, rear right, bass; OpenAL
        // wants left, right, centre, bass, rear left, rear right. The first swap fixes the front,
        // the other two move the bass ahead of the rear pair.
        std::swap(s[1], s[2]);
        std::swap(s[3], s[5]);
        std::swap(s[4], s[5]);
    }
}

ALenum MusicPlayer::formatFor(int channels)
{
    switch (channels)
    {
    case 1:
        return AL_FORMAT_MONO16;
    case 2:
        return AL_FORMAT_STEREO16;
    case 4:
        // The multichannel formats belong to an extension, so they are looked up by name at run
        // time; a result of 0 makes stream reject the file.
        return alGetEnumValue("AL_FORMAT_QUAD16");
    case 6:
        return alGetEnumValue("AL_FORMAT_51CHN16");
    default:
        return 0;
    }
}

bool MusicPlayer::loadLibrary()
{
    if (mLoaded)
        return true;
    if (!mLibrary.open(kLibraryName))
        return false;
    mClear = reinterpret_cast<decltype(mClear)>(mLibrary.symbol("ov_clear"));
    mRead = reinterpret_cast<decltype(mRead)>(mLibrary.symbol("ov_read"));
    mPcmTotal = reinterpret_cast<decltype(mPcmTotal)>(mLibrary.symbol("ov_pcm_total"));
    mInfo = reinterpret_cast<decltype(mInfo)>(mLibrary.symbol("ov_info"));
    mComment = reinterpret_cast<decltype(mComment)>(mLibrary.symbol("ov_comment"));
    mOpenCallbacks = reinterpret_cast<decltype(mOpenCallbacks)>(mLibrary.symbol("ov_open_callbacks"));
    mLoaded = mClear && mRead && mPcmTotal && mInfo && mComment && mOpenCallbacks;
    return mLoaded;
}

void MusicPlayer::unloadLibrary()
{
    mLibrary.close();
    mLoaded = false;
}

void MusicPlayer::threadMain()
{
    std::vector<ALuint> buffers(static_cast<size_t>(mBufferCount));
    if (!loadLibrary())
    {
        Console::printError("Failed to find OggVorbis DLLs (vorbisfile.dll, ogg.dll, or vorbis.dll)\n");
        return;
    }
    for (bool running = true; running;)
    {
        // Set afresh on each pass, because a failed exchange overwrites it with the state it
        // found.
        MusicState expected = MusicState::Start;
        switch (mState.load())
        {
        case MusicState::Start:
            // If stop or shutdown changed the state since the load above, the exchange fails and
            // their request stands.
            mState.compare_exchange_strong(expected, MusicState::Playing);
            break;
        case MusicState::Idle:
            Thread::sleepMs(mSleepMs);
            break;
        case MusicState::NoThread:
            running = false;
            break;
        case MusicState::Playing:
            // Blocks for as long as the music plays; false ends the thread.
            running = stream(buffers.data());
            break;
        }
    }
    unloadLibrary();
}

MusicPlayer::OpenResult MusicPlayer::openStream(Stream& s)
{
    const std::string path = std::string(kMusicDir) + mFileName;
    s.file = std::fopen(path.c_str(), "rb");
    if (!s.file)
        return OpenResult::Missing;
    // The initializer follows the member order of ov_callbacks: read, seek, close, tell.
    const ov_callbacks callbacks{readFile, seekFile, closeFile, tellFile};
    if (mOpenCallbacks(s.file, &s.vorbis, nullptr, 0, callbacks) != 0)
    {
        std::fclose(s.file); // a failed open leaves the file to us
        s.file = nullptr;
        return OpenResult::Undecodable;
    }
    s.open = true;
    return OpenResult::Opened;
}

void MusicPlayer::idleAfterBadFile()
{
    // A file that does not decode is not retried: wait for the next request.
    MusicState expected = MusicState::Playing;
    // Only Playing becomes Idle, so a Start from a play call made meanwhile is not lost.
    mState.compare_exchange_strong(expected, MusicState::Idle);
}

long MusicPlayer::decodeChunk(Stream& s, char* chunk, int size)
{
    long total = 0;
    int  section = 0;
    while (total < size)
    {
        // Asks for little-endian, 2-byte, signed samples. One call often returns less than
        // requested, hence the loop; zero (end of file) or a negative error ends the chunk with
        // what was gathered so far.
        const long got = mRead(&s.vorbis, chunk + total, size - static_cast<int>(total), 0, 2, 1, &section);
        if (got <= 0)
            break;
        total += got;
    }
    if (s.channels == 6)
    {
        // A short last chunk is reordered up to its whole last frame; the buffer holds whole frames.
        const size_t samples =
            std::min((static_cast<size_t>(total) / 2 + 5) / 6 * 6, static_cast<size_t>(size) / 2);
        reorderSixChannels(reinterpret_cast<short*>(chunk), samples);
    }
    return total;
}

void MusicPlayer::fillQueue(Stream& s, ALuint source, ALuint* buffers, char* chunk)
{
    for (int i = 0; i < mBufferCount; ++i)
    {
        const long bytes = decodeChunk(s, chunk, s.chunk);
        // A file shorter than the whole queue leaves the remaining buffers unqueued.
        if (bytes <= 0)
            continue;
        alBufferData(buffers[i], s.format, chunk, static_cast<ALsizei>(bytes), static_cast<ALsizei>(s.rate));
        alSourceQueueBuffers(source, 1, &buffers[i]);
    }
}

void MusicPlayer::refillProcessed(Stream& s, ALuint source, char* chunk)
{
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0)
    {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
        const long bytes = decodeChunk(s, chunk, s.chunk);
        // At the end of the file the buffer stays out of the queue, so the queue shrinks to
        // nothing, which is how stream notices that the music is over.
        if (bytes <= 0)
            continue;
        alBufferData(buffer, s.format, chunk, static_cast<ALsizei>(bytes), static_cast<ALsizei>(s.rate));
        alSourceQueueBuffers(source, 1, &buffer);
    }
}

bool MusicPlayer::stream(ALuint* buffers)
{
    Stream           s;
    const OpenResult opened = openStream(s);
    if (opened == OpenResult::Missing)
    {
        Console::print(std::string("ogg check Could not find ") + kMusicDir + mFileName + "\n");
        unloadLibrary();
        return false;
    }
    if (opened == OpenResult::Undecodable)
    {
        idleAfterBadFile();
        return true;
    }
    const vorbis_info* info = mInfo(&s.vorbis, -1);
    s.channels = info ? info->channels : 0;
    s.rate = info ? info->rate : 0;
    s.format = formatFor(s.channels);
    s.chunk = chunkBytes(s.channels, s.rate);
    if (s.format == 0 || s.chunk == 0)
    {
        Console::print("Failed to find format information, or unsupported format\n");
        mClear(&s.vorbis);
        idleAfterBadFile();
        return true;
    }
    // One chunk serves every buffer, since alBufferData copies the samples.
    std::vector<char> chunk(static_cast<size_t>(s.chunk));
    ALuint            source = 0;
    alGenBuffers(mBufferCount, buffers);
    alGenSources(1, &source);
    fillQueue(s, source, buffers, chunk.data());
    alSourcePlay(source);

    while (mState.load() == MusicState::Playing)
    {
        // Applied on every pass, so a new volume is heard after about one sleep.
        alSourcef(source, AL_GAIN, mVolume.load());
        Thread::sleepMs(mSleepMs);
        refillProcessed(s, source, chunk.data());
        ALint playing = 0, queued = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &playing);
        if (playing == AL_PLAYING)
            continue;
        // A stopped source means either that the refill came too late, with buffers still queued,
        // or that the file has ended.
        alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
        if (queued > 0)
            alSourcePlay(source); // ran dry while refilling
        else
        {
            // Played to its end: start the same file again; the next pass plays it.
            mClear(&s.vorbis);
            // Keeps the cleanup below from clearing the decoder a second time when reopening
            // fails.
            s.open = false;
            if (openStream(s) != OpenResult::Opened)
                break;
            // With nothing queued, all the buffers are free to be filled again.
            fillQueue(s, source, buffers, chunk.data());
        }
    }
    alSourceStop(source);
    // Detaches the remaining buffers; OpenAL will not delete a buffer that a source still uses.
    alSourcei(source, AL_BUFFER, 0);
    alDeleteSources(1, &source);
    alDeleteBuffers(mBufferCount, buffers);
    if (s.open)
        mClear(&s.vorbis);
    // After Idle or Start the thread lives on and threadMain handles the new state.
    return mState.load() != MusicState::NoThread;
}
