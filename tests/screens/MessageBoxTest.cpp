/*
 * Drives the single MyMessageBox through configure and checks which windows each type string
 * shows, where OK ends up and which texts appear. The fixture rebuilds the box and the profile
 * around each test, so the layout's own OK position can be read before the first configure. The
 * last test stands apart and checks how OIS mouse buttons translate to CEGUI ones.
 */
#include "config/PlayerProfile.h"
#include "core/GameError.h"
#include "core/Singleton.h"
#include "render/GuiSystem.h"
#include "screens/GuiInput.h"
#include "screens/MyMessageBox.h"

#include "ScratchDir.h"
#include "ShippedProfile.h"

#include <CEGUI/CEGUI.h>

#include <gtest/gtest.h>

namespace
{
// The shipped layout in a GUI that draws nothing; the profile names the player "Ace".
class MessageBoxTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { GuiSystem::createHeadless(std::string(ZV_GAME_DIR) + "/Media/CommonRes"); }

    // The profile is written before the box is made, as the EDIT type takes the player's name from
    // it.
    void SetUp() override
    {
        mDir.write(
            PlayerProfile::kFileName,
            shippedProfile("<Options><VSync>true</VSync><Gamma>false</Gamma><FullScreen>No</"
                           "FullScreen><Width>800</Width>"
                           "<Height>600</Height><FSAA>0</FSAA><RaceAlpha>1</RaceAlpha><MusicOn>Yes</MusicOn>"
                           "<MusicVolume>1</MusicVolume></Options>",
                           "Ace"));
        Singleton<MyMessageBox>::destroyInstance(); // another suite's box may be configured
        box = MyMessageBox::instance();
    }
    // Every test has a box of its own, just made from the layout: no test sees what another
    // configured.
    void TearDown() override
    {
        // The box goes before the profile it reads the name from.
        Singleton<MyMessageBox>::destroyInstance();
        PlayerProfile::destroyInstance();
    }

    // The relative part of the position, a fraction of the parent's width; a pixel offset is not
    // included.
    float okX() const { return box->okButton()->getPosition().d_x.d_scale; }
    // Left edge that centres OK in its parent: a button 0.3 wide would start at (1 - 0.3) * 0.5 =
    // 0.35.
    float centred() const { return (1.0f - box->okButton()->getSize().d_width.d_scale) * 0.5f; }

    ScratchDir    mDir;
    MyMessageBox* box = nullptr;
};
} // namespace

TEST_F(MessageBoxTest, EachTypeShowsItsWindows)
{
    // Has to be read before the first configure, which may move the button.
    const float home = okX(); // where the layout puts OK, beside Cancel
    // If the layout already centred OK, the position checks below could not tell the two places
    // apart, so the test stops here.
    ASSERT_LT(home, centred());
    struct Case
    {
        const char* type;
        bool        cancel, text, edit, okCentred;
    };
    // OKCANCEL comes again at the end: after two types that centre OK, the button must return to
    // its layout position, and the hidden windows must come back.
    const Case cases[] = {{"OKCANCEL", true, true, false, false},
                          {"OK", false, true, false, true},
                          {"EDIT", false, false, true, true},
                          {"OKCANCEL", true, true, false, false}};
    for (const Case& c : cases)
    {
        box->configure("Are you sure?", "Remind", c.type);
        EXPECT_EQ(c.cancel, box->cancelButton()->isVisible()) << c.type;
        EXPECT_EQ(c.text, box->text()->isVisible()) << c.type;
        EXPECT_EQ(c.edit, box->edit()->isVisible()) << c.type;
        EXPECT_FLOAT_EQ(c.okCentred ? centred() : home, okX()) << c.type; // never drifts
        EXPECT_EQ("Remind", box->caption()->getText());
    }
}

TEST_F(MessageBoxTest, EditStartsWithThePlayerNameAndIgnoresTheText)
{
    box->configure("ignored", "Please input you name!", "EDIT");
    EXPECT_EQ("Ace", box->edit()->getText());
    EXPECT_EQ("Please input you name!", box->caption()->getText());
    // EDIT hides the text window, and the text passed in does not reach it either.
    EXPECT_NE("ignored", box->text()->getText());
}

TEST_F(MessageBoxTest, UnknownTypesAreRefused)
{
    // Types are matched exactly, case included, so "ok" is refused although "OK" is known, and an
    // empty type has no default.
    for (const char* type : {"ok", "OkCancel", "", "YESNO"})
    {
        try
        {
            box->configure("", "", type);
            // Reached only if configure did not throw. The failure is not fatal, so the remaining
            // types are still tried.
            ADD_FAILURE() << type;
        }
        catch (const GameError& e)
        {
            EXPECT_STREQ("Can not find this MessageBox type!", e.what());
        }
    }
}

// Needs no fixture, as the mapping is a plain function of the button. OIS counts on from the
// middle button, so MB_Button3 is the fourth and becomes X1; the later ones tried here fall back
// to the left button.
TEST(GuiInputTest, MouseButtonsMapToTheGui)
{
    EXPECT_EQ(CEGUI::LeftButton, GuiInput::toGuiButton(OIS::MB_Left));
    EXPECT_EQ(CEGUI::RightButton, GuiInput::toGuiButton(OIS::MB_Right));
    EXPECT_EQ(CEGUI::MiddleButton, GuiInput::toGuiButton(OIS::MB_Middle));
    EXPECT_EQ(CEGUI::X1Button, GuiInput::toGuiButton(OIS::MB_Button3));
    EXPECT_EQ(CEGUI::LeftButton, GuiInput::toGuiButton(OIS::MB_Button4));
    EXPECT_EQ(CEGUI::LeftButton, GuiInput::toGuiButton(OIS::MB_Button7));
}
