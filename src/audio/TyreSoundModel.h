#pragma once

// The tyres' voice: a squeal that grows with how fast the tyres slide over tarmac (the
// handbrake, a hard corner, wheelspin), and the rumble of grass that grows with speed off the
// road, where the tyres do not squeal. Both fade in and out smoothly. No sound device needed.
class TyreSoundModel
{
public:
    static constexpr float kSquealStart = 1.5f; // slide speed (units per second) where the squeal begins
    static constexpr float kSquealFull = 9.0f;  // and where it is loudest
    static constexpr float kGrassFull = 25.0f;  // speed where the grass is loudest

    // Loudness 0..1 of a tarmac slide of slip units per second.
    static float squealGain(float slip);
    // Pitch of the squeal: a harder slide sounds a little higher, 0.9..1.15.
    static float squealPitch(float slip);
    // Loudness 0..1 and pitch 0.7..1.2 of rolling over grass at speed units per second.
    static float grassGain(float speed);
    static float grassPitch(float speed);

    // One frame: the tyres slide at slip, the car moves at speed, on grass or not.
    void update(float dt, float slip, float speed, bool onGrass);

    float squeal() const { return mSqueal; }
    float squealPitchNow() const { return mSquealPitch; }
    float grass() const { return mGrass; }
    float grassPitchNow() const { return mGrassPitch; }

private:
    float mSqueal = 0.0f; // smoothed squeal loudness
    float mSquealPitch = 1.0f;
    float mGrass = 0.0f; // smoothed grass loudness
    float mGrassPitch = 1.0f;
};
