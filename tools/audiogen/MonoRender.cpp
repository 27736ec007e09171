/*
 * Samples a function of time into both channels, as a plain run or as a loop. For a loop the
 * function runs past the end into a raw buffer, and the surplus is then folded into the opening
 * samples. Samples are taken strictly forward, which lets a callback keep filter or phase state
 * between calls.
 */
#include "MonoRender.h"

#include <cmath>

using mediakit::AudioBuffer;

AudioBuffer MonoRender::render(int sampleRate, double length, const Sample& sample)
{
    AudioBuffer out(sampleRate, static_cast<std::size_t>(length * sampleRate));
    for (std::size_t i = 0; i < out.frames(); ++i)
        out.left(i) = out.right(i) = static_cast<float>(sample(static_cast<double>(i) / sampleRate));
    return out;
}

AudioBuffer MonoRender::loop(int sampleRate, double length, const Sample& sample)
{
    const std::size_t  frames = static_cast<std::size_t>(length * sampleRate);
    const std::size_t  overlap = static_cast<std::size_t>(0.08 * sampleRate);
    std::vector<float> raw(frames + overlap);
    for (std::size_t i = 0; i < raw.size(); ++i)
        raw[i] = static_cast<float>(sample(static_cast<double>(i) / sampleRate));
    return foldLoop(raw, frames, sampleRate);
}

AudioBuffer MonoRender::foldLoop(const std::vector<float>& raw, std::size_t frames, int sampleRate)
{
    AudioBuffer       out(sampleRate, frames, true);
    // raw must hold at least frames samples, or this unsigned difference wraps round.
    const std::size_t overlap = raw.size() - frames;
    for (std::size_t i = 0; i < frames; ++i)
    {
        float v = raw[i];
        if (i < overlap)
        {
            // At i = 0 the weight is 0, so the loop opens on raw[frames], the sample that follows
            // its last one, raw[frames - 1]; halfway through the overlap both count half.
            const double w = 0.5 - 0.5 * std::cos(3.141592653589793 * static_cast<double>(i) / overlap);
            v = static_cast<float>(w * raw[i] + (1.0 - w) * raw[frames + i]);
        }
        out.left(i) = out.right(i) = v;
    }
    return out;
}

void MonoRender::toMono(AudioBuffer& out)
{
    for (std::size_t i = 0; i < out.frames(); ++i)
    {
        const float m = 0.5f * (out.left(i) + out.right(i));
        out.left(i) = out.right(i) = m;
    }
}
