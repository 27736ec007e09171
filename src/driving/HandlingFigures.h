#pragma once

#include <string>
#include <vector>

// What the handling benchmark measured of every car (Media/ChooseCarState/handling.cfg,
// written at build time by zv_handlingbench), and the garage's four bars made from it.
class HandlingFigures
{
public:
    static const char* const kFileName; // relative to the Media folder

    struct Car
    {
        std::string name;      // catalogue name
        float       topSpeed;  // HUD reading at full throttle
        float       zeroTo100; // seconds from a standstill to 100 on the HUD
        float       grip;      // largest sideways acceleration on a skidpad, m/s^2
        float       mass;      // chassis and wheels
    };
    // Each 0.2 (the field's least) to 1 (the field's most); a quicker 0-100 is more acceleration.
    struct Bars
    {
        float speed = 0, acceleration = 0, grip = 0, weight = 0;
    };

    // Reads the file; a missing or broken file gives no figures (the garage then shows no bars).
    explicit HandlingFigures(const std::string& path);
    explicit HandlingFigures(std::vector<Car> cars) : mCars(std::move(cars)) {}

    static std::string write(const std::vector<Car>& cars);

    const std::vector<Car>& cars() const { return mCars; }
    // The car's figures, or null when it was not measured.
    const Car* find(const std::string& name) const;
    // The car's bars against the rest of the field; all 0 when it was not measured.
    Bars bars(const std::string& name) const;

private:
    std::vector<Car> mCars; // in file order
};
