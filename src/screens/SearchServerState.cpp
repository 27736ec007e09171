/*
 * Lists the race servers that answer and lets the player join one, host a race or look for a typed
 * address. Every pass empties the list and asks again, so a server that stopped answering drops
 * out; answers come in through addServer(), which adds the entry and its table row together.
 * mServers and the table must stay in step, because a row's index is used as the index of its
 * entry. The chosen server follows the table's selection, and Join acts on it.
 */
#include "screens/SearchServerState.h"

#include "config/RaceSetup.h"
#include "game/MyGame.h"
#include "net/MyClientNetworkSystem.h"
#include "net/NetworkBindings.h"
#include "platform/Console.h"
#include "screens/ChooseCarState.h"
#include "screens/ChooseMapState.h"
#include "screens/MyMessageBox.h"
#include "screens/TableRows.h"

#include <CEGUI/widgets/Editbox.h>
#include <CEGUI/widgets/ListboxTextItem.h>
#include <CEGUI/widgets/MultiColumnList.h>
#include <CEGUI/widgets/PushButton.h>

#include <Ogre.h>

// Shared by the class and not reset by enter(), so time counted on an earlier visit still counts
// towards the next pass.
float SearchServerState::sRescanTimer = 0.0f;

namespace
{
const char* const kAddressRemind = "Please enter the server's IP address, like 192.168.1.20\n";

void log(const std::string& line)
{
    if (Ogre::LogManager* log = Ogre::LogManager::getSingletonPtr())
        log->logMessage(line);
}
} // namespace

// The background's name given to the base must be the one registered with addImageFromFile() here.
SearchServerState::SearchServerState()
    : MenuScreen("SearchServerState", "SearchServer.layout", "SearchServerBackPic")
{
    addImageFromFile("SearchServerBackPic", "SearchServerBackPic.jpg");
    // From the first network screen on, the network objects talk to the screens.
    MyGame::instance().flow().networkScreensOpened();
}

bool SearchServerState::rescanDue(float frameTime)
{
    sRescanTimer += frameTime;
    // A pass is due only once the time exceeds the interval. Whatever ran over is dropped, so one
    // long frame causes one pass, not several.
    if (sRescanTimer <= kRescanInterval)
        return false;
    sRescanTimer = 0.0f;
    return true;
}

void SearchServerState::enter()
{
    // Read before enterMenu(), since the columns must be set up once for each loaded layout.
    const bool freshLayout = mRootWindow == nullptr;
    enterMenu();
    MyClientNetworkSystem::instance();
    // The shares add up to 1.00 of the table's width, and their order is the one in which
    // rowTexts() returns its texts.
    if (freshLayout)
        TableRows::setUp(
            table(), {{"Track", 0.36f}, {"Host", 0.22f}, {"Players", 0.12f}, {"IP", 0.19f}, {"Ping", 0.11f}});
    clearServers();
    mQuietPasses = 0;
    discover();
}

void SearchServerState::exit()
{
    exitMenu();
}

void SearchServerState::pause()
{
    mSceneManager->clearScene();
    MenuScreen::pause();
}

void SearchServerState::resume()
{
    // Answers from before the pause may be out of date, so the list starts again. mQuietPasses is
    // kept, unlike in enter() and onSearch().
    clearServers();
    discover();
    MenuScreen::resume();
    log("Screen resumed: SearchServerState");
}

void SearchServerState::frameStarted(float frameTime)
{
    if (!rescanDue(frameTime))
        return;
    // Judged before clearServers() empties the list. Three passes without an answer count 1, 2, 3;
    // a pass that listed a server sets it back to 0.
    mQuietPasses = mServers.entries().empty() ? mQuietPasses + 1 : 0;
    log("Search pass: " + std::to_string(mServers.entries().size()) + " listed");
    clearServers();
    discover();
}

void SearchServerState::discover()
{
    MyClientNetworkSystem& client = MyClientNetworkSystem::instance();
    client.discoverServers();
    // Typed addresses are asked one by one on each pass, or their servers would vanish with the
    // next clearServers().
    for (const std::string& address : mServers.typedAddresses())
        client.peer().ping(address, NetworkBindings::gamePort(), true);
    showStatus();
}

// Races listed need no text. The hint about typing an address waits until at least one whole pass
// has gone unanswered.
std::string SearchServerState::statusText(bool found, int quietPasses)
{
    if (found)
        return "";
    if (quietPasses == 0)
        return "Searching for races on this network...";
    return "No race has answered yet (still searching). A host on another network can be joined by its "
           "address: type it above and press Find Host.";
}

void SearchServerState::showStatus()
{
    const std::string status = statusText(!mServers.entries().empty(), mQuietPasses);
    // Called on every pass and for each new server; stopping at an unchanged text keeps the log to
    // one line per change.
    if (status == mStatus)
        return;
    mStatus = status;
    log("Search status: " + (status.empty() ? std::string("races listed") : status));
    // The cast makes CEGUI read the bytes as UTF-8.
    if (mRootWindow)
        child("Status")->setText(reinterpret_cast<const CEGUI::utf8*>(status.c_str()));
}

std::vector<std::string> SearchServerState::rowTexts(const ServerEntry& entry)
{
    // A negative count means the number is not known and leaves the cell empty; 2 gives "2/4".
    const std::string players = entry.players >= 0 ? std::to_string(entry.players) + "/4" : "";
    return {entry.name, entry.hostName, players, entry.ip, ServerList::pingText(entry.ping)};
}

void SearchServerState::setServerHost(const std::string& ip, const std::string& hostName, int players)
{
    // Only remembered here, and addServer() looks it up, so it must arrive before the server is
    // listed to show in its row. clearServers() does not touch it, so it also serves later passes.
    mHosts[ip] = {hostName, players};
}

CEGUI::MultiColumnList* SearchServerState::table() const
{
    // Null while no layout is loaded; the callers check for that, as network answers may come in
    // then.
    return mRootWindow ? static_cast<CEGUI::MultiColumnList*>(child("ServersInfo")) : nullptr;
}

void SearchServerState::subscribeEvents()
{
    subscribeClick("Join", &SearchServerState::onJoin);
    subscribeClick("Create", &SearchServerState::onCreate);
    subscribeClick("Search", &SearchServerState::onSearch);
    subscribeClick("Back", &SearchServerState::onBack);
    subscribe("ServersInfo", CEGUI::MultiColumnList::EventSelectionChanged,
              &SearchServerState::onSelectionChanged);
    subscribeClick("FindAddress", &SearchServerState::onFindAddress);
    // Pressing Enter in the address box does the same as the Find Host button.
    subscribe("Address", CEGUI::Editbox::EventTextAccepted, &SearchServerState::onFindAddress);
}

void SearchServerState::addServer(const std::string& name, const std::string& ip, int ping, int trackIndex)
{
    ServerEntry entry{name, ip, ping, trackIndex};
    const auto  host = mHosts.find(ip);
    if (host != mHosts.end())
    {
        entry.hostName = host->second.first;
        entry.players = host->second.second;
    }
    // An entry that is refused gets no row either. The entry must be in mServers before the row is
    // selected below, because the selection handler looks it up by row index.
    if (!mServers.add(entry))
        return;
    log("Server listed: " + ip + " track " + std::to_string(trackIndex) + " (" + name + ") " +
        ServerList::pingText(ping) + ", host " + entry.hostName + ", players " +
        std::to_string(entry.players));
    showStatus();
    CEGUI::MultiColumnList* list = table();
    if (!list)
        return;
    CEGUI::ListboxTextItem* pingItem = TableRows::addRow(list, rowTexts(entry));
    // The newest server is the selected row; the selection handler makes it chosen again.
    list->setItemSelectState(pingItem, true);
}

void SearchServerState::clearServers()
{
    // The number of rows to remove is taken from the entries, so the rows go first; clearing
    // mServers earlier would give 0 and leave them in the table.
    if (CEGUI::MultiColumnList* list = table())
        TableRows::removeRows(list, static_cast<unsigned>(mServers.entries().size()));
    mServers.clear();
}

bool SearchServerState::mousePressed(const OIS::MouseEvent& event, OIS::MouseButtonID id)
{
    // The base class handles the click first, so the selection tested below is the one the click
    // left behind.
    const bool              handled = MenuScreen::mousePressed(event, id);
    CEGUI::MultiColumnList* list = table();
    // A click that leaves nothing selected drops the choice. A rescan also empties the selection,
    // but does not come through here, so the chosen name outlives it.
    if (list && list->getSelectedCount() == 0)
        mServers.forgetChosenName();
    return handled;
}

bool SearchServerState::onSelectionChanged(const CEGUI::EventArgs&)
{
    CEGUI::MultiColumnList* list = table();
    // An emptied selection is ignored, which keeps the choice while clearServers() removes the
    // rows.
    if (CEGUI::ListboxItem* selected = list ? list->getFirstSelectedItem() : nullptr)
        mServers.choose(list->getItemRowIndex(selected));
    return true;
}

bool SearchServerState::onJoin(const CEGUI::EventArgs&)
{
    // An empty text means joining is allowed; chosen() is read only after that test.
    const std::string refusal = mServers.joinRefusal();
    if (!refusal.empty())
    {
        Console::print(refusal);
        MyMessageBox::instance()->showNotice(refusal, "Remind");
        return true;
    }
    log("Joining the server at " + mServers.chosen().ip);
    // Set before the next screen opens, as is the opposite value in onCreate(), so that a role
    // left from an earlier visit does not carry over.
    RaceSetup::instance().host = false;
    MyGame::instance().pushState(ChooseCarState::instance());
    return true;
}

bool SearchServerState::onCreate(const CEGUI::EventArgs&)
{
    RaceSetup::instance().host = true;
    MyGame::instance().pushState(ChooseMapState::instance());
    return true;
}

bool SearchServerState::onSearch(const CEGUI::EventArgs&)
{
    clearServers();
    mQuietPasses = 0;
    discover();
    return true;
}

bool SearchServerState::onBack(const CEGUI::EventArgs&)
{
    // Done while the page is still open, so the rows and the entries go together.
    clearServers();
    MyGame::instance().popState();
    return true;
}

// The typed address is pinged now and on every later pass; its server is listed like any other.
bool SearchServerState::onFindAddress(const CEGUI::EventArgs&)
{
    const std::string typed = child("Address")->getText().c_str();
    if (!mServers.addTypedAddress(typed))
    {
        MyMessageBox::instance()->showNotice(kAddressRemind, "Remind");
        return true;
    }
    // The ping goes to the address taken from the typed text, not to the raw text, and only after
    // addTypedAddress() has accepted it.
    const std::string address = ServerList::serverAddressOf(typed);
    log("Looking for a server at " + address);
    MyClientNetworkSystem::instance().peer().ping(address, NetworkBindings::gamePort(), true);
    return true;
}
