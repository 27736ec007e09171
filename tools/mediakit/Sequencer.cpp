/*
 * Converts bars, steps and pattern strings into times, lengths, pitches and velocities, which it
 * passes to the caller's callback. Both pattern readers get their start times from stepTime, where
 * swing is applied, and steps count on past the end of a bar. It keeps no playing position, so
 * lines can be read in any order.
 */
#include "mediakit/Sequencer.h"

#include <cctype>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace mediakit
{

Sequencer::Sequencer(double bpm, int stepsPerBeat, int beatsPerBar)
    : mStepSeconds(60.0 / bpm / stepsPerBeat), mStepsPerBeat(stepsPerBeat), mBeatsPerBar(beatsPerBar)
{
}

double Sequencer::stepTime(int bar, int step) const
{
    // With swing 0.2, step 3 sounds at 3.2 steps.
    const double late = (step % 2 == 1) ? mSwing : 0.0;
    return time(bar, step + late);
}

void Sequencer::hits(int bar, const std::string& line,
                     const std::function<void(double time, float velocity)>& hit) const
{
    int step = 0;
    for (char c : line)
    {
        // Separators take no time; any other character uses up a step, even one that plays
        // nothing.
        if (c == ' ' || c == '|')
            continue;
        if (c == 'x')
            hit(stepTime(bar, step), 0.8f);
        else if (c == 'X')
            hit(stepTime(bar, step), 1.0f);
        else if (c == 'o')
            hit(stepTime(bar, step), 0.45f);
        ++step;
    }
}

void Sequencer::notes(
    int bar, const std::string& line,
    const std::function<void(double time, double length, int midi, float velocity)>& note) const
{
    std::istringstream       in(line);
    std::vector<std::string> tokens;
    for (std::string token; in >> token;)
        if (token != "|")
            tokens.push_back(token);

    for (size_t i = 0; i < tokens.size(); ++i)
    {
        const std::string& token = tokens[i];
        // Holds were already counted by their note below; one with no note before it is silent.
        if (token == "-" || token == ".")
            continue;
        std::string name = token;
        float       velocity = 0.8f;
        if (name.back() == '!')
            velocity = 1.0f, name.pop_back();
        else if (name.back() == '?')
            velocity = 0.55f, name.pop_back();
        // "C4 - - ." lasts three steps. The length ignores swing, which moves only the start.
        size_t held = 1;
        while (i + held < tokens.size() && tokens[i + held] == "-")
            ++held;
        const int step = static_cast<int>(i);
        note(stepTime(bar, step), held * mStepSeconds, midiOf(name), velocity);
    }
}

int Sequencer::midiOf(const std::string& name)
{
    // Semitones count from C, where the octave number changes, although the table is indexed from
    // A.
    static const int semitone[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (name.size() < 2)
        throw std::invalid_argument("bad note name: " + name);
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G')
        throw std::invalid_argument("bad note name: " + name);
    int    note = semitone[letter - 'A'];
    size_t i = 1;
    if (name[i] == '#')
        ++note, ++i;
    else if (name[i] == 'b')
        --note, ++i;
    if (i >= name.size())
        throw std::invalid_argument("bad note name: " + name);
    int octave = 0;
    try
    {
        size_t used = 0;
        octave = std::stoi(name.substr(i), &used);
        // Rejects trailing characters such as "C4x"; the catch below gives this and stoi's own
        // errors the same message.
        if (used != name.size() - i)
            throw std::invalid_argument(name);
    }
    catch (const std::exception&)
    {
        throw std::invalid_argument("bad note name: " + name);
    }
    // A4 gives (4 + 1) * 12 + 9 = 69. A flat may cross the octave: Cb4 is 59, the same as B3.
    return (octave + 1) * 12 + note;
}

double Sequencer::frequency(double midi)
{
    // Twelve semitones double the frequency: 81 gives 880 Hz.
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

} // namespace mediakit
