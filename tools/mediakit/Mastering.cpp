#include "mediakit/Mastering.h"

#include <algorithm>
#include <cmath>

namespace mediakit
{

std::vector<float> Mastering::duckingCurve(const AudioBuffer& shape, const std::vector<double>& hits,
                                           float depth, double recovery)
{
    const long         frames = static_cast<long>(shape.frames());
    std::vector<float> gain(shape.frames(), 1.0f);
    const long         span = static_cast<long>(recovery * shape.sampleRate());
    for (double time : hits)
    {
        const long start = shape.frameAt(time);
        for (long i = 0; i < span; ++i)
        {
            long f = start + i;
            if (f >= frames)
            {
                if (!shape.looping())
                    break;
                f %= frames;
            }
            // A quick dip that eases back: smooth on both sides, so it never clicks.
            const double u = static_cast<double>(i) / span;
            const double g =
                depth + (1.0 - depth) * (u < 0.04 ? 1.0 - u / 0.04 : std::pow((u - 0.04) / 0.96, 0.7));
            gain[f] = std::min(gain[f], static_cast<float>(g));
        }
    }
    return gain;
}

void Mastering::finish(AudioBuffer& mix, float targetRms, float knee, float ceiling)
{
    const float rms = mix.rms();
    if (rms <= 0.0f)
        return;
    mix.applyGain(targetRms / rms);
    mix.softClip(knee);
    // Lossy encoders overshoot sharp peaks a little on decoding: leave them room.
    if (mix.peak() > ceiling)
        mix.normalise(ceiling);
}

} // namespace mediakit
