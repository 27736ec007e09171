#pragma once

// The protocol tests' set-up: the server in this process, each player's client in a process
// of its own (net_client_driver), as in a real game.

#include "NetTestSupport.h"

#include "net/MyServerNetworkSystem.h"
#include "net/NetworkBindings.h"
#include "net/NetworkEventListener.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace ProtocolTest
{
const int kWaitMs = 5000; // the longest any single step may take

// The host's screens as the server sees them: only the race screen matters.
struct HostScreens : NetworkEventListener
{
    bool raceOnTop = false; // the host's race screen is showing
    bool isRaceOnTop() const override { return raceOnTop; }
};

class GameProtocolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        port = NetTest::freeUdpPort();
        NetworkBindings::setGamePort(port);
        NetworkBindings::setListener(&screens);
        NetworkBindings::setConsole([this](const std::string& line) { console.push_back(line); });
        server = &MyServerNetworkSystem::instance();
    }
    void TearDown() override
    {
        drivers.clear();
        MyServerNetworkSystem::destroyInstance();
        NetworkBindings::reset();
    }

    // The server may close itself inside its update (after a race), so it is looked up each time.
    void pump()
    {
        for (int i = 0; i < 16 && MyServerNetworkSystem::exists(); ++i)
            MyServerNetworkSystem::instance().update(0.001f);
    }
    std::function<void()> pumper()
    {
        return [this] { pump(); };
    }
    void settle(int milliseconds = 200)
    {
        NetTest::pumpFor(milliseconds,
                         [this]
                         {
                             pump();
                             for (auto& driver : drivers)
                                 driver->poll();
                         });
    }

    NetTest::ChildProcess& startDriver()
    {
        drivers.push_back(std::make_unique<NetTest::ChildProcess>());
        NetTest::ChildProcess& driver = *drivers.back();
        EXPECT_TRUE(driver.start({ZV_NET_DRIVER}, {{"ZV_GAME_PORT", std::to_string(port)}}));
        EXPECT_TRUE(driver.waitFor("@ ready", kWaitMs, pumper()));
        return driver;
    }
    // A player whose client connected and whose waiting room opened.
    NetTest::ChildProcess& connectedPlayer()
    {
        NetTest::ChildProcess& driver = startDriver();
        driver.sendLine("connect 127.0.0.1");
        EXPECT_TRUE(driver.waitFor("@ waitingroom", kWaitMs, pumper()));
        return driver;
    }
    // A player that joined under name and got slot.
    NetTest::ChildProcess& joinedPlayer(const std::string& name, int slot,
                                        const std::string& state = "UnReady")
    {
        NetTest::ChildProcess& driver = connectedPlayer();
        driver.sendLine("join " + name + " UPG06000 " + state);
        EXPECT_TRUE(driver.waitForAnywhere("@ carindex " + std::to_string(slot), kWaitMs, pumper())) << name;
        return driver;
    }
    // The host's own client: already in its waiting room, host flag set.
    NetTest::ChildProcess& hostPlayer()
    {
        NetTest::ChildProcess& driver = startDriver();
        driver.sendLine("host 1");
        driver.sendLine("top waiting");
        driver.sendLine("connect 127.0.0.1");
        EXPECT_TRUE(driver.waitFor("@ console connection success!", kWaitMs, pumper()));
        driver.sendLine("join Host UPG06000 UnReady");
        EXPECT_TRUE(driver.waitForAnywhere("@ carindex 0", kWaitMs, pumper()));
        return driver;
    }
    bool printed(const std::string& line) const
    {
        return std::find(console.begin(), console.end(), line) != console.end();
    }

    std::uint16_t                                       port = 0;
    HostScreens                                         screens;
    std::vector<std::string>                            console;
    MyServerNetworkSystem*                              server = nullptr;
    std::vector<std::unique_ptr<NetTest::ChildProcess>> drivers;
};
} // namespace ProtocolTest
