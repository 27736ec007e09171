#pragma once

namespace mediakit
{

// A band-limited oscillator (polyBLEP corners on saw and square), one sample per call.
class Oscillator
{
public:
    enum class Wave
    {
        Sine,
        Triangle,
        Saw,
        Square,
        Pulse, // square with an adjustable duty cycle
    };

    Oscillator(Wave wave, int sampleRate, double phase = 0.0);

    void setPulseWidth(float width) { mPulseWidth = width; }
    // Next sample at `frequency` Hz, in -1..1.
    float next(double frequency);

private:
    Wave   mWave;              // waveform
    double mInverseRate;       // seconds per sample
    double mPhase;             // position in the cycle, 0..1
    float  mPulseWidth = 0.5f; // duty cycle of Pulse, 0..1
};

} // namespace mediakit
