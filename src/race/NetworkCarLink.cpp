/*
 * Converts a car's physical state to and from the flat record the network uses, and hands outgoing
 * states and commands to the network client. sendState goes through toRecord and toWire;
 * fromRecord and fromWire are the way back. isPlausible stands apart: fromRecord does not call it,
 * so a caller that wants the check runs it on the record first. Without a client system both send
 * methods return at once and their counters stay as they are.
 */
#include "race/NetworkCarLink.h"

#include "driving/CarPhysicsState.h"
#include "net/MyClientNetworkSystem.h"
#include "net/ParticipantRegistry.h"
#include "net/PlayerState.h"

#include <cmath>

namespace
{
void toWire(const CarBodyState& body, BodyState& out)
{
    for (int i = 0; i < 3; ++i)
    {
        out.position[i] = body.position[i];
        out.linearVelocity[i] = body.linearVelocity[i];
        out.angularVelocity[i] = body.angularVelocity[i];
    }
    // The order is w, x, y, z, as Ogre's quaternion constructor takes it; fromWire reads the four
    // numbers back in this order.
    out.orientation[0] = body.orientation.w;
    out.orientation[1] = body.orientation.x;
    out.orientation[2] = body.orientation.y;
    out.orientation[3] = body.orientation.z;
}

const float kFarthest = 1e5f;    // scene units from the origin
const float kFastest = 1e4f;     // scene units per second
const float kFastestTurn = 1e4f; // radians per second
const float kUnitSlack = 1e-2f;  // a quaternion's norm may be off by this much

bool bodyIsPlausible(const BodyState& body)
{
    const auto   length = [](const float* v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); };
    const float* q = body.orientation;
    const float  norm = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    // The limits themselves are excluded. A huge but finite component may overflow to infinity
    // when squared, and infinity still fails the comparison. A norm of 0.995 passes, one of 1.02
    // does not.
    return body.isFinite() && length(body.position) < kFarthest && length(body.linearVelocity) < kFastest &&
           length(body.angularVelocity) < kFastestTurn && std::fabs(norm - 1.0f) < kUnitSlack;
}

CarBodyState fromWire(const BodyState& body)
{
    CarBodyState out;
    out.position = Ogre::Vector3(body.position[0], body.position[1], body.position[2]);
    out.linearVelocity =
        Ogre::Vector3(body.linearVelocity[0], body.linearVelocity[1], body.linearVelocity[2]);
    out.angularVelocity =
        Ogre::Vector3(body.angularVelocity[0], body.angularVelocity[1], body.angularVelocity[2]);
    out.orientation =
        Ogre::Quaternion(body.orientation[0], body.orientation[1], body.orientation[2], body.orientation[3]);
    return out;
}
} // namespace

bool NetworkCarLink::isPlausible(const PlayerState& record)
{
    if (!bodyIsPlausible(record.chassis))
        return false;
    for (const BodyState& wheel : record.wheels)
        if (!bodyIsPlausible(wheel))
            return false;
    return true;
}

int NetworkCarLink::carIndexOf(const std::string& carName) const
{
    return ParticipantRegistry::instance().carIndexOf(carName);
}

void NetworkCarLink::sendOperate(int carIndex, int code, float param)
{
    if (!MyClientNetworkSystem::exists())
        return;
    MyClientNetworkSystem::instance().sendPlayerOperate(carIndex, code, param);
    // Counts messages handed to the client, whether or not they arrive.
    ++mOperatesSent;
}

void NetworkCarLink::sendState(const CarPhysicsState& state)
{
    if (!MyClientNetworkSystem::exists())
        return;
    MyClientNetworkSystem::instance().sendPlayerState(toRecord(state));
    ++mStatesSent;
}

PlayerState NetworkCarLink::toRecord(const CarPhysicsState& state)
{
    // The wheel loops here and in fromRecord index both arrays with the car's count; a mismatch
    // would skip wheels or run past an array's end.
    static_assert(CarPhysicsState::kWheels == static_cast<int>(PlayerState::kWheels), "same wheel count");
    PlayerState record;
    record.carIndex = state.carIndex;
    toWire(state.chassis, record.chassis);
    for (int i = 0; i < CarPhysicsState::kWheels; ++i)
        toWire(state.wheels[i], record.wheels[i]);
    record.snap = state.snap ? 1 : 0;
    return record;
}

CarPhysicsState NetworkCarLink::fromRecord(const PlayerState& record)
{
    CarPhysicsState state;
    state.carIndex = record.carIndex;
    state.chassis = fromWire(record.chassis);
    for (int i = 0; i < CarPhysicsState::kWheels; ++i)
        state.wheels[i] = fromWire(record.wheels[i]);
    // Any value other than 0 counts as set, though toRecord writes just 0 or 1.
    state.snap = record.snap != 0;
    return state;
}
