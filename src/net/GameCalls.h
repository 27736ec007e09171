#pragma once

#include "net/NetPeer.h"

#include <cstddef>
#include <string>

// The sixteen remote calls of the network game and how each is sent: high priority,
// ordering channel 0, reliable and ordered except the two state calls, which are
// unreliable and sequenced (a late state is worthless: the next one corrects the car).
namespace GameCalls
{
// client to server
constexpr const char* kPlayerJoin = "RPC_PlayerJoin";
constexpr const char* kPlayerLeave = "RPC_PlayerLeave";
constexpr const char* kPlayerPrepared = "RPC_PlayerPrepared";
constexpr const char* kPlayerOperateSync = "RPC_PlayerOperateSync";
constexpr const char* kPlayerStateSync = "RPC_PlayerStateSync";
constexpr const char* kPlayerCompletedTheRace = "RPC_PlayerCompletedTheRace";
// server to clients
constexpr const char* kEnterWaitingRoom = "RPC_EnterWaitingRoom";
constexpr const char* kRefreshPlayerInfoLists = "RPC_RefreshPlayerInfoLists";
constexpr const char* kStartRacingAllow = "RPC_StartRacingAllow";
constexpr const char* kEnterMultiPlayerPlay = "RPC_EnterMultiPlayerPlay";
constexpr const char* kLetUsBegin = "RPC_LetUsBegin";
constexpr const char* kNotifyCarIndex = "RPC_NotifyCarIndex";
constexpr const char* kPlayerOperateResponse = "RPC_PlayerOperateResponse";
constexpr const char* kPlayerStateSyncResponse = "RPC_PlayerStateSyncResponse";
constexpr const char* kPlayerWinedResponse = "RPC_PlayerWinedResponse";
constexpr const char* kPlayerLosedResponse = "RPC_PlayerLosedResponse";

inline PacketReliability reliabilityOf(const std::string& name)
{
    return name == kPlayerStateSync || name == kPlayerStateSyncResponse ? UNRELIABLE_SEQUENCED
                                                                        : RELIABLE_ORDERED;
}

// Sends one call with the game's options; the record is `bytes` long (bits = 8 × bytes).
inline bool send(NetPeer& peer, const char* name, const void* data, std::size_t bytes,
                 const SystemAddress& target, bool broadcast)
{
    return peer.remoteCall(name, data, static_cast<std::uint32_t>(bytes * 8), HIGH_PRIORITY,
                           reliabilityOf(name), 0, target, broadcast);
}
} // namespace GameCalls
