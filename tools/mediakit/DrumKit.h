#pragma once

#include "mediakit/AudioBuffer.h"

#include <cstdint>
#include <vector>

namespace mediakit
{

// A synthesised drum machine: every drum is rendered once when the kit is made, then mixed in at
// each hit, which keeps a minute of drums cheap to write.
class DrumKit
{
public:
    enum class Drum
    {
        Kick,
        Snare,
        Clap,
        ClosedHat,
        OpenHat,
        Crash,
        Ride,
        TomLow,
        TomMid,
        TomHigh,
        Rim,
        Shaker,
        Count,
    };

    // The voice of the kit; the defaults are a punchy electronic kit.
    struct Tone
    {
        float kickPitch = 48.0f;  // where the kick's pitch sweep settles, Hz
        float kickDecay = 0.42f;  // kick length, seconds
        float kickPunch = 1.0f;   // height of the kick's pitch sweep and click, 0..2
        float snareTone = 190.0f; // body pitch of the snare, Hz
        float snareDecay = 0.22f; // snare noise length, seconds
        float hatDecay = 0.045f;  // closed hi-hat length, seconds
        float brightness = 1.0f;  // scales the cymbals' high-pass corner, 0.5..1.5
    };

    DrumKit(int sampleRate, const Tone& tone, std::uint32_t seed);

    // Mixes one hit at `time` seconds into `out`, velocity 0..1, pan -1..1.
    void play(AudioBuffer& out, Drum drum, double time, float velocity, float pan = 0.0f) const;
    // The rendered sample of a drum (mono).
    const std::vector<float>& sample(Drum drum) const { return mSamples[static_cast<int>(drum)]; }

private:
    std::vector<float> renderKick() const;
    std::vector<float> renderSnare(std::uint32_t seed) const;
    std::vector<float> renderClap(std::uint32_t seed) const;
    std::vector<float> renderMetal(std::uint32_t seed, float decay, float highPass, float noiseShare) const;
    std::vector<float> renderTom(float pitch) const;
    std::vector<float> renderRim() const;
    std::vector<float> renderShaker(std::uint32_t seed) const;
    std::size_t        framesFor(double seconds) const;

    int                             mSampleRate; // Hz
    Tone                            mTone;       // voice settings
    std::vector<std::vector<float>> mSamples;    // one rendered sample per drum, by Drum index
};

} // namespace mediakit
