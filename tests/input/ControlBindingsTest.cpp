// The race bindings: the defaults, rebinding, and the bindings file read, written and damaged.
#include "input/ControlBindings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{
// Gives each test a private folder and the path of a bindings file in it. The file itself is not
// created, so a test starts with it missing.
class ControlBindingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A writable array, because mkdtemp replaces the X characters in place with the name it
        // chose.
        char pattern[] = "/tmp/zv_controls_XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        mDir = pattern;
        mFile = mDir + "/Controls.xml";
    }
    void TearDown() override
    {
        // rmdir only removes an empty folder, so the bindings file and a possible leftover
        // temporary go first. Removing a file that is not there does no harm.
        std::remove(mFile.c_str());
        std::remove((mFile + ".tmp").c_str());
        rmdir(mDir.c_str());
    }
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // a test loads it.
    void write(const std::string& text) { std::ofstream(mFile) << text; }

    std::string mDir, mFile;
};
} // namespace

TEST_F(ControlBindingsTest, DefaultsAreTheGamesKeysAndPadButtons)
{
    const ControlBindings b = ControlBindings::defaults();
    EXPECT_EQ(DriveAction::Throttle, b.actionForKey(200)); // up arrow
    EXPECT_EQ(DriveAction::Reverse, b.actionForKey(208));
    EXPECT_EQ(DriveAction::Nitrous, b.actionForKey(29));  // left Ctrl
    EXPECT_EQ(DriveAction::Nitrous, b.actionForKey(157)); // right Ctrl
    EXPECT_EQ(DriveAction::Handbrake, b.actionForKey(54));
    EXPECT_EQ(DriveAction::Pause, b.actionForKey(1));
    // Count means "no action". Key 0 marks an unbound slot, so looking it up must not find an
    // action that merely lacks a key.
    EXPECT_EQ(DriveAction::Count, b.actionForKey(0));
    EXPECT_EQ(DriveAction::Count, b.actionForKey(17)); // W is the free camera's
    EXPECT_EQ(DriveAction::Throttle, b.actionForPad(PadButton::RightTrigger));
    EXPECT_EQ(DriveAction::Reverse, b.actionForPad(PadButton::LeftTrigger));
    EXPECT_EQ(DriveAction::Pause, b.actionForPad(PadButton::Start));
    EXPECT_EQ(DriveAction::Count, b.actionForPad(PadButton::None));
    // Every action has a key and a button, and no two share one.
    for (int i = 0; i < int(DriveAction::Count); ++i)
    {
        const ControlBindings::Binding& own = b.binding(DriveAction(i));
        // If two actions shared a key, the lookup would return the same one for both and fail for
        // the other; an unbound action would give Count.
        EXPECT_EQ(DriveAction(i), b.actionForKey(own.key)) << i;
        EXPECT_EQ(DriveAction(i), b.actionForPad(own.pad)) << i;
    }
}

TEST_F(ControlBindingsTest, RebindingTakesTheKeyOrButtonFromItsFormerAction)
{
    ControlBindings b = ControlBindings::defaults();
    b.setKey(DriveAction::Throttle, 17); // W
    EXPECT_EQ(DriveAction::Throttle, b.actionForKey(17));
    EXPECT_EQ(DriveAction::Count, b.actionForKey(200)); // the arrow is free now
    // W moves on from Throttle to Brake, which leaves Throttle with key 0 rather than its old
    // arrow.
    b.setKey(DriveAction::Brake, 17);
    EXPECT_EQ(DriveAction::Brake, b.actionForKey(17));
    EXPECT_EQ(0, b.binding(DriveAction::Throttle).key);
    b.setKey(DriveAction::Throttle, 157); // right Ctrl was nitrous's second key
    EXPECT_EQ(DriveAction::Throttle, b.actionForKey(157));
    // Only the slot holding the taken key is cleared: right Ctrl sat in the second one, so left
    // Ctrl still fires nitrous.
    EXPECT_EQ(29, b.binding(DriveAction::Nitrous).key);
    EXPECT_EQ(0, b.binding(DriveAction::Nitrous).altKey);
    b.setPad(DriveAction::Nitrous, PadButton::Start);
    EXPECT_EQ(DriveAction::Nitrous, b.actionForPad(PadButton::Start));
    EXPECT_EQ(PadButton::None, b.binding(DriveAction::Pause).pad);
}

// A pressed key is looked up to find its action, and the answer is that action's default first
// key. A key without an action stays itself, unless it is some action's default, in which case it
// becomes 0.
TEST_F(ControlBindingsTest, TheRaceReadsAReboundKeyAsTheGamesOwnKey)
{
    ControlBindings b = ControlBindings::defaults();
    EXPECT_EQ(200, b.gameKeyFor(200));   // unchanged bindings change nothing
    EXPECT_EQ(29, b.gameKeyFor(157));    // a second key reads as its action's first
    EXPECT_EQ(2, b.gameKeyFor(2));       // a fixed key (camera 1) stays itself
    b.setKey(DriveAction::Throttle, 17); // W
    // Free to take, as Throttle gave up the arrow in the line above.
    b.setKey(DriveAction::Camera, 200);  // the up arrow
    EXPECT_EQ(200, b.gameKeyFor(17));    // W throttles
    EXPECT_EQ(46, b.gameKeyFor(200));    // the arrow changes the camera
    // Passing 46 through would still change the camera, although the arrow now does that.
    EXPECT_EQ(0, b.gameKeyFor(46));      // C lost its action: nothing
    EXPECT_EQ(31, b.gameKeyFor(31));     // S is still the free camera's
}

TEST_F(ControlBindingsTest, SavedBindingsReadBackAndAMissingFileGivesTheDefaults)
{
    EXPECT_EQ(ControlBindings::defaults(), ControlBindings::load(mFile));
    ControlBindings b = ControlBindings::defaults();
    b.setKey(DriveAction::SteerLeft, 30);
    b.setPad(DriveAction::Handbrake, PadButton::LeftShoulder);
    // An unbound button has to be written out as such: an entry without a pad value would get the
    // default back on loading.
    b.setPad(DriveAction::Camera, PadButton::None);
    ASSERT_TRUE(b.save(mFile));
    EXPECT_EQ(b, ControlBindings::load(mFile));
    // Shows that the edited bindings really differ, so the check above cannot pass by loading the
    // defaults.
    EXPECT_NE(ControlBindings::defaults(), ControlBindings::load(mFile));
    EXPECT_NE(0, access((mFile + ".tmp").c_str(), F_OK)); // no temporary left behind
    EXPECT_FALSE(b.save(mDir + "/no/such/folder/Controls.xml"));
}

TEST_F(ControlBindingsTest, DamagedFilesFallBackToTheDefaults)
{
    const ControlBindings defaults = ControlBindings::defaults();
    // An empty file, one cut off inside an element, stray bytes, a wrong root element, and a
    // declaration with no root. The cut-off one already names key 17 for Throttle, and not even
    // that may be used.
    for (const char* text : {"", "<Controls><Action name=\"Throttle\" key=\"17\"", "\x01\x02 binary",
                             "<Profile/>", "<?xml version=\"1.0\"?>"})
    {
        // Opening the file for writing empties it, so nothing of the previous text remains.
        write(text);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(defaults, ControlBindings::load(mFile)) << text;
        EXPECT_NE(std::string::npos, ::testing::internal::GetCapturedStderr().find("cannot be read")) << text;
    }
}

TEST_F(ControlBindingsTest, ADamagedEntryKeepsItsDefaultAndTheRestIsRead)
{
    // The entries are, in turn, valid, not a number, out of range, an unknown button, an empty
    // button and an unknown action.
    write("<Controls version=\"1\">"
          "<Action name=\"Throttle\" key=\"17\" key2=\"0\" pad=\"a\"/>"
          "<Action name=\"Reverse\" key=\"banana\" pad=\"b\"/>"
          "<Action name=\"Brake\" key=\"999\"/>"
          "<Action name=\"Handbrake\" pad=\"nosuchbutton\"/>"
          "<Action name=\"Nitrous\" pad=\"\"/>"
          "<Action name=\"Teleport\" key=\"20\"/>"
          "</Controls>");
    const ControlBindings b = ControlBindings::load(mFile);
    const ControlBindings defaults = ControlBindings::defaults();
    EXPECT_EQ(DriveAction::Throttle, b.actionForKey(17));
    EXPECT_EQ(PadButton::A, b.binding(DriveAction::Throttle).pad);
    // The whole binding is compared: a bad key leaves everything in the entry at its default, so
    // the button given beside it must not show up as a change.
    EXPECT_EQ(defaults.binding(DriveAction::Reverse), b.binding(DriveAction::Reverse));
    EXPECT_EQ(defaults.binding(DriveAction::Brake), b.binding(DriveAction::Brake));
    EXPECT_EQ(defaults.binding(DriveAction::Handbrake), b.binding(DriveAction::Handbrake));
    EXPECT_EQ(PadButton::None, b.binding(DriveAction::Nitrous).pad); // unbound on purpose
    // The entry only mentions the button, and a value left out keeps its default.
    EXPECT_EQ(defaults.binding(DriveAction::Nitrous).key, b.binding(DriveAction::Nitrous).key);
    EXPECT_EQ(DriveAction::Count, b.actionForKey(20)); // an unknown action is left out
}
