#pragma once

#include "mediakit/AudioBuffer.h"
#include "mediakit/Envelope.h"

namespace mediakit
{

// The sound of a two-operator FM voice: electric pianos, bells, glassy plucks.
struct FmPatch
{
    float    ratio = 1.0f;        // modulator frequency over carrier frequency
    float    index = 2.0f;        // modulation depth at note-on (brightness of the attack)
    float    indexSustain = 0.3f; // modulation depth left after the decay
    float    indexDecay = 0.4f;   // seconds for the depth to fall to its sustain
    float    feedback = 0.0f;     // modulator self-feedback, 0..1 (adds grit)
    float    detune = 0.0f;       // second carrier copy offset, cents, panned apart for width
    float    tine = 0.0f;         // level of a short high partial at the attack (an electric piano's tine)
    Envelope amp = Envelope(0.002f, 1.2f, 0.0f, 0.3f); // loudness shape
    float    gain = 0.2f;                              // output level
};

// Plays notes of an FM patch into a buffer.
class FmSynth
{
public:
    FmSynth(const FmPatch& patch, int sampleRate);

    // Plays MIDI note `midi` from `start` for `length` seconds, velocity 0..1, pan -1..1.
    void play(AudioBuffer& out, double start, double length, double midi, float velocity,
              float pan = 0.0f) const;

private:
    FmPatch mPatch;      // the sound
    int     mSampleRate; // Hz
};

} // namespace mediakit
