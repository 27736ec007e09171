/*
 * Checks the chain that makes music, from note names and pattern strings through envelopes, synth
 * voices and drums to the reverb. The patterns call back with times in seconds, and sounds are
 * rendered into an AudioBuffer whose samples are then examined. Two demands recur: sounds must
 * begin and end near silence so that they do not click, and a looping buffer must carry what
 * passes its end round to its start.
 */
#include "mediakit/AudioBuffer.h"
#include "mediakit/DrumKit.h"
#include "mediakit/Envelope.h"
#include "mediakit/Reverb.h"
#include "mediakit/Sequencer.h"
#include "mediakit/Synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

using namespace mediakit;

TEST(Sequencer, NoteNames)
{
    struct Case
    {
        const char* name;
        int         midi;
    };
    // The numbers follow 12 * (octave + 1) + semitone: F#3 is 48 + 6 = 54 and Bb2 is 36 + 10 = 46.
    // C-1 and G9 are the two ends of the MIDI range, 0 and 127.
    for (const Case c : {Case{"A4", 69}, Case{"C4", 60}, Case{"F#3", 54}, Case{"Bb2", 46}, Case{"C-1", 0},
                         Case{"G9", 127}, Case{"e5", 76}})
        EXPECT_EQ(Sequencer::midiOf(c.name), c.midi) << c.name;
    for (const char* bad : {"", "H4", "C", "C#", "Cx4", "A4b", "#4"})
        EXPECT_THROW(Sequencer::midiOf(bad), std::invalid_argument) << bad;
    EXPECT_NEAR(Sequencer::frequency(69), 440.0, 1e-9);
    // Twelve semitones below A4 is one octave, so the frequency halves.
    EXPECT_NEAR(Sequencer::frequency(57), 220.0, 1e-9);
}

TEST(Sequencer, MelodyHoldsRestsAndAccents)
{
    Sequencer seq(120.0); // a step is 0.125 s, a bar 2 s
    struct Note
    {
        double time, length;
        int    midi;
        float  velocity;
    };
    std::vector<Note> notes;
    // Bar 1 starts at 2 s. C4 and its two dashes last three steps, 0.375 s; the dot is a rest, so
    // E4 falls on step 4, at 2.5 s. The mark ! raises the velocity to 1 and ? lowers it below that
    // of a plain note.
    seq.notes(1, "C4 - - . E4! | G4? -",
              [&](double t, double len, int midi, float v) {
                  notes.push_back({t, len, midi, v});
              });
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_DOUBLE_EQ(notes[0].time, 2.0);
    EXPECT_DOUBLE_EQ(notes[0].length, 0.375);
    EXPECT_EQ(notes[1].midi, 64);
    EXPECT_DOUBLE_EQ(notes[1].time, 2.5);
    EXPECT_FLOAT_EQ(notes[1].velocity, 1.0f);
    EXPECT_DOUBLE_EQ(notes[2].length, 0.25);
    EXPECT_LT(notes[2].velocity, notes[0].velocity);

    std::vector<std::pair<double, float>> hits;
    seq.hits(0, "X.x. o...", [&](double t, float v) { hits.push_back({t, v}); });
    ASSERT_EQ(hits.size(), 3u);
    // The o is on step 4, at 0.5 s, so the space in the pattern takes no time; counted as a step
    // it would move the hit to 0.625 s.
    EXPECT_DOUBLE_EQ(hits[2].first, 0.5);
    EXPECT_GT(hits[0].second, hits[1].second);
    EXPECT_GT(hits[1].second, hits[2].second);
}

TEST(AudioBuffer, LoopingBufferWrapsWritesRoundTheSeam)
{
    AudioBuffer loop(100, 10, true), once(100, 10, false);
    for (AudioBuffer* b : {&loop, &once})
    {
        // Both positions lie outside the ten frames. The loop takes 12 to frame 2 and -1 to frame
        // 9.
        b->add(12, 1.0f, 0.5f);
        b->add(-1, 0.25f, 0.0f);
    }
    EXPECT_FLOAT_EQ(loop.left(2), 1.0f);
    EXPECT_FLOAT_EQ(loop.right(2), 0.5f);
    EXPECT_FLOAT_EQ(loop.left(9), 0.25f);
    EXPECT_EQ(once.peak(), 0.0f) << "a one-shot sound drops what falls outside it";
}

TEST(Envelope, ReleaseLandsOnSilence)
{
    // For a note held 0.5 s the level peaks at 0.01 s, settles at 0.6 and fades from 0.5 s to 0.7
    // s, which is why length(0.5) is 0.7.
    const Envelope env(0.01f, 0.1f, 0.6f, 0.2f);
    EXPECT_EQ(env.at(-0.1, 0.5), 0.0f);
    EXPECT_NEAR(env.at(0.01, 0.5), 1.0f, 1e-3f);
    EXPECT_NEAR(env.at(0.45, 0.5), 0.6f, 0.01f);
    EXPECT_LT(env.at(0.69, 0.5), 1e-4f);
    EXPECT_EQ(env.at(0.701, 0.5), 0.0f);
    EXPECT_NEAR(env.length(0.5), 0.7, 1e-6);
}

TEST(Synth, NotesStartAndEndAtSilenceAndRepeat)
{
    SynthPatch patch;
    patch.unison = 3;
    auto render = [&]
    {
        AudioBuffer out(44100, 44100);
        // A new synth with the same arguments for each render, so both start from the same state.
        Synth       synth(patch, 44100, 5);
        synth.play(out, 0.1, 0.3, 57, 1.0f);
        return out;
    };
    const AudioBuffer a = render(), b = render();
    EXPECT_GT(a.peak(), 0.05f);
    // The envelope length includes the release after the 0.3 s the note is held; two more frames
    // allow for rounding. Past that point the output must be exactly zero, not merely quiet.
    const long start = a.frameAt(0.1), end = a.frameAt(0.1 + patch.amp.length(0.3)) + 2;
    EXPECT_LT(std::fabs(a.left(start)), 1e-3f);
    for (long i = end; i < static_cast<long>(a.frames()); ++i)
        ASSERT_EQ(a.left(i), 0.0f) << "frame " << i;
    for (size_t i = 0; i < a.frames(); ++i)
        ASSERT_EQ(a.left(i), b.left(i));
}

TEST(DrumKit, EveryDrumStartsAndEndsQuietly)
{
    const DrumKit kit(44100, DrumKit::Tone(), 7);
    // Relies on the drums being numbered from 0 without gaps and on Count coming after them.
    for (int d = 0; d < static_cast<int>(DrumKit::Drum::Count); ++d)
    {
        const std::vector<float>& s = kit.sample(static_cast<DrumKit::Drum>(d));
        // Also protects front and back below, which need a sample that is not empty.
        ASSERT_GT(s.size(), 100u) << "drum " << d;
        EXPECT_LT(std::fabs(s.front()), 0.05f) << "drum " << d;
        EXPECT_LT(std::fabs(s.back()), 1e-3f) << "drum " << d;
        float peak = 0.0f;
        for (float v : s)
            peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.05f) << "drum " << d;
        EXPECT_LE(peak, 1.5f) << "drum " << d;
    }
}

TEST(Reverb, TailOfTheLastBarRingsIntoTheFirst)
{
    // A hit just before the end of a loop must be heard at its start, as the song wraps round.
    AudioBuffer send(44100, 44100, true);
    send.left(send.frames() - 100) = 1.0f;
    Reverb            reverb(0.8f, 0.3f, 44100);
    const AudioBuffer wet = reverb.render(send);
    float             early = 0.0f;
    // The input is a single sample at frame 44000, so sound in the first 8000 frames, about 0.18
    // s, can only be a tail that crossed the seam.
    for (size_t i = 0; i < 8000; ++i)
        early = std::max(early, std::fabs(wet.left(i)));
    EXPECT_GT(early, 1e-4f);
}
