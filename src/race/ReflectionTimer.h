#pragma once

// When the race's reflection cube map is drawn again: every `frequency` seconds, or once per
// race when the frequency is 0. The time left over carries on into the next race.
class ReflectionTimer
{
public:
    // Starts a race: with frequency 0 the next frame draws the faces once.
    void startRace() { mPending = true; }
    // True when the faces are to be drawn this frame.
    bool due(float frequency, float frameTime);
    float accumulated() const { return mAccumulated; }

private:
    float mAccumulated = 0.0f; // seconds since the last drawing, kept across races
    bool  mPending     = true; // frequency 0: not yet drawn this race
};
