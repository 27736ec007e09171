#pragma once

#include "mediakit/AudioBuffer.h"

#include <vector>

namespace mediakit
{

// The last steps of a mix: the kick's ducking of the other parts, and bringing the whole song to
// a steady loudness without ever clipping.
class Mastering
{
public:
    // A gain curve (one value per frame) that dips to `depth` at each hit time and recovers over
    // `recovery` seconds: the "pumping" of dance music. Wraps round for a looping buffer.
    static std::vector<float> duckingCurve(const AudioBuffer& shape, const std::vector<double>& hits,
                                           float depth, double recovery);
    // Scales the mix to `targetRms`, rounds off peaks above `knee`, and keeps every sample below `ceiling`.
    static void finish(AudioBuffer& mix, float targetRms, float knee, float ceiling = 0.89f);
};

} // namespace mediakit
