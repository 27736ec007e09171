/*
 * Builds four short one-shots, each ending in the same chain of fade-in, fade-out and levelling.
 * Click, whoosh and rumble compute their samples in a callback whose filters, random source and
 * counters live in the enclosing method and carry over between samples. The chime layers two FM
 * synths in a buffer and averages the channels before the fades. The random sources have fixed
 * seeds, so adding or reordering draws changes the noise that follows.
 */
#include "SoundEffects.h"

#include "MonoRender.h"

#include "mediakit/Envelope.h"
#include "mediakit/Filter.h"
#include "mediakit/FmSynth.h"
#include "mediakit/Random.h"
#include "mediakit/Sequencer.h"

#include <cmath>

using namespace mediakit;

namespace
{

constexpr double kTwoPi = 6.283185307179586;

} // namespace

AudioBuffer SoundEffects::click(int sampleRate)
{
    Random random(101);
    Filter snap(Filter::Mode::BandPass, sampleRate);
    snap.set(4200.0, 0.4);
    AudioBuffer out =
        MonoRender::render(sampleRate, 0.06,
                           [&](double t)
                           {
                               // A bright tick on top of a short woody knock, the way a good switch sounds.
                               const double tick = std::sin(kTwoPi * 2300.0 * t) * std::exp(-t / 0.006);
                               const double knock = std::sin(kTwoPi * 620.0 * t) * std::exp(-t / 0.012);
                               // The noise fades twice as fast as the tick and four times as fast
                               // as the knock, so it marks just the attack.
                               const double noise = snap.process(random.bipolar()) * std::exp(-t / 0.003);
                               return 0.45 * tick + 0.35 * knock + 0.9 * noise;
                           });
    out.fadeIn(0.0008);
    out.fadeOut(0.02);
    out.normalise(0.8f);
    return out;
}

AudioBuffer SoundEffects::whoosh(int sampleRate)
{
    const double length = 0.5;
    Random       random(202);
    Filter       band(Filter::Mode::BandPass, sampleRate), body(Filter::Mode::LowPass, sampleRate);
    std::size_t  i = 0; // samples so far
    AudioBuffer  out =
        MonoRender::render(sampleRate, length,
                           [&](double t)
                           {
                               const double u = t / length;
                               // The band sweeps up as the object nears and back down as it passes.
                               const double sweep = 350.0 * std::pow(12.0, std::sin(u * 3.14159) * 1.1);
                               // The filters are retuned on every 16th sample, which saves work
                               // while the sweep still sounds continuous. The counter starts at 0,
                               // so they are tuned before they process their first sample.
                               if ((i++ & 15) == 0)
                               {
                                   band.set(sweep, 0.55);
                                   body.set(sweep * 0.6, 0.1);
                               }
                               const float  white = random.bipolar();
                               // The 0.8 power moves the loudest point forward to about 0.21 s, a
                               // little before the top of the sweep, and leaves a longer tail than
                               // rise.
                               const double env = std::pow(std::sin(std::pow(u, 0.8) * 3.14159), 2.0);
                               return (band.process(white) * 1.6 + body.process(white) * 0.5) * env;
                           });
    out.fadeIn(0.01);
    out.fadeOut(0.04);
    out.normalise(0.75f);
    return out;
}

AudioBuffer SoundEffects::rumble(int sampleRate)
{
    const double length = 0.6;
    Random       random(303);
    Filter       low(Filter::Mode::LowPass, sampleRate), rattle(Filter::Mode::BandPass, sampleRate);
    low.set(140.0, 0.3);
    rattle.set(320.0, 0.3);
    double      phase = 0.0;
    AudioBuffer out = MonoRender::render(
        sampleRate, length,
        [&](double t)
        {
            // The tone falls from 52 to 38 Hz. Summing the phase keeps to that line; the sine of
            // the falling frequency times t would drop twice as fast.
            phase += kTwoPi * (52.0 - 14.0 * t / length) / sampleRate;
            // A fast irregular shudder on a falling low tone, like the ground shaking.
            const double shudder =
                0.65 + 0.35 * std::sin(kTwoPi * 13.0 * t + 2.0 * std::sin(kTwoPi * 3.1 * t));
            const float  white = random.bipolar();
            // A 20 ms ramp softens the start. At 0.6 s the decay has still only reached about
            // 0.12, so the fade-out below is needed to end at silence.
            const double env = std::min(1.0, t / 0.02) * std::exp(-t / 0.28);
            const double v =
                (std::sin(phase) * 0.7 + low.process(white) * 2.5 + rattle.process(white) * 0.5) * shudder *
                env;
            // Soft clipping holds the sum of tone and boosted noise within -1 to 1 and thickens
            // the low tone with overtones.
            return std::tanh(v * 1.5);
        });
    out.fadeIn(0.005);
    out.fadeOut(0.08);
    out.normalise(0.8f);
    return out;
}

AudioBuffer SoundEffects::chime(int sampleRate)
{
    AudioBuffer out(sampleRate, static_cast<std::size_t>(0.5 * sampleRate));
    FmPatch     bell;
    bell.ratio = 3.5f;
    bell.index = 1.6f;
    bell.indexSustain = 0.2f;
    bell.indexDecay = 0.08f;
    bell.amp = Envelope(0.002f, 0.35f, 0.0f, 0.12f);
    bell.gain = 0.5f;
    const FmSynth synth(bell, sampleRate);
    // A rising fifth: the friendly "attention" of a system prompt.
    synth.play(out, 0.0, 0.16, Sequencer::midiOf("E6"), 0.9f);
    // The second note enters at 0.14 s while the first is held until 0.16 s, so the two overlap
    // for 20 ms instead of leaving a gap.
    synth.play(out, 0.14, 0.2, Sequencer::midiOf("B6"), 1.0f);
    // The copy keeps the bell's envelope and index decay, so this layer, played an octave lower,
    // moves together with the bell. A change to the bell's envelope above reaches both.
    FmPatch warm = bell;
    warm.ratio = 1.0f;
    warm.index = 0.8f;
    warm.gain = 0.3f;
    const FmSynth body(warm, sampleRate);
    body.play(out, 0.0, 0.16, Sequencer::midiOf("E5"), 0.8f);
    body.play(out, 0.14, 0.2, Sequencer::midiOf("B5"), 0.8f);
    MonoRender::toMono(out);
    out.fadeIn(0.001);
    out.fadeOut(0.06);
    out.normalise(0.7f);
    return out;
}
