/*
 * Mixes and shapes stereo sound held as two float vectors of equal length. addPanned() and mix()
 * both go through add(), so the rule for writes beyond the ends, wrap or drop, lives in one place.
 * The level tools then work on the whole buffer in place. Nothing limits the sum while sounds are
 * added, so values may pass full scale until normalise() or softClip() brings them back.
 */
#include "mediakit/AudioBuffer.h"

#include <algorithm>
#include <cmath>

namespace mediakit
{

AudioBuffer::AudioBuffer(int sampleRate, std::size_t frames, bool looping)
    : mSampleRate(sampleRate), mLooping(looping), mLeft(frames, 0.0f), mRight(frames, 0.0f)
{
}

long AudioBuffer::frameAt(double seconds) const
{
    return std::lround(seconds * mSampleRate);
}

void AudioBuffer::add(long frame, float left, float right)
{
    const long count = static_cast<long>(mLeft.size());
    // An empty buffer has to leave here, since the wrap below would divide by zero.
    if (count == 0)
        return;
    if (frame < 0 || frame >= count)
    {
        if (!mLooping)
            return;
        // The remainder keeps the sign of the frame, so negative ones need one more length: with
        // 100 frames, 250 becomes 50 and -30 becomes first -30, then 70.
        frame %= count;
        if (frame < 0)
            frame += count;
    }
    mLeft[frame] += left;
    mRight[frame] += right;
}

void AudioBuffer::addPanned(long frame, float value, float pan)
{
    // Pan -1..1 maps to a quarter turn. Centre is 45 degrees, where 0.707 times 1.414 gives 1 in
    // both channels; hard left gives 1.414 and 0.
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * 3.14159265f;
    // Equal power, scaled so a centred sound keeps its level in each channel.
    add(frame, value * std::cos(angle) * 1.41421356f, value * std::sin(angle) * 1.41421356f);
}

void AudioBuffer::mix(const AudioBuffer& other, float gain, long offset)
{
    // In a looping buffer a longer source folds round and overlaps itself. Sample rates are not
    // compared, so a source at another rate would play at the wrong speed.
    for (std::size_t i = 0; i < other.frames(); ++i)
        add(offset + static_cast<long>(i), other.mLeft[i] * gain, other.mRight[i] * gain);
}

void AudioBuffer::applyGain(float gain)
{
    for (std::size_t i = 0; i < mLeft.size(); ++i)
    {
        mLeft[i] *= gain;
        mRight[i] *= gain;
    }
}

void AudioBuffer::applyGainCurve(const std::vector<float>& gain)
{
    // A curve shorter than the sound leaves the remaining frames at their old level.
    const std::size_t n = std::min(gain.size(), mLeft.size());
    for (std::size_t i = 0; i < n; ++i)
    {
        mLeft[i] *= gain[i];
        mRight[i] *= gain[i];
    }
}

float AudioBuffer::peak() const
{
    float p = 0.0f;
    for (std::size_t i = 0; i < mLeft.size(); ++i)
        p = std::max({p, std::fabs(mLeft[i]), std::fabs(mRight[i])});
    return p;
}

float AudioBuffer::rms() const
{
    if (mLeft.empty())
        return 0.0f;
    double sum = 0.0;
    for (std::size_t i = 0; i < mLeft.size(); ++i)
        sum += static_cast<double>(mLeft[i]) * mLeft[i] + static_cast<double>(mRight[i]) * mRight[i];
    // Both channels count in the mean, hence twice the number of frames.
    return static_cast<float>(std::sqrt(sum / (2.0 * mLeft.size())));
}

void AudioBuffer::normalise(float target)
{
    const float p = peak();
    // A silent buffer has no peak to scale from and stays as it is.
    if (p > 0.0f)
        applyGain(target / p);
}

void AudioBuffer::softClip(float knee)
{
    // Above the knee the curve is a tanh that joins the straight line smoothly and never passes 1.
    auto shape = [knee](float x)
    {
        const float a = std::fabs(x);
        if (a <= knee)
            return x;
        const float room = 1.0f - knee;
        // The tanh has slope 1 at the knee, so there is no corner in the curve. With a knee of 0.8
        // an input of 1.0 gives 0.8 + 0.2 * tanh(1), about 0.95.
        const float y = knee + room * std::tanh((a - knee) / room);
        return x < 0 ? -y : y;
    };
    for (std::size_t i = 0; i < mLeft.size(); ++i)
    {
        mLeft[i] = shape(mLeft[i]);
        mRight[i] = shape(mRight[i]);
    }
}

void AudioBuffer::fadeIn(double seconds)
{
    // A fade longer than the sound is cut to its length. When n is 0 the loop is skipped, and with
    // it the division by n.
    const std::size_t n = std::min(mLeft.size(), static_cast<std::size_t>(seconds * mSampleRate));
    for (std::size_t i = 0; i < n; ++i)
    {
        const float g = 0.5f - 0.5f * std::cos(3.14159265f * static_cast<float>(i) / n);
        mLeft[i] *= g;
        mRight[i] *= g;
    }
}

void AudioBuffer::fadeOut(double seconds)
{
    const std::size_t count = mLeft.size();
    const std::size_t n = std::min(count, static_cast<std::size_t>(seconds * mSampleRate));
    for (std::size_t i = 0; i < n; ++i)
    {
        // i = 0 is the last frame, which becomes silent.
        const float g = 0.5f - 0.5f * std::cos(3.14159265f * static_cast<float>(i) / n);
        mLeft[count - 1 - i] *= g;
        mRight[count - 1 - i] *= g;
    }
}

} // namespace mediakit
