/*
 * Drives the room of a network game between the window's widgets, the race setup and the two
 * network systems. Entering empties the old list and then settles the race's terms: a host hands
 * its RaceSetup to the server's discovery answer, while a joining player fills its own from the
 * server it chose. After that the join message goes out. Player lists and the permission to start
 * come back through showPlayerList and setStartVisible, and clicks go out through the client or
 * the host's server. The decisions sit in static functions that need no window.
 */
#include "screens/WaitingRoomState.h"

#include "config/RaceSetup.h"
#include "driving/VehicleCatalogue.h"
#include "game/MyGame.h"
#include "net/BroadcastAddresses.h"
#include "net/DiscoveryAnswer.h"
#include "net/MyClientNetworkSystem.h"
#include "net/MyServerNetworkSystem.h"
#include "net/NetworkBindings.h"
#include "net/ParticipantRegistry.h"
#include "net/SystemAddress.h"
#include "render/GuiSystem.h"
#include "screens/MapSettingState.h"
#include "screens/SearchServerState.h"
#include "screens/TableRows.h"

#include <CEGUI/widgets/MultiColumnList.h>
#include <CEGUI/widgets/PushButton.h>

#include <Ogre.h>

#include <algorithm>
#include <cmath>

float WaitingRoomState::sPulseTimer = 0.0f;

namespace
{
// Both words serve as button text and as the state sent, and toggleReady compares them exactly, so
// a reworded label would also change the message.
const char* const kReady = "Ready";
const char* const kUnReady = "UnReady";

void log(const std::string& line)
{
    // Without an Ogre log manager the line is dropped, so callers need not check for one.
    if (Ogre::LogManager* log = Ogre::LogManager::getSingletonPtr())
        log->logMessage(line);
}
} // namespace

WaitingRoomState::WaitingRoomState()
    : MenuScreen("WaitingRoomState", "WaitingRoom.layout", "WaitingRoomBackPic")
{
    GuiSystem::instance();
    addImageFromFile("WaitingRoomBackPic", "WaitingRoomBackPic.jpg");
    GuiSystem::instance().setMouseCursor("MouseArrow");
}

// enter sends "UnReady" and labels the button "Ready"; the first click then gives the label
// "UnReady" and the state "Ready", the second the reverse.
WaitingRoomState::ReadyToggle WaitingRoomState::toggleReady(const std::string& buttonText)
{
    // The button offers the opposite of the state last sent.
    if (buttonText == kUnReady)
        return {kReady, kUnReady};
    if (buttonText == kReady)
        return {kUnReady, kReady};
    // An unknown label stays as it is, and the empty state makes onReadyStart stop before it
    // sends.
    return {buttonText, ""};
}

float WaitingRoomState::advancePulse(float frameTime)
{
    sPulseTimer += std::min(frameTime, kLongestPulseStep);
    // The absolute value folds the sine into 0 to 1, the range of a window's alpha. One swell and
    // fade takes pi, about 3.14 seconds, with the peak at 1.57.
    return std::fabs(std::sin(sPulseTimer));
}

int WaitingRoomState::joinedTrackIndex(int chosenTrackIndex, std::size_t trackCount)
{
    // With 5 tracks, index 4 is kept while 5 and -1 both give -1.
    return chosenTrackIndex >= 0 && static_cast<std::size_t>(chosenTrackIndex) < trackCount ? chosenTrackIndex
                                                                                            : -1;
}

void WaitingRoomState::enter()
{
    // Read before enterMenu, after which the window may exist: a layout kept from an earlier visit
    // already has its columns.
    const bool freshLayout = mRootWindow == nullptr;
    enterMenu();
    if (freshLayout)
        TableRows::setUp(table(), {{"Player Name", 0.4f}, {"Car", 0.4f}, {"State", 0.2f}});
    clearPlayers();
    setButtonText("ReadyStart", kReady);
    setStartVisible(false);
    publishOrTakeTrack();
    const RaceSetup& setup = RaceSetup::instance();
    MyClientNetworkSystem::instance().sendPlayerJoin(setup.playerName, setup.carName, kUnReady);
}

// The host's server becomes visible to searching players with its track and its race's
// rules; a joining player races on the track of the server it chose, with the same laps and
// nitrous switch (the host's race setup is the only one the race has).
void WaitingRoomState::publishOrTakeTrack()
{
    RaceSetup& setup = RaceSetup::instance();
    if (setup.host)
    {
        // The weather goes out as its place in the choice list and takeHostWeather turns it back
        // into a name, so both games need the same list in the same order.
        MyServerNetworkSystem::instance().setDiscoveryRoom(setup.trackIndex, setup.laps, setup.nitrousEnabled,
                                                           setup.playerName, weatherPlace(setup.weather));
        showAddress(hostAddressText(BroadcastAddresses::ownAddresses(), NetworkBindings::gamePort()));
        return;
    }
    ServerEntry chosen;
    chosen.trackIndex = -1;
    // Asking exists first avoids making a search screen just to read it; without one, the -1 above
    // stays and the setup gets no track.
    if (SearchServerState::exists())
        chosen = SearchServerState::instance()->chosenServer();
    setup.trackIndex = joinedTrackIndex(chosen.trackIndex, VehicleCatalogue::instance().trackNames.size());
    takeHostRules(chosen, setup.laps, setup.nitrousEnabled);
    takeHostWeather(chosen, setup.weather, setup.weatherChosen);
    showAddress(joinedAddressText(chosen.ip, NetworkBindings::gamePort()));
    log("Joined race: track " + std::to_string(setup.trackIndex) + ", " + std::to_string(setup.laps) +
        " laps, nitrous " + (setup.nitrousEnabled ? "on" : "off") + ", weather " + setup.weather);
}

std::string WaitingRoomState::hostAddressText(const std::vector<std::uint32_t>& addresses, std::uint16_t port)
{
    std::string list;
    for (const std::uint32_t address : addresses)
        list += (list.empty() ? "" : " or ") + SystemAddress(address, port).toString(false);
    // With no address found, the text names the loopback address, which only a game on this same
    // machine can reach.
    if (list.empty())
        list = "127.0.0.1";
    return "Players join this race at " + list + ", port " + std::to_string(port);
}

std::string WaitingRoomState::joinedAddressText(const std::string& ip, std::uint16_t port)
{
    return "Host at " + (ip.empty() ? std::string("?") : ip) + ", port " + std::to_string(port);
}

std::string WaitingRoomState::roomStatusText(bool host, std::size_t players)
{
    // The count includes the host itself, so 2 means one other player has joined.
    return host && players < 2 ? "The race waits for players to join." : "";
}

std::string WaitingRoomState::carShownAs(const std::string& carName)
{
    const VehicleCatalogue& catalogue = VehicleCatalogue::instance();
    const auto              entry = catalogue.entries.find(carName);
    // The order of the tests matters: the end iterator must not be read, nor a null entry
    // followed. An unknown car, a null entry and an empty display name all show the plain name.
    return entry != catalogue.entries.end() && entry->second && !entry->second->displayName.empty()
               ? entry->second->displayName
               : carName;
}

void WaitingRoomState::showAddress(const std::string& text)
{
    log("Room address: " + text);
    if (mRootWindow)
        child("Address")->setText(text);
}

int WaitingRoomState::weatherPlace(const std::string& weather)
{
    // Place 3 must stay the weather list, here and in takeHostWeather; a list inserted before it
    // would make both read the wrong names.
    const std::vector<std::string>& names = MapSettingState::choiceLists()[3].entries;
    const auto                      it = std::find(names.begin(), names.end(), weather);
    return it == names.end() ? 0 : int(it - names.begin());
}

void WaitingRoomState::takeHostWeather(const ServerEntry& server, std::string& weather, bool& chosen)
{
    const std::vector<std::string>& names = MapSettingState::choiceLists()[3].entries;
    // The check keeps the subscript below in range: with 4 names, places 0 to 3 pass. Otherwise
    // both outputs stay untouched.
    if (server.weather < 0 || server.weather >= int(names.size()))
        return; // an older host: the player's own weather
    weather = names[size_t(server.weather)];
    chosen = true;
}

void WaitingRoomState::takeHostRules(const ServerEntry& server, int& laps, bool& nitrous)
{
    // Laps and nitrous are judged separately, so a value out of range keeps the player's own
    // setting without spoiling the other.
    if (server.laps >= 1 && server.laps <= DiscoveryAnswer::kMaxLaps)
        laps = server.laps;
    if (server.nitrous == 0 || server.nitrous == 1)
        nitrous = server.nitrous == 1;
}

void WaitingRoomState::exit()
{
    exitMenu();
}

void WaitingRoomState::pause()
{
    mSceneManager->clearScene();
    MenuScreen::pause();
}

void WaitingRoomState::frameStarted(float frameTime)
{
    if (!mRootWindow)
        return;
    CEGUI::Window* start = child("StartRacing");
    // The timer moves only while the button is visible, so a hidden button resumes its pulse where
    // it stopped.
    if (start->isVisible())
        start->setAlpha(advancePulse(frameTime));
}

void WaitingRoomState::subscribeEvents()
{
    using PB = CEGUI::PushButton;
    subscribeClick("Back", &WaitingRoomState::onBack);
    subscribeClick("ReadyStart", &WaitingRoomState::onReadyStart);
    subscribe("StartRacing", PB::EventClicked, &WaitingRoomState::onStartRacing);
}

CEGUI::MultiColumnList* WaitingRoomState::table() const
{
    // The cast is unchecked, so the layout's PlayerList must be a MultiColumnList. Callers test
    // for null, which means there is no layout yet.
    return mRootWindow ? static_cast<CEGUI::MultiColumnList*>(child("PlayerList")) : nullptr;
}

void WaitingRoomState::setButtonText(const std::string& button, const std::string& text)
{
    CEGUI::Window* window = child(button);
    // The button keeps the text itself even when a caption shows it, because onReadyStart reads
    // the current state from there.
    window->setText(text);
    if (window->isChild("Caption"))
        window->getChild("Caption")->setText(text);
}

void WaitingRoomState::addPlayer(const PlayerInfo& info)
{
    ParticipantRegistry::instance().addParticipant(info);
    if (CEGUI::MultiColumnList* list = table())
        TableRows::addRow(list, {info.nameText(), carShownAs(info.carText()), info.stateText()});
}

void WaitingRoomState::clearPlayers()
{
    if (CEGUI::MultiColumnList* list = table())
        TableRows::removeRows(list, list->getRowCount());
    ParticipantRegistry::instance().clearParticipants();
}

void WaitingRoomState::showPlayerList(const std::vector<PlayerInfo>& players)
{
    CEGUI::MultiColumnList* list = table();
    if (!list)
        return;
    // The rows are rebuilt from nothing, so players who left disappear and nobody is listed twice.
    TableRows::removeRows(list, list->getRowCount());
    std::string line = "Player list:";
    for (const PlayerInfo& info : players)
    {
        TableRows::addRow(list, {info.nameText(), carShownAs(info.carText()), info.stateText()});
        line += " " + info.nameText() + "/" + std::to_string(info.carIndex) + "/" + info.stateText();
    }
    log(line);
    const std::string status = roomStatusText(RaceSetup::instance().host, players.size());
    // Only a changed status is written and logged. When a second player joins a lone host, the
    // text becomes empty, which clears the label without a log line.
    if (status != child("Status")->getText().c_str())
    {
        child("Status")->setText(status);
        if (!status.empty())
            log("Room status: " + status);
    }
}

void WaitingRoomState::setStartVisible(bool visible)
{
    if (!mRootWindow)
        return;
    child("StartRacing")->setVisible(visible);
    log(std::string("Start allowed: ") + (visible ? "yes" : "no"));
}

bool WaitingRoomState::isStartVisible() const
{
    return mRootWindow && child("StartRacing")->isVisible();
}

bool WaitingRoomState::onReadyStart(const CEGUI::EventArgs&)
{
    const ReadyToggle toggle = toggleReady(child("ReadyStart")->getText().c_str());
    if (toggle.stateToSend.empty())
        return true;
    // The label flips at once, without waiting for the server; the table's row follows with the
    // next player list.
    setButtonText("ReadyStart", toggle.buttonText);
    const RaceSetup& setup = RaceSetup::instance();
    MyClientNetworkSystem::instance().sendPlayerJoin(setup.playerName, setup.carName, toggle.stateToSend);
    return true;
}

// No click: the race's loading screen follows at once.
bool WaitingRoomState::onStartRacing(const CEGUI::EventArgs&)
{
    // Asking exists keeps instance from making a new server just for this click.
    if (RaceSetup::instance().host && MyServerNetworkSystem::exists())
        MyServerNetworkSystem::instance().startRace();
    return true;
}

bool WaitingRoomState::onBack(const CEGUI::EventArgs&)
{
    MyClientNetworkSystem& client = MyClientNetworkSystem::instance();
    // The leave message needs the connection, so it goes out before the host's server is destroyed
    // and the client disconnects.
    client.sendPlayerLeave(RaceSetup::instance().playerName);
    if (RaceSetup::instance().host)
        MyServerNetworkSystem::destroyInstance();
    client.disconnectFromServer();
    MyGame::instance().popState();
    return true;
}
