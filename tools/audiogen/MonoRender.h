#pragma once

#include "mediakit/AudioBuffer.h"

#include <cstddef>
#include <functional>
#include <vector>

// The sample loop every synthesised effect shares: a function of time written to both channels
// (the effects are mono files), and the loops whose end is cross-faded into their start.
class MonoRender
{
public:
    // One value a sample, called in order with the sample's time in seconds.
    using Sample = std::function<double(double t)>;

    // length seconds of `sample`, the same in both channels.
    static mediakit::AudioBuffer render(int sampleRate, double length, const Sample& sample);
    // A loop of length seconds: `sample` runs 0.08 s beyond the end, and that overlap is
    // cross-faded into the start, so the end leads into the start without a click.
    static mediakit::AudioBuffer loop(int sampleRate, double length, const Sample& sample);
    // Both channels of a stereo render set to their mean: a mono file.
    static void toMono(mediakit::AudioBuffer& out);
    // Folds a render of frames + overlap samples into a loop of frames the same way.
    static mediakit::AudioBuffer foldLoop(const std::vector<float>& raw, std::size_t frames, int sampleRate);
};
