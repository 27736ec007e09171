#pragma once

#include <string>

class RaceWorld;

// Drives one car of the catalogue on flat ground and
// measures what the garage shows of it.
class HandlingBench
{
public:
    struct Figures
    {
        float topSpeed = 0;  // HUD reading at full throttle
        float zeroTo100 = 0; // seconds from a standstill to 100 on the HUD
        float grip = 0;      // largest sideways acceleration on a skidpad, m/s^2
        float mass = 0;      // chassis and wheels
    };

    // A world on a flat square of ground 4 km wide; the scene manager must exist.
    HandlingBench();
    ~HandlingBench();
    HandlingBench(const HandlingBench&) = delete;
    HandlingBench& operator=(const HandlingBench&) = delete;

    Figures measure(const std::string& vehicle);

private:
    void run(float seconds);

    RaceWorld* mWorld; // owned
};
