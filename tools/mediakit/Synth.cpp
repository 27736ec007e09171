/*
 * Renders notes of a patch into an audio buffer by summing oscillators, sub and noise, then
 * filtering, saturating and scaling the sum sample by sample. Oscillators, filters and the random
 * source are built anew inside play, so notes share no sound state. What carries over is mSeed,
 * which makes the order of play calls part of the result.
 */
#include "mediakit/Synth.h"

#include "mediakit/Random.h"
#include "mediakit/Sequencer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace mediakit
{

Synth::Synth(const SynthPatch& patch, int sampleRate, std::uint32_t seed)
    : mPatch(patch), mSampleRate(sampleRate), mSeed(seed)
{
}

void Synth::play(AudioBuffer& out, double start, double length, double midi, float velocity, float pan)
{
    const SynthPatch& p = mPatch;
    // The unsigned product wraps by definition, so seeds may grow past 32 bits of range. The same
    // random source later supplies the noise.
    Random            random(mSeed++ * 2654435761u + 17u);
    const int         copies = std::max(p.unison, 1);

    struct Copy
    {
        Oscillator a, b;
        double     offset; // semitones
        float      pan;    // -1..1
    };
    std::vector<Copy> voices;
    for (int k = 0; k < copies; ++k)
    {
        // Copies sit evenly from -1 to 1: three give -1, 0 and 1. A single copy takes 0, which
        // avoids dividing by zero.
        const float spread = copies > 1 ? static_cast<float>(k) / (copies - 1) * 2.0f - 1.0f : 0.0f;
        // Half of unisonSpread goes to either side, so 0.12 puts the outer copies at -0.06 and
        // +0.06 semitones. Braces evaluate left to right, which fixes the order of the two random
        // draws.
        Copy        c{Oscillator(p.wave, mSampleRate, random.uniform()),
               Oscillator(p.wave2, mSampleRate, random.uniform()), spread * p.unisonSpread * 0.5,
               std::clamp(pan + spread * p.stereoWidth, -1.0f, 1.0f)};
        c.a.setPulseWidth(p.pulseWidth);
        c.b.setPulseWidth(p.pulseWidth);
        voices.push_back(c);
    }
    Oscillator sub(Oscillator::Wave::Sine, mSampleRate, 0.0);
    Filter     filterL(p.filterMode, mSampleRate), filterR(p.filterMode, mSampleRate);

    const long   first = out.frameAt(start);
    const long   frames = static_cast<long>(p.amp.length(length) * mSampleRate) + 1;
    const double base = Sequencer::frequency(midi);
    // Tracking is relative to middle C: with keyTrack 0.5, a note one octave above it raises 2000
    // Hz to about 2828 Hz.
    const double keyed = p.cutoff * std::pow(base / 261.63, p.keyTrack);
    const float  norm = 1.0f / std::sqrt(static_cast<float>(copies));
    for (long i = 0; i < frames; ++i)
    {
        const double t = static_cast<double>(i) / mSampleRate;
        if ((i & 15) == 0)
        {
            // The filter corner moves with its envelope; updating it every 16 samples is inaudible.
            const double opening = p.envAmount * p.filterEnv.at(t, length) * (0.5 + 0.5 * velocity);
            const double cutoff = keyed * std::pow(2.0, opening);
            filterL.set(cutoff, p.resonance);
            filterR.set(cutoff, p.resonance);
        }
        double bend = 0.0;
        if (p.vibratoDepth > 0.0f && t > p.vibratoDelay)
        {
            // Vibrato reaches full depth 0.3 s after the delay. The sine runs from the note's
            // start, but a fade beginning at zero prevents a pitch jump.
            const double fadeIn = std::min(1.0, (t - p.vibratoDelay) / 0.3);
            bend += p.vibratoDepth * fadeIn * std::sin(6.283185307 * p.vibratoRate * t);
        }
        // The bend starts at glideFrom and shrinks linearly to zero: 12 begins an octave above the
        // note, -12 an octave below.
        if (p.glideTime > 0.0f && t < p.glideTime)
            bend += p.glideFrom * (1.0 - t / p.glideTime);

        float left = 0.0f, right = 0.0f;
        for (Copy& c : voices)
        {
            const double f = base * std::pow(2.0, (c.offset + bend) / 12.0);
            float        s = c.a.next(f);
            if (p.level2 > 0.0f)
                s += p.level2 * c.b.next(f * std::pow(2.0, p.detune2 / 12.0));
            // Pan maps to 0..pi/2, so cosine and sine keep the power constant. The centre gives
            // 0.707 per side, which the 1.4142 below restores to 1.
            const float angle = (c.pan + 1.0f) * 0.785398f;
            left += s * std::cos(angle);
            right += s * std::sin(angle);
        }
        left *= norm * 1.4142f;
        right *= norm * 1.4142f;
        if (p.subLevel > 0.0f)
        {
            const float s = p.subLevel * sub.next(base * 0.5 * std::pow(2.0, bend / 12.0));
            left += s;
            right += s;
        }
        if (p.noiseLevel > 0.0f)
        {
            const float n = p.noiseLevel * random.bipolar();
            left += n;
            right += n;
        }
        float l = filterL.process(left), r = filterR.process(right);
        if (p.drive > 0.0f)
        {
            const float k = 1.0f + p.drive * 4.0f;
            // Dividing by tanh(k) keeps an input of 1 at 1 while lifting quieter ones: drive 0.5
            // gives k = 3 and turns 0.5 into about 0.91.
            l = std::tanh(l * k) / std::tanh(k);
            r = std::tanh(r * k) / std::tanh(k);
        }
        const float level = p.amp.at(t, length) * velocity * p.gain;
        out.add(first + i, l * level, r * level);
    }
}

} // namespace mediakit
