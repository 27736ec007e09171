/*
 * Composes the title music bar by bar and mixes it down to one looping buffer. The bar number
 * decides everything: it selects the section, the section selects the chords, drum patterns and
 * tune, and the synths write each part into a separate buffer. The drum pass also collects the
 * kick times, which later shape the gain of pad, arpeggio and bass. That ducking has to wait until
 * all bars are written, and it comes before the echo and hall sends are filled so that the effects
 * hear the ducked parts. Mastering runs last, on the finished sum.
 */
#include "TitleTheme.h"

#include "mediakit/Delay.h"
#include "mediakit/DrumKit.h"
#include "mediakit/FmSynth.h"
#include "mediakit/Mastering.h"
#include "mediakit/Reverb.h"
#include "mediakit/Sequencer.h"
#include "mediakit/Synth.h"

#include <string>
#include <vector>

using namespace mediakit;

namespace
{

using Drum = DrumKit::Drum;

// At 120 BPM and four beats a bar this is 64 seconds. The section limits in partOf, the fill and
// the crash bars are written as plain bar numbers, so a new length means changing those too.
constexpr int kBars = 32;

// One bar's harmony: the bass root and the pad's voicing.
struct Chord
{
    std::string              root;  // bass note, low octave
    std::vector<std::string> voice; // pad notes
};

// The arpeggio indexes voice from 0 to 3, so every chord needs at least four notes here.
const Chord kAm{"A1", {"A3", "C4", "E4", "A4"}};
const Chord kF{"F1", {"F3", "A3", "C4", "F4"}};
const Chord kC{"C2", {"G3", "C4", "E4", "G4"}};
const Chord kG{"G1", {"G3", "B3", "D4", "G4"}};
const Chord kEm{"E1", {"G3", "B3", "E4", "G4"}};

// The song's sections, bar by bar.
enum class Part
{
    Intro,  // bars 0-3
    Verse,  // bars 4-11
    Chorus, // bars 12-19 and 24-31
    Break,  // bars 20-23
};

// The tests run in rising order, so each needs only its upper limit. The chorus test catches 12-19
// and 24-31 together, and 20-23 fall through to the break.
Part partOf(int bar)
{
    if (bar < 4)
        return Part::Intro;
    if (bar < 12)
        return Part::Verse;
    if (bar < 20 || bar >= 24)
        return Part::Chorus;
    return Part::Break;
}

// Intro and break share the verse's chords. All sections start on a multiple of four, so bar % 4
// opens each one on the first chord of its row: bar 12 gives F, bar 13 gives G, bar 20 gives A
// minor.
const Chord& chordOf(int bar)
{
    static const Chord* verse[4] = {&kAm, &kF, &kC, &kG};
    static const Chord* chorus[4] = {&kF, &kG, &kEm, &kAm};
    return partOf(bar) == Part::Chorus ? *chorus[bar % 4] : *verse[bar % 4];
}

// The lead's tunes, one line of sixteen steps per bar.
const char* kVerseTune[8] = {
    "A4 - - - C5 - E5 - - - D5 - C5 - - -",  "A4 - - - - - - - C5 - A4 - G4 - - -",
    "G4 - - - C5 - E5 - - - G5 - E5 - - -",  "D5 - - - - - - - B4 - - - . . . .",
    "A4 - - - C5 - E5 - - - A5! - G5 - - -", "F5 - - - E5 - C5 - - - A4 - C5 - - -",
    "E5 - - - D5 - C5 - - - D5 - E5 - - -",  "D5 - - - - - - - - - - - . . B4? C5?",
};
// Eight lines cover one chorus exactly, and both choruses play them from the top. Each line must
// fit the chorus chord of its position modulo four, so the rows here and in chordOf change
// together.
const char* kChorusTune[8] = {
    "C6! - - - A5 - - - C6 - D6 - C6 - A5 -", "B5 - - - G5 - - - D5 - - - G5 - A5 -",
    "B5 - - - - - - - G5 - E5 - - - G5 -",    "A5 - - - - - - - - - - - . . E5? G5?",
    "C6! - - - A5 - - - C6 - D6 - E6 - - -",  "D6 - - - B5 - - - G5 - - - A5 - B5 -",
    "G5 - - - E5 - - - B5 - - - G5 - - -",    "A5 - - - - - - - - - - - . . . .",
};
// A bell answer in the breakdown.
const char* kBreakBells[4] = {
    "E5 - - - - - - - A5 - - - G5 - - -",
    "F5 - - - - - - - C5 - - - - - - -",
    "E5 - - - - - - - G5 - - - C6 - - -",
    "B5 - - - - - - - D6 - - - G5 - - -",
};

// The patch functions set just the fields that shape their sound; the others keep the defaults of
// SynthPatch.
SynthPatch bassPatch()
{
    SynthPatch p;
    p.wave = Oscillator::Wave::Saw;
    p.wave2 = Oscillator::Wave::Square;
    p.level2 = 0.5f;
    p.detune2 = 0.08f;
    p.subLevel = 0.6f;
    p.cutoff = 260.0f;
    p.resonance = 0.35f;
    p.envAmount = 2.6f;
    p.keyTrack = 0.3f;
    p.amp = Envelope(0.003f, 0.18f, 0.75f, 0.05f);
    p.filterEnv = Envelope(0.001f, 0.12f, 0.1f, 0.05f);
    p.drive = 0.3f;
    p.gain = 0.32f;
    return p;
}

// Four of these notes sound at once, each with five unison voices, which is why the gain is far
// below that of the single-note bass.
SynthPatch padPatch()
{
    SynthPatch p;
    p.wave = Oscillator::Wave::Saw;
    p.unison = 5;
    p.unisonSpread = 0.28f;
    p.stereoWidth = 0.9f;
    p.cutoff = 900.0f;
    p.resonance = 0.1f;
    p.envAmount = 1.0f;
    p.keyTrack = 0.2f;
    p.amp = Envelope(0.35f, 0.6f, 0.8f, 0.9f);
    p.filterEnv = Envelope(0.8f, 1.2f, 0.4f, 0.8f);
    p.gain = 0.07f;
    return p;
}

SynthPatch arpPatch()
{
    SynthPatch p;
    p.wave = Oscillator::Wave::Pulse;
    p.pulseWidth = 0.3f;
    p.wave2 = Oscillator::Wave::Saw;
    p.level2 = 0.5f;
    p.detune2 = 12.0f;
    p.cutoff = 700.0f;
    p.resonance = 0.3f;
    p.envAmount = 3.0f;
    p.amp = Envelope(0.002f, 0.12f, 0.0f, 0.06f);
    p.filterEnv = Envelope(0.001f, 0.08f, 0.0f, 0.05f);
    p.gain = 0.1f;
    return p;
}

SynthPatch leadPatch()
{
    SynthPatch p;
    p.wave = Oscillator::Wave::Saw;
    p.wave2 = Oscillator::Wave::Saw;
    p.level2 = 0.8f;
    p.detune2 = 0.12f;
    p.unison = 2;
    p.unisonSpread = 0.1f;
    p.stereoWidth = 0.3f;
    p.cutoff = 1500.0f;
    p.resonance = 0.2f;
    p.envAmount = 1.4f;
    p.keyTrack = 0.4f;
    p.amp = Envelope(0.01f, 0.3f, 0.8f, 0.25f);
    p.filterEnv = Envelope(0.01f, 0.4f, 0.5f, 0.3f);
    p.vibratoDepth = 0.2f;
    p.vibratoRate = 5.5f;
    p.vibratoDelay = 0.3f;
    p.glideFrom = -0.6f;
    p.glideTime = 0.05f;
    p.gain = 0.16f;
    return p;
}

// The drum pattern of a bar (and the kick times for the pumping of the other parts).
void drumBar(const Sequencer& seq, const DrumKit& kit, AudioBuffer& drums, AudioBuffer& roomSend, int bar,
             std::vector<double>& kicks)
{
    // play builds the callback that the sequencer runs for each hit of a pattern, with the drum,
    // position and level fixed beforehand. With room set, the same hit also goes to roomSend,
    // which feeds the reverb and is not heard dry.
    const Part part = partOf(bar);
    auto       play = [&](Drum d, float pan, float gain, bool room)
    {
        // The four settings are captured by value because they are parameters of play and are gone
        // by the time the hit is played. The kit and the buffers outlive the pattern, so
        // references are enough for them.
        return [&, d, pan, gain, room](double t, float v)
        {
            kit.play(drums, d, t, v * gain, pan);
            if (room)
                kit.play(roomSend, d, t, v * gain, pan);
        };
    };
    auto kick = [&](double t, float v)
    {
        // Kicks stay out of the room send, which keeps the low end dry. Each one is noted in
        // kicks, so a kick played any other way would not duck the other parts.
        kit.play(drums, Drum::Kick, t, v * 0.85f);
        kicks.push_back(t);
    };

    // The break has no kick until its last bar, where three hits in the second half lead into the
    // chorus. With no kick times noted for bars 20-22, the pad and bass are left to swell there.
    if (part != Part::Break)
        seq.hits(bar, "X...x...x...x...", kick);
    else if (bar == 23)
        seq.hits(bar, "........x...x.x.", kick);

    // Bars 3 and 23 are the last of the intro and the break; their snare run leads into the crash
    // that opens bar 4 or bar 24.
    const bool lastBar = bar == kBars - 1, buildUp = bar == 23 || bar == 3;
    if (part == Part::Verse || part == Part::Chorus)
    {
        // Bar 31 drops the second backbeat and the clap to make room for the toms, which move
        // across the stereo field from 0.35 to -0.35 as they fall in pitch. The hats below carry
        // on through the fill.
        if (lastBar)
        {
            // The fill that throws the song back to its start.
            seq.hits(bar, "....X.......", play(Drum::Snare, 0.0f, 0.9f, true));
            seq.hits(bar, "........ ..x.x...", play(Drum::TomHigh, 0.35f, 0.9f, true));
            seq.hits(bar, "........ ....x.x.", play(Drum::TomMid, 0.0f, 0.9f, true));
            seq.hits(bar, "........ ......xX", play(Drum::TomLow, -0.35f, 1.0f, true));
        }
        else
        {
            seq.hits(bar, "....X.......X...", play(Drum::Snare, 0.0f, 0.9f, true));
            if (part == Part::Chorus)
                seq.hits(bar, "....x.......x...", play(Drum::Clap, 0.1f, 0.6f, true));
        }
        seq.hits(bar, "..x...x...x...x.", play(Drum::OpenHat, 0.25f, 0.26f, false));
        seq.hits(bar, "x.o.x.o.x.o.x.oo", play(Drum::ClosedHat, -0.3f, 0.34f, false));
    }
    else
    {
        seq.hits(bar, "x.x.x.x.x.x.x.x.", play(Drum::ClosedHat, -0.3f, 0.4f, false));
        if (buildUp)
            seq.hits(bar, "........x.x.xxxx", play(Drum::Snare, 0.0f, 0.6f, true));
    }
    seq.hits(bar, "xoxoxoxoxoxoxoxo", play(Drum::Shaker, 0.45f, part == Part::Break ? 0.28f : 0.17f, false));
    // Crashes open the big sections.
    if (bar == 0 || bar == 4 || bar == 12 || bar == 16 || bar == 24)
        kit.play(drums, Drum::Crash, seq.time(bar, 0), 0.55f, -0.2f);
}

} // namespace

AudioBuffer TitleTheme::render(int sampleRate)
{
    Sequencer         seq(120.0);
    // All buffers share this length, so the parts, sends and gain curves line up sample for
    // sample.
    const std::size_t frames = static_cast<std::size_t>(seq.barSeconds() * kBars * sampleRate);
    // Every part is a looping buffer, so whatever rings past the end sounds again at the start.
    AudioBuffer drums(sampleRate, frames, true), roomSend(sampleRate, frames, true);
    AudioBuffer bass(sampleRate, frames, true), pad(sampleRate, frames, true), arp(sampleRate, frames, true);
    AudioBuffer lead(sampleRate, frames, true), echoSend(sampleRate, frames, true);

    DrumKit::Tone tone;
    tone.kickPitch = 50.0f;
    DrumKit kit(sampleRate, tone, 1984);
    Synth   bassSynth(bassPatch(), sampleRate, 11), padSynth(padPatch(), sampleRate, 12);
    Synth   arpSynth(arpPatch(), sampleRate, 13), leadSynth(leadPatch(), sampleRate, 14);
    FmPatch bellPatch;
    bellPatch.ratio = 3.5f;
    bellPatch.index = 1.2f;
    bellPatch.amp = Envelope(0.002f, 1.5f, 0.0f, 0.5f);
    bellPatch.detune = 6.0f;
    bellPatch.gain = 0.12f;
    const FmSynth bells(bellPatch, sampleRate);

    std::vector<double> kicks;
    for (int bar = 0; bar < kBars; ++bar)
    {
        const Part   part = partOf(bar);
        const Chord& chord = chordOf(bar);
        // The pad is released 0.05 s before the bar ends, so its release overlaps the next chord's
        // slow attack and the change stays smooth.
        const double start = seq.time(bar, 0);
        drumBar(seq, kit, drums, roomSend, bar, kicks);

        // Pad: the chord held over the bar.
        for (const std::string& n : chord.voice)
            padSynth.play(pad, start, seq.barSeconds() - 0.05, Sequencer::midiOf(n), 0.8f);

        // Bass: octave-jumping eighths, long notes in the quiet sections.
        const int root = Sequencer::midiOf(chord.root);
        // Every second eighth jumps up an octave: over A minor, steps 0, 4, 8 and 12 play A1 and
        // steps 2, 6, 10 and 14 play A2. Steps 0 and 8 are the accents.
        if (part == Part::Verse || part == Part::Chorus)
            for (int step = 0; step < 16; step += 2)
                bassSynth.play(bass, seq.time(bar, step), seq.stepSeconds() * 1.6,
                               root + (step % 4 == 2 ? 12 : 0), step % 8 == 0 ? 1.0f : 0.8f);
        else
            for (int step = 0; step < 16; step += 8)
                bassSynth.play(bass, seq.time(bar, step), seq.stepSeconds() * 7.5, root, 0.8f);

        // Arpeggio: sixteenths walking up and down the chord.
        static const int order[8] = {0, 1, 2, 3, 2, 1, 2, 3};
        // The arpeggio stays silent for bars 0 and 1, so the intro builds in two stages.
        if (part != Part::Intro || bar >= 2)
            for (int step = 0; step < 16; ++step)
            {
                // The notes are the pad's own, raised an octave to keep them clear of it. Over A
                // minor the first four steps are A4, C5, E5 and A5.
                const int note = Sequencer::midiOf(chord.voice[order[step % 8]]) + 12;
                arpSynth.play(arp, seq.time(bar, step), seq.stepSeconds() * 0.7, note,
                              step % 4 == 0 ? 0.9f : 0.65f, (step % 2 == 0) ? -0.25f : 0.25f);
            }

        // Lead and its echo.
        auto leadNote = [&](double t, double len, int midi, float v)
        {
            // The lead is played twice, dry into its own buffer and at half velocity into the echo
            // send, so the echo's input can be balanced apart from the dry sound.
            leadSynth.play(lead, t, len, midi, v);
            leadSynth.play(echoSend, t, len, midi, v * 0.5f);
        };
        if (part == Part::Verse)
            seq.notes(bar, kVerseTune[(bar - 4) % 8], leadNote);
        else if (part == Part::Chorus)
            seq.notes(bar, kChorusTune[(bar - (bar >= 24 ? 24 : 12)) % 8],
                      [&](double t, double len, int midi, float v)
                      {
                          // Only the upper note goes through leadNote. The octave below is written
                          // to the dry lead alone, so the echoes stay thin and do not muddy the
                          // bass range.
                          leadNote(t, len, midi, v);
                          // The chorus is doubled an octave down for weight.
                          leadSynth.play(lead, t, len, midi - 12, v * 0.45f);
                      });
        else if (part == Part::Break)
            seq.notes(bar, kBreakBells[bar - 20],
                      [&](double t, double len, int midi, float v)
                      {
                          // The bells borrow the lead's buffer, which is free during the break,
                          // and so get the lead's hall and mix level as well as its echo.
                          bells.play(lead, t, len, midi, v, 0.2f);
                          bells.play(echoSend, t, len, midi, v, 0.2f);
                      });
    }

    // Pumping: pad, arpeggio and bass duck under the kick.
    const std::vector<float> pump = Mastering::duckingCurve(pad, kicks, 0.35f, seq.beatSeconds() * 0.9);
    // The bass gets a curve of its own, timed at half a beat (0.25 s) where the pad and arpeggio
    // use 0.45 s, so that it is back before its next note on the following half beat has passed.
    const std::vector<float> bassPump = Mastering::duckingCurve(bass, kicks, 0.6f, seq.beatSeconds() * 0.5);
    // Ducking must come before the sends below are mixed; otherwise the hall and the echo would
    // carry the pad and arpeggio at full level over the kick.
    pad.applyGainCurve(pump);
    arp.applyGainCurve(pump);
    bass.applyGainCurve(bassPump);

    // Effects: a gated-sounding room on the snares, dotted-eighth echoes on lead and arpeggio.
    echoSend.mix(arp, 0.5f);
    Reverb      room(0.55f, 0.5f, sampleRate);
    Reverb      hall(0.85f, 0.35f, sampleRate);
    // A step is 0.125 s, so the two delay times are 0.375 s and 0.75 s, and the repeats fall on
    // the sixteenth grid.
    Delay       echo(seq.stepSeconds() * 3, seq.stepSeconds() * 6, 0.45f, 0.35f);
    AudioBuffer hallSend(sampleRate, frames, true);
    // The hall takes lead and pad only. Drums have their own shorter room, and the bass stays dry
    // so that the low end remains clear.
    hallSend.mix(lead, 0.6f);
    hallSend.mix(pad, 0.5f);

    AudioBuffer mix(sampleRate, frames, true);
    mix.mix(drums, 1.0f);
    // The effects are rendered from their sends and added beside the dry parts, so these factors
    // set the amount of effect without touching the dry level.
    mix.mix(room.render(roomSend), 0.9f);
    mix.mix(bass, 1.0f);
    mix.mix(pad, 1.0f);
    mix.mix(arp, 0.9f);
    mix.mix(lead, 1.0f);
    mix.mix(echo.render(echoSend), 0.5f);
    mix.mix(hall.render(hallSend), 0.7f);
    // Mastering works on the sum of all parts, so anything mixed in after this call would miss it
    // and could exceed the final level.
    Mastering::finish(mix, 0.19f, 0.6f, 0.82f);
    return mix;
}
