/*
 * Finds a car's wheel mesh part; a later match overrides an earlier one.
 */
#include "driving/VehicleConfig.h"

std::string VehicleConfig::wheelBase() const
{
    std::string base;
    for (const std::string& part : parts)
        if (part.find("_Wheel") != std::string::npos)
            base = part;
    return base;
}
