#pragma once

#include "mediakit/AudioBuffer.h"
#include "mediakit/Envelope.h"
#include "mediakit/Filter.h"
#include "mediakit/Oscillator.h"

#include <cstdint>

namespace mediakit
{

// The sound of a subtractive synth voice: oscillators, a filter with its own envelope, an amplifier.
struct SynthPatch
{
    Oscillator::Wave wave = Oscillator::Wave::Saw;     // main oscillator
    Oscillator::Wave wave2 = Oscillator::Wave::Square; // second oscillator
    float            level2 = 0.0f;                    // second oscillator's level against the main one, 0..1
    float            detune2 = 0.0f;                   // second oscillator's offset, semitones
    float            pulseWidth = 0.5f;                // duty cycle when a wave is Pulse
    int              unison = 1;           // copies of the oscillators, spread in pitch and stereo
    float            unisonSpread = 0.12f; // total pitch spread of the copies, semitones
    float            stereoWidth = 0.6f;   // how far the copies are spread across the stereo field, 0..1
    float            subLevel = 0.0f;      // sine an octave below, 0..1
    float            noiseLevel = 0.0f;    // white noise mixed in, 0..1
    Filter::Mode     filterMode = Filter::Mode::LowPass;
    float            cutoff = 2000.0f; // filter corner with the envelope closed, Hz
    float            resonance = 0.2f; // 0..1
    float            envAmount = 2.0f; // filter envelope's reach, octaves above the cutoff
    float            keyTrack = 0.5f;  // how much the cutoff follows the note's pitch, 0..1
    Envelope         amp = Envelope(0.005f, 0.2f, 0.7f, 0.15f);       // loudness shape
    Envelope         filterEnv = Envelope(0.002f, 0.25f, 0.2f, 0.2f); // cutoff shape
    float            vibratoDepth = 0.0f;                             // semitones
    float            vibratoRate = 5.5f;                              // Hz
    float            vibratoDelay = 0.25f;                            // seconds before vibrato fades in
    float            glideFrom = 0.0f; // semitones the note slides up from (negative: down)
    float            glideTime = 0.0f; // seconds of that slide
    float            drive = 0.0f;     // soft saturation after the filter, 0..1
    float            gain = 0.25f;     // output level
};

// Plays notes of one patch into a buffer, each note a fresh voice with its own phases.
class Synth
{
public:
    Synth(const SynthPatch& patch, int sampleRate, std::uint32_t seed);

    // Plays MIDI note `midi` from `start` for `length` seconds (the release rings after), velocity 0..1.
    void play(AudioBuffer& out, double start, double length, double midi, float velocity, float pan = 0.0f);

    const SynthPatch& patch() const { return mPatch; }

private:
    SynthPatch    mPatch;      // the sound
    int           mSampleRate; // Hz
    std::uint32_t mSeed;       // advanced per note, so unison phases differ but repeat every build
};

} // namespace mediakit
