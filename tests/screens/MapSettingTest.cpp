/*
 * Checks that the map setting screen's combo boxes and the race setup agree in both directions.
 * MapSettingState::fillLists and showChoices carry values towards the widgets, while applyChoice
 * turns a list name and an entry's ID into a field of the RaceSetup singleton. The base fixture
 * rebuilds that singleton for each test over a scratch profile, and the derived fixture adds the
 * shipped layout on top. Most checks flatten the setup into one string, so a choice that disturbs
 * a neighbouring field shows up as well. Tests of applyChoice alone need no window and use the
 * base fixture.
 */
#include "config/PlayerProfile.h"
#include "config/RaceSetup.h"
#include "render/GuiSystem.h"
#include "screens/MapSettingState.h"

#include "ScratchDir.h"
#include "ShippedProfile.h"

#include <CEGUI/CEGUI.h>

#include <gtest/gtest.h>

namespace
{
// A fresh race setup (its defaults) over a minimal profile in a scratch directory.
class MapSettingTest : public ::testing::Test
{
protected:
    // The profile is on disk before the new setup is created, so whatever reads it from then on
    // finds this test's values.
    void SetUp() override
    {
        mDir.write(
            PlayerProfile::kFileName,
            shippedProfile("<Options><VSync>true</VSync><Gamma>false</Gamma><FullScreen>No</"
                           "FullScreen><Width>800</Width>"
                           "<Height>600</Height><FSAA>0</FSAA><RaceAlpha>1</RaceAlpha><MusicOn>Yes</MusicOn>"
                           "<MusicVolume>1</MusicVolume></Options>",
                           "Ace"));
        // A setup left by an earlier test is dropped first; otherwise instance() would hand back
        // its changed values instead of the defaults that the expected strings rest on.
        RaceSetup::destroyInstance();
        setup = &RaceSetup::instance();
    }
    void TearDown() override
    {
        // Both singletons go, so the next test cannot see this test's choices or its profile.
        RaceSetup::destroyInstance();
        PlayerProfile::destroyInstance();
    }

    // What a race reads from the setup, in one comparable value.
    static std::string choices(const RaceSetup& s)
    {
        // Fields come in the order laps, weather, nitrous, level, opponents, track, so the
        // defaults read "2 Sunny on Medium 3 1". The ghost flag is not part of the string and has
        // to be checked on its own.
        return std::to_string(s.laps) + " " + s.weather + " " + (s.nitrousEnabled ? "on" : "off") + " " +
               s.level + " " + std::to_string(s.opponentCount) + " " + std::to_string(s.trackIndex);
    }

    ScratchDir mDir;
    // Not owned: the singleton holds the object, and this pointer is stale after any
    // RaceSetup::destroyInstance().
    RaceSetup* setup = nullptr;
};

// The shipped layout and imageset in a GUI that draws nothing.
class MapSettingLayoutTest : public MapSettingTest
{
protected:
    // Runs once for the suite. The GUI and its images outlive single tests and may already be
    // filled by another suite in the same process, so each resource is defined only if it is
    // missing; CEGUI refuses to add an image under a name it already has.
    static void SetUpTestSuite()
    {
        GuiSystem::createHeadless(std::string(ZV_GAME_DIR) + "/Media/CommonRes");
        // The cast holds as long as the headless GUI runs on CEGUI's default resource provider.
        // The group needs its directory before loadImageset below looks for a file in it.
        auto* files =
            static_cast<CEGUI::DefaultResourceProvider*>(CEGUI::System::getSingleton().getResourceProvider());
        files->setResourceGroupDirectory("RS_MapSettingState",
                                         std::string(ZV_GAME_DIR) + "/Media/MapSettingState");
        CEGUI::ImageManager& images = CEGUI::ImageManager::getSingleton();
        if (!images.isDefined("MapSettingImageset/MapSettingBack"))
            images.loadImageset("MapSetting.imageset", "RS_MapSettingState");
        if (!CEGUI::FontManager::getSingleton().isDefined("DejaVuSans-14"))
            CEGUI::FontManager::getSingleton().createFromFile("DejaVuSans-14.font",
                                                              GuiSystem::kResourceGroup);
        for (const char* face : {"MenuButton", "MenuButtonHover"})
            if (!images.isDefined(face))
                images.addFromImageFile(face, std::string(face) + ".png", GuiSystem::kResourceGroup);
    }

    void SetUp() override
    {
        // The base part runs first, so a fresh setup stands behind the window; TearDown undoes the
        // two in reverse order.
        MapSettingTest::SetUp();
        root = CEGUI::WindowManager::getSingleton().loadLayoutFromFile("MapSetting.layout",
                                                                       GuiSystem::kResourceGroup);
    }
    void TearDown() override
    {
        CEGUI::WindowManager::getSingleton().destroyWindow(root);
        MapSettingTest::TearDown();
    }

    CEGUI::Combobox* list(const char* name) const
    {
        // The cast is unchecked, so the name must belong to a combo box; the first test proves
        // this for all six lists.
        return static_cast<CEGUI::Combobox*>(root->getChild(name));
    }

    CEGUI::Window* root = nullptr;
};
} // namespace

TEST_F(MapSettingLayoutTest, ListsAreFilledInOrderWithTheirInitialTexts)
{
    // Taken before the lists are filled, to show at the end that setting the widgets' texts does
    // not feed back into the setup.
    const std::string before = choices(*setup);
    MapSettingState::fillLists(root);
    const struct
    {
        const char*              name;
        std::vector<std::string> entries;
        // The text in the closed box, which stands for the default and need not be the first
        // entry: "Medium" is the second of three.
        const char*              shown;
    } expected[] = {
        {"Level", {"Easy", "Medium", "Difficult"}, "Medium"},
        {"Opponent", {"None", "One", "Two", "Three", "Four"}, "Three"},
        {"Circle", {"1", "2", "3", "4", "5", "6", "7"}, "2"},
        {"Weather", {"Sunny", "Rainy", "Foggy", "Night"}, "Sunny"},
        {"N2O", {"Off", "On"}, "On"},
        {"Ghost", {"Off", "On"}, "On"},
    };
    for (const auto& e : expected)
    {
        CEGUI::Combobox* box = list(e.name);
        // Asserted before box is used, because list() would return a pointer of the wrong type
        // without complaint.
        ASSERT_NE(nullptr, dynamic_cast<CEGUI::Combobox*>(root->getChild(e.name))) << e.name;
        // Fatal on a mismatch, since the loop below fetches items by index up to the expected
        // count.
        ASSERT_EQ(e.entries.size(), box->getItemCount()) << e.name;
        for (size_t i = 0; i < e.entries.size(); ++i)
        {
            const CEGUI::ListboxItem* item = box->getListboxItemFromIndex(i);
            EXPECT_EQ(e.entries[i], item->getText().c_str()) << e.name;
            // The ID equals the position, and it is the number applyChoice takes: "7" in Circle
            // sits at position 6, so ID 6 means seven laps.
            EXPECT_EQ(i, item->getID()) << e.name;
            EXPECT_FALSE(item->isDisabled());
            // An auto-deleted item belongs to its list, which frees it together with the window;
            // nothing else may delete it.
            EXPECT_TRUE(item->isAutoDeleted());
            EXPECT_EQ(nullptr, item->getUserData());
            // Fatal when null, because the next check reads the image's name.
            ASSERT_NE(nullptr, item->getSelectionBrushImage());
            EXPECT_EQ(MapSettingState::kSelectionBrush, item->getSelectionBrushImage()->getName());
        }
        EXPECT_EQ(e.shown, box->getText()) << e.name;
        EXPECT_TRUE(box->isReadOnly()) << e.name;
    }
    // Showing the lists stores nothing: what they show is the race setup's start.
    EXPECT_EQ(before, choices(*setup));
    EXPECT_EQ("2 Sunny on Medium 3 1", choices(*setup));
    for (const char* button : {"Back", "Next"})
        EXPECT_NE(nullptr, dynamic_cast<CEGUI::PushButton*>(root->getChild(button))) << button;
    EXPECT_TRUE(CEGUI::ImageManager::getSingleton().isDefined("MapSettingImageset/MapSettingBack"));
}

TEST_F(MapSettingTest, ChoicesGoIntoTheRaceSetup)
{
    const struct
    {
        const char* list;
        unsigned    id;
        // The whole setup after this one choice, in the order choices() writes it.
        const char* after; // laps weather nitrous level opponents track
    } cases[] = {
        {"Circle", 6, "7 Sunny on Medium 3 1"},   {"Circle", 0, "1 Sunny on Medium 3 1"},
        {"Circle", 7, "2 Sunny on Medium 3 1"}, // past the list: nothing
        {"Weather", 3, "2 Night on Medium 3 1"},  {"Weather", 2, "2 Foggy on Medium 3 1"},
        {"Weather", 1, "2 Rainy on Medium 3 1"},  {"Weather", 4, "2 Sunny on Medium 3 1"},
        {"N2O", 0, "2 Sunny off Medium 3 1"},     {"N2O", 1, "2 Sunny on Medium 3 1"},
        {"N2O", 2, "2 Sunny on Medium 3 1"},      {"Level", 0, "2 Sunny on Easy 3 1"},
        {"Level", 2, "2 Sunny on Difficult 3 1"}, {"Level", 3, "2 Sunny on Medium 3 1"},
        {"Opponent", 0, "2 Sunny on Medium 0 1"}, {"Opponent", 4, "2 Sunny on Medium 4 1"},
        {"Opponent", 5, "2 Sunny on Medium 3 1"}, {"Circle", 4294967295u, "2 Sunny on Medium 3 1"},
    };
    for (const auto& c : cases)
    {
        // Each case starts from the defaults, so the cases do not depend on their order. This
        // leaves the fixture's setup pointer stale, which is why the result is read through
        // instance().
        RaceSetup::destroyInstance();
        MapSettingState::applyChoice(c.list, c.id);
        EXPECT_EQ(c.after, choices(RaceSetup::instance())) << c.list << " " << c.id;
    }
}

TEST_F(MapSettingTest, LaterChoicesReplaceEarlierOnes)
{
    // No reset between the calls: Circle ends at ID 2, three laps, and Weather at ID 3, Night,
    // while the nitrous choice made in between survives both.
    MapSettingState::applyChoice("Circle", 6);
    MapSettingState::applyChoice("Weather", 2);
    MapSettingState::applyChoice("N2O", 0);
    MapSettingState::applyChoice("Circle", 2);
    MapSettingState::applyChoice("Weather", 3);
    EXPECT_EQ("3 Night off Medium 3 1", choices(*setup));
}

// Every list shows what the race setup holds, also after Back and a new visit, and the weather
// shown is the one the race takes: the track's own until the player picks one.
TEST_F(MapSettingLayoutTest, ListsShowTheStoredChoices)
{
    MapSettingState::fillLists(root);
    // Written straight into the setup, past applyChoice, so the lists can learn these values only
    // from showChoices.
    setup->laps = 5;
    setup->nitrousEnabled = false;
    MapSettingState::applyChoice("Ghost", 0);
    EXPECT_FALSE(setup->ghost);
    MapSettingState::applyChoice("Ghost", 2); // past the list: nothing
    EXPECT_FALSE(setup->ghost);
    MapSettingState::applyChoice("Level", 0);
    MapSettingState::applyChoice("Opponent", 0);
    // No weather has been picked yet, so the track brings its own, shown as "Night" below.
    setup->takeTrackWeather("7_1024");
    MapSettingState::showChoices(root);
    const char* const shown[][2] = {{"Level", "Easy"},    {"Opponent", "None"}, {"Circle", "5"},
                                    {"Weather", "Night"}, {"N2O", "Off"},       {"Ghost", "Off"}};
    for (const auto& s : shown)
        EXPECT_EQ(s[1], list(s[0])->getText()) << s[0];

    // A second track still replaces the weather, because taking one from a track does not count as
    // the player's pick.
    setup->takeTrackWeather("1_1002");
    EXPECT_EQ("Sunny", setup->weather);
    // ID 2 is Foggy. From this pick on, takeTrackWeather leaves the weather alone.
    MapSettingState::applyChoice("Weather", 2);
    setup->takeTrackWeather("7_1024"); // a picked weather stays
    MapSettingState::showChoices(root);
    EXPECT_EQ("Foggy", list("Weather")->getText());
    EXPECT_EQ("Foggy", setup->weather);
}
