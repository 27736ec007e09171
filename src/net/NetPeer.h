#pragma once

#include "net/NetGuid.h"
#include "net/NetPacket.h"
#include "net/PacketOptions.h"
#include "net/RateBucket.h"
#include "net/RemoteCallParameters.h"
#include "net/SourceRateLimiter.h"
#include "net/SystemAddress.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct _ENetHost;
struct _ENetPeer;
struct _ENetEvent;

// Our LAN transport over ENet: one UDP socket that carries connections (with a limit and a
// refusal the client hears at once), unconnected pings with a settable answer, and named
// remote calls with reliability, ordering channels and one / all / all-but-one targets.
//
// A network thread services ENet every threadSleepMs (and at once when a datagram arrives),
// so connections stay alive while the game thread is busy, say loading a track. Received
// calls and packets wait in a queue until the game thread calls receive(), which runs every
// pending call's handler on the calling thread before it returns one packet; calls registered
// to run on arrival skip the queue and run on the network thread at once.
//
// No sender can make us work without bound: pings are answered on the network thread at a
// limited rate per sending address and reach the queue as one notice at most; each incoming
// connection's calls are limited in rate and each connection's share of the queue is bounded.
// A connection that goes past a bound with a reliable call is cut off (the game hears it as
// lost) rather than losing a call the transport has already acknowledged; an unreliable call
// past a bound is dropped, as its kind allows.
class NetPeer
{
public:
    using RemoteCallHandler = std::function<void(const RemoteCallParameters&)>;

    // Traffic counters since startup; bytes are UDP payload (IP and UDP headers not included).
    struct Statistics
    {
        std::uint64_t bytesSent = 0;         // UDP payload bytes sent
        std::uint64_t bytesReceived = 0;     // UDP payload bytes received
        std::uint64_t datagramsSent = 0;     // UDP datagrams sent
        std::uint64_t datagramsReceived = 0; // UDP datagrams received
    };

    NetPeer();
    // Stops the peer as shutdown(0) does: connected systems get an unreliable notice.
    ~NetPeer();
    NetPeer(const NetPeer&) = delete;
    NetPeer& operator=(const NetPeer&) = delete;

    // Binds 0.0.0.0:port (0: any free port) and starts the network thread. maxConnections
    // bounds incoming plus outgoing connections. False when the socket cannot be bound or
    // the peer runs already.
    bool startup(unsigned maxConnections, int threadSleepMs, std::uint16_t port);
    bool isActive() const;
    // How many systems may connect to us (never more than maxConnections); 0 at startup.
    void     setMaximumIncomingConnections(unsigned count);
    unsigned maximumIncomingConnections() const;
    // What we answer to unconnected pings; copied, cut at NetWire::kMaxPingResponse bytes.
    void setOfflinePingResponse(const void* data, std::size_t length);

    // How long any connection of this peer may go unanswered before it counts as lost
    // (0: the transport's default); applies to connections made after the call.
    void setTimeoutTime(int timeoutMs);

    // Handlers run on the thread that calls receive(); register on that thread too.
    void registerRemoteCall(const std::string& name, RemoteCallHandler handler);
    // This handler runs on the network thread as soon as the call arrives, with the peer
    // busy until it returns: it must be short, may send calls, and must not call receive().
    void registerArrivalCall(const std::string& name, RemoteCallHandler handler);

    // Sends an unconnected ping to an IPv4 address text. With onlyReplyOnAcceptingConnections
    // only peers that still accept connections answer. A ping to 255.255.255.255 also goes to
    // every interface's own broadcast address. False when the host text is no IPv4 address.
    bool ping(const std::string& host, std::uint16_t port, bool onlyReplyOnAcceptingConnections);
    // Starts connecting; the outcome arrives later as ID_CONNECTION_REQUEST_ACCEPTED,
    // ID_NO_FREE_INCOMING_CONNECTIONS or, after attempts × intervalMs without an answer,
    // ID_CONNECTION_ATTEMPT_FAILED. timeoutMs (0: the default) is how long an established
    // connection may go unanswered before it counts as lost. False when the host text is no
    // IPv4 address, we are connected or connecting to it already, or all connections are used.
    bool connect(const std::string& host, std::uint16_t port, int attempts, int intervalMs, int timeoutMs);
    // Ends a connection; with sendNotification the other side gets
    // ID_DISCONNECTION_NOTIFICATION after everything sent before has arrived.
    void closeConnection(const SystemAddress& target, bool sendNotification);
    // Notifies every connected system and waits up to blockDurationMs for them to hear it,
    // then closes the socket. The peer cannot be started again.
    void shutdown(int blockDurationMs);

    // Runs the handler of every pending remote call (calls with unknown names are dropped),
    // then returns the oldest pending packet, or none. Pings come as one notice (ID_PING or
    // ID_PING_OPEN_CONNECTIONS, then how many were answered since the last, LE 32-bit).
    std::unique_ptr<NetPacket> receive();

    // Sends a named call. broadcast false: to target only; true: to every connected system
    // except target (UNASSIGNED_SYSTEM_ADDRESS: to all). False when nobody was sent to.
    bool remoteCall(const std::string& name, const void* data, std::uint32_t bitLength,
                    PacketPriority priority, PacketReliability reliability, std::uint8_t orderingChannel,
                    const SystemAddress& target, bool broadcast);

    NetGuid       guid() const { return mGuid; }
    std::uint16_t localPort() const;
    // The transport's smoothed round trip to a connected system, ms; -1 when not connected.
    int roundTripTimeMs(const SystemAddress& address) const;
    // Systems connected to us or by us, handshake completed.
    unsigned   numberOfConnections() const;
    Statistics statistics() const;

    // Milliseconds of a monotonic clock shared by every peer of the machine.
    static std::uint64_t getTime();

private:
    struct Connection;
    struct Incoming
    {
        bool          isCall = false;  // a remote call rather than a packet
        bool          counted = false; // counts against its sender's share of the queue
        std::string   name;            // call name
        std::uint32_t bitLength = 0;   // call record length in bits
        NetPacket     packet;          // packet, or the call's record, sender and GUID
        std::uint64_t arrivalMs = 0;   // getTime() when the network thread took it in
    };

    static int interceptCallback(_ENetHost* host, _ENetEvent* event);

    void runNetworkThread();
    void stopNetworkThread();
    void serviceLocked();
    void handleEventLocked(_ENetEvent& event);
    void handleConnectLocked(_ENetPeer* peer);
    void handleReceiveLocked(_ENetEvent& event);
    void handleDisconnectLocked(_ENetEvent& event);
    void handleFrameLocked(_ENetPeer* peer, Connection& connection, std::uint8_t channel,
                           const std::uint8_t* data, std::size_t length);
    int  interceptLocked();
    void checkDeadlinesLocked();
    void releaseLocked(_ENetPeer* peer);
    void queueLocked(Incoming incoming);
    void takenLocked(const Incoming& incoming);
    std::unique_ptr<NetPacket> takePacketLocked(Incoming& incoming);
    bool                       admitCallLocked(_ENetPeer* peer, Connection& connection, bool unreliable);
    void                       cutOffLocked(_ENetPeer* peer);
    int        interceptPingLocked(const SystemAddress& from, std::uint8_t kind, std::uint64_t sendTime);
    void       queueNoticeLocked(std::uint8_t id, const SystemAddress& from, NetGuid guid);
    void       sendFrameLocked(_ENetPeer* peer, const std::vector<std::uint8_t>& frame);
    void       sendRawLocked(std::uint32_t ip, std::uint16_t port, const std::vector<std::uint8_t>& datagram);
    void       collectStatisticsLocked();
    void       applyTimeoutLocked(_ENetPeer* peer, int timeoutMs);
    bool       acceptingLocked() const;
    unsigned   countLocked(bool incoming) const;
    _ENetPeer* findPeerLocked(const SystemAddress& address) const;
    static SystemAddress addressOf(const _ENetPeer* peer);

    NetGuid                                  mGuid;                 // our identity, new each run
    _ENetHost*                               mHost = nullptr;       // the ENet host; null when stopped
    unsigned                                 mMaxConnections = 0;   // incoming plus outgoing
    unsigned                                 mMaxIncoming = 0;      // systems that may connect to us
    int                                      mSleepMs = 30;         // network thread wake interval, ms
    int                                      mTimeoutMs = 0;        // lost-connection time-out, ms; 0 default
    std::vector<std::uint8_t>                mPingResponse;         // our answer to pings
    std::uint32_t                            mOutgoingSequence = 0; // last sequenced call number
    std::deque<Incoming>                     mIncoming;             // waiting for receive()
    std::atomic<std::size_t>                 mIncomingCount{0};     // its size, read without the lock
    std::map<std::string, RemoteCallHandler> mHandlers;             // by call name; game thread only
    std::map<std::string, RemoteCallHandler> mArrivalHandlers;      // by call name; run on arrival
    std::map<SystemAddress, std::size_t>     mQueuedFrom;           // queued calls by sender
    SourceRateLimiter                        mPingLimits;           // pings we answer, by sender
    SourceRateLimiter                        mPongLimits;           // answers we take in, by sender
    std::size_t                              mQueuedPongs = 0;      // answers waiting in the queue
    bool                                     mPingNoticePending = false; // a ping notice is queued
    std::uint32_t                            mPingsNoticed = 0; // pings answered since the last notice
    Statistics                               mStatistics;       // traffic so far
    std::thread                              mThread;           // services ENet
    std::atomic<bool>                        mStopping{false};  // asks the thread to end
    mutable std::recursive_mutex mMutex; // guards ENet and the queue; arrival handlers send under it
};
