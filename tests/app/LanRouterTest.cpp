#include "app/LanEventRouter.h"
#include "game/MyGame.h"
#include "game/MyGameState.h"
#include "net/PlayerInfo.h"
#include "net/PlayerOperate.h"
#include "net/PlayerState.h"
#include "race/MultiPlayerPlayState.h"
#include "screens/SearchServerState.h"
#include "screens/WaitingRoomState.h"

#include <gtest/gtest.h>

namespace
{
// Some other screen on top: the garage, a message box, the main menu after a race.
class OtherScreen : public MyGameState
{
public:
    void enter() override {}
    void exit() override {}
    void pause() override {}
    void resume() override {}
    void frameStarted(float) override {}
    bool keyPressed(const OIS::KeyEvent&) override { return true; }
    bool keyReleased(const OIS::KeyEvent&) override { return true; }
    bool mouseMoved(const OIS::MouseEvent&) override { return true; }
    bool mousePressed(const OIS::MouseEvent&, OIS::MouseButtonID) override { return true; }
    bool mouseReleased(const OIS::MouseEvent&, OIS::MouseButtonID) override { return true; }
};
} // namespace

// Messages for a screen that is not on top are dropped without making that screen: a late
// discovery answer does not change the server Join chose, a race message outside a race or a
// room message outside the room does nothing.
TEST(LanEventRouterTest, MessagesForScreensNotOnTopAreDropped)
{
    MyGame&     game = MyGame::instance();
    OtherScreen other;
    game.pushStateQuietly(&other);
    LanEventRouter& router = LanEventRouter::instance();

    EXPECT_FALSE(router.isWaitingRoomOnTop());
    EXPECT_FALSE(router.isRaceOnTop());
    EXPECT_FALSE(router.hasRaceHud());
    router.onServerFound("1_1002", "10.77.0.1", 3, 1);
    router.onServerRules("10.77.0.1", 1, 1, 2);
    router.onPlayerList({PlayerInfo()});
    router.onStartAllowed(true);
    router.onEnterMultiPlayerPlay();
    router.onLetUsBegin();
    router.onOperate(PlayerOperate());
    router.onState(PlayerState(), 0.0f);
    router.onWin();
    router.onLose();
    router.onConnectionFailed();
    router.onConnectionLost();

    EXPECT_FALSE(SearchServerState::exists());
    EXPECT_FALSE(WaitingRoomState::exists());
    EXPECT_FALSE(MultiPlayerPlayState::exists());
    EXPECT_EQ(1u, game.stackSize());
    EXPECT_TRUE(game.isTopState(&other));
    game.popStateQuietly();
    MyGame::destroyInstance();
}
