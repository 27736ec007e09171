/*
 * Runs the options screen from profile file to widgets and back. Static helpers that build the
 * FSAA and video mode lists are tested on their own. The fixture then writes a profile, enters the
 * screen, moves widgets, fires OK or Cancel, and compares the live and the re-read profile. The
 * screen and the profile are singletons, so TearDown drops both to give each test a fresh load.
 */
#include "screens/RaceOptionState.h"
#include "config/PlayerProfile.h"
#include "game/MyGame.h"
#include "platform/ScreenMetrics.h"
#include "render/GuiSystem.h"
#include "screens/MyMessageBox.h"

#include "ScratchDir.h"
#include "ShippedProfile.h"

#include <CEGUI/CEGUI.h>
#include <Ogre.h>

#include <gtest/gtest.h>

namespace
{
const std::string kMedia = std::string(ZV_GAME_DIR) + "/Media";

// The shipped profile with the options the screen reads; the size and FSAA texts vary.
std::string profileText(int width, int height, const std::string& fsaa)
{
    // Race alpha 0.9, volume 0.25 and the mixed Yes and No answers make it visible whether a
    // widget took its value from here. No quality is given, which the tests rely on to see the
    // fallback to High.
    return shippedProfile(
        "<Options><VSync>Yes</VSync><Gamma>No</Gamma><FullScreen>Yes</FullScreen><Width>" +
            std::to_string(width) + "</Width><Height>" + std::to_string(height) + "</Height><FSAA>" + fsaa +
            "</FSAA><RaceAlpha>0.900000</RaceAlpha><MusicOn>No</MusicOn><MusicVolume>0.250000</"
            "MusicVolume></Options>",
        "Ace");
}

// The options screen over the shipped layout and imageset in a GUI that draws nothing, on a
// 1280 x 800 screen, without a render window (so OK never switches the window). The game's
// quit flag is set, so the restart notice returns at once instead of waiting for a click.
class RaceOptionStateTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The log manager comes before Root, which would otherwise create its own with a log file.
        // The last argument of createLog suppresses file output, so "test.log" is never written.
        if (!Ogre::LogManager::getSingletonPtr())
            (new Ogre::LogManager())->createLog("test.log", true, false, true);
        // Empty names mean no plugin list and no saved configuration, so this Root loads no
        // plugins. Both objects are left in place for the rest of the process, hence the checks
        // for existing ones.
        if (!Ogre::Root::getSingletonPtr())
            new Ogre::Root("", "", "");
        GuiSystem::createHeadless(kMedia + "/CommonRes");
        auto* files =
            static_cast<CEGUI::DefaultResourceProvider*>(CEGUI::System::getSingleton().getResourceProvider());
        files->setResourceGroupDirectory("RS_RaceOption", kMedia + "/RaceOption");
        // The flag is never cleared here, so later suites in the same process also run with it
        // set.
        MyGame::instance().requestQuit();
    }

    // Must be set before enter(), since the screen size decides which video modes are listed.
    void SetUp() override { ScreenMetrics::instance().width = 1280, ScreenMetrics::instance().height = 800; }

    // Writes the profile, then enters a fresh options screen.
    void enter(int width = 1024, int height = 768, const std::string& fsaa = "0")
    {
        // The file must exist before the screen is entered, as entering fills the widgets from the
        // profile. Tests call this themselves instead of leaving it to SetUp, because some need
        // another size or FSAA text.
        mDir.write(PlayerProfile::kFileName, profileText(width, height, fsaa));
        screen = RaceOptionState::instance();
        screen->enter();
    }

    void TearDown() override
    {
        // The checks cover a test that ended before enter() made a screen or a window. The window
        // goes first, while the screen can still tell which one it is.
        if (screen && screen->rootWindow())
            CEGUI::WindowManager::getSingleton().destroyWindow(screen->rootWindow());
        Singleton<RaceOptionState>::destroyInstance();
        PlayerProfile::destroyInstance();
    }

    CEGUI::Window*   window(const std::string& path) const { return screen->rootWindow()->getChild(path); }
    CEGUI::Combobox* combo(const std::string& path) const
    {
        return static_cast<CEGUI::Combobox*>(window(path));
    }
    CEGUI::Scrollbar* bar(const std::string& path) const
    {
        return static_cast<CEGUI::Scrollbar*>(window(path));
    }
    void click(const std::string& button) const
    {
        // Fires the button's event directly, without mouse input. The subscribed handlers run
        // before fireEvent returns, so a test can check the result on the next line.
        CEGUI::WindowEventArgs args(window(button));
        window(button)->fireEvent(CEGUI::PushButton::EventClicked, args, CEGUI::PushButton::EventNamespace);
    }
    // What the profile file would hold now.
    PlayerProfile saved() const
    {
        // Saves the live profile and reads the file into a separate object. This shows what the
        // live profile holds and that it survives writing; it does not show that OK itself wrote
        // the file, because this call overwrites it.
        PlayerProfile::instance().save();
        return PlayerProfile(PlayerProfile::kFileName);
    }

    ScratchDir       mDir;
    RaceOptionState* screen = nullptr;
};
} // namespace

TEST(RaceOptionListsTest, FsaaValuesAreFiltered)
{
    struct Case
    {
        std::vector<std::string> values, entries;
    };
    // Values with a suffix such as "8 [Quality]" are left out, and a list of nothing else ends up
    // empty. The first case also gains a "1" that was not offered, between 0 and 2, whereas {"0",
    // "4"} stays as it is.
    const Case cases[] = {
        {{"0", "2", "4", "8", "8 [Quality]"}, {"0", "1", "2", "4", "8"}},
        {{"0", "4"}, {"0", "4"}}, // what Mesa's GL offers
        {{"1", "2", "4"}, {"1", "2", "4"}},
        {{"8 [Quality]"}, {}},
        {{}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.entries, RaceOptionState::fsaaEntries(c.values));
}

TEST(RaceOptionListsTest, VideoModesFitTheScreen)
{
    // A scratch directory of its own, since this test runs without the fixture.
    ScratchDir dir;
    dir.write(PlayerProfile::kFileName, profileText(1024, 768, "0"));
    const PlayerProfile profile(PlayerProfile::kFileName);

    std::vector<std::string> texts;
    std::vector<int>         numbers;
    // Text and number are collected side by side, so equal positions in the two lists describe the
    // same mode.
    for (const RaceOptionState::VideoMode& m : RaceOptionState::videoModes(profile, 1280, 800))
        texts.push_back(m.text), numbers.push_back(m.mode);
    EXPECT_EQ((std::vector<std::string>{"800  X  600", "960  X  600", "1024  X  768", "1088  X  612",
                                        "1280  X  720", "1280  X  768", "1280  X  800"}),
              texts);
    // The number is the mode's place in the full list, not its row: mode 4 does not fit 1280 x
    // 800, so the fifth row carries 5. Code that turns a selection into a size has to use this
    // number.
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 5, 6, 7}), numbers);
    // The limits are inclusive: a screen of exactly 800 x 600 still gets the 800 x 600 mode, and a
    // smaller one gets an empty list.
    EXPECT_EQ(1u, RaceOptionState::videoModes(profile, 800, 600).size());
    EXPECT_TRUE(RaceOptionState::videoModes(profile, 640, 480).empty());
}

TEST_F(RaceOptionStateTest, EnterFillsTheWidgetsFromTheProfile)
{
    enter();
    EXPECT_EQ("Ace", window("PlayerName/Edit")->getText());
    EXPECT_EQ("0", combo("Options/FSAAChoose")->getText());
    EXPECT_EQ("Yes", combo("Options/FullScreenChoose")->getText());
    EXPECT_EQ("Yes", combo("Options/VSyncChoose")->getText());
    EXPECT_EQ("No", combo("Options/GammaChoose")->getText());
    EXPECT_EQ("No", combo("Music/MusicChoose")->getText());
    EXPECT_EQ(2u, combo("Music/MusicChoose")->getItemCount());
    // The ID follows the position, so "No" is the second entry.
    EXPECT_EQ(1u, combo("Music/MusicChoose")->findItemWithText("No", nullptr)->getID());

    CEGUI::Combobox* size = combo("Options/VideoModeChoose");
    EXPECT_EQ(7u, size->getItemCount());
    // Fatal when nothing is selected, because the next line reads the item's ID.
    ASSERT_NE(nullptr, size->getSelectedItem());
    // The mode number of 1024 x 768, which here equals its row because the gap in the numbers
    // comes later.
    EXPECT_EQ(2u, size->getSelectedItem()->getID());
    EXPECT_EQ("1024  X  768", size->getText());
    EXPECT_EQ("RaceOptionImageset/RaceOptionSelect",
              size->getListboxItemFromIndex(0)->getSelectionBrushImage()->getName());

    EXPECT_FLOAT_EQ(0.25f, bar("Music/MusicScroollBar")->getScrollPosition());
    // With a document size of 1 the scroll position is the volume itself.
    EXPECT_FLOAT_EQ(1.0f, bar("Music/MusicScroollBar")->getDocumentSize());
    EXPECT_EQ("Music Volume : 0.25", window("Music/MusicVolume")->getText());
    // The bar starts at an alpha of 0.2: 0.9 - 0.2 = 0.7. Its size of 0.8 therefore spans alphas
    // from 0.2 to 1.0. The subtraction leaves a small float error, hence the tolerance.
    EXPECT_NEAR(0.7f, bar("RaceAlphaScroollBar")->getScrollPosition(), 1e-6);
    EXPECT_FLOAT_EQ(0.8f, bar("RaceAlphaScroollBar")->getDocumentSize());
    EXPECT_EQ("Racing Alpha : 0.90", window("RaceStateAlphaText")->getText());
    // A profile from before the quality preset: High, today's picture.
    EXPECT_EQ("High", combo("Options/QualityChoose")->getText());
    ASSERT_EQ(3u, combo("Options/QualityChoose")->getItemCount());
    EXPECT_EQ("Low", combo("Options/QualityChoose")->getListboxItemFromIndex(0)->getText());
}

TEST_F(RaceOptionStateTest, OkStoresEveryWidgetAndShowsTheNotice)
{
    enter();
    window("PlayerName/Edit")->setText("Zoe");
    combo("Options/GammaChoose")->setText("Yes");
    combo("Music/MusicChoose")->setText("Yes");
    CEGUI::Combobox* size = combo("Options/VideoModeChoose");
    // The size is picked by selecting the item, not by setting the box's text, since the selected
    // item carries the mode number.
    size->setItemSelectState(size->findItemWithText("1280  X  720", nullptr), true);
    bar("Music/MusicScroollBar")->setScrollPosition(0.6f);
    bar("RaceAlphaScroollBar")->setScrollPosition(0.3f);
    combo("Options/QualityChoose")->setText("Low");
    // The labels follow the bars at once, before OK is pressed. The second one adds the offset
    // back: 0.3 + 0.2 = 0.5.
    EXPECT_EQ("Music Volume : 0.60", window("Music/MusicVolume")->getText());
    EXPECT_EQ("Racing Alpha : 0.50", window("RaceStateAlphaText")->getText());

    click("OK");
    const PlayerProfile stored = saved();
    EXPECT_EQ("Zoe", stored.name);
    EXPECT_EQ("Yes", stored.gamma);
    // Not touched in this test, so the profile's own Yes has to survive the storing of all
    // widgets.
    EXPECT_TRUE(stored.fullScreen);
    EXPECT_EQ(1280, stored.width);
    EXPECT_EQ(720, stored.height);
    EXPECT_TRUE(stored.musicOn);
    EXPECT_FLOAT_EQ(0.6f, stored.musicVolume);
    EXPECT_FLOAT_EQ(0.5f, stored.raceAlpha);
    EXPECT_EQ(GraphicsQuality::Level::Low, stored.quality);
    // The box is a singleton and keeps its last texts, so the notice can still be read after it
    // has returned.
    EXPECT_EQ(RaceOptionState::kRestartNotice, MyMessageBox::instance()->text()->getText());
    EXPECT_EQ("Remind", MyMessageBox::instance()->caption()->getText());
    EXPECT_FALSE(MyMessageBox::instance()->cancelButton()->isVisible());
}

TEST_F(RaceOptionStateTest, OkKeepsASizeOffTheListAndAnUnlistedFsaa)
{
    // 1000 x 700 is no listed mode and no render system offers FSAA 16 here.
    enter(1000, 700, "16");
    // Without a selection OK has no mode to store, so the width and height of the profile stay as
    // they were.
    EXPECT_EQ(nullptr, combo("Options/VideoModeChoose")->getSelectedItem());
    click("OK");
    const PlayerProfile stored = saved();
    EXPECT_EQ(1000, stored.width);
    EXPECT_EQ(700, stored.height);
    EXPECT_EQ("0", stored.fsaa); // the layout's own text, as the box shows it
}

TEST_F(RaceOptionStateTest, CancelAfterMovingTheBarsStoresNothing)
{
    enter();
    window("PlayerName/Edit")->setText("Zoe");
    // Both bars go to an end of their range: alpha position 0 stands for 0.2, the lowest value the
    // screen can set.
    bar("Music/MusicScroollBar")->setScrollPosition(1.0f);
    bar("RaceAlphaScroollBar")->setScrollPosition(0.0f);
    combo("Options/QualityChoose")->setText("Medium");
    EXPECT_EQ("Racing Alpha : 0.20", window("RaceStateAlphaText")->getText());

    click("Cancel");
    // Checked before saved(), to show that moving the bars changed the labels but not the profile
    // in memory.
    const PlayerProfile& live = PlayerProfile::instance();
    EXPECT_EQ("Ace", live.name);
    EXPECT_FLOAT_EQ(0.25f, live.musicVolume);
    EXPECT_FLOAT_EQ(0.9f, live.raceAlpha);
    const PlayerProfile stored = saved();
    EXPECT_EQ("Ace", stored.name);
    EXPECT_FLOAT_EQ(0.25f, stored.musicVolume);
    EXPECT_FLOAT_EQ(0.9f, stored.raceAlpha);
    // "Medium" was chosen in the box but dropped by Cancel, so the fallback level is still in
    // force after a save and a reload.
    EXPECT_EQ(GraphicsQuality::Level::High, stored.quality);
}
