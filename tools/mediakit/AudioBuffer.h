#pragma once

#include <cstddef>
#include <vector>

namespace mediakit
{

// A stereo sound in floating point (full scale is -1..1), the mixing desk of every generated sound.
// A looping buffer wraps writes past its end round to its start, so a note or echo that rings over
// the last bar of a song carries on into the first, and the song loops without a seam.
class AudioBuffer
{
public:
    AudioBuffer(int sampleRate, std::size_t frames, bool looping = false);

    int         sampleRate() const { return mSampleRate; }
    std::size_t frames() const { return mLeft.size(); }
    double      seconds() const { return static_cast<double>(frames()) / mSampleRate; }
    bool        looping() const { return mLooping; }

    // Frame index of a time, seconds (rounded to the nearest frame).
    long frameAt(double seconds) const;

    float  left(std::size_t frame) const { return mLeft[frame]; }
    float  right(std::size_t frame) const { return mRight[frame]; }
    float& left(std::size_t frame) { return mLeft[frame]; }
    float& right(std::size_t frame) { return mRight[frame]; }

    // Adds a stereo sample at `frame`; past the ends it wraps (looping) or is dropped.
    void add(long frame, float left, float right);
    // Adds a mono sample placed by `pan` (-1 left .. 1 right) with equal-power panning.
    void addPanned(long frame, float value, float pan);

    // Adds `other` (same rate) starting at frame `offset`, scaled by `gain`.
    void mix(const AudioBuffer& other, float gain = 1.0f, long offset = 0);
    void applyGain(float gain);
    // Multiplies by a gain curve, one value per frame (for ducking and fades).
    void applyGainCurve(const std::vector<float>& gain);

    float peak() const;
    float rms() const;
    // Scales so the loudest sample reaches `target`.
    void normalise(float target);
    // Smooth saturation: linear for small signals, rounds off towards +-1 above `knee`.
    void softClip(float knee);
    // Raised-cosine fades at the start and end, seconds; the outer samples end exactly at zero.
    void fadeIn(double seconds);
    void fadeOut(double seconds);

private:
    int                mSampleRate; // frames per second
    bool               mLooping;    // writes past the end wrap to the start
    std::vector<float> mLeft;       // left channel
    std::vector<float> mRight;      // right channel
};

} // namespace mediakit
