#pragma once

#include <string>

struct CarPhysicsState;

// What a race car asks of the network race: which slot a car name drives, and the way out
// for the commands and states of the car this machine drives. The network client
// implements it; without one (or outside a network race) a car sends nothing.
class CarStateSender
{
public:
    virtual ~CarStateSender() = default;

    // The race slot of the named car, or -1 when no player drives it.
    virtual int carIndexOf(const std::string& carName) const = 0;
    // Sends one accepted command of the local car (never code 15) to the other players.
    virtual void sendOperate(int carIndex, int code, float param) = 0;
    // Sends the local car's state; called about ten times a second.
    virtual void sendState(const CarPhysicsState& state) = 0;
};
