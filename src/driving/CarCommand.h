#pragma once

#include <cstdint>
#include <cstring>
#include <string>

// One driver action addressed to one car: the only input a race car has. Keys, the network,
// the road tracker's reset and the driver bot all produce these. 28 bytes, as queued.
struct CarCommand
{
    enum Code : int32_t
    {
        ThrottleOn = 0,
        ThrottleOff = 1,
        LeftOn = 2,
        LeftOff = 3,
        RightOn = 4,
        RightOff = 5,
        ReverseOn = 6, // drives backwards at twice the base rev limit
        ReverseOff = 7,
        BrakeOn = 8,
        BrakeOff = 9,
        NitrousOn = 10, // five times the base rev limit
        NitrousOff = 11,
        HandbrakeOn = 12,     // rear grip drops to 1.5
        HandbrakeOff = 13,    // rear grip recovers at 0.45 per second
        Freeze = 14,          // param: seconds the car ignores its inputs
        FreezeLocalOnly = 15, // as Freeze, never sent to the network
        Steer = 16            // param: share of full lock, -1 (left) to 1 (right), from a stick
    };

    static constexpr size_t kNameSize = 20;

    char    carName[kNameSize] = {}; // NUL-terminated name of the addressed car
    int32_t code = 0;                // one of Code; other values are ignored
    float   param = 0;               // seconds for the freeze codes, the amount for Steer, else unused

    CarCommand() = default;
    // Names longer than 19 bytes are cut so the field always ends in a NUL.
    CarCommand(const std::string& name, int32_t commandCode, float parameter = 0)
        : code(commandCode), param(parameter)
    {
        std::strncpy(carName, name.c_str(), kNameSize - 1);
    }

    std::string name() const { return std::string(carName, strnlen(carName, kNameSize)); }
};

static_assert(sizeof(CarCommand) == 28, "a queued command is 28 bytes");
