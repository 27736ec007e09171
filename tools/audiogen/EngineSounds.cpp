#include "EngineSounds.h"

#include "MonoRender.h"

#include "mediakit/Filter.h"
#include "mediakit/Random.h"

#include <cmath>
#include <cstdio>

using namespace mediakit;

namespace
{

constexpr double kTwoPi = 6.283185307179586;

} // namespace

const std::vector<EngineSounds::Voice>& EngineSounds::voices()
{
    // One voice per car of the garage, and a plain four for any car added later.
    static const std::vector<Voice> table = {
        {"default", 4, 0.1, 180.0, 900.0, 0.25, 900.0, 7000.0, 11},
        {"UPG01000", 4, 0.08, 240.0, 1300.0, 0.35, 950.0, 7200.0, 101},  // small hatchback: buzzy four
        {"UPG02000", 6, 0.03, 170.0, 1100.0, 0.2, 800.0, 7000.0, 202},   // roadster: smooth straight six
        {"UPG03000", 8, 0.85, 95.0, 520.0, 0.3, 700.0, 6200.0, 303},     // fastback: lumpy muscle V8
        {"UPG04000", 4, 0.25, 210.0, 1700.0, 0.55, 1000.0, 7800.0, 404}, // rally hatch: raspy four
        {"UPG05000", 6, 0.45, 110.0, 480.0, 0.25, 650.0, 5200.0, 505},   // pickup: deep lazy V6
        {"UPG06000", 6, 0.15, 150.0, 900.0, 0.3, 850.0, 7000.0, 606},    // coupe: sporty V6
        {"UPG07000", 10, 0.05, 260.0, 2100.0, 0.3, 1200.0, 9000.0, 707}, // prototype: screaming V10
        {"UPG08000", 12, 0.02, 200.0, 1600.0, 0.2, 1000.0, 8500.0, 808}, // supercar: silky V12
    };
    return table;
}

AudioBuffer EngineSounds::render(const Voice& voice, int sampleRate)
{
    // Two crank turns (one firing of every cylinder) take 120 / rpm seconds: 25 cycles a second.
    const double      cycle = 120.0 / kReferenceRpm;
    const std::size_t frames = static_cast<std::size_t>(std::lround(25 * cycle * sampleRate));
    const std::size_t overlap = static_cast<std::size_t>(0.05 * sampleRate);
    Random            random(voice.seed);

    // Each cylinder has its own strength and its own slight delay, the fingerprint of the engine.
    std::vector<double> strength(voice.cylinders), offset(voice.cylinders);
    for (int c = 0; c < voice.cylinders; ++c)
    {
        strength[c] = 1.0 - voice.unevenness * 0.55 * random.uniform();
        offset[c] = (c + voice.unevenness * 0.35 * (random.uniform() - 0.5)) / voice.cylinders;
    }
    // A cross-plane beat: pairs of firings bunch together.
    if (voice.unevenness > 0.5)
        for (int c = 1; c < voice.cylinders; c += 2)
            offset[c] -= 0.3 / voice.cylinders * voice.unevenness;

    Filter body(Filter::Mode::BandPass, sampleRate), edge(Filter::Mode::BandPass, sampleRate);
    Filter rumble(Filter::Mode::LowPass, sampleRate), air(Filter::Mode::BandPass, sampleRate);
    Filter tone(Filter::Mode::LowPass, sampleRate);
    body.set(voice.bodyHz, 0.55);
    edge.set(voice.edgeHz, 0.35);
    rumble.set(voice.bodyHz * 0.6, 0.2);
    air.set(voice.edgeHz * 1.6, 0.2);
    tone.set(4500.0, 0.0);

    // Rendered twice round: the first pass only settles the filters.
    std::vector<float> raw(frames + overlap);
    for (int pass = 0; pass < 2; ++pass)
    {
        for (std::size_t i = 0; i < raw.size(); ++i)
        {
            const double t = static_cast<double>(i) / sampleRate;
            const double phase = std::fmod(t / cycle, 1.0);
            // The pressure pulse of every firing: a sharp rise and a quick fall.
            double pulse = 0.0;
            for (int c = 0; c < voice.cylinders; ++c)
            {
                double since = phase - offset[c];
                since -= std::floor(since);
                const double tau = since * cycle;
                pulse += strength[c] * std::exp(-tau / 0.0025) * (1.0 - std::exp(-tau / 0.0002));
            }
            const float  noise = random.bipolar();
            const double excite = pulse + voice.rasp * noise * (0.3 + pulse);
            double       v = 1.4 * body.process(static_cast<float>(excite)) +
                       0.6 * edge.process(static_cast<float>(excite)) +
                       0.9 * rumble.process(static_cast<float>(pulse)) +
                       0.25 * voice.rasp * air.process(noise) * (0.4 + pulse);
            // The crank's own hum under the firings.
            v += 0.12 * std::sin(kTwoPi * t / cycle * 2.0);
            v = tone.process(static_cast<float>(std::tanh(1.8 * v)));
            if (pass == 1)
                raw[i] = static_cast<float>(v);
        }
    }
    AudioBuffer out = MonoRender::foldLoop(raw, frames, sampleRate);
    out.normalise(0.85f);
    return out;
}

std::string EngineSounds::manifest()
{
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
        "<!-- The engine loop of every car, recorded at referenceRpm, with the engine speeds of\n"
        "     idle and of the rev limiter. Generated with the sounds. -->\n"
        "<Engines>\n";
    for (const Voice& voice : voices())
    {
        char line[200];
        std::snprintf(line, sizeof line,
                      "    <Engine car=\"%s\" file=\"engine_%s.wav\" referenceRpm=\"%.0f\" idleRpm=\"%.0f\" "
                      "limitRpm=\"%.0f\" />\n",
                      voice.car.c_str(), voice.car.c_str(), kReferenceRpm, voice.idleRpm, voice.limitRpm);
        text += line;
    }
    return text + "</Engines>\n";
}
