/*
 * Synthesises a set of one-shot drum sounds from sines, square waves and filtered noise, then adds
 * them into a buffer at each hit. The constructor does all the rendering and stores each result by
 * its Drum index; playing afterwards only reads those samples. Each noise-based drum gets its own
 * offset from the kit's seed. Most voices multiply a source by an exponential decay and a very
 * short attack ramp, and all of them end in the same fade.
 */
#include "mediakit/DrumKit.h"

#include "mediakit/Filter.h"
#include "mediakit/Oscillator.h"
#include "mediakit/Random.h"

#include <cmath>

namespace mediakit
{

namespace
{

constexpr double kTwoPi = 6.283185307179586;

// Ends a sample with a short fade so no hit stops with a click.
void taper(std::vector<float>& s, int sampleRate)
{
    // The fade covers 4 ms, 176 samples at 44100 Hz, or the whole sample if that is shorter, so
    // the index never runs below zero. The last sample is multiplied by exactly zero.
    const std::size_t n = std::min<std::size_t>(s.size(), static_cast<std::size_t>(sampleRate * 0.004));
    for (std::size_t i = 0; i < n; ++i)
        s[s.size() - 1 - i] *= static_cast<float>(i) / n;
}

} // namespace

// The render methods read the sample rate and tone, so both must be set before the body runs. A
// drum added to the enum also needs a line here, or its slot stays empty and plays nothing.
DrumKit::DrumKit(int sampleRate, const Tone& tone, std::uint32_t seed)
    : mSampleRate(sampleRate), mTone(tone), mSamples(static_cast<int>(Drum::Count))
{
    auto set = [this](Drum d, std::vector<float> s)
    {
        taper(s, mSampleRate);
        mSamples[static_cast<int>(d)] = std::move(s);
    };
    set(Drum::Kick, renderKick());
    set(Drum::Snare, renderSnare(seed + 1));
    set(Drum::Clap, renderClap(seed + 2));
    set(Drum::ClosedHat, renderMetal(seed + 3, tone.hatDecay, 7000.0f, 0.6f));
    set(Drum::OpenHat, renderMetal(seed + 4, 0.32f, 6500.0f, 0.6f));
    set(Drum::Crash, renderMetal(seed + 5, 1.6f, 4200.0f, 0.75f));
    set(Drum::Ride, renderMetal(seed + 6, 0.9f, 5200.0f, 0.25f));
    set(Drum::TomLow, renderTom(95.0f));
    set(Drum::TomMid, renderTom(135.0f));
    set(Drum::TomHigh, renderTom(185.0f));
    set(Drum::Rim, renderRim());
    set(Drum::Shaker, renderShaker(seed + 7));
}

std::size_t DrumKit::framesFor(double seconds) const
{
    return static_cast<std::size_t>(seconds * mSampleRate);
}

std::vector<float> DrumKit::renderKick() const
{
    // With the default decay of 0.42 s the sample lasts 0.47 s, where the body's envelope is still
    // at about 5 percent; the closing fade removes that remainder.
    std::vector<float> s(framesFor(mTone.kickDecay + 0.05));
    double             phase = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i)
    {
        const double t = static_cast<double>(i) / mSampleRate;
        // A fast pitch drop gives the punch, the settled pitch gives the body.
        const double pitch = mTone.kickPitch * (1.0 + 2.6 * mTone.kickPunch * std::exp(-t / 0.028));
        // The phase is summed step by step because the pitch changes on every sample. With the
        // defaults it starts at 48 * 3.6 = 172.8 Hz and settles towards 48 Hz.
        phase += kTwoPi * pitch / mSampleRate;
        const double body = std::sin(phase) * std::exp(-t / (mTone.kickDecay * 0.38));
        // The click runs on a multiple of the body's phase, so it follows the same pitch sweep,
        // but it fades with a 4 ms time constant.
        const double click = std::sin(phase * 3.7) * std::exp(-t / 0.004) * 0.35 * mTone.kickPunch;
        // The tanh rounds off the peaks where body and click add up and keeps the result within
        // 0.92 either way.
        s[i] = static_cast<float>(std::tanh((body + click) * 1.6) * 0.92);
    }
    // Softens the first sample so the hit starts at zero.
    for (std::size_t i = 0; i < std::min<std::size_t>(s.size(), 24); ++i)
        s[i] *= static_cast<float>(i) / 24.0f;
    return s;
}

std::vector<float> DrumKit::renderSnare(std::uint32_t seed) const
{
    std::vector<float> s(framesFor(mTone.snareDecay + 0.08));
    Random             random(seed);
    Filter             noiseTone(Filter::Mode::BandPass, mSampleRate);
    noiseTone.set(3200.0, 0.15);
    Filter airy(Filter::Mode::HighPass, mSampleRate);
    airy.set(1500.0, 0.0);
    double p1 = 0.0, p2 = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i)
    {
        const double t = static_cast<double>(i) / mSampleRate;
        // The pitch starts half as high again, 285 Hz for the default 190 Hz, and drops back with
        // a 10 ms time constant.
        const double f = mTone.snareTone * (1.0 + 0.5 * std::exp(-t / 0.01));
        p1 += kTwoPi * f / mSampleRate;
        p2 += kTwoPi * f * 1.72 / mSampleRate;
        const double body = (std::sin(p1) * 0.7 + std::sin(p2) * 0.35) * std::exp(-t / 0.045);
        const float  white = random.bipolar();
        // Both filters get the same noise value, so they shape one source into a mid band and an
        // airy top. The noise outlasts the 45 ms body at the default decay.
        const double noise = (noiseTone.process(white) * 1.2 + airy.process(white) * 0.6) *
                             std::exp(-t / (mTone.snareDecay * 0.36));
        const double attack = std::min(1.0, t / 0.0008);
        s[i] = static_cast<float>(std::tanh((body * 0.8 + noise) * 1.3) * 0.85 * attack);
    }
    return s;
}

std::vector<float> DrumKit::renderClap(std::uint32_t seed) const
{
    std::vector<float> s(framesFor(0.3));
    Random             random(seed);
    Filter             band(Filter::Mode::BandPass, mSampleRate);
    band.set(1150.0, 0.35);
    for (std::size_t i = 0; i < s.size(); ++i)
    {
        const double t = static_cast<double>(i) / mSampleRate;
        // Several hands a few milliseconds apart, then the room.
        double env = 0.0;
        // The hands strike at 0, 11, 22 and 33 ms. The first three die away in 6 ms steps and the
        // last takes 70 ms, which forms the tail. Taking the maximum instead of the sum keeps the
        // envelope at 1 or below.
        for (int k = 0; k < 4; ++k)
        {
            const double local = t - k * 0.011;
            if (local >= 0.0)
                env = std::max(env, std::exp(-local / (k == 3 ? 0.07 : 0.006)));
        }
        const double attack = std::min(1.0, t / 0.0006);
        s[i] = static_cast<float>(band.process(random.bipolar()) * env * 2.6 * attack);
    }
    return s;
}

std::vector<float> DrumKit::renderMetal(std::uint32_t seed, float decay, float highPass,
                                        float noiseShare) const
{
    // Four time constants bring the envelope down to about 2 percent, so a decay of 1.6 gives a
    // 6.4 s sample.
    std::vector<float> s(framesFor(decay * 4.0));
    Random             random(seed);
    // Six detuned square waves at inharmonic ratios: the classic drum-machine cymbal.
    const double            ratios[6] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
    std::vector<Oscillator> squares;
    for (int k = 0; k < 6; ++k)
        squares.emplace_back(Oscillator::Wave::Square, mSampleRate, k * 0.17);
    Filter hp1(Filter::Mode::HighPass, mSampleRate), hp2(Filter::Mode::HighPass, mSampleRate);
    // Two high-pass filters in series cut more steeply than one; both corners move with the
    // brightness.
    hp1.set(highPass * mTone.brightness, 0.2);
    hp2.set(highPass * mTone.brightness, 0.0);
    for (std::size_t i = 0; i < s.size(); ++i)
    {
        const double t = static_cast<double>(i) / mSampleRate;
        float        metal = 0.0f;
        for (int k = 0; k < 6; ++k)
            metal += squares[k].next(ratios[k] * 1.45);
        // The squares are averaged, then crossfaded with noise: a share of 0.25 stays mostly
        // metallic, 0.75 is mostly hiss.
        const float  raw = metal / 6.0f * (1.0f - noiseShare) + random.bipolar() * noiseShare;
        const double env = std::exp(-t / decay);
        const double attack = std::min(1.0, t / 0.0005);
        s[i] = static_cast<float>(hp2.process(hp1.process(raw)) * env * attack * 1.5);
    }
    return s;
}

std::vector<float> DrumKit::renderTom(float pitch) const
{
    std::vector<float> s(framesFor(0.5));
    double             phase = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i)
    {
        const double t = static_cast<double>(i) / mSampleRate;
        const double f = pitch * (1.0 + 0.6 * std::exp(-t / 0.05));
        phase += kTwoPi * f / mSampleRate;
        const double attack = std::min(1.0, t / 0.001);
        // The tanh comes before the decay, so the tone keeps the same saturation while it fades,
        // unlike the kick, which gets cleaner as it falls.
        s[i] = static_cast<float>(std::tanh(std::sin(phase) * 1.4) * std::exp(-t / 0.16) * attack * 0.8);
    }
    return s;
}

std::vector<float> DrumKit::renderRim() const
{
    std::vector<float> s(framesFor(0.08));
    double             p1 = 0.0, p2 = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i)
    {
        const double t = static_cast<double>(i) / mSampleRate;
        p1 += kTwoPi * 1720.0 / mSampleRate;
        p2 += kTwoPi * 480.0 / mSampleRate;
        const double attack = std::min(1.0, t / 0.0004);
        s[i] = static_cast<float>((std::sin(p1) * 0.6 + std::sin(p2) * 0.5) * std::exp(-t / 0.012) * attack);
    }
    return s;
}

std::vector<float> DrumKit::renderShaker(std::uint32_t seed) const
{
    std::vector<float> s(framesFor(0.12));
    Random             random(seed);
    Filter             band(Filter::Mode::BandPass, mSampleRate);
    band.set(6500.0 * mTone.brightness, 0.3);
    for (std::size_t i = 0; i < s.size(); ++i)
    {
        const double t = static_cast<double>(i) / mSampleRate;
        // The level swells for 12 ms, and the max holds the decay at 1 until then. At 42 ms it is
        // down to about 0.37.
        const double env = std::min(1.0, t / 0.012) * std::exp(-std::max(0.0, t - 0.012) / 0.03);
        s[i] = static_cast<float>(band.process(random.bipolar()) * env * 1.4);
    }
    return s;
}

void DrumKit::play(AudioBuffer& out, Drum drum, double time, float velocity, float pan) const
{
    const std::vector<float>& s = sample(drum);
    // Samples are copied frame for frame without resampling, so the buffer must run at the kit's
    // rate to keep pitch and length.
    const long                start = out.frameAt(time);
    for (std::size_t i = 0; i < s.size(); ++i)
        out.addPanned(start + static_cast<long>(i), s[i] * velocity, pan);
}

} // namespace mediakit
