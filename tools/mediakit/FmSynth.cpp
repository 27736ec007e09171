/*
 * Renders one note at a time as stereo frames handed to a buffer. A single modulator bends the
 * phase of two carriers, its depth decays so the tone dulls after the attack, and the envelope
 * shapes the loudness. play() keeps its phases in locals, so a note starts at phase zero and
 * leaves nothing behind for the next.
 */
#include "mediakit/FmSynth.h"

#include "mediakit/Sequencer.h"

#include <algorithm>
#include <cmath>

namespace mediakit
{

FmSynth::FmSynth(const FmPatch& patch, int sampleRate) : mPatch(patch), mSampleRate(sampleRate)
{
}

void FmSynth::play(AudioBuffer& out, double start, double length, double midi, float velocity,
                   float pan) const
{
    constexpr double kTwoPi = 6.283185307179586;
    const FmPatch&   p = mPatch;
    const double     f = Sequencer::frequency(midi);
    // Cents to a frequency factor: 12 cents give 2^0.01, about 1.007.
    const double     spread = std::pow(2.0, p.detune / 1200.0);
    const long       first = out.frameAt(start);
    // The envelope decides how long the note sounds; the extra frame covers the fraction the cast
    // drops.
    const long       frames = static_cast<long>(p.amp.length(length) * mSampleRate) + 1;
    // Higher notes get a lighter touch of modulation, as on a real electric piano.
    const double keyScale = std::clamp(std::pow(261.63 / f, 0.5), 0.4, 1.6);
    double       carrierA = 0.0, carrierB = 0.0, modulator = 0.0, tinePhase = 0.0, lastMod = 0.0;
    // Equal-power panning maps -1..1 to 0..pi/2. At pan 0 the carriers sit at -0.3 and 0.3, angles
    // of about 0.55 and 1.02.
    const float  angleA = (std::clamp(pan - 0.3f, -1.0f, 1.0f) + 1.0f) * 0.785398f;
    const float  angleB = (std::clamp(pan + 0.3f, -1.0f, 1.0f) + 1.0f) * 0.785398f;
    for (long i = 0; i < frames; ++i)
    {
        const double t = static_cast<double>(i) / mSampleRate;
        // The depth starts at index and closes in on indexSustain; velocity 0 would still keep 60%
        // of it.
        const double index = (p.indexSustain + (p.index - p.indexSustain) * std::exp(-t / p.indexDecay)) *
                             keyScale * (0.6 + 0.4 * velocity);
        // lastMod is already scaled by index, so the feedback weakens as the depth decays.
        const double mod = std::sin(modulator + p.feedback * lastMod) * index;
        lastMod = mod;
        const double a = std::sin(carrierA + mod);
        const double b = p.detune != 0.0f ? std::sin(carrierB + mod) : a;
        const double tine = p.tine * std::sin(tinePhase) * std::exp(-t / 0.03);
        const float  level = p.amp.at(t, length) * velocity * p.gain;
        const float  sa = static_cast<float>(a + tine), sb = static_cast<float>(b + tine);
        out.add(first + i, (sa * std::cos(angleA) + sb * std::cos(angleB)) * 0.7071f * level,
                (sa * std::sin(angleA) + sb * std::sin(angleB)) * 0.7071f * level);
        carrierA += kTwoPi * f / mSampleRate;
        carrierB += kTwoPi * f * spread / mSampleRate;
        modulator += kTwoPi * f * p.ratio / mSampleRate;
        tinePhase += kTwoPi * f * 14.0 / mSampleRate;
        // Keep the phases small so sin() stays exact over long notes.
        if (carrierA > kTwoPi * 64)
            carrierA -= kTwoPi * 64;
        if (carrierB > kTwoPi * 64)
            carrierB -= kTwoPi * 64;
        if (modulator > kTwoPi * 64)
            modulator -= kTwoPi * 64;
        if (tinePhase > kTwoPi * 64)
            tinePhase -= kTwoPi * 64;
    }
}

} // namespace mediakit
