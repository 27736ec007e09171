/*
 * Synthesises a 24-bar instrumental piece from note and rhythm patterns written as text. The
 * render loop walks the bars; the part and chord of each bar decide what drums, pad, piano, bass
 * and melody play into buffers of their own. Two send buffers collect what the room reverb and the
 * echo will work on. drumBar also gathers the kick times, which later shape the pad's volume, so
 * ducking, effects and the final mix have to wait until the last bar is written.
 */
#include "CreditsTheme.h"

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

// Has to agree with the bar numbers in partOf and with the lengths of the melody tables. As a
// multiple of 4 it also ends the piece on a complete round of chords.
constexpr int kBars = 24;

// Notes are kept as names and turned into MIDI numbers when played. The order of `voice` matters:
// the piano plays its last entry loudest and places the entries from left to right.
struct Chord
{
    std::string              root;  // bass note
    std::vector<std::string> voice; // piano and pad notes
};

// Dmaj7 - Bm7 - Gmaj7 - A6sus, the long way home.
const Chord kChords[4] = {
    {"D2", {"F#3", "A3", "C#4", "E4"}},
    {"B1", {"F#3", "A3", "D4", "E4"}},
    {"G1", {"F#3", "B3", "D4", "E4"}},
    {"A1", {"E3", "A3", "C#4", "F#4"}},
};

enum class Part
{
    Intro, // bars 0-3: piano, pad and a light beat
    Theme, // bars 4-11
    Lift,  // bars 12-19: the melody climbs, fuller drums
    Outro, // bars 20-23: thins out and turns back to the start
};

// The limits 4, 12 and 20 are also the offsets render uses to index the melody tables, so they
// must change together. Each is a multiple of 4, so every part opens on the first chord.
Part partOf(int bar)
{
    if (bar < 4)
        return Part::Intro;
    if (bar < 12)
        return Part::Theme;
    if (bar < 20)
        return Part::Lift;
    return Part::Outro;
}

// One string per bar with sixteen entries, one for each step. Entry 0 belongs to bar 4, and the
// eight bars cover the chord round twice. The second half is used again in the outro.
const char* kTheme[8] = {
    "F#5 - - - E5 - D5 - - - A4 - - - - -",  "B4 - - - D5 - E5 - - - F#5 - - - - -",
    "D5 - - - - - B4 - - - A4 - B4 - D5 -",  "E5 - - - - - - - - - - - . . . .",
    "F#5 - - - E5 - D5 - - - A4 - - - D5 -", "F#5 - - - A5 - F#5 - - - E5 - - - - -",
    "D5 - - - E5 - B4 - - - D5 - - - - -",   "A4 - - - - - - - - - . . . . . .",
};
// Entry 0 belongs to bar 12. The line peaks on D6 in entry 4, above the theme's highest note, A5.
const char* kLift[8] = {
    "A5 - - - F#5 - A5 - B5 - - - A5 - - -",   "F#5 - - - E5 - D5 - - - F#5 - - - - -",
    "G5 - - - F#5 - D5 - - - B4 - D5 - G5 -",  "E5 - - - - - - - - - - - . . C#5? D5?",
    "A5 - - - F#5 - A5 - D6 - - - C#6 - A5 -", "B5 - - - A5 - F#5 - - - D5 - - - - -",
    "D5 - - - E5 - F#5 - - - B5 - A5 - - -",   "A5 - - - - - - - - - - - - - - -",
};

// The piano's comping rhythm: chord stabs on and around the beats.
const char* kComp = "x.....x...x..... ";

// The FM index decays much faster than the amplitude, 0.35 against 1.6, so a stab starts bright
// and mellows while it rings.
FmPatch pianoPatch()
{
    FmPatch p;
    p.ratio = 1.0f;
    p.index = 1.8f;
    p.indexSustain = 0.25f;
    p.indexDecay = 0.35f;
    p.detune = 7.0f;
    p.tine = 0.25f;
    p.amp = Envelope(0.003f, 1.6f, 0.15f, 0.35f);
    p.gain = 0.09f;
    return p;
}

// Carries the melody: its amplitude sustains at 0.35 where the piano's drops to 0.15, so long
// notes hold better.
FmPatch bellPatch()
{
    FmPatch p;
    p.ratio = 2.0f;
    p.index = 1.3f;
    p.indexSustain = 0.35f;
    p.indexDecay = 0.5f;
    p.detune = 4.0f;
    p.amp = Envelope(0.004f, 0.9f, 0.35f, 0.6f);
    p.gain = 0.14f;
    return p;
}

// The slow attack and the long release let one bar's chord swell in while the one before is still
// dying away.
SynthPatch padPatch()
{
    SynthPatch p;
    p.wave = Oscillator::Wave::Saw;
    p.unison = 4;
    p.unisonSpread = 0.2f;
    p.stereoWidth = 1.0f;
    p.cutoff = 600.0f;
    p.resonance = 0.05f;
    p.envAmount = 0.8f;
    p.keyTrack = 0.1f;
    p.amp = Envelope(0.9f, 1.0f, 0.85f, 1.4f);
    p.filterEnv = Envelope(1.5f, 1.0f, 0.6f, 1.0f);
    p.gain = 0.055f;
    return p;
}

// Mostly triangle and sub, with a little saw for an edge; the low cutoff keeps it beneath the
// piano.
SynthPatch bassPatch()
{
    SynthPatch p;
    p.wave = Oscillator::Wave::Triangle;
    p.wave2 = Oscillator::Wave::Saw;
    p.level2 = 0.25f;
    p.subLevel = 0.5f;
    p.cutoff = 320.0f;
    p.resonance = 0.15f;
    p.envAmount = 1.2f;
    p.keyTrack = 0.2f;
    p.amp = Envelope(0.008f, 0.4f, 0.7f, 0.12f);
    p.filterEnv = Envelope(0.005f, 0.2f, 0.2f, 0.1f);
    p.gain = 0.42f;
    return p;
}

// Writes one bar of drums, dry into `drums` and partly into `roomSend` for the reverb. Each kick's
// time is appended to `kicks`, which the caller carries from bar to bar.
void drumBar(const Sequencer& seq, const DrumKit& kit, AudioBuffer& drums, AudioBuffer& roomSend, int bar,
             std::vector<double>& kicks)
{
    const Part part = partOf(bar);
    auto       hit = [&](Drum d, float pan, float gain, float room)
    {
        // The settings are captured by value because they are parameters of `hit` and are gone
        // once it returns; the kit and the buffers outlive the bar's pattern calls.
        return [&, d, pan, gain, room](double t, float v)
        {
            kit.play(drums, d, t, v * gain, pan);
            // The room level scales the hit that is already scaled by its gain: a full snare in
            // the lift is 0.65 dry and 0.65 * 0.9 = 0.585 in the send.
            if (room > 0.0f)
                kit.play(roomSend, d, t, v * gain * room, pan);
        };
    };
    auto kick = [&](double t, float v)
    {
        kit.play(drums, Drum::Kick, t, v * 0.9f);
        kicks.push_back(t);
    };
    if (part == Part::Intro)
    {
        seq.hits(bar, "....x.......x...", hit(Drum::Rim, 0.15f, 0.5f, 0.8f));
        // Bar 3 adds kicks on steps 10 and 13 to lead into the theme.
        seq.hits(bar, bar == 3 ? "X.........x..x.." : "X...............", kick);
    }
    else
    {
        // The last bar adds kicks on steps 12 and 14, driving back towards the beginning.
        seq.hits(bar, bar == kBars - 1 ? "X.........x.x.x." : "X.........x.....", kick);
        seq.hits(bar, "....X.......X...", hit(Drum::Snare, 0.0f, part == Part::Lift ? 0.65f : 0.5f, 0.9f));
        seq.hits(bar, "...........o....", hit(Drum::Rim, 0.15f, 0.4f, 0.5f));
    }
    // Hat and shaker have a room level of 0 and stay dry, which keeps their quick pattern from
    // blurring.
    seq.hits(bar, "x.o.x.o.x.o.x.o.", hit(Drum::ClosedHat, -0.3f, 0.32f, 0.0f));
    seq.hits(bar, "xoxoxoxoxoxoxoxo", hit(Drum::Shaker, 0.4f, 0.2f, 0.0f));
    if (part == Part::Lift)
        seq.hits(bar, "x.......x.......", hit(Drum::Ride, 0.35f, 0.25f, 0.3f));
    // A crash marks the first bar of the theme and of the lift. It is played directly, so it gets
    // no room.
    if (bar == 4 || bar == 12)
        kit.play(drums, Drum::Crash, seq.time(bar, 0), 0.35f, -0.2f);
}

} // namespace

AudioBuffer CreditsTheme::render(int sampleRate)
{
    Sequencer seq(90.0);
    seq.setSwing(0.12);
    // All buffers share this length, so they can be mixed frame for frame.
    const std::size_t frames = static_cast<std::size_t>(seq.barSeconds() * kBars * sampleRate);
    AudioBuffer       drums(sampleRate, frames, true), roomSend(sampleRate, frames, true);
    AudioBuffer keys(sampleRate, frames, true), pad(sampleRate, frames, true), bass(sampleRate, frames, true);
    AudioBuffer melody(sampleRate, frames, true), echoSend(sampleRate, frames, true);

    DrumKit::Tone tone;
    tone.kickPitch = 46.0f;
    tone.kickDecay = 0.5f;
    tone.kickPunch = 0.6f;
    tone.snareTone = 170.0f;
    tone.snareDecay = 0.18f;
    tone.brightness = 0.8f;
    DrumKit       kit(sampleRate, tone, 1989);
    const FmSynth piano(pianoPatch(), sampleRate), bell(bellPatch(), sampleRate);
    Synth         padSynth(padPatch(), sampleRate, 21), bassSynth(bassPatch(), sampleRate, 22);

    std::vector<double> kicks;
    for (int bar = 0; bar < kBars; ++bar)
    {
        const Part   part = partOf(bar);
        const Chord& chord = kChords[bar % 4];
        const double start = seq.time(bar, 0);
        drumBar(seq, kit, drums, roomSend, bar, kicks);

        // The notes are let go 0.1 seconds before the bar ends, and the pad's release carries the
        // sound over the chord change.
        for (const std::string& n : chord.voice)
            padSynth.play(pad, start, seq.barSeconds() - 0.1, Sequencer::midiOf(n), 0.8f);

        // Piano stabs, the top note a little louder, spread a touch across the stereo field.
        seq.hits(bar, kComp,
                 [&](double t, float v)
                 {
                     // The notes start 6 milliseconds apart, the fourth 18 after the first, like a
                     // hand rolling the chord slightly. Pan goes from -0.3 to 0.3 in steps of 0.2.
                     for (size_t i = 0; i < chord.voice.size(); ++i)
                         piano.play(keys, t + i * 0.006, seq.stepSeconds() * 3.5,
                                    Sequencer::midiOf(chord.voice[i]),
                                    v * (i + 1 == chord.voice.size() ? 0.95f : 0.75f),
                                    -0.3f + 0.2f * static_cast<float>(i));
                 });

        // Bass: root on one, a pickup to the fifth, back to the root.
        const int root = Sequencer::midiOf(chord.root);
        // Lasts 5.5 steps, so it ends just before the pickup on step 6.
        bassSynth.play(bass, seq.time(bar, 0), seq.stepSeconds() * 5.5, root, 0.95f);
        if (part != Part::Intro)
        {
            // Seven semitones up is the fifth and twelve, on step 10, the octave: over D2 the line
            // goes D2, A2, D3. The intro stays on the low root.
            bassSynth.play(bass, seq.time(bar, 6), seq.stepSeconds() * 1.5, root + 7, 0.7f);
            bassSynth.play(bass, seq.time(bar, 10), seq.stepSeconds() * 5.0, root + 12, 0.75f);
        }
        else
            bassSynth.play(bass, seq.time(bar, 10), seq.stepSeconds() * 5.0, root, 0.7f);

        // Plays each melody note twice, dry and at 0.6 into the echo's send, so that the echo can
        // be levelled on its own in the mix.
        auto sing = [&](double t, double len, int midi, float v)
        {
            bell.play(melody, t, len, midi, v, 0.1f);
            bell.play(echoSend, t, len, midi, v * 0.6f, 0.1f);
        };
        // The intro matches no branch and has no melody. In the outro, bars 20 to 23 take theme
        // entries 4 to 7, an octave lower and at 0.8 of the strength.
        if (part == Part::Theme)
            seq.notes(bar, kTheme[bar - 4], sing);
        else if (part == Part::Lift)
            seq.notes(bar, kLift[bar - 12], sing);
        else if (part == Part::Outro)
            seq.notes(bar, kTheme[(bar - 20) + 4],
                      [&](double t, double len, int midi, float v) { sing(t, len, midi - 12, v * 0.8f); });
    }

    // Needs the finished pad and the kicks of all bars. It is applied before the pad goes into the
    // hall send, so the pad's reverb dips with it.
    const std::vector<float> breathe = Mastering::duckingCurve(pad, kicks, 0.7f, seq.beatSeconds());
    pad.applyGainCurve(breathe);

    Reverb      room(0.6f, 0.55f, sampleRate), hall(0.92f, 0.45f, sampleRate);
    // Delay times of three and six steps tie the repeats to the tempo.
    Delay       echo(seq.stepSeconds() * 3, seq.stepSeconds() * 6, 0.4f, 0.45f);
    AudioBuffer hallSend(sampleRate, frames, true);
    // Melody, piano and pad share the hall, while the drums have the shorter room. The bass goes
    // to neither and keeps the low end clear.
    hallSend.mix(melody, 0.7f);
    hallSend.mix(keys, 0.5f);
    hallSend.mix(pad, 0.5f);

    AudioBuffer mix(sampleRate, frames, true);
    mix.mix(drums, 0.9f);
    mix.mix(room.render(roomSend), 0.8f);
    mix.mix(bass, 1.0f);
    mix.mix(pad, 1.0f);
    mix.mix(keys, 1.0f);
    mix.mix(melody, 1.0f);
    mix.mix(echo.render(echoSend), 0.45f);
    mix.mix(hall.render(hallSend), 0.8f);
    // Comes last because it works on the complete mix, effects included.
    Mastering::finish(mix, 0.16f, 0.6f, 0.85f);
    return mix;
}
