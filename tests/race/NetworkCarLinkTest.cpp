#include "race/NetworkCarLink.h"
#include "driving/CarPhysicsState.h"
#include "net/PlayerState.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
CarBodyState body(float base)
{
    CarBodyState b;
    b.position = Ogre::Vector3(base + 1, base + 2, base + 3);
    b.orientation = Ogre::Quaternion(0.5f, 0.5f, -0.5f, 0.5f); // w, x, y, z all different signs in use
    b.linearVelocity = Ogre::Vector3(base + 4, base + 5, base + 6);
    b.angularVelocity = Ogre::Vector3(base + 7, base + 8, base + 9);
    return b;
}

float floatAt(const std::uint8_t* bytes, std::size_t offset)
{
    float value;
    std::memcpy(&value, bytes + offset, sizeof value);
    return value;
}

void expectSame(const CarBodyState& a, const CarBodyState& b)
{
    EXPECT_EQ(a.position, b.position);
    EXPECT_EQ(a.linearVelocity, b.linearVelocity);
    EXPECT_EQ(a.angularVelocity, b.angularVelocity);
    EXPECT_EQ(a.orientation.w, b.orientation.w);
    EXPECT_EQ(a.orientation.x, b.orientation.x);
    EXPECT_EQ(a.orientation.y, b.orientation.y);
    EXPECT_EQ(a.orientation.z, b.orientation.z);
}
} // namespace

// A car's state goes out as the 268-byte record and comes back the same on the other side,
// every body in place and the quaternions in the order w, x, y, z.
TEST(NetworkCarLinkTest, StateSurvivesTheWireRecord)
{
    CarPhysicsState state;
    state.carIndex = 2;
    state.chassis = body(0);
    for (int i = 0; i < CarPhysicsState::kWheels; ++i)
        state.wheels[i] = body(10.0f * (i + 1));
    state.snap = false;

    const auto bytes = NetworkCarLink::toRecord(state).toBytes();
    ASSERT_EQ(268u, bytes.size());
    EXPECT_EQ(2, bytes[0]);
    EXPECT_EQ(1.0f, floatAt(bytes.data(), 4));         // chassis position x
    EXPECT_EQ(0.5f, floatAt(bytes.data(), 16));        // chassis orientation w
    EXPECT_EQ(-0.5f, floatAt(bytes.data(), 24));       // chassis orientation y
    EXPECT_EQ(11.0f, floatAt(bytes.data(), 56));       // wheel 0 position x
    EXPECT_EQ(49.0f, floatAt(bytes.data(), 212 + 48)); // wheel 3 angular velocity z
    EXPECT_EQ(0, bytes[264]);

    PlayerState received;
    ASSERT_TRUE(PlayerState::fromBytes(bytes.data(), bytes.size(), received));
    const CarPhysicsState back = NetworkCarLink::fromRecord(received);
    EXPECT_EQ(2, back.carIndex);
    EXPECT_FALSE(back.snap);
    expectSame(state.chassis, back.chassis);
    for (int i = 0; i < CarPhysicsState::kWheels; ++i)
        expectSame(state.wheels[i], back.wheels[i]);
}

TEST(NetworkCarLinkTest, SnapAndIdentityDefaultsCarryOver)
{
    CarPhysicsState state; // all bodies at rest, identity orientations
    state.snap = true;
    const PlayerState record = NetworkCarLink::toRecord(state);
    EXPECT_EQ(1, record.snap);
    EXPECT_EQ(1.0f, record.wheels[3].orientation[0]);
    EXPECT_EQ(0.0f, record.wheels[3].orientation[1]);
    // A short record (only the index and the chassis arrived) keeps identity wheels.
    const auto  bytes = record.toBytes();
    PlayerState shortRecord;
    ASSERT_TRUE(PlayerState::fromBytes(bytes.data(), 56, shortRecord));
    const CarPhysicsState back = NetworkCarLink::fromRecord(shortRecord);
    EXPECT_EQ(Ogre::Quaternion::IDENTITY, back.wheels[0].orientation);
    EXPECT_FALSE(back.snap);
}
