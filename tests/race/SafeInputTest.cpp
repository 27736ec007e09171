// What other players' games send is checked before it reaches the GUI, the HUD or the physics.
#include "config/RaceSetup.h"
#include "driving/VehicleCatalogue.h"
#include "net/PlayerState.h"
#include "race/MultiPlayerPlayState.h"
#include "race/NetworkCarLink.h"

#include <gtest/gtest.h>

#include <cmath>
#include <unistd.h>

TEST(SafeInputTest, CarNamesOfBrokenPlayerNamesAreWholeText)
{
    EXPECT_EQ("Tom?1", MultiPlayerPlayState::uniqueCarName("Tom\xE2", 1));
    const std::string name = MultiPlayerPlayState::uniqueCarName(std::string(25, '\xFF'), 3);
    EXPECT_EQ(std::string(18, '?') + "3", name);
}

namespace
{
PlayerState restingCar()
{
    PlayerState state; // identity orientations, at rest at the origin
    state.chassis.position[0] = 120.0f;
    state.chassis.linearVelocity[2] = 40.0f;
    return state;
}
} // namespace

// A state no car can be in (thrown kilometres away, faster than sound by far, a rotation that is
// no rotation) is not applied: it would fling the copy and upset the physics step.
TEST(SafeInputTest, ImplausibleCarStatesAreDropped)
{
    EXPECT_TRUE(NetworkCarLink::isPlausible(restingCar()));
    const struct
    {
        const char* what;
        void (*spoil)(PlayerState&);
    } cases[] = {
        {"far away", [](PlayerState& s) { s.chassis.position[1] = 2e5f; }},
        {"too fast", [](PlayerState& s) { s.chassis.linearVelocity[0] = 2e4f; }},
        {"spinning", [](PlayerState& s) { s.wheels[2].angularVelocity[2] = -2e4f; }},
        {"zero rotation", [](PlayerState& s) { s.wheels[0].orientation[0] = 0.0f; }},
        {"stretched rotation", [](PlayerState& s) { s.chassis.orientation[0] = 1.1f; }},
        {"not a number", [](PlayerState& s) { s.wheels[3].position[0] = std::nanf(""); }},
    };
    for (const auto& c : cases)
    {
        PlayerState state = restingCar();
        c.spoil(state);
        EXPECT_FALSE(NetworkCarLink::isPlausible(state)) << c.what;
    }
    PlayerState turned = restingCar(); // a real rotation, 90 degrees about y
    turned.chassis.orientation[0] = std::sqrt(0.5f);
    turned.chassis.orientation[2] = std::sqrt(0.5f);
    EXPECT_TRUE(NetworkCarLink::isPlausible(turned));
}

// A car name the local catalogue lacks is driven as a car it has.
TEST(SafeInputTest, UnknownVehiclesDriveAsAKnownOne)
{
    char here[4096];
    ASSERT_NE(nullptr, getcwd(here, sizeof here));
    ASSERT_EQ(0, chdir(ZV_GAME_DIR)) << "the laid-out game is needed";
    const VehicleCatalogue& catalogue = VehicleCatalogue::instance();
    ASSERT_GE(catalogue.vehicleNames.size(), 3u);
    const std::string second = catalogue.vehicleNames[2];
    EXPECT_EQ(second, MultiPlayerPlayState::drivableVehicle(second));
    RaceSetup::instance().carName = catalogue.vehicleNames[1];
    EXPECT_EQ(catalogue.vehicleNames[1], MultiPlayerPlayState::drivableVehicle("XYZ99000"));
    EXPECT_EQ(catalogue.vehicleNames[1], MultiPlayerPlayState::drivableVehicle(""));
    RaceSetup::instance().carName = "NOT_THERE";
    EXPECT_EQ(catalogue.vehicleNames[1], MultiPlayerPlayState::drivableVehicle("\xFF\xFE"));
    ASSERT_EQ(0, chdir(here));
}

TEST(MultiPlayerPlayStateTest, PlayersOfTheSameNameDriveCarsOfDifferentNames)
{
    EXPECT_EQ("Tom0", MultiPlayerPlayState::uniqueCarName("Tom", 0));
    EXPECT_EQ("Tom1", MultiPlayerPlayState::uniqueCarName("Tom", 1));
    EXPECT_EQ("Tom2", MultiPlayerPlayState::uniqueCarName("Tom", 2));
    EXPECT_EQ("3", MultiPlayerPlayState::uniqueCarName("", 3));
    // The HUD drops the last character of a network car's name: the player's own name is left.
    const std::string shown = MultiPlayerPlayState::uniqueCarName("Ann", 3);
    EXPECT_EQ("Ann", shown.substr(0, shown.size() - 1));
}

// The name field holds 19 bytes: a long name is cut so the index survives, and never in the
// middle of a character, so two long names that start alike still differ.
TEST(MultiPlayerPlayStateTest, LongNamesKeepTheirIndexAndWholeCharacters)
{
    const std::string longName(30, 'x');
    const std::string first = MultiPlayerPlayState::uniqueCarName(longName, 0);
    const std::string second = MultiPlayerPlayState::uniqueCarName(longName, 1);
    EXPECT_EQ(std::string(18, 'x') + "0", first);
    EXPECT_EQ(std::string(18, 'x') + "1", second);
    EXPECT_NE(first, second);
    EXPECT_EQ(std::string(18, 'y') + "2", MultiPlayerPlayState::uniqueCarName(std::string(18, 'y'), 2));
    EXPECT_EQ(std::string(18, 'z') + "2", MultiPlayerPlayState::uniqueCarName(std::string(19, 'z'), 2));

    const std::string eAcute = "\xC3\xA9"; // two bytes
    std::string       nine, ten;
    for (int i = 0; i < 9; ++i)
        nine += eAcute;
    ten = nine + eAcute;
    EXPECT_EQ(nine + "1", MultiPlayerPlayState::uniqueCarName(nine, 1)); // 18 bytes fit
    EXPECT_EQ(nine + "1", MultiPlayerPlayState::uniqueCarName(ten, 1));  // the tenth goes whole
    const std::string euro = "\xE2\x82\xAC";                             // three bytes
    std::string       seven;
    for (int i = 0; i < 7; ++i)
        seven += euro;
    EXPECT_EQ(seven.substr(0, 18) + "0", MultiPlayerPlayState::uniqueCarName(seven, 0));
    EXPECT_EQ(std::string("ab") + euro + euro + euro + euro + euro + "0",
              MultiPlayerPlayState::uniqueCarName("ab" + seven, 0)); // 2 + 15 bytes, not 2 + 16
    for (int index = 0; index < 4; ++index)
        EXPECT_LE(MultiPlayerPlayState::uniqueCarName(ten + seven, index).size(), 19u);
}
