#pragma once

#include <string>

// Told by the road-point tracker when a car completes the race and when it starts a lap.
// Both race screens implement it.
class AbstractRoadListener
{
public:
    virtual ~AbstractRoadListener() = default;

    // The car has driven the race's last lap over the line.
    virtual void onFinish(const std::string& carName) = 0;
    // The car has crossed the line and starts lap number lap (2 after the first lap).
    virtual void onLap(const std::string& carName, int lap) = 0;
};
