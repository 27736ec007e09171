#include "screens/MainMenuState.h"

#include "config/PlayerProfile.h"
#include "config/RaceSetup.h"
#include "game/MyGame.h"
#include "platform/Thread.h"
#include "render/GuiSystem.h"
#include "screens/ChooseMapState.h"
#include "screens/MyMessageBox.h"
#include "screens/ProfileNotice.h"
#include "screens/RaceOptionState.h"
#include "screens/SearchServerState.h"
#include "screens/ShowCreditState.h"

#include <CEGUI/ImageManager.h>
#include <CEGUI/widgets/PushButton.h>

#include <map>

const float       MainMenuState::kHoverWidth = 0.22425f;
const float       MainMenuState::kHoverHeight = 0.0953329f;
const float       MainMenuState::kRestWidth = 0.1725f;
const float       MainMenuState::kRestHeight = 0.073333f;
const char* const MainMenuState::kButtons[5] = {"SinglePlayer", "MultiPlayer", "Options", "Credit", "Quit"};

namespace
{
std::map<std::string, MainMenuState::ScreenProvider>& connections()
{
    static std::map<std::string, MainMenuState::ScreenProvider> all;
    return all;
}
} // namespace

MainMenuState::MainMenuState() : MenuScreen("MainMenuState", "MainMenu.layout", "MainMenuStateBackPic")
{
    GuiSystem::instance().setMouseCursor("MouseArrow");
    addImageFromFile("MainMenuStateBackPic", "MainMenuStateBackPic.jpg");
    // Button faces are shared GUI pictures; the captions are drawn by the GUI.
    CEGUI::ImageManager& images = CEGUI::ImageManager::getSingleton();
    for (const char* face : {"MenuButton", "MenuButtonHover"})
        if (!images.isDefined(face))
            images.addFromImageFile(face, std::string(face) + ".png", GuiSystem::kResourceGroup);
}

void MainMenuState::connect(const std::string& button, ScreenProvider provider)
{
    connections()[button] = std::move(provider);
}

void MainMenuState::enter()
{
    enterMenu();
    if (mFirstEntry)
        ProfileNotice::showDamageOnce();
    if (mFirstEntry && PlayerProfile::instance().name == "Player")
        askPlayerName();
    mFirstEntry = false;
}

void MainMenuState::askPlayerName()
{
    const CEGUI::String answer = MyMessageBox::instance()->showModal(GuiSystem::instance().sheet(), "",
                                                                     "Please input you name!", "EDIT");
    PlayerProfile&      profile = PlayerProfile::instance();
    profile.name = answer.c_str();
    RaceSetup::instance().takeProfileName();
    profile.storeOptions();
    ProfileNotice::saveInMenu(); // now, not only at exit
}

void MainMenuState::exit()
{
    exitMenu();
}

void MainMenuState::subscribeEvents()
{
    subscribeClick(kButtons[0], &MainMenuState::onSinglePlayer);
    subscribeClick(kButtons[1], &MainMenuState::onMultiPlayer);
    subscribeClick(kButtons[2], &MainMenuState::onOptions);
    subscribeClick(kButtons[3], &MainMenuState::onCredit);
    subscribeClick(kButtons[4], &MainMenuState::onQuit);
    for (const char* button : kButtons)
        subscribe(button, CEGUI::Window::EventMouseEntersArea, &MainMenuState::onMouseEnters);
    for (const char* button : kButtons)
        subscribe(button, CEGUI::Window::EventMouseLeavesArea, &MainMenuState::onMouseLeaves);
}

void MainMenuState::pushConnected(const std::string& button)
{
    auto connection = connections().find(button);
    if (connection != connections().end())
        MyGame::instance().pushState(connection->second());
}

bool MainMenuState::onSinglePlayer(const CEGUI::EventArgs&)
{
    RaceSetup::instance().multiplayer = false;
    MyGame::instance().pushState(ChooseMapState::instance());
    return true;
}

bool MainMenuState::onMultiPlayer(const CEGUI::EventArgs&)
{
    RaceSetup::instance().multiplayer = true;
    MyGame::instance().pushState(SearchServerState::instance());
    return true;
}

bool MainMenuState::onOptions(const CEGUI::EventArgs&)
{
    MyGame::instance().pushState(RaceOptionState::instance());
    return true;
}

bool MainMenuState::onCredit(const CEGUI::EventArgs&)
{
    MyGame::instance().pushState(ShowCreditState::instance());
    return true;
}

bool MainMenuState::onQuit(const CEGUI::EventArgs&)
{
    Thread::sleepMs(300); // lets the click be heard
    MyGame::instance().requestQuit();
    return true;
}

bool MainMenuState::onMouseEnters(const CEGUI::EventArgs& args)
{
    const CEGUI::WindowEventArgs& event = static_cast<const CEGUI::WindowEventArgs&>(args);
    event.window->setSize(CEGUI::USize(CEGUI::UDim(kHoverWidth, 0), CEGUI::UDim(kHoverHeight, 0)));
    return true;
}

bool MainMenuState::onMouseLeaves(const CEGUI::EventArgs& args)
{
    const CEGUI::WindowEventArgs& event = static_cast<const CEGUI::WindowEventArgs&>(args);
    event.window->setSize(CEGUI::USize(CEGUI::UDim(kRestWidth, 0), CEGUI::UDim(kRestHeight, 0)));
    return true;
}
