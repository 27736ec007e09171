#pragma once

namespace mediakit
{

// A state-variable filter (topology-preserving form): stable under fast cutoff sweeps, which the
// synth voices and the whoosh effects rely on.
class Filter
{
public:
    enum class Mode
    {
        LowPass,
        HighPass,
        BandPass,
    };

    Filter(Mode mode, int sampleRate);

    // Cutoff in Hz (kept below Nyquist), resonance 0 (none) .. 1 (almost self-oscillating).
    void  set(double cutoff, double resonance);
    float process(float input);
    void  reset();

private:
    Mode   mMode;                           // which output is returned
    double mSampleRate;                     // samples per second
    double mG = 0.0;                        // integrator gain from the cutoff
    double mK = 2.0;                        // damping from the resonance
    double mA1 = 0.0, mA2 = 0.0, mA3 = 0.0; // precomputed coefficients
    double mIc1 = 0.0;                      // first integrator state
    double mIc2 = 0.0;                      // second integrator state
};

} // namespace mediakit
