#pragma once

namespace mediakit
{

// An ADSR envelope, read at any time since note-on; the note is held for `gate` seconds, then released.
class Envelope
{
public:
    Envelope(float attack, float decay, float sustain, float release);

    // Level 0..1 at `time` seconds after note-on for a note held `gate` seconds.
    float at(double time, double gate) const;
    // Seconds until the note is silent: gate plus release.
    double length(double gate) const { return gate + mRelease; }

private:
    float held(double time) const;

    float mAttack;  // rise to full level, seconds
    float mDecay;   // fall to the sustain level, seconds
    float mSustain; // level while held, 0..1
    float mRelease; // fall to silence after the gate, seconds
};

} // namespace mediakit
