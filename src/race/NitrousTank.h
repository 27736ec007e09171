#pragma once

// The player's nitrous: energy 0..1 refilling while idle, spent while boosting. Boosting starts
// on Ctrl only above 0.2 energy in the running race, and stops on release, when the energy falls
// to 0.002, or when the race is over for this player.
class NitrousTank
{
public:
    // What one frame asks of the car, the camera and the blur.
    struct FrameActions
    {
        bool startExhaust = false; // boosting and the fires are out
        bool stopExhaust = false;  // idle and the fires burn
        bool stopBoost = false;    // boost ended: blur off and command 11
        bool widenView = false;    // boosting: the field of view widens, else it narrows
    };

    static constexpr float kStartThreshold = 0.2f; // energy needed to start, exclusive
    static constexpr float kEmpty = 0.002f;        // at or below this the boost stops
    static constexpr float kFull = 0.9998f;

    void reset();
    // Ctrl pressed: true when the boost starts (blur on, command 10).
    bool press(bool raceRunning);
    // Ctrl released: true when the boost stops (blur off, command 11).
    bool release(bool raceRunning);
    // Advances one frame. `running`: the HUD's racing mode; `finished`: this player's race is over.
    FrameActions update(float dt, bool running, bool finished, bool nitrousEnabled, bool exhaustBurning,
                        float growthRate, float decreaseRate);

    float energy() const { return mEnergy; }
    bool  boosting() const { return mBoosting; }
    bool  full() const { return mEnergy >= 1.0f; }
    void  setEnergy(float energy) { mEnergy = energy; }

private:
    float mEnergy = 0.0f;    // 0..1, drawn by the HUD's gauge
    bool  mBoosting = false; // nitrous burning
};
