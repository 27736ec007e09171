#pragma once

#include "driving/CarStateSender.h"

struct CarPhysicsState;
struct PlayerState;

// The network race's link between the race cars and the client: which slot a car name drives
// (from the participant registry) and the way out for the commands and the states of the car
// this machine drives. Also turns a car's physical state into the wire record and back.
class NetworkCarLink : public CarStateSender
{
public:
    int  carIndexOf(const std::string& carName) const override;
    void sendOperate(int carIndex, int code, float param) override;
    void sendState(const CarPhysicsState& state) override;

    // The wire record of a car's state; the chassis first, then the wheels in the car's order.
    static PlayerState     toRecord(const CarPhysicsState& state);
    static CarPhysicsState fromRecord(const PlayerState& record);

    // Whether a received state is one a car can be in: positions within 100 km of the origin,
    // speeds below 10 km/s and turn rates below 10000 rad/s, unit quaternions. The wire only
    // promises finite numbers; a wild one would fling the car and wreck the physics step.
    static bool isPlausible(const PlayerState& record);

    // Messages sent through this link since the race began.
    unsigned operatesSent() const { return mOperatesSent; }
    unsigned statesSent() const { return mStatesSent; }

private:
    unsigned mOperatesSent = 0; // driving commands sent
    unsigned mStatesSent = 0;   // car states sent
};
