#pragma once

#include "core/Singleton.h"
#include "screens/MenuScreen.h"
#include "screens/ServerList.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace CEGUI
{
class MultiColumnList;
}

// The first screen of the network game: lists the servers of the LAN with their track, IP and
// ping (a discovery pass on entry, on resume, on Search and every three seconds), and leads to
// Join (the garage, then the chosen server), Create (hosting: track, race setup, garage) or Back.
// A server can also be looked for at a typed IP address, for LANs where broadcasts are lost.
class SearchServerState : public MenuScreen
{
public:
    static SearchServerState* instance() { return Singleton<SearchServerState>::instance(); }
    static bool               exists() { return Singleton<SearchServerState>::exists(); }

    static constexpr float kRescanInterval = 3.0f; // seconds between two discovery passes

    void enter() override;
    void exit() override;
    void pause() override;
    void resume() override;
    void frameStarted(float frameTime) override;
    bool mousePressed(const OIS::MouseEvent& event, OIS::MouseButtonID id) override;

    // A discovery answer: listed (and chosen) unless a server of that IP is listed already.
    void addServer(const std::string& name, const std::string& ip, int ping, int trackIndex);
    // Who hosts the server at ip and how many are in its room: told before its addServer.
    void setServerHost(const std::string& ip, const std::string& hostName, int players);
    // The row texts of a server: track title, host, players ("2/4"), IP, ping.
    static std::vector<std::string> rowTexts(const ServerEntry& entry);
    // The line under the list: searching, or how to join by address when nobody answers.
    static std::string statusText(bool found, int quietPasses);
    // The race rules the server at ip told with its answer.
    void setServerRules(const std::string& ip, int laps, int nitrous, int weather = -1)
    {
        mServers.setRules(ip, laps, nitrous, weather);
    }
    // Empties the table and the list; the chosen server is kept.
    void               clearServers();
    std::string        chosenServerIp() const { return mServers.chosen().ip; }
    int                chosenTrackIndex() const { return mServers.chosen().trackIndex; }
    const ServerEntry& chosenServer() const { return mServers.chosen(); }
    const ServerList&  servers() const { return mServers; }

    // Adds a frame's time to the rescan timer that every visit shares; true, with the timer back
    // at 0, once it has passed kRescanInterval.
    static bool  rescanDue(float frameTime);
    static float rescanTimer() { return sRescanTimer; }

protected:
    void subscribeEvents() override;

private:
    friend class Singleton<SearchServerState>;
    SearchServerState();
    ~SearchServerState() = default;

    // Pings every server of the LAN and of this machine, and every typed address.
    void                    discover();
    void                    showStatus();
    CEGUI::MultiColumnList* table() const;

    bool onJoin(const CEGUI::EventArgs&);
    bool onCreate(const CEGUI::EventArgs&);
    bool onSearch(const CEGUI::EventArgs&);
    bool onBack(const CEGUI::EventArgs&);
    bool onSelectionChanged(const CEGUI::EventArgs&);
    bool onFindAddress(const CEGUI::EventArgs&);

    ServerList                                         mServers; // the servers listed now and the chosen one
    std::map<std::string, std::pair<std::string, int>> mHosts;   // host name and players, by server IP
    int         mQuietPasses = 0; // discovery passes in a row that nobody answered
    std::string mStatus;          // the status line shown now

    static float sRescanTimer; // seconds since the last pass, shared by every visit
};
