#include "screens/MapSettingState.h"

#include "config/PlayerProfile.h"
#include "config/RaceSetup.h"
#include "game/MyGame.h"
#include "render/GuiSystem.h"
#include "screens/ChooseCarState.h"

#include <CEGUI/FontManager.h>
#include <CEGUI/ImageManager.h>
#include <CEGUI/widgets/Combobox.h>
#include <CEGUI/widgets/ListboxTextItem.h>
#include <CEGUI/widgets/PushButton.h>

#include <OgreLogManager.h>
#include <OgreSceneManager.h>

namespace
{
const unsigned kLevelList = 0, kOpponentList = 1, kLapsList = 2, kWeatherList = 3, kNitrousList = 4,
               kGhostList = 5;
} // namespace

const char* const MapSettingState::kSelectionBrush = "MapSettingImageset/MapSettingSelect";

const std::vector<MapSettingState::ChoiceList>& MapSettingState::choiceLists()
{
    static const std::vector<ChoiceList> kLists = {
        {"Level", {"Easy", "Medium", "Difficult"}, "Medium"},
        {"Opponent", {"None", "One", "Two", "Three", "Four"}, "Three"},
        {"Circle", {"1", "2", "3", "4", "5", "6", "7"}, "2"},
        {"Weather", {"Sunny", "Rainy", "Foggy", "Night"}, "Sunny"},
        {"N2O", {"Off", "On"}, "On"},
        {"Ghost", {"Off", "On"}, "On"},
    };
    return kLists;
}

MapSettingState::MapSettingState()
    : MenuScreen("MapSettingState", "MapSetting.layout", "MapSettingImageset/MapSettingBack")
{
    // The button captions are set larger than the GUI's default font.
    CEGUI::FontManager& fonts = CEGUI::FontManager::getSingleton();
    if (!fonts.isDefined("DejaVuSans-14"))
        fonts.createFromFile("DejaVuSans-14.font", GuiSystem::kResourceGroup);
    CEGUI::ImageManager& images = CEGUI::ImageManager::getSingleton();
    if (!images.isDefined("MapSettingImageset/MapSettingBack"))
        images.loadImageset("MapSetting.imageset", mGroup);
}

void MapSettingState::enter()
{
    const bool fresh = rootWindow() == nullptr;
    enterMenu();
    // Until the player picks one, the race takes the weather the track was made for.
    RaceSetup::instance().takeTrackWeather(PlayerProfile::instance().track.trackKey);
    if (fresh)
        fillLists(rootWindow());
    showChoices(rootWindow());
}

void MapSettingState::exit()
{
    exitMenu();
}

void MapSettingState::resume()
{
    MenuScreen::resume();
    if (Ogre::LogManager* log = Ogre::LogManager::getSingletonPtr())
        log->logMessage("Screen resumed: MapSettingState");
}

void MapSettingState::pause()
{
    mSceneManager->clearScene();
    MenuScreen::pause();
}

void MapSettingState::fillLists(CEGUI::Window* root)
{
    for (const ChoiceList& list : choiceLists())
    {
        auto* box = static_cast<CEGUI::Combobox*>(root->getChild(list.window));
        for (unsigned id = 0; id < list.entries.size(); ++id)
        {
            auto* item = new CEGUI::ListboxTextItem(list.entries[id], id, nullptr, false, true);
            item->setSelectionBrushImage(kSelectionBrush);
            item->setSelectionColours(CEGUI::Colour(1.0f, 1.0f, 1.0f)); // the brush in its own colours
            box->addItem(item);
        }
        box->setText(list.initialText);
    }
}

std::string MapSettingState::shownText(unsigned list)
{
    const RaceSetup&               setup = RaceSetup::instance();
    const std::vector<ChoiceList>& lists = choiceLists();
    const auto                     entry = [&](unsigned l, int id)
    {
        return id >= 0 && id < static_cast<int>(lists[l].entries.size()) ? lists[l].entries[id]
                                                                         : std::string(lists[l].initialText);
    };
    switch (list)
    {
    case kLevelList:
        return setup.level;
    case kOpponentList:
        return entry(kOpponentList, setup.opponentCount);
    case kLapsList:
        return entry(kLapsList, setup.laps - 1);
    case kWeatherList:
        return setup.weather;
    case kNitrousList:
        return entry(kNitrousList, setup.nitrousEnabled ? 1 : 0);
    case kGhostList:
        return entry(kGhostList, setup.ghost ? 1 : 0);
    default:
        return "";
    }
}

void MapSettingState::showChoices(CEGUI::Window* root)
{
    const std::vector<ChoiceList>& lists = choiceLists();
    for (unsigned list = 0; list < lists.size(); ++list)
        root->getChild(lists[list].window)->setText(shownText(list));
}

void MapSettingState::applyChoice(const std::string& window, unsigned id)
{
    const std::vector<ChoiceList>& lists = choiceLists();
    RaceSetup&                     setup = RaceSetup::instance();
    const auto                     in = [&](unsigned list)
    { return window == lists[list].window && id < lists[list].entries.size(); };
    if (in(kLevelList))
        setup.level = lists[kLevelList].entries[id];
    else if (in(kOpponentList))
        setup.opponentCount = static_cast<int>(id);
    else if (in(kLapsList))
        setup.laps = static_cast<int>(id) + 1;
    else if (in(kWeatherList))
    {
        setup.weather = lists[kWeatherList].entries[id];
        setup.weatherChosen = true;
    }
    else if (window == lists[kNitrousList].window && id < lists[kNitrousList].entries.size())
        setup.nitrousEnabled = id == 1;
    else if (in(kGhostList))
        setup.ghost = id == 1;
}

void MapSettingState::subscribeEvents()
{
    const CEGUI::String& pick = CEGUI::Combobox::EventListSelectionAccepted;
    subscribeClick("Back", &MapSettingState::onBack);
    subscribeClick("Next", &MapSettingState::onNext);
    subscribe(choiceLists()[kLevelList].window, pick, &MapSettingState::onLevelOrOpponent);
    subscribe(choiceLists()[kOpponentList].window, pick, &MapSettingState::onLevelOrOpponent);
    subscribe(choiceLists()[kLapsList].window, pick, &MapSettingState::onCircle);
    subscribe(choiceLists()[kWeatherList].window, pick, &MapSettingState::onWeather);
    subscribe(choiceLists()[kNitrousList].window, pick, &MapSettingState::onN2O);
    subscribe(choiceLists()[kGhostList].window, pick, &MapSettingState::onGhost);
    // "List open: Circle" and "List picked: Circle 1" in the log: when a click on an entry can go.
    for (const ChoiceList& list : choiceLists())
    {
        auto*             box = static_cast<CEGUI::Combobox*>(child(list.window));
        const std::string name = list.window;
        box->subscribeEvent(CEGUI::Combobox::EventDropListDisplayed,
                            CEGUI::Event::Subscriber(
                                [name](const CEGUI::EventArgs&)
                                {
                                    if (Ogre::LogManager* log = Ogre::LogManager::getSingletonPtr())
                                        log->logMessage("List open: " + name);
                                    return true;
                                }));
        box->subscribeEvent(pick, CEGUI::Event::Subscriber(
                                      [name, box](const CEGUI::EventArgs&)
                                      {
                                          const CEGUI::ListboxItem* item = box->getSelectedItem();
                                          if (Ogre::LogManager* log = Ogre::LogManager::getSingletonPtr())
                                              log->logMessage("List picked: " + name + " " +
                                                              (item ? item->getText().c_str() : ""));
                                          return true;
                                      }));
    }
}

void MapSettingState::applySelection(const std::string& window) const
{
    auto* box = static_cast<CEGUI::Combobox*>(child(window));
    if (const CEGUI::ListboxItem* item = box->getSelectedItem())
        applyChoice(window, item->getID());
}

void MapSettingState::logRaceSetup() const
{
    const RaceSetup& setup = RaceSetup::instance();
    if (Ogre::LogManager* log = Ogre::LogManager::getSingletonPtr())
        log->logMessage("Race setup: track " + std::to_string(setup.trackIndex) + ", " +
                        std::to_string(setup.laps) + " laps, weather " + setup.weather + ", nitrous " +
                        (setup.nitrousEnabled ? "on" : "off") + ", " + std::to_string(setup.opponentCount) +
                        " opponents, " + setup.level + ", ghost " + (setup.ghost ? "on" : "off"));
}

bool MapSettingState::onBack(const CEGUI::EventArgs&)
{
    MyGame::instance().popState();
    return true;
}

bool MapSettingState::onNext(const CEGUI::EventArgs&)
{
    logRaceSetup();
    rootWindow()->hide();
    MyGame::instance().pushState(ChooseCarState::instance());
    return true;
}

bool MapSettingState::onLevelOrOpponent(const CEGUI::EventArgs& args)
{
    const auto& event = static_cast<const CEGUI::WindowEventArgs&>(args);
    applySelection(event.window->getName().c_str());
    return true;
}

bool MapSettingState::onCircle(const CEGUI::EventArgs&)
{
    applySelection(choiceLists()[kLapsList].window);
    return true;
}

bool MapSettingState::onWeather(const CEGUI::EventArgs&)
{
    applySelection(choiceLists()[kWeatherList].window);
    return true;
}

bool MapSettingState::onN2O(const CEGUI::EventArgs&)
{
    applySelection(choiceLists()[kNitrousList].window);
    return true;
}

bool MapSettingState::onGhost(const CEGUI::EventArgs&)
{
    applySelection(choiceLists()[kGhostList].window);
    return true;
}
