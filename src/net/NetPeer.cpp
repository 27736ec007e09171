#include "net/NetPeer.h"

#include "net/BroadcastAddresses.h"
#include "net/MessageId.h"
#include "net/NetWire.h"
#include "net/SequenceFilter.h"

#include <enet/enet.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace
{
const int         kMaxEventsPerPass = 256; // events handled per service pass before flushing
const std::size_t kMaxQueued = 65536;      // notices and packets waiting for receive(); beyond, new ones drop
const std::size_t kMaxQueuedPerPeer =
    4096; // calls of one connection waiting; a reliable one past this cuts it off
const std::size_t   kMaxQueuedUnreliable = 256; // past this many, a connection's unreliable calls are dropped
const std::size_t   kMaxQueuedPongs = 64;       // discovery answers waiting; more are dropped
const double        kCallsPerSecond = 200;      // one incoming connection's call rate ...
const double        kCallBurst = 400;           // ... and burst (a race needs some 40 a second)
const double        kPingsPerSecond = 10;       // pings answered for one sending address ...
const double        kPingBurst = 20;            // ... and burst (a discovery pass sends two to four)
const std::uint64_t kGreetingTimeoutMs = 3000;  // a connected system must say hello within this
// Spare ENet peers beyond the limit: a system over the limit is accepted by ENet only so that
// we can refuse it at once with a reason it hears, instead of leaving it to time out.
const unsigned kSparePeers = 4;

thread_local NetPeer* tServicing = nullptr; // the peer whose host this thread is servicing

void initialiseEnetOnce()
{
    static const bool initialised = []
    {
        const bool ok = enet_initialize() == 0;
        if (ok)
            std::atexit(enet_deinitialize);
        return ok;
    }();
    (void)initialised;
}
} // namespace

// What we know of one ENet peer; hung on ENetPeer::data.
struct NetPeer::Connection
{
    enum State
    {
        Connecting, // we asked; ENet has not connected yet
        Verifying,  // ENet connected; we said hello and wait for the server's welcome
        Pending,    // a system connected to us; we wait for its hello
        Accepted,   // handshake done: calls flow
        Closing,    // we closed it; the other side's acknowledgement ends it silently
    };

    bool           outgoing = false;                      // we initiated it
    State          state = Connecting;                    // handshake progress
    NetGuid        guid;                                  // the other side's identity, once greeted
    std::uint64_t  deadline = 0;                          // ms: give up connecting or greeting after this
    RateBucket     calls{kCallsPerSecond, kCallBurst};    // how fast an incoming connection may call
    SequenceFilter sequences[NetWire::kOrderingChannels]; // newest sequenced call per channel
};

NetPeer::NetPeer()
    : mGuid(NetGuid::generate()), mPingLimits(kPingsPerSecond, kPingBurst),
      mPongLimits(kPingsPerSecond, kPingBurst)
{
}

NetPeer::~NetPeer()
{
    shutdown(0);
}

std::uint64_t NetPeer::getTime()
{
    using namespace std::chrono;
    return static_cast<std::uint64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

bool NetPeer::startup(unsigned maxConnections, int threadSleepMs, std::uint16_t port)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    if (mHost || maxConnections == 0)
        return false;
    initialiseEnetOnce();
    ENetAddress address;
    address.host = ENET_HOST_ANY;
    address.port = port;
    mHost = enet_host_create(&address, maxConnections + kSparePeers, NetWire::channelCount(), 0, 0);
    if (!mHost)
        return false;
    mHost->intercept = &NetPeer::interceptCallback;
    mMaxConnections = maxConnections;
    mSleepMs = std::max(1, threadSleepMs);
    mStopping = false;
    mThread = std::thread(&NetPeer::runNetworkThread, this);
    return true;
}

bool NetPeer::isActive() const
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    return mHost != nullptr;
}

void NetPeer::setMaximumIncomingConnections(unsigned count)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    mMaxIncoming = std::min(count, mMaxConnections);
}

unsigned NetPeer::maximumIncomingConnections() const
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    return mMaxIncoming;
}

void NetPeer::setOfflinePingResponse(const void* data, std::size_t length)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    const auto*                           bytes = static_cast<const std::uint8_t*>(data);
    length = bytes ? std::min(length, NetWire::kMaxPingResponse) : 0;
    mPingResponse.assign(bytes, bytes + length);
}

void NetPeer::setTimeoutTime(int timeoutMs)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    mTimeoutMs = std::max(0, timeoutMs);
}

void NetPeer::applyTimeoutLocked(ENetPeer* peer, int timeoutMs)
{
    if (timeoutMs > 0)
        enet_peer_timeout(peer, 0, static_cast<enet_uint32>(timeoutMs), static_cast<enet_uint32>(timeoutMs));
}

void NetPeer::registerRemoteCall(const std::string& name, RemoteCallHandler handler)
{
    mHandlers[name] = std::move(handler);
}

void NetPeer::registerArrivalCall(const std::string& name, RemoteCallHandler handler)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    mArrivalHandlers[name] = std::move(handler);
}

std::uint16_t NetPeer::localPort() const
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    return mHost ? mHost->address.port : 0;
}

unsigned NetPeer::numberOfConnections() const
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    unsigned                              count = 0;
    for (std::size_t i = 0; mHost && i < mHost->peerCount; ++i)
    {
        const auto* connection = static_cast<const Connection*>(mHost->peers[i].data);
        count += connection && connection->state == Connection::Accepted;
    }
    return count;
}

int NetPeer::roundTripTimeMs(const SystemAddress& address) const
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    const ENetPeer*                       peer = findPeerLocked(address);
    return peer ? int(peer->roundTripTime) : -1;
}

NetPeer::Statistics NetPeer::statistics() const
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    return mStatistics;
}

// ---- the network thread ----------------------------------------------------------------

void NetPeer::runNetworkThread()
{
    const ENetSocket socket = mHost->socket; // fixed for the host's life; read without the lock
    while (!mStopping.load())
    {
        // Wake when a datagram arrives, or at the interval for ENet's resends and pings.
        enet_uint32 condition = ENET_SOCKET_WAIT_RECEIVE | ENET_SOCKET_WAIT_INTERRUPT;
        enet_socket_wait(socket, &condition, static_cast<enet_uint32>(mSleepMs));
        std::lock_guard<std::recursive_mutex> lock(mMutex);
        if (mHost && !mStopping.load())
            serviceLocked();
    }
}

void NetPeer::stopNetworkThread()
{
    mStopping = true;
    if (mThread.joinable())
        mThread.join();
}

void NetPeer::serviceLocked()
{
    tServicing = this;
    ENetEvent event;
    for (int i = 0; i < kMaxEventsPerPass; ++i)
    {
        // -1 is a failed send or a socket error (an ICMP answer, say): not fatal, try later.
        if (enet_host_service(mHost, &event, 0) <= 0)
            break;
        handleEventLocked(event);
    }
    tServicing = nullptr;
    checkDeadlinesLocked();
    enet_host_flush(mHost);
    collectStatisticsLocked();
}

void NetPeer::handleEventLocked(ENetEvent& event)
{
    switch (event.type)
    {
    case ENET_EVENT_TYPE_CONNECT:
        handleConnectLocked(event.peer);
        break;
    case ENET_EVENT_TYPE_RECEIVE:
        handleReceiveLocked(event);
        enet_packet_destroy(event.packet);
        break;
    case ENET_EVENT_TYPE_DISCONNECT:
        handleDisconnectLocked(event);
        break;
    default:
        break;
    }
}

void NetPeer::handleConnectLocked(ENetPeer* peer)
{
    auto* connection = static_cast<Connection*>(peer->data);
    if (connection && connection->outgoing)
    {
        connection->state = Connection::Verifying;
        sendFrameLocked(peer, NetWire::encodeHello(mGuid.value()));
        return;
    }
    const unsigned incoming = countLocked(true);
    if (incoming >= mMaxIncoming || incoming + countLocked(false) >= mMaxConnections)
    {
        // Full: refuse at once, with a reason the other side is told.
        enet_peer_disconnect_now(peer, NetWire::kReasonFull);
        return;
    }
    connection = new Connection;
    connection->outgoing = false;
    connection->state = Connection::Pending;
    connection->deadline = getTime() + kGreetingTimeoutMs;
    peer->data = connection;
    applyTimeoutLocked(peer, mTimeoutMs);
}

void NetPeer::handleReceiveLocked(ENetEvent& event)
{
    auto* connection = static_cast<Connection*>(event.peer->data);
    if (!connection || connection->state == Connection::Closing)
        return;
    handleFrameLocked(event.peer, *connection, event.channelID, event.packet->data, event.packet->dataLength);
}

void NetPeer::handleFrameLocked(ENetPeer* peer, Connection& connection, std::uint8_t channel,
                                const std::uint8_t* data, std::size_t length)
{
    NetWire::Frame frame;
    if (!NetWire::decodeFrame(data, length, frame))
    {
        if (connection.state == Connection::Accepted)
            queueNoticeLocked(ID_MODIFIED_PACKET, addressOf(peer), connection.guid);
        else
            releaseLocked(peer); // a stranger that cannot even greet us properly
        return;
    }
    if (frame.kind == NetWire::kHello && !connection.outgoing && connection.state == Connection::Pending)
    {
        connection.guid = NetGuid(frame.guid);
        connection.state = Connection::Accepted;
        sendFrameLocked(peer, NetWire::encodeWelcome(mGuid.value()));
        queueNoticeLocked(ID_NEW_INCOMING_CONNECTION, addressOf(peer), connection.guid);
        return;
    }
    if (frame.kind == NetWire::kWelcome && connection.outgoing && connection.state == Connection::Verifying)
    {
        connection.guid = NetGuid(frame.guid);
        connection.state = Connection::Accepted;
        queueNoticeLocked(ID_CONNECTION_REQUEST_ACCEPTED, addressOf(peer), connection.guid);
        return;
    }
    if (frame.kind != NetWire::kCall || connection.state != Connection::Accepted)
        return; // a greeting out of turn: ignored
    const bool unreliable = channel % 2 == 1;
    if (unreliable && frame.sequence != 0 && !connection.sequences[channel / 2].accept(frame.sequence))
        return; // older than what this stream delivered already
    if (!admitCallLocked(peer, connection, unreliable))
        return;
    const auto arrival = mArrivalHandlers.find(frame.name);
    if (arrival != mArrivalHandlers.end())
    {
        RemoteCallParameters parameters;
        parameters.input = frame.payload;
        parameters.numberOfBitsOfData = frame.bitLength;
        parameters.sender = addressOf(peer);
        parameters.senderGuid = connection.guid;
        parameters.recipient = this;
        parameters.arrivalMs = getTime();
        arrival->second(parameters);
        return;
    }
    Incoming call;
    call.isCall = true;
    call.counted = true;
    call.name = frame.name;
    call.bitLength = frame.bitLength;
    call.packet.systemAddress = addressOf(peer);
    call.packet.guid = connection.guid;
    call.packet.data.assign(frame.payload, frame.payload + frame.payloadLength);
    call.arrivalMs = getTime();
    ++mQueuedFrom[call.packet.systemAddress];
    queueLocked(std::move(call));
}

// Whether a call may go on to its handler. Within the rate and the queue share it may; past
// them an unreliable call is dropped, and a reliable one cuts the connection off, so that the
// transport never acknowledges a call that the game then does not get.
bool NetPeer::admitCallLocked(ENetPeer* peer, Connection& connection, bool unreliable)
{
    const auto   queued = mQueuedFrom.find(addressOf(peer));
    const size_t waiting = queued == mQueuedFrom.end() ? 0 : queued->second;
    const bool   withinRate = connection.outgoing || connection.calls.take(getTime());
    if (withinRate && waiting < (unreliable ? kMaxQueuedUnreliable : kMaxQueuedPerPeer))
        return true;
    if (!unreliable)
        cutOffLocked(peer);
    return false;
}

// Ends a connection that broke our bounds; the game hears it as lost, after the calls it
// already sent.
void NetPeer::cutOffLocked(ENetPeer* peer)
{
    auto* connection = static_cast<Connection*>(peer->data);
    if (connection && connection->state == Connection::Accepted)
        queueNoticeLocked(ID_CONNECTION_LOST, addressOf(peer), connection->guid);
    delete connection;
    peer->data = nullptr;
    enet_peer_disconnect_now(peer, NetWire::kReasonFlood);
}

void NetPeer::handleDisconnectLocked(ENetEvent& event)
{
    auto* connection = static_cast<Connection*>(event.peer->data);
    if (!connection)
        return;
    event.peer->data = nullptr;
    const SystemAddress from = addressOf(event.peer);
    if (connection->outgoing && connection->state != Connection::Accepted &&
        connection->state != Connection::Closing)
        queueNoticeLocked(event.data == NetWire::kReasonFull ? ID_NO_FREE_INCOMING_CONNECTIONS
                                                             : ID_CONNECTION_ATTEMPT_FAILED,
                          from, connection->guid);
    else if (connection->state == Connection::Accepted)
        queueNoticeLocked(event.data == NetWire::kReasonClosed ? ID_DISCONNECTION_NOTIFICATION
                                                               : ID_CONNECTION_LOST,
                          from, connection->guid);
    delete connection;
}

void NetPeer::checkDeadlinesLocked()
{
    const std::uint64_t now = getTime();
    for (std::size_t i = 0; i < mHost->peerCount; ++i)
    {
        ENetPeer*   peer = &mHost->peers[i];
        auto* const connection = static_cast<Connection*>(peer->data);
        if (!connection || now < connection->deadline)
            continue;
        if (connection->outgoing &&
            (connection->state == Connection::Connecting || connection->state == Connection::Verifying))
        {
            queueNoticeLocked(ID_CONNECTION_ATTEMPT_FAILED, addressOf(peer), connection->guid);
            releaseLocked(peer);
        }
        else if (!connection->outgoing && connection->state == Connection::Pending)
            releaseLocked(peer);
    }
}

// Forgets a connection and drops the ENet peer without a word.
void NetPeer::releaseLocked(ENetPeer* peer)
{
    delete static_cast<Connection*>(peer->data);
    peer->data = nullptr;
    enet_peer_reset(peer);
}

int NetPeer::interceptCallback(ENetHost*, ENetEvent*)
{
    return tServicing ? tServicing->interceptLocked() : 0;
}

// Our unconnected datagrams: answer pings, hand pongs to the game. Returns 1 for a datagram
// that is ours (handled or dropped), 0 to leave it to ENet.
int NetPeer::interceptLocked()
{
    const std::uint8_t* data = mHost->receivedData;
    const std::size_t   length = mHost->receivedDataLength;
    if (!NetWire::isUnconnected(data, length))
        return 0;
    NetWire::Datagram datagram;
    if (!NetWire::decodeDatagram(data, length, datagram) || datagram.guid == mGuid.value())
        return 1; // malformed, or our own broadcast come back
    const SystemAddress from(mHost->receivedAddress.host, mHost->receivedAddress.port);
    Incoming            incoming;
    incoming.packet.systemAddress = from;
    incoming.packet.guid = NetGuid(datagram.guid);
    if (datagram.kind == ID_PONG)
    {
        if (mQueuedPongs >= kMaxQueuedPongs || !mPongLimits.allow(from.ip(), getTime()))
            return 1; // more answers than any search needs
        // ID_PONG, the echoed send time as it came (little-endian), then the answer.
        std::vector<std::uint8_t>& out = incoming.packet.data;
        out.reserve(9 + datagram.payloadLength);
        out.push_back(ID_PONG);
        out.insert(out.end(), data + 5, data + 13);
        out.insert(out.end(), datagram.payload, datagram.payload + datagram.payloadLength);
        ++mQueuedPongs;
        queueLocked(std::move(incoming));
        return 1;
    }
    return interceptPingLocked(from, datagram.kind, datagram.sendTime);
}

// Answered here, at once; the game hears of pings through one notice at a time, however many come.
int NetPeer::interceptPingLocked(const SystemAddress& from, std::uint8_t kind, std::uint64_t sendTime)
{
    if (kind == ID_PING_OPEN_CONNECTIONS && !acceptingLocked())
        return 1; // full servers stay silent
    if (!mPingLimits.allow(from.ip(), getTime()))
        return 1;
    sendRawLocked(from.ip(), from.port(),
                  NetWire::encodePong(sendTime, mGuid.value(), mPingResponse.data(), mPingResponse.size()));
    ++mPingsNoticed;
    if (mPingNoticePending)
        return 1;
    Incoming notice;
    notice.packet.systemAddress = from;
    notice.packet.data.assign(1, kind);
    mPingNoticePending = true;
    queueLocked(std::move(notice));
    return 1;
}

// ---- helpers ---------------------------------------------------------------------------

void NetPeer::queueLocked(Incoming incoming)
{
    // Calls are bounded by their connection's share instead, and never dropped here.
    if (incoming.counted || mIncoming.size() < kMaxQueued)
        mIncoming.push_back(std::move(incoming));
    else
        takenLocked(incoming);
    mIncomingCount = mIncoming.size();
}

// An entry leaves the queue: it no longer counts against its sender.
void NetPeer::takenLocked(const Incoming& incoming)
{
    if (incoming.counted)
    {
        const auto queued = mQueuedFrom.find(incoming.packet.systemAddress);
        if (queued != mQueuedFrom.end() && --queued->second == 0)
            mQueuedFrom.erase(queued);
        return;
    }
    const std::uint8_t id = incoming.packet.data.empty() ? 0 : incoming.packet.data[0];
    if (id == ID_PONG && mQueuedPongs > 0)
        --mQueuedPongs;
    else if (id == ID_PING || id == ID_PING_OPEN_CONNECTIONS)
        mPingNoticePending = false;
}

// A ping notice leaves with the number of pings answered since the last one (LE 32-bit after
// the identifier).
std::unique_ptr<NetPacket> NetPeer::takePacketLocked(Incoming& incoming)
{
    auto               packet = std::make_unique<NetPacket>(std::move(incoming.packet));
    const std::uint8_t id = packet->data.empty() ? 0 : packet->data[0];
    if (id == ID_PING || id == ID_PING_OPEN_CONNECTIONS)
    {
        packet->data.resize(5);
        for (int i = 0; i < 4; ++i)
            packet->data[1 + i] = std::uint8_t(mPingsNoticed >> (8 * i));
        mPingsNoticed = 0;
    }
    return packet;
}

void NetPeer::queueNoticeLocked(std::uint8_t id, const SystemAddress& from, NetGuid guid)
{
    Incoming notice;
    notice.packet.data.assign(1, id);
    notice.packet.systemAddress = from;
    notice.packet.guid = guid;
    queueLocked(std::move(notice));
}

void NetPeer::sendFrameLocked(ENetPeer* peer, const std::vector<std::uint8_t>& frame)
{
    ENetPacket* packet = enet_packet_create(frame.data(), frame.size(), ENET_PACKET_FLAG_RELIABLE);
    if (packet && enet_peer_send(peer, NetWire::reliableChannel(0), packet) != 0)
        enet_packet_destroy(packet);
}

void NetPeer::sendRawLocked(std::uint32_t ip, std::uint16_t port, const std::vector<std::uint8_t>& datagram)
{
    ENetAddress address;
    address.host = ip;
    address.port = port;
    ENetBuffer buffer;
    buffer.data = const_cast<std::uint8_t*>(datagram.data());
    buffer.dataLength = datagram.size();
    if (enet_socket_send(mHost->socket, &address, &buffer, 1) > 0)
    {
        mStatistics.bytesSent += datagram.size();
        ++mStatistics.datagramsSent;
    }
}

void NetPeer::collectStatisticsLocked()
{
    // ENet's own counters are 32-bit and meant to be reset by their user.
    mStatistics.bytesSent += mHost->totalSentData;
    mStatistics.datagramsSent += mHost->totalSentPackets;
    mStatistics.bytesReceived += mHost->totalReceivedData;
    mStatistics.datagramsReceived += mHost->totalReceivedPackets;
    mHost->totalSentData = mHost->totalSentPackets = 0;
    mHost->totalReceivedData = mHost->totalReceivedPackets = 0;
}

bool NetPeer::acceptingLocked() const
{
    const unsigned incoming = countLocked(true);
    return incoming < mMaxIncoming && incoming + countLocked(false) < mMaxConnections;
}

// Connections we accepted (incoming true) or made, counting those still in their handshake,
// so that a burst of systems cannot slip past the limit.
unsigned NetPeer::countLocked(bool incoming) const
{
    unsigned count = 0;
    if (!mHost)
        return 0;
    for (std::size_t i = 0; i < mHost->peerCount; ++i)
    {
        const auto* connection = static_cast<const Connection*>(mHost->peers[i].data);
        if (connection && connection->outgoing != incoming && connection->state != Connection::Closing)
            ++count;
    }
    return count;
}

ENetPeer* NetPeer::findPeerLocked(const SystemAddress& address) const
{
    if (!mHost)
        return nullptr;
    for (std::size_t i = 0; i < mHost->peerCount; ++i)
    {
        ENetPeer* peer = &mHost->peers[i];
        if (peer->data && addressOf(peer) == address)
            return peer;
    }
    return nullptr;
}

SystemAddress NetPeer::addressOf(const ENetPeer* peer)
{
    return SystemAddress(peer->address.host, peer->address.port);
}

// ---- the game thread's calls -----------------------------------------------------------

bool NetPeer::ping(const std::string& host, std::uint16_t port, bool onlyReplyOnAcceptingConnections)
{
    SystemAddress target;
    if (!SystemAddress::fromIp(host, port, target))
        return false;
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    if (!mHost)
        return false;
    const auto datagram = NetWire::encodePing(onlyReplyOnAcceptingConnections, getTime(), mGuid.value());
    sendRawLocked(target.ip(), port, datagram);
    if (target.ip() == ENET_HOST_BROADCAST)
        for (const std::uint32_t ip : BroadcastAddresses::list())
            sendRawLocked(ip, port, datagram);
    return true;
}

bool NetPeer::connect(const std::string& host, std::uint16_t port, int attempts, int intervalMs,
                      int timeoutMs)
{
    SystemAddress target;
    if (!SystemAddress::fromIp(host, port, target))
        return false;
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    if (!mHost || findPeerLocked(target) || countLocked(true) + countLocked(false) >= mMaxConnections)
        return false;
    ENetAddress address;
    address.host = target.ip();
    address.port = port;
    ENetPeer* peer = enet_host_connect(mHost, &address, NetWire::channelCount(), 0);
    if (!peer)
        return false;
    auto* connection = new Connection;
    connection->outgoing = true;
    connection->state = Connection::Connecting;
    connection->deadline =
        getTime() + std::uint64_t(std::max(1, attempts)) * std::uint64_t(std::max(1, intervalMs));
    peer->data = connection;
    applyTimeoutLocked(peer, timeoutMs > 0 ? timeoutMs : mTimeoutMs);
    enet_host_flush(mHost);
    return true;
}

void NetPeer::closeConnection(const SystemAddress& target, bool sendNotification)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    ENetPeer*                             peer = findPeerLocked(target);
    if (!peer)
        return;
    auto* connection = static_cast<Connection*>(peer->data);
    if (sendNotification && connection->state == Connection::Accepted)
    {
        // Graceful: ENet sends the notice after everything queued before it.
        connection->state = Connection::Closing;
        enet_peer_disconnect(peer, NetWire::kReasonClosed);
        enet_host_flush(mHost);
        return;
    }
    releaseLocked(peer);
}

void NetPeer::shutdown(int blockDurationMs)
{
    if (!isActive())
        return;
    stopNetworkThread();
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    for (std::size_t i = 0; i < mHost->peerCount; ++i)
    {
        auto* connection = static_cast<Connection*>(mHost->peers[i].data);
        if (connection && connection->state == Connection::Accepted && blockDurationMs > 0)
        {
            connection->state = Connection::Closing;
            enet_peer_disconnect(&mHost->peers[i], NetWire::kReasonClosed);
        }
    }
    // Give the notices time to be acknowledged; bounded by the block duration.
    const std::uint64_t deadline = getTime() + std::uint64_t(std::max(0, blockDurationMs));
    const auto          anyClosing = [this]
    {
        for (std::size_t i = 0; i < mHost->peerCount; ++i)
        {
            const auto* connection = static_cast<const Connection*>(mHost->peers[i].data);
            if (connection && connection->state == Connection::Closing)
                return true;
        }
        return false;
    };
    while (getTime() < deadline && anyClosing())
    {
        ENetEvent event;
        if (enet_host_service(mHost, &event, 10) <= 0)
            continue;
        if (event.type == ENET_EVENT_TYPE_RECEIVE)
            enet_packet_destroy(event.packet);
        else if (event.type == ENET_EVENT_TYPE_DISCONNECT)
            releaseLocked(event.peer);
    }
    // Whoever is left hears an unreliable notice.
    for (std::size_t i = 0; i < mHost->peerCount; ++i)
    {
        ENetPeer* peer = &mHost->peers[i];
        if (!peer->data)
            continue;
        delete static_cast<Connection*>(peer->data);
        peer->data = nullptr;
        enet_peer_disconnect_now(peer, NetWire::kReasonClosed);
    }
    enet_host_flush(mHost);
    collectStatisticsLocked();
    enet_host_destroy(mHost);
    mHost = nullptr;
    mIncoming.clear();
    mIncomingCount = 0;
    mQueuedFrom.clear();
    mQueuedPongs = 0;
    mPingNoticePending = false;
    mPingsNoticed = 0;
}

std::unique_ptr<NetPacket> NetPeer::receive()
{
    // A game polling every frame must not keep the network thread from the lock.
    if (mIncomingCount.load() == 0)
        return nullptr;
    std::vector<Incoming>      calls;
    std::unique_ptr<NetPacket> packet;
    {
        std::lock_guard<std::recursive_mutex> lock(mMutex);
        std::deque<Incoming>                  remaining;
        for (Incoming& incoming : mIncoming)
        {
            if (incoming.isCall || !packet)
                takenLocked(incoming);
            if (incoming.isCall)
                calls.push_back(std::move(incoming));
            else if (!packet)
                packet = takePacketLocked(incoming);
            else
                remaining.push_back(std::move(incoming));
        }
        mIncoming.swap(remaining);
        mIncomingCount = mIncoming.size();
    }
    for (const Incoming& call : calls)
    {
        const auto handler = mHandlers.find(call.name);
        if (handler == mHandlers.end())
            continue; // nobody here answers to that name
        RemoteCallParameters parameters;
        parameters.input = call.packet.data.data();
        parameters.numberOfBitsOfData = call.bitLength;
        parameters.sender = call.packet.systemAddress;
        parameters.senderGuid = call.packet.guid;
        parameters.recipient = this;
        parameters.arrivalMs = call.arrivalMs;
        handler->second(parameters);
    }
    return packet;
}

bool NetPeer::remoteCall(const std::string& name, const void* data, std::uint32_t bitLength,
                         PacketPriority priority, PacketReliability reliability, std::uint8_t orderingChannel,
                         const SystemAddress& target, bool broadcast)
{
    if (orderingChannel >= NetWire::kOrderingChannels)
        return false;
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    if (!mHost)
        return false;
    const bool    reliable = reliability == RELIABLE || reliability == RELIABLE_ORDERED;
    std::uint32_t sequence = 0;
    if (reliability == UNRELIABLE_SEQUENCED && ++mOutgoingSequence == 0)
        mOutgoingSequence = 1; // 0 means "not sequenced"
    if (reliability == UNRELIABLE_SEQUENCED)
        sequence = mOutgoingSequence;
    const std::vector<std::uint8_t> frame = NetWire::encodeCall(name, sequence, data, bitLength);
    if (frame.empty())
        return false;
    ENetPacket* packet = enet_packet_create(
        frame.data(), frame.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNSEQUENCED);
    if (!packet)
        return false;
    const std::uint8_t channel =
        reliable ? NetWire::reliableChannel(orderingChannel) : NetWire::unreliableChannel(orderingChannel);
    int sent = 0;
    for (std::size_t i = 0; i < mHost->peerCount; ++i)
    {
        ENetPeer*   peer = &mHost->peers[i];
        const auto* connection = static_cast<const Connection*>(peer->data);
        if (!connection || connection->state != Connection::Accepted)
            continue;
        const bool isTarget = addressOf(peer) == target;
        if (isTarget != broadcast && enet_peer_send(peer, channel, packet) == 0)
            ++sent;
    }
    if (packet->referenceCount == 0)
        enet_packet_destroy(packet);
    if (priority <= HIGH_PRIORITY)
    {
        enet_host_flush(mHost);
        collectStatisticsLocked();
    }
    return sent > 0;
}
