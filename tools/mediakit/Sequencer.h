#pragma once

#include <functional>
#include <string>

namespace mediakit
{

// The song's clock and its written notation: drum lines and melodies are strings, one symbol per step,
// so a piece of music reads like a tracker pattern in the generator's source.
class Sequencer
{
public:
    // `stepsPerBeat` 4 makes a step a sixteenth note in 4/4.
    Sequencer(double bpm, int stepsPerBeat = 4, int beatsPerBar = 4);

    double stepSeconds() const { return mStepSeconds; }
    double beatSeconds() const { return mStepSeconds * mStepsPerBeat; }
    double barSeconds() const { return beatSeconds() * mBeatsPerBar; }
    int    stepsPerBar() const { return mStepsPerBeat * mBeatsPerBar; }
    // Start of `step` (may be fractional) of `bar`, seconds from the song's start.
    double time(int bar, double step) const { return (bar * stepsPerBar() + step) * mStepSeconds; }

    // Late every second step by `amount` of a step (0: straight, 0.2: a light shuffle).
    void setSwing(double amount) { mSwing = amount; }

    // A drum line: one character per step, spaces ignored; '.' rest, 'x' hit, 'X' accent, 'o' ghost.
    // Calls `hit(time, velocity)` for each hit; the line may run over several bars from `bar`.
    void hits(int bar, const std::string& line,
              const std::function<void(double time, float velocity)>& hit) const;

    // A melody: tokens separated by spaces, one per step: a note ("C4", "F#3", "Bb2", with an
    // optional '!' for an accent or '?' for soft), "-" holds the previous note, "." is a rest.
    // Calls `note(time, length, midi, velocity)` with the length in seconds.
    void notes(int bar, const std::string& line,
               const std::function<void(double time, double length, int midi, float velocity)>& note) const;

    // MIDI number of a note name ("A4" is 69); throws std::invalid_argument on a bad name.
    static int midiOf(const std::string& name);
    // Frequency of a (fractional) MIDI note, Hz, tuned to A4 = 440 Hz.
    static double frequency(double midi);

private:
    double stepTime(int bar, int step) const;

    double mStepSeconds;  // length of one step, seconds
    int    mStepsPerBeat; // steps in a beat
    int    mBeatsPerBar;  // beats in a bar
    double mSwing = 0.0;  // delay of the off steps, share of a step
};

} // namespace mediakit
