/*
 * Synthesises the race's one-shots and loops from noise, sines and FM notes. Most effects are a
 * callback that MonoRender calls sample by sample, with the filters, random source and phase
 * captured by reference, so their state runs on from one sample to the next. Loops get their join
 * from MonoRender and are only levelled afterwards, while one-shots are faded at both ends first.
 * The fanfare instead plays FM notes into a buffer of its own and is made mono at the end.
 */
#include "RaceEffects.h"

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

// A tone with a soft second harmonic, for the beeps.
AudioBuffer beep(int sampleRate, double hz, double length)
{
    AudioBuffer out = MonoRender::render(
        sampleRate, length,
        [&](double t) { return std::sin(kTwoPi * hz * t) + 0.2 * std::sin(kTwoPi * 2.0 * hz * t); });
    // A beep can stop in mid-wave: 880 Hz for 0.18 s is 158.4 cycles. The fade-out brings that cut
    // to silence, and levelling comes after the fades so that it sees the final shape.
    out.fadeIn(0.004);
    out.fadeOut(0.03);
    out.normalise(0.7f);
    return out;
}

} // namespace

AudioBuffer RaceEffects::squeal(int sampleRate)
{
    Random random(901);
    Filter band(Filter::Mode::BandPass, sampleRate), high(Filter::Mode::BandPass, sampleRate);
    band.set(1900.0, 0.85);
    high.set(3100.0, 0.7);
    double phase = 0.0;
    // These draws also move the random sequence on, so another count changes the noise of the
    // whole loop.
    for (int warm = 0; warm < 4000; ++warm)
        band.process(random.bipolar());
    AudioBuffer out =
        MonoRender::loop(sampleRate, 1.0,
                         [&](double t)
                         {
                             // The rubber's stick-slip: a wavering whistle inside the noise.
                             const double wobble =
                                 1.0 + 0.04 * std::sin(kTwoPi * 5.3 * t) + 0.02 * std::sin(kTwoPi * 11.7 * t);
                             // The pitch wavers between 1645 and 1855 Hz, so the phase is summed a
                             // step at a time; computing it as frequency times t would make the
                             // pitch swing ever wider as t grows. This relies on the samples being
                             // asked for in order.
                             phase += kTwoPi * 1750.0 * wobble / sampleRate;
                             const float white = random.bipolar();
                             // Both filters share one white sample, so the two bands colour the
                             // same noise, and the whistle's level swings between 0.4 and 1.0 of
                             // its 0.5.
                             return 0.5 * std::sin(phase) * (0.7 + 0.3 * std::sin(kTwoPi * 7.0 * t)) +
                                    2.2 * band.process(white) + 0.8 * high.process(white);
                         });
    out.normalise(0.7f);
    return out;
}

AudioBuffer RaceEffects::grass(int sampleRate)
{
    Random random(902);
    Filter low(Filter::Mode::LowPass, sampleRate), crunch(Filter::Mode::BandPass, sampleRate);
    low.set(220.0, 0.3);
    crunch.set(1400.0, 0.3);
    AudioBuffer out = MonoRender::loop(
        sampleRate, 1.2,
        [&](double t)
        {
            const float white = random.bipolar();
            // Clods and stalks: short random crackles over a soft rumble.
            const double crackle = random.uniform() < 0.004 ? random.bipolar() * 6.0 : 0.0;
            // The product of two sines stays within -1 and 1, so this gain stays between 0.5 and
            // 1.0 and the sound never drops out.
            const double bumpy = 0.75 + 0.25 * std::sin(kTwoPi * 3.3 * t) * std::sin(kTwoPi * 1.1 * t);
            // The crackle feeds the band-pass alone, which leaves the rumble smooth. Its chance is
            // drawn per sample, so a higher sample rate gives more crackles a second.
            return (2.0 * low.process(white) + 0.9 * crunch.process(static_cast<float>(white + crackle))) *
                   bumpy;
        });
    out.normalise(0.7f);
    return out;
}

AudioBuffer RaceEffects::impact(int sampleRate)
{
    Random random(903);
    Filter thud(Filter::Mode::LowPass, sampleRate), metal(Filter::Mode::BandPass, sampleRate);
    thud.set(160.0, 0.3);
    metal.set(2300.0, 0.6);
    AudioBuffer out = MonoRender::render(
        sampleRate, 0.6,
        [&](double t)
        {
            const float white = random.bipolar();
            // A dull blow, the panel's clang and a rattle of loose bits falling off.
            const double blow =
                (std::sin(kTwoPi * 70.0 * t) + 3.0 * thud.process(white)) * std::exp(-t / 0.09);
            const double clang = (std::sin(kTwoPi * 612.0 * t) * 0.4 + std::sin(kTwoPi * 1377.0 * t) * 0.25) *
                                 std::exp(-t / 0.12);
            // The rattle dies away fastest (0.05 s, against 0.09 s for the blow and 0.12 s for the
            // clang), so the hit starts noisy and ends on the ringing panel.
            const double rattle = metal.process(white) * std::exp(-t / 0.05) * 2.0;
            // tanh squashes the loud first moments into -1 to 1, so one noise peak does not
            // dictate the level of the rest.
            return std::tanh(1.5 * (blow + clang + rattle));
        });
    out.fadeIn(0.001);
    out.fadeOut(0.15);
    out.normalise(0.9f);
    return out;
}

AudioBuffer RaceEffects::nitrous(int sampleRate)
{
    Random random(904);
    Filter hiss(Filter::Mode::HighPass, sampleRate), roar(Filter::Mode::BandPass, sampleRate);
    hiss.set(3500.0, 0.1);
    roar.set(260.0, 0.4);
    AudioBuffer out =
        MonoRender::loop(sampleRate, 1.0,
                         [&](double t)
                         {
                             const float  white = random.bipolar();
                             // The gain flutters between 0.7 and 1.0, and 23 Hz makes whole cycles
                             // in the one-second loop, so the flutter is in step at the join.
                             const double flutter = 0.85 + 0.15 * std::sin(kTwoPi * 23.0 * t);
                             return (0.9 * hiss.process(white) + 1.8 * roar.process(white) * flutter);
                         });
    out.normalise(0.7f);
    return out;
}

AudioBuffer RaceEffects::countdownBeep(int sampleRate)
{
    return beep(sampleRate, kCountdownHz, 0.18);
}

AudioBuffer RaceEffects::goBeep(int sampleRate)
{
    return beep(sampleRate, kGoHz, 0.45);
}

AudioBuffer RaceEffects::finish(int sampleRate)
{
    // The chord is held from 0.36 s to 1.06 s, which leaves 0.34 s for it to ring out before the
    // buffer ends.
    AudioBuffer out(sampleRate, static_cast<std::size_t>(1.4 * sampleRate));
    FmPatch     brass;
    brass.ratio = 1.0f;
    brass.index = 2.2f;
    brass.indexSustain = 1.2f;
    brass.indexDecay = 0.2f;
    brass.amp = Envelope(0.01f, 0.3f, 0.6f, 0.25f);
    brass.gain = 0.4f;
    const FmSynth synth(brass, sampleRate);
    // A rising major arpeggio that lands on a held chord.
    const char* notes[] = {"C5", "E5", "G5"};
    // Notes start at 0, 0.12 and 0.24 s, so the chord at 0.36 s lands as the fourth step of the
    // same rhythm.
    for (int n = 0; n < 3; ++n)
        synth.play(out, 0.12 * n, 0.12, Sequencer::midiOf(notes[n]), 0.9f);
    for (const char* note : {"C5", "E5", "G5", "C6"})
        synth.play(out, 0.36, 0.7, Sequencer::midiOf(note), 0.8f);
    MonoRender::toMono(out);
    out.fadeIn(0.002);
    out.fadeOut(0.2);
    out.normalise(0.75f);
    return out;
}
