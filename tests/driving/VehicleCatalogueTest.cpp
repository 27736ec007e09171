// Reading the vehicle catalogue and the fixed track list.
#include "driving/VehicleCatalogue.h"
#include "core/GameError.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <unistd.h>

namespace
{
// Writes a catalogue into the test's working directory and reads it back.
VehicleCatalogue readCatalogue(const std::string& text)
{
    // Tests may run side by side: each writes a file of its own.
    const std::string path = ::testing::TempDir() + "catalogue_" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                             std::to_string(getpid()) + ".cfg";
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // catalogue opens the file.
    std::ofstream(path) << text;
    VehicleCatalogue catalogue(path);
    // The constructor has read everything by now; later lookups do not need the file.
    std::remove(path.c_str());
    return catalogue;
}
} // namespace

TEST(VehicleCatalogueTest, ReadsTheCarsInFileOrderAndTheFixedTrackList)
{
    const VehicleCatalogue catalogue = readCatalogue(R"(<?xml version="1.0"?>
<Cars>
  <Car name="First"><package value="FirstBody"/><package value="First_Wheel"/></Car>
  <Other name="Second"><package value="SecondBody"/></Other>
</Cars>)");
    // Index 0 is an empty name, so the first car is number 1. The element's own name does not
    // matter: Other is listed like Car.
    EXPECT_EQ((std::vector<std::string>{"", "First", "Second"}), catalogue.vehicleNames);
    // Ten tracks follow an empty first name, as with the cars. The assertion stops the test before
    // the indexing below could run past the end.
    ASSERT_EQ(11u, catalogue.trackNames.size());
    EXPECT_EQ("", catalogue.trackNames[0]);
    EXPECT_EQ("1_1002", catalogue.trackNames[1]);
    EXPECT_EQ("8_1025", catalogue.trackNames[8]);
    EXPECT_EQ("10_2003", catalogue.trackNames[10]);
    EXPECT_EQ("First_Wheel", catalogue.entry("First").wheelBase());
}

// Numbers carry over when an attribute is missing or unreadable, both from one exhaust point to
// the next and from one car to the next. Parts and the texture name start empty for each car.
TEST(VehicleCatalogueTest, ElementsFillTheEntryAndMissingValuesKeepTheLastRead)
{
    const VehicleCatalogue catalogue = readCatalogue(R"(<Cars>
  <Car name="A">
    <package value="ABody"/><package value="A_Wheel"/><package value="AGlass"/><package value="A_WheelSport"/>
    <wheelpos height="-0.5" lengthZ="1.4" lengthF="1.2" width="0.8"/>
    <exhaustpoint x="1" y="2" z="3"/><exhaustpoint x="4" z="6"/><exhaustpoint y="zero"/>
    <uptexture value="a_paint.png"/>
    <ignored value="x"/>
  </Car>
  <Car name="B"><wheelpos width="0.9"/></Car>
</Cars>)");
    const VehicleConfig&   a = catalogue.entry("A");
    EXPECT_EQ((std::vector<std::string>{"ABody", "A_Wheel", "AGlass", "A_WheelSport"}), a.parts);
    // Two parts have _Wheel in their names, and the later one is returned.
    EXPECT_EQ("A_WheelSport", a.wheelBase());
    EXPECT_FLOAT_EQ(-0.5f, a.height);
    EXPECT_FLOAT_EQ(1.4f, a.lengthZ);
    EXPECT_FLOAT_EQ(1.2f, a.lengthF);
    EXPECT_FLOAT_EQ(0.8f, a.width);
    // An element with no usable number still adds a point, so the third is a repeat of the second.
    ASSERT_EQ(3u, a.exhaustPoints.size());
    EXPECT_EQ(Ogre::Vector3(1, 2, 3), a.exhaustPoints[0]);
    EXPECT_EQ(Ogre::Vector3(4, 2, 6), a.exhaustPoints[1]); // y kept from the first point
    EXPECT_EQ(Ogre::Vector3(4, 2, 6), a.exhaustPoints[2]); // "zero" is not a number
    EXPECT_EQ("a_paint.png", a.upTexture);

    // Only width changes; the rest carries over from the car before.
    const VehicleConfig& b = catalogue.entry("B");
    EXPECT_FLOAT_EQ(-0.5f, b.height);
    EXPECT_FLOAT_EQ(1.4f, b.lengthZ);
    EXPECT_FLOAT_EQ(0.9f, b.width);
    // An entry without parts gives an empty wheel name instead of an error.
    EXPECT_TRUE(b.parts.empty());
    EXPECT_EQ("", b.wheelBase());
    EXPECT_EQ("", b.upTexture);
}

// The ride height is 0.340054 less the height value, so a lower wheel position gives a larger one:
// -0.379 gives 0.719054, and 0.1 gives 0.240054.
TEST(VehicleCatalogueTest, RideHeightComesFromTheHeightValue)
{
    const VehicleCatalogue catalogue = readCatalogue(R"(<Cars>
  <Car name="Standard"><wheelpos height="-0.379"/></Car>
  <Car name="High"><wheelpos height="0.1"/></Car>
</Cars>)");
    EXPECT_NEAR(0.7190540f, catalogue.entry("Standard").rideHeight, 1e-6f);
    // The height is held as a float, so the expected value widens 0.1f, not 0.1, before
    // subtracting.
    EXPECT_FLOAT_EQ(float(0.3400540053844452 - double(0.1f)), catalogue.entry("High").rideHeight);
}

// The standard numbers are in place before the first car is read, so a car with no wheelpos before
// it or in it ends up with them.
TEST(VehicleCatalogueTest, FirstCarWithoutWheelPositionsGetsTheStandardOnes)
{
    const VehicleCatalogue catalogue = readCatalogue("<Cars><Car name=\"Bare\"/></Cars>");
    const VehicleConfig&   entry = catalogue.entry("Bare");
    EXPECT_FLOAT_EQ(-0.379f, entry.height);
    EXPECT_FLOAT_EQ(1.305f, entry.lengthZ);
    EXPECT_FLOAT_EQ(1.14f, entry.lengthF);
    EXPECT_FLOAT_EQ(0.75f, entry.width);
}

TEST(VehicleCatalogueTest, ALaterCarOfTheSameNameReplacesTheEntryButIsListedTwice)
{
    const VehicleCatalogue catalogue = readCatalogue(R"(<Cars>
  <Car name="Twin"><package value="Old"/></Car>
  <Car name="Twin"><package value="New"/></Car>
  <Car><package value="Nameless"/></Car>
</Cars>)");
    // The list of names grows with each named car, while entries are kept by name, so Twin is
    // there once with only its later parts. The car without a name is in neither.
    EXPECT_EQ((std::vector<std::string>{"", "Twin", "Twin"}), catalogue.vehicleNames);
    EXPECT_EQ(1u, catalogue.entries.size());
    EXPECT_EQ((std::vector<std::string>{"New"}), catalogue.entry("Twin").parts);
}

TEST(VehicleCatalogueTest, UnreadableFilesAndUnknownNamesAreErrors)
{
    try
    {
        VehicleCatalogue missing("no_such_catalogue.cfg");
        FAIL() << "a missing catalogue must throw";
    }
    catch (const GameError& error)
    {
        // The message opens with the game's usual path whichever file was asked for; the real path
        // and the parser's reason stand in the brackets.
        EXPECT_STREQ("can not read Media\\ChooseCarState\\vehicleconfig.cfg (no_such_catalogue.cfg: Failed "
                     "to open file)",
                     error.what());
    }
    EXPECT_THROW(readCatalogue("<Cars><Car name=\"Broken\"></Cars>"), GameError);
    // A root element without cars is valid and leaves just the empty first name, unlike the
    // unclosed Car above.
    const VehicleCatalogue empty = readCatalogue("<?xml version=\"1.0\"?><!-- nothing yet --><Cars/>");
    EXPECT_EQ((std::vector<std::string>{""}), empty.vehicleNames);
    // Looking up an unknown name throws; no default entry is handed out.
    EXPECT_THROW(empty.entry("UPG06000"), GameError);
}

// Wheel and exhaust numbers no car has are clamped with a line naming them; a word keeps the
// last number read, as a missing attribute does.
TEST(VehicleCatalogueTest, DamagedNumbersAreClampedOrKept)
{
    testing::internal::CaptureStderr();
    const VehicleCatalogue catalogue = readCatalogue(R"(<Cars><Car name="Odd">
  <wheelpos height="nan" lengthZ="1e39" lengthF="-3" width="wide"/>
  <exhaustpoint x="1e6" y="-0.2" z="inf"/>
</Car></Cars>)");
    const std::string      log = testing::internal::GetCapturedStderr();
    const VehicleConfig&   odd = catalogue.entry("Odd");
    EXPECT_FLOAT_EQ(-0.379f, odd.height); // NaN: the standard value stays
    // Too large a number goes to the upper bound, 5, and the -3 below to the lower one, 0.05. The
    // word for the width leaves the standard 0.75.
    EXPECT_FLOAT_EQ(5.0f, odd.lengthZ);
    EXPECT_FLOAT_EQ(0.05f, odd.lengthF);
    EXPECT_FLOAT_EQ(0.75f, odd.width);
    ASSERT_EQ(1u, odd.exhaustPoints.size());
    // Only x is clamped, from 1e6 to 10. The infinite z does not go to a bound but stays at 0.
    EXPECT_EQ(Ogre::Vector3(10.0f, -0.2f, 0.0f), odd.exhaustPoints[0]);
    EXPECT_NE(std::string::npos,
              log.find("vehicleconfig.cfg: line 2: wheelpos lengthZ: 1e+39 is outside 0.05 to 5"))
        << log;
}

TEST(VehicleCatalogueTest, TheTestFixtureCatalogueParses)
{
    // The fixture's folder is set when the tests are built, so the result does not depend on the
    // working directory.
    VehicleCatalogue catalogue(std::string(ZV_TEST_DATA_DIR) + "/Media/ChooseCarState/vehicleconfig.cfg");
    EXPECT_EQ((std::vector<std::string>{"", "TestCoupe"}), catalogue.vehicleNames);
    EXPECT_EQ(2u, catalogue.entry("TestCoupe").exhaustPoints.size());
}

// Each car's own figures; a car without them (an older file) drives as every car once did,
// and nonsense keeps the old value rather than a car that cannot move.
TEST(VehicleCatalogueTest, TheHandlingElementGivesEachCarItsFigures)
{
    // Old comes straight after Quick and still gets the standard figures: unlike wheel positions,
    // handling does not carry over from the car before. For Odd, a lone torque number, a negative
    // rev limit, a grip of zero and a word for the mass are each refused, and the standard figure
    // is used.
    const VehicleCatalogue catalogue = readCatalogue(R"(<Cars>
  <Car name="Quick"><handling displayname="Quick One" torque="1.2 3.0 4.5" revlimit="96" grip="2.4" mass="4.5"/></Car>
  <Car name="Old"><package value="OldBody"/></Car>
  <Car name="Odd"><handling torque="7" revlimit="-3" grip="0" mass="heavy"/></Car>
</Cars>)");
    const struct
    {
        const char*        car;
        std::string        displayName;
        std::vector<float> torque;
        float              revLimit, grip, mass;
    } cases[] = {{"Quick", "Quick One", {1.2f, 3.0f, 4.5f}, 96, 2.4f, 4.5f},
                 {"Old", "", {1.55f, 4.05f}, 90, 2.2f, 5},
                 {"Odd", "", {1.55f, 4.05f}, 90, 2.2f, 5}};
    for (const auto& c : cases)
    {
        const VehicleConfig& e = catalogue.entry(c.car);
        EXPECT_EQ(c.displayName, e.displayName) << c.car;
        EXPECT_EQ(c.torque, e.torque) << c.car;
        EXPECT_FLOAT_EQ(c.revLimit, e.revLimit) << c.car;
        EXPECT_FLOAT_EQ(c.grip, e.grip) << c.car;
        EXPECT_FLOAT_EQ(c.mass, e.mass) << c.car;
    }
}
