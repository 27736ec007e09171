// What other players' games send is checked before it reaches the GUI, the HUD or the physics.
#include "config/RaceSetup.h"
#include "driving/VehicleCatalogue.h"
#include "net/PlayerState.h"
#include "race/MultiPlayerPlayState.h"
#include "race/NetworkCarLink.h"
#include "screens/Utf8Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <unistd.h>

TEST(Utf8TextTest, BrokenBytesBecomeQuestionMarks)
{
    const struct
    {
        std::string text, repaired;
    } cases[] = {
        {"Racer7", "Racer7"},
        {"J\xC3\xBCrgen \xE2\x82\xAC \xF0\x9F\x8F\x81",
         "J\xC3\xBCrgen \xE2\x82\xAC \xF0\x9F\x8F\x81"}, // whole
        {"Tom\xE2", "Tom?"},                             // a character cut short at the end
        {"Tom\xF0\x9F", "Tom??"},                        // ... two bytes of four
        {"\x80"
         "abc",
         "?abc"}, // a continuation byte with no lead
        {"a\xC3"
         "b",
         "a?b"},                      // a lead byte without its continuation
        {"\xC0\x80", "??"},           // an overlong zero
        {"\xED\xA0\x80", "???"},      // a surrogate half
        {"\xF4\x90\x80\x80", "????"}, // past U+10FFFF
        {"\xFF\xFE", "??"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.repaired, Utf8Text::repaired(c.text)) << c.text;
}

TEST(Utf8TextTest, WholePrefixEndsAtACharacter)
{
    const std::string text = "ab\xE2\x82\xAC"
                             "c"; // a, b, euro (3 bytes), c
    EXPECT_EQ(0u, Utf8Text::wholePrefix(text, 0));
    EXPECT_EQ(2u, Utf8Text::wholePrefix(text, 2));
    EXPECT_EQ(2u, Utf8Text::wholePrefix(text, 4));
    EXPECT_EQ(5u, Utf8Text::wholePrefix(text, 5));
    EXPECT_EQ(6u, Utf8Text::wholePrefix(text, 60));
}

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
