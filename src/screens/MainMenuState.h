#pragma once

#include "core/Singleton.h"
#include "screens/MenuScreen.h"

#include <functional>

// The hub: single player, multiplayer, options, credits and quit. On the first entry it asks
// for the player's name while the profile still holds the default one. Buttons grow under the mouse.
class MainMenuState : public MenuScreen
{
public:
    static MainMenuState* instance() { return Singleton<MainMenuState>::instance(); }

    // Relative sizes of a button under the mouse and off it.
    static const float kHoverWidth, kHoverHeight, kRestWidth, kRestHeight;
    // The five buttons, in order.
    static const char* const kButtons[5];

    void enter() override;
    void exit() override;

    // Screens built later connect themselves here: the button leads to the screen the
    // function returns (pushed). Unconnected buttons only click.
    using ScreenProvider = std::function<MyGameState*()>;
    static void connect(const std::string& button, ScreenProvider provider);

protected:
    void subscribeEvents() override;

private:
    friend class Singleton<MainMenuState>;
    MainMenuState();
    ~MainMenuState() = default;

    bool onSinglePlayer(const CEGUI::EventArgs&);
    bool onMultiPlayer(const CEGUI::EventArgs&);
    bool onOptions(const CEGUI::EventArgs&);
    bool onCredit(const CEGUI::EventArgs&);
    bool onQuit(const CEGUI::EventArgs&);
    bool onMouseEnters(const CEGUI::EventArgs& args);
    bool onMouseLeaves(const CEGUI::EventArgs& args);
    void pushConnected(const std::string& button);
    void askPlayerName();

    bool mFirstEntry = true; // true until the end of the first enter
};
