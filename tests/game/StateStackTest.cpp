/*
 * Drives the game's stack of screens with two fake states that write each call they receive into a
 * shared journal, so a test can compare the exact order of calls across both. The tests cover
 * changing, pushing and popping with and without notification, and the routing of key and mouse
 * input to the top state. Mouse events first pass a filter at the window's edges. A separate test
 * checks the first interval of the frame timer.
 */
#include "config/PlayerProfile.h"
#include "game/FrameTimer.h"
#include "game/MyGame.h"
#include "game/MyGameState.h"

#include "ScratchDir.h"
#include "ShippedProfile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Records what the stack does to it.
class RecordingState : public MyGameState
{
public:
    explicit RecordingState(std::string name, std::vector<std::string>& journal)
        : mName(std::move(name)), mJournal(journal)
    {
    }
    void enter() override { note("enter"); }
    void exit() override { note("exit"); }
    void pause() override { note("pause"); }
    void resume() override { note("resume"); }
    void frameStarted(float) override { note("frame"); }
    bool keyPressed(const OIS::KeyEvent&) override
    {
        note("key");
        return true;
    }
    bool keyReleased(const OIS::KeyEvent&) override { return true; }
    bool mouseMoved(const OIS::MouseEvent&) override
    {
        note("move");
        return true;
    }
    bool mousePressed(const OIS::MouseEvent&, OIS::MouseButtonID) override
    {
        note("press");
        return true;
    }
    bool mouseReleased(const OIS::MouseEvent&, OIS::MouseButtonID) override { return true; }

private:
    // Entries read like "a.enter", the state's name first, so calls on either state can be told
    // apart in one list.
    void                      note(const char* what) { mJournal.push_back(mName + "." + what); }
    std::string               mName;
    // A reference, so that both states append to the same list and their relative order is kept.
    std::vector<std::string>& mJournal;
};

class StateStackTest : public ::testing::Test
{
protected:
    // Both are singletons that outlive a test; destroying them gives the next test an empty stack
    // and a profile read afresh.
    void TearDown() override
    {
        MyGame::destroyInstance();
        PlayerProfile::destroyInstance();
    }
    MyGame&                  game = MyGame::instance();
    std::vector<std::string> journal;
    // Declared after the journal because both states keep a reference to it.
    RecordingState           a{"a", journal}, b{"b", journal};
};

using Journal = std::vector<std::string>;
} // namespace

TEST_F(StateStackTest, ChangePushAndPop)
{
    EXPECT_TRUE(game.isTopState(nullptr));
    game.popState(); // nothing to pop
    game.changeState(&a);
    game.pushState(&b);
    EXPECT_TRUE(game.isTopState(&b));
    // The stack goes from a, b to a, a: b exits and a is entered a second time without a pause or
    // resume. The next pop therefore exits the upper a and resumes the lower one.
    game.changeState(&a); // replaces only the top: a is on the stack twice
    EXPECT_EQ(2u, game.stackSize());
    game.popState();
    game.popState();
    // A null top state stands for an empty stack.
    EXPECT_TRUE(game.isTopState(nullptr));
    EXPECT_FALSE(game.isTopState(&a));
    EXPECT_EQ((Journal{"a.enter", "a.pause", "b.enter", "b.exit", "a.enter", "a.exit", "a.resume", "a.exit"}),
              journal);
}

TEST_F(StateStackTest, QuietPushAndPopCallNothing)
{
    game.changeState(&a);
    game.pushStateQuietly(&b);
    EXPECT_TRUE(game.isTopState(&b));
    game.popStateQuietly();
    EXPECT_TRUE(game.isTopState(&a));
    // Neither b's enter and exit nor a's pause and resume may show up; only the first change left
    // a trace.
    EXPECT_EQ((Journal{"a.enter"}), journal);
}

TEST_F(StateStackTest, KeysReachOnlyTheTopScreen)
{
    OIS::KeyEvent key(nullptr, OIS::KC_UP, 0);
    game.keyPressed(key); // empty stack: delivered to nobody
    game.changeState(&a);
    game.pushState(&b);
    game.keyPressed(key);
    EXPECT_EQ("b.key", journal.back());
    // Exactly one, so the key pressed while the stack was empty was not kept for later delivery.
    EXPECT_EQ(1, std::count(journal.begin(), journal.end(), "b.key"));
    EXPECT_EQ(0, std::count(journal.begin(), journal.end(), "a.key"));
}

TEST_F(StateStackTest, WindowedMouseEdgesAreDropped)
{
    struct Case
    {
        int  x, y;
        bool fullScreen;
        bool dropped;
    };
    // In a window of 1024 by 768, a coordinate of 0 or of the full width or height counts as the
    // edge, while 1, 1023 and 767 are inside. In full screen the same positions pass.
    const Case cases[] = {{0, 300, false, true},   {1024, 300, false, true}, {500, 0, false, true},
                          {500, 768, false, true}, {1, 1, false, false},     {1023, 767, false, false},
                          {0, 0, true, false},     {1024, 768, true, false}};
    for (const Case& c : cases)
    {
        OIS::MouseState state;
        state.X.abs = c.x;
        state.Y.abs = c.y;
        EXPECT_EQ(c.dropped, MyGame::onMouseEdge(state, c.fullScreen, 1024, 768)) << c.x << "," << c.y;
    }
}

TEST_F(StateStackTest, MouseEventsPassTheFilterToTheTop)
{
    ScratchDir dir;
    // FullScreen is No in this profile, which turns the edge filter on. It must be written before
    // the first mouse event.
    dir.write(
        PlayerProfile::kFileName,
        shippedProfile(
            "<Options><VSync>true</VSync><Gamma>false</Gamma><FullScreen>No</FullScreen><Width>800</Width>"
            "<Height>600</Height><FSAA>0</FSAA><RaceAlpha>1</RaceAlpha><MusicOn>Yes</MusicOn>"
            "<MusicVolume>1</MusicVolume></Options>",
            "x"));
    game.changeState(&a);
    OIS::MouseState state;
    state.X.abs = 0;
    state.Y.abs = 300;
    // x is 0, on the left edge, so this move is dropped; the single "a.move" expected below is the
    // one at 400.
    game.mouseMoved(OIS::MouseEvent(nullptr, state));
    state.X.abs = 400;
    game.mouseMoved(OIS::MouseEvent(nullptr, state));
    game.mousePressed(OIS::MouseEvent(nullptr, state), OIS::MB_Left);
    EXPECT_EQ((Journal{"a.enter", "a.move", "a.press"}), journal);
}

// There is no earlier frame to measure from, so the first interval is exactly 0. The second may be
// 0 too if the clock has not advanced between the calls.
TEST(FrameTimerTest, FirstFrameLastsExactlyZero)
{
    FrameTimer timer;
    EXPECT_EQ(0.0f, timer.nextFrameTime());
    const float second = timer.nextFrameTime();
    EXPECT_GE(second, 0.0f);
    EXPECT_LT(second, 1.0f);
}
