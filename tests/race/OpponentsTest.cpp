#include "driving/RoadPointTracker.h"
#include "race/OpponentField.h"
#include "race/RaceResult.h"
#include "race/RaceSession.h"
#include "race/ResultsTable.h"
#include "race/WeatherLook.h"
#include "race/WeatherPreset.h"

#include "HeadlessOgre.h"

#include <Ogre.h>

#include <gtest/gtest.h>

namespace
{
ResultsTable::Row row(const std::string& driver, float raceTime, float progress)
{
    ResultsTable::Row r;
    r.driver = driver;
    r.raceTime = raceTime;
    r.progress = progress;
    return r;
}

std::string order(const std::vector<ResultsTable::Row>& rows)
{
    std::string out;
    for (const ResultsTable::Row& r : rows)
        out += std::to_string(r.position) + r.driver + " ";
    return out;
}
} // namespace

// Finished cars by their time, then the cars still out by the distance they covered.
TEST(ResultsTableTest, FinishedByTimeThenUnfinishedByDistance)
{
    const std::vector<ResultsTable::Row> rows = ResultsTable::rank(
        {row("Ace", 81.5f, 2100), row("Vale", -1, 1900), row("Oda", 79.0f, 2105), row("Kara", -1, 2050)});
    EXPECT_EQ("1Oda 2Ace 3Kara 4Vale ", order(rows));
    // Equal distances keep the order given (the player first).
    EXPECT_EQ("1Ace 2Vale ", order(ResultsTable::rank({row("Ace", -1, 500), row("Vale", -1, 500)})));
    EXPECT_EQ((std::vector<std::string>{"2", "Ace", "", "1:21.50", "--"}), ResultsTable::cells(rows[1]));
    EXPECT_EQ("0:59.99", ResultsTable::timeText(59.994f));
    EXPECT_EQ("10:00.00", ResultsTable::timeText(600));
    EXPECT_EQ("--", ResultsTable::timeText(-1));
}

// Against opponents the place decides the win; the record needs the target and the record beaten.
TEST(RaceResultTest, AgainstOpponentsTheFirstAcrossTheLineWins)
{
    const struct
    {
        bool        first;
        float       time, limit, record;
        bool        won, newRecord;
        const char* title;
    } cases[] = {
        {true, 90, 100, 95, true, true, "Congratulation"},
        {true, 96, 100, 95, true, false, "Congratulation"},
        {true, 120, 100, 150, true, false, "Congratulation"},
        {false, 80, 100, 95, false, false, "Sorry"},
        {true, 90, 0, 95, true, false, "Congratulation"},
    };
    for (const auto& c : cases)
    {
        const RaceResult r = RaceResult::decideAgainst(c.first, c.time, c.limit, c.record);
        EXPECT_EQ(c.won, r.won) << c.time;
        EXPECT_EQ(c.newRecord, r.newRecord) << c.time;
        EXPECT_EQ(c.title, r.title) << c.time;
    }
    EXPECT_EQ("You lose,do better at next time!", RaceResult::decideAgainst(false, 1, 100, 95).message);
    EXPECT_EQ("You win,but you fail to break the record in circles!",
              RaceResult::decideAgainst(true, 120, 100, 150).message);
}

TEST(OpponentFieldTest, NamesCarsAndSlotsOfTheOpponents)
{
    EXPECT_EQ((std::vector<std::string>{"Vale", "Brandt II", "Oda"}),
              OpponentField::driverNames(3, "Brandt"));
    EXPECT_TRUE(OpponentField::driverNames(0, "Ace").empty());
    EXPECT_EQ(4u, OpponentField::driverNames(7, "Ace").size());
    const std::vector<std::string> catalogue = {"", "A", "B", "C", "D"};
    EXPECT_EQ((std::vector<std::string>{"D", "A", "B"}), OpponentField::vehicleTypes(3, catalogue, "C"));
    EXPECT_EQ((std::vector<std::string>{"B", "C", "D", "B"}), OpponentField::vehicleTypes(4, catalogue, "A"));
    EXPECT_EQ((std::vector<std::string>{"A", "A"}), OpponentField::vehicleTypes(2, {"", "A"}, "A"));
    // The player keeps the track's slot 1.
    EXPECT_EQ((std::vector<size_t>{0, 2, 3, 4}), OpponentField::opponentSlots(4));
}

// The table takes every car's times from the race session: the player's and the opponents'
// (an opponent not in the session has no times), the unfinished without a race time.
TEST(OpponentFieldTest, LapsAndFinishesMakeTheTable)
{
    OpponentField field;
    RaceSession   session(3);
    session.setLocalCar(session.addCar("Ace"));
    for (int frame = 0; frame < 20 && session.phase() != RacePhase::Racing; ++frame)
        session.advance(0.5f); // the wait and the countdown
    ASSERT_EQ(RacePhase::Racing, session.phase());
    const float start = session.raceTime();
    session.advance(30);
    session.startLap(0, 2);
    session.advance(28);
    session.startLap(0, 3);
    session.advance(27);
    EXPECT_EQ(0, field.finishedCount(session));
    ASSERT_TRUE(session.finish(0));
    session.startLap(0, 3);                       // the lap notice after the finish changes nothing
    RoadPointTracker                     tracker; // not loaded: no distances
    const std::vector<ResultsTable::Row> rows = field.results(session, tracker, "Ace", "UPG06000");
    ASSERT_EQ(1u, rows.size());
    EXPECT_FLOAT_EQ(start + 85, rows[0].raceTime);
    EXPECT_FLOAT_EQ(27, rows[0].bestLap);
    EXPECT_TRUE(rows[0].local);
    const std::vector<ResultsTable::Row> stranger = field.results(session, tracker, "Nobody", "UPG06000");
    EXPECT_FLOAT_EQ(-1, stranger[0].raceTime);
    EXPECT_FLOAT_EQ(-1, stranger[0].bestLap);
}

// Every weather of the race setup's list has its preset, each as the list promises.
TEST(WeatherPresetTest, PresetsOfTheFourWeathers)
{
    ASSERT_EQ(4u, WeatherPreset::all().size());
    const WeatherPreset& sunny = WeatherPreset::forName("Sunny");
    const WeatherPreset& rainy = WeatherPreset::forName("Rainy");
    const WeatherPreset& foggy = WeatherPreset::forName("Foggy");
    const WeatherPreset& night = WeatherPreset::forName("Night");
    EXPECT_EQ("Sunny", WeatherPreset::forName("Hail").name);
    EXPECT_EQ(Ogre::ColourValue::White, sunny.skyTint);
    EXPECT_FLOAT_EQ(1.0f, sunny.grip);
    EXPECT_EQ(0, sunny.rainDrops);
    // Rain: darker, less grip but drivable, drops falling.
    EXPECT_LT(rainy.skyTint.r, sunny.skyTint.r);
    EXPECT_LT(rainy.grip, 0.9f);
    EXPECT_GT(rainy.grip, 0.6f);
    EXPECT_GT(rainy.rainDrops, 0);
    // Fog: far denser, grey.
    EXPECT_GT(foggy.fogDensity, 10 * sunny.fogDensity);
    EXPECT_NEAR(foggy.fogColour.r, foggy.fogColour.b, 0.05f);
    // Night: dark, headlights, lamps, bloom.
    EXPECT_LT(night.skyTint.r + night.skyTint.g + night.skyTint.b, 0.5f);
    EXPECT_TRUE(night.headlights && night.lampsLit && night.bloom);
    EXPECT_FALSE(sunny.headlights || rainy.headlights || foggy.headlights);
}

TEST(WeatherPresetTest, TrackTintsByPart)
{
    const WeatherPreset& night = WeatherPreset::forName("Night");
    const WeatherPreset& rainy = WeatherPreset::forName("Rainy");
    EXPECT_EQ(Ogre::ColourValue::White, WeatherLook::tintFor("Glow", night, false)); // lamps shine
    EXPECT_EQ(night.trackTint, WeatherLook::tintFor("Ground", night, false));
    EXPECT_EQ(Ogre::ColourValue::White, WeatherLook::tintFor("Ground", night, true)); // already lit for night
    EXPECT_LT(WeatherLook::tintFor("Road", rainy, false).r, WeatherLook::tintFor("Ground", rainy, false).r);
    EXPECT_EQ(Ogre::ColourValue::White, WeatherLook::tintFor("Collision", rainy, false));
    EXPECT_EQ(Ogre::ColourValue::White, WeatherLook::tintFor("Road", WeatherPreset::forName("Sunny"), false));
}

// The weather's tint lands on the track's own materials as the race loads them.
TEST(WeatherLookTest, TintsTheTrackMaterialsOfItsGroup)
{
    HeadlessOgre::sceneManager();
    const std::string           key = "1_1002", group = "RS_weather_" + key;
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    groups.addResourceLocation(std::string(ZV_GAME_DIR) + "/Media/HollowmereScene/" + key + "/zip/road.zip",
                               "Zip", group);
    groups.initialiseResourceGroup(group);
    const WeatherPreset& night = WeatherPreset::forName("Night");
    WeatherLook::tintTrack(group, key, night, false);
    auto unitOf = [](const std::string& material)
    {
        Ogre::MaterialPtr m = Ogre::MaterialManager::getSingleton().getByName(material);
        return m ? m->getTechnique(0)->getPass(0)->getTextureUnitState(WeatherLook::kTintUnit) : nullptr;
    };
    const Ogre::TextureUnitState* ground = unitOf(key + "/Ground");
    ASSERT_NE(nullptr, ground);
    EXPECT_EQ(night.trackTint, ground->getColourBlendMode().colourArg2);
    EXPECT_EQ(nullptr, unitOf(key + "/Glow")); // the lamps shine
    // Again with the sun: the tint goes back to white, no second unit.
    WeatherLook::tintTrack(group, key, WeatherPreset::forName("Sunny"), false);
    EXPECT_EQ(Ogre::ColourValue::White, unitOf(key + "/Ground")->getColourBlendMode().colourArg2);
    EXPECT_EQ(2u, Ogre::MaterialManager::getSingleton()
                      .getByName(key + "/Ground")
                      ->getTechnique(0)
                      ->getPass(0)
                      ->getNumTextureUnitStates());
    groups.destroyResourceGroup(group);
}
