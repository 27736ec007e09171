#pragma once

// How an engine sounds at a moment: the pitch its loop plays at and how loud it is, from the
// drive of its wheels and the throttle. The car's single drive ratio is heard through five
// gears, so the engine climbs through each and drops back at the change; it has a little
// inertia, bounces off the limiter when the wheels spin past top speed (nitrous, a wheel in
// the air, a held throttle on the grid), and revs high at low speed in the short reverse gear.
// No sound device needed.
class EngineSoundModel
{
public:
    // One car's engine: its idle and limiter speeds over the speed its loop was recorded at.
    struct Params
    {
        float idlePitch = 0.3f;  // idle rpm / recorded rpm
        float limitPitch = 2.3f; // limiter rpm / recorded rpm
    };

    // What the car does this frame.
    struct Input
    {
        float drive = 0.0f;    // driven wheels' spin over the forward rev limit: 0 at rest, 1 at the limit
        float throttle = 0.0f; // 0..1
        bool  reverse = false; // in reverse gear
    };

    static constexpr int   kGears = 5;
    static constexpr float kOverRev = 1.1f;      // nitrous drives the engine this far past its limit
    static constexpr float kLimiterOn = 0.98f;   // engine speed where the limiter acts
    static constexpr float kShiftRpm = 0.95f;    // engine speed at the top of each gear
    static constexpr float kLimiterRate = 14.0f; // limiter cuts per second
    static constexpr float kMinGain = 0.3f;      // idle, throttle off
    static constexpr float kMaxGain = 1.0f;

    EngineSoundModel();
    explicit EngineSoundModel(const Params& params);

    // Advances the engine by dt seconds toward the speed the input asks for.
    void update(float dt, const Input& input);

    // Engine speed 0 (idle) .. kOverRev.
    float rpm() const { return mRpm; }
    float pitch() const;
    float gain() const;
    bool  limiting() const { return mLimiting; }

    // Engine speed the input asks for in gear (1..kGears), 0..kOverRev; reverse has one short gear.
    static float targetRpm(const Input& input, int gear);
    // The gear for a drive, changing from gear only past the ends of its range (no hunting).
    static int gearFor(float drive, int gear);
    int        gear() const { return mGear; }
    // Pitch of engine speed rpm (clamped to 0..kOverRev), rising from idle to a bit past the limiter.
    static float pitchAt(const Params& params, float rpm);
    // Loudness of engine speed rpm under throttle (both clamped), kMinGain..kMaxGain.
    static float gainAt(float rpm, float throttle);
    // Params from engine speeds in rpm; nonsense speeds give the defaults.
    static Params fromRpm(float referenceRpm, float idleRpm, float limitRpm);

private:
    Params mParams;
    float  mRpm = 0.0f;       // 0 idle .. kOverRev
    int    mGear = 1;         // 1..kGears
    float  mThrottle = 0.0f;  // smoothed throttle, 0..1
    float  mCutPhase = 0.0f;  // position in the limiter's cut cycle, 0..1
    bool   mLimiting = false; // bouncing off the limiter
    bool   mCut = false;      // the limiter has cut the ignition this instant
};
