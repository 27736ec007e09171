#pragma once

class RaceCar;

// For tests and tuning: with ZV_CAR_TRACE=1 in the environment, the player car's place,
// heading and speed go to the log twice a second ("Player car: x .. z .. heading .. speed ..").
class CarTrace
{
public:
    CarTrace() = default;
    // Read from the launch options when a race starts.
    void setEnabled(bool enabled) { mEnabled = enabled; }
    void update(float dt, const RaceCar* car);

private:
    bool  mEnabled = false; // asked for by the environment
    float mSince = 0.0f;    // seconds since the last line
};
