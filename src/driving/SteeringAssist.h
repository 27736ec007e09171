#pragma once

// Turns what the driver asks for into the steering position the front wheels' motors aim
// for. The driver asks for a share of full lock, -1 (left) to 1 (right): a key asks for all
// of it, a stick for any amount between. With the assistance on, the position follows that
// wish over a short time instead of jumping, and the largest position falls with speed, so a
// short tap at speed bends the line without spinning the car; the handbrake lifts the speed
// limit, so a handbraked turn is as sharp as ever. Switched off, the wish goes straight to
// the wheels as it always did.
class SteeringAssist
{
public:
    static constexpr float kTurnIn = 4.0f;     // share of lock gained per second toward the wish
    static constexpr float kTurnOut = 10.0f;   // share of lock given back per second (and across the middle)
    static constexpr float kLimitSpeed = 9.0f; // at this speed the largest position is half of full lock, m/s
    static constexpr float kLeastLimit = 0.08f; // the speed limit never falls below this share of lock
    static constexpr float kMostGain =
        6.0f; // the wheels are chased at up to this many times the motor's own pace
    static constexpr float kGainFrame = 0.2f; // gain x frame time stays below this, seconds (no overshoot)

    // Largest share of full lock at a speed (m/s); 1 at a standstill, falling as 1 / (1 + (v / 9)^2)
    // (the lock a corner of steady sideways grip needs falls with the square of speed).
    static float speedLimit(float speed);

    // One frame: dt in seconds, wish in -1..1, the car's speed in m/s, whether the handbrake is
    // held. Returns the steering position, -1..1, for Vehicle::setSteering.
    float update(float dt, float wish, float speed, bool handbrake);
    // A stick's amount is the share itself: it is taken at once (the player's hand is the ramp),
    // under the same speed limit. Returns the steering position as update does.
    float follow(float share, float speed, bool handbrake);
    // The position to hand one steered wheel's motor so that it reaches the wanted position
    // (both -1..1) quickly: at speed the tyres hold a wheel back, and the motor, which turns
    // at a pace proportional to the angle still to go, would creep toward a small angle. The
    // gap is multiplied by a gain that falls for long frames (the motor keeps its pace for the
    // whole frame). Without the assistance the wanted position goes to the motor unchanged.
    float motorTarget(float wanted, float current, float dt) const;
    // The gain of motorTarget for a frame of dt seconds.
    static float gain(float dt);

    // Back to straight ahead (the car was stopped or put back on the road).
    void reset() { mShare = 0; }

    void setEnabled(bool enabled) { mEnabled = enabled; }
    bool isEnabled() const { return mEnabled; }
    // The wish as followed so far, -1..1, before the speed limit.
    float getShare() const { return mShare; }

private:
    bool  mEnabled = true; // assistance on; off: the wish is the position
    float mShare = 0;      // followed wish, -1..1
};
