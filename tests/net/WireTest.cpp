// Our own wire formats: frames inside connections, unconnected pings and pongs, sequencing,
// addresses and identities as text.

#include "net/NetGuid.h"
#include "net/NetWire.h"
#include "net/SequenceFilter.h"
#include "net/SystemAddress.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

TEST(NetWireFrames, CallRoundTripsWithOddBitLengths)
{
    const std::uint8_t record[3] = {0xAA, 0xBB, 0x0C};
    // The length is given in bits and rounded up to whole bytes: (20 + 7) / 8 = 3. The comparison
    // below covers all three bytes, including the four bits beyond the twentieth.
    const auto         frame = NetWire::encodeCall("RPC_PlayerStateSync", 77, record, 20); // 20 bits: 3 bytes
    NetWire::Frame     decoded;
    ASSERT_TRUE(NetWire::decodeFrame(frame.data(), frame.size(), decoded));
    EXPECT_EQ(decoded.kind, NetWire::kCall);
    EXPECT_EQ(decoded.name, "RPC_PlayerStateSync");
    EXPECT_EQ(decoded.sequence, 77u);
    EXPECT_EQ(decoded.bitLength, 20u);
    ASSERT_EQ(decoded.payloadLength, 3u);
    EXPECT_EQ(0, std::memcmp(decoded.payload, record, 3));

    // A call without arguments may pass a null record as long as its bit length is 0.
    const auto empty = NetWire::encodeCall("RPC_LetUsBegin", 0, nullptr, 0);
    ASSERT_TRUE(NetWire::decodeFrame(empty.data(), empty.size(), decoded));
    EXPECT_EQ(decoded.payloadLength, 0u);
}

// The edits rely on this layout: kind at 0, name length at 1, the name from 2, then four bytes of
// sequence and four of bit length, then the payload. With the five-byte name "RPC_X" the bit
// length starts at 2 + 5 + 4 = 11.
TEST(NetWireFrames, RefusesEverythingThatIsNotExactlyOneFrame)
{
    const std::uint8_t record[4] = {1, 2, 3, 4};
    const auto         good = NetWire::encodeCall("RPC_X", 0, record, 32);
    using Edit = std::function<void(std::vector<std::uint8_t>&)>;
    const std::pair<const char*, Edit> cases[] = {
        {"a byte too many", [](std::vector<std::uint8_t>& f) { f.push_back(0); }},
        {"a byte missing", [](std::vector<std::uint8_t>& f) { f.pop_back(); }},
        {"bit length beyond the data", [](std::vector<std::uint8_t>& f) { f[2 + 5 + 4] = 33; }},
        {"huge bit length", [](std::vector<std::uint8_t>& f) { f[2 + 5 + 7] = 0xFF; }},
        {"empty name", [](std::vector<std::uint8_t>& f) { f[1] = 0; }},
        {"name longer than the frame", [](std::vector<std::uint8_t>& f) { f[1] = 60; }},
        {"control byte in the name", [](std::vector<std::uint8_t>& f) { f[3] = '\n'; }},
        {"unknown kind", [](std::vector<std::uint8_t>& f) { f[0] = 9; }},
        {"truncated to the header", [](std::vector<std::uint8_t>& f) { f.resize(3); }},
    };
    for (const auto& c : cases)
    {
        // Every edit starts from an intact frame, so a refusal can only come from that one change.
        std::vector<std::uint8_t> frame = good;
        c.second(frame);
        NetWire::Frame decoded;
        EXPECT_FALSE(NetWire::decodeFrame(frame.data(), frame.size(), decoded)) << c.first;
    }
    // The encoder reports a bad name or an oversized payload with an empty result. In the last
    // case record has just four bytes, so the size must be refused before anything is copied.
    EXPECT_TRUE(NetWire::encodeCall(std::string(64, 'A'), 0, nullptr, 0).empty());
    EXPECT_TRUE(NetWire::encodeCall("Two words", 0, nullptr, 0).empty());
    EXPECT_TRUE(NetWire::encodeCall("Big", 0, record, (NetWire::kMaxCallPayload + 1) * 8).empty());
}

TEST(NetWireFrames, GreetingsCarryTheGuid)
{
    auto           hello = NetWire::encodeHello(0x1122334455667788ull);
    NetWire::Frame decoded;
    ASSERT_TRUE(NetWire::decodeFrame(hello.data(), hello.size(), decoded));
    EXPECT_EQ(decoded.kind, NetWire::kHello);
    EXPECT_EQ(decoded.guid, 0x1122334455667788ull);
    // Byte 1 of a greeting is the protocol version, and a peer with a different one is refused.
    hello[1] = NetWire::kVersion + 1;
    EXPECT_FALSE(NetWire::decodeFrame(hello.data(), hello.size(), decoded));
    const auto welcome = NetWire::encodeWelcome(5);
    EXPECT_FALSE(NetWire::decodeFrame(welcome.data(), welcome.size() - 1, decoded));
}

// A ping is the four-byte tag, the kind at 4 and the send time from 5 to 12, lowest byte first,
// which is why 0x08 sits at 5 and 0x01 at 12.
TEST(NetWireDatagrams, PingAndPongLayout)
{
    const auto ping = NetWire::encodePing(true, 0x0102030405060708ull, 42);
    ASSERT_EQ(ping.size(), NetWire::kPingSize);
    EXPECT_EQ(0, std::memcmp(ping.data(), "ZVN1", 4));
    EXPECT_EQ(ping[4], 2); // ID_PING_OPEN_CONNECTIONS
    EXPECT_EQ(ping[5], 0x08);
    EXPECT_EQ(ping[12], 0x01);
    // ENet never takes our datagrams for its own: 'Z' carries its "compressed" header bit.
    EXPECT_TRUE(ping[0] & 0x40);

    const std::uint8_t answer[4] = {3, 0, 0, 0};
    const auto         pong = NetWire::encodePong(99, 7, answer, 4);
    NetWire::Datagram  decoded;
    ASSERT_TRUE(NetWire::decodeDatagram(pong.data(), pong.size(), decoded));
    EXPECT_EQ(decoded.kind, 28);
    EXPECT_EQ(decoded.sendTime, 99u);
    EXPECT_EQ(decoded.guid, 7u);
    ASSERT_EQ(decoded.payloadLength, 4u);
    EXPECT_EQ(decoded.payload[0], 3);

    // An answer that is too long is cut to the limit when encoding, not refused. The 21 bytes
    // before it are tag 4, kind 1, time 8 and guid 8.
    std::vector<std::uint8_t> longAnswer(NetWire::kMaxPingResponse + 50, 1);
    EXPECT_EQ(NetWire::encodePong(0, 0, longAnswer.data(), longAnswer.size()).size(),
              21 + NetWire::kMaxPingResponse);
}

TEST(NetWireDatagrams, RefusesMalformedDatagrams)
{
    auto              ping = NetWire::encodePing(false, 1, 2);
    NetWire::Datagram decoded;
    EXPECT_TRUE(NetWire::decodeDatagram(ping.data(), ping.size(), decoded));
    ping.push_back(0);
    EXPECT_FALSE(NetWire::decodeDatagram(ping.data(), ping.size(), decoded)) << "ping with a tail";
    // Restores the valid length, so that the unknown kind is the only thing wrong in the next
    // check.
    ping.pop_back();
    ping[4] = 99;
    EXPECT_FALSE(NetWire::decodeDatagram(ping.data(), ping.size(), decoded)) << "unknown kind";
    ping[0] = 'X';
    EXPECT_FALSE(NetWire::isUnconnected(ping.data(), ping.size()));
    EXPECT_FALSE(NetWire::decodeDatagram(ping.data(), 10, decoded)) << "short";
    // Tag and kind are valid here and the answer is one byte over the limit, so only its length
    // can cause the refusal. Decoding is stricter than encoding, which cuts.
    std::vector<std::uint8_t> pong(21 + NetWire::kMaxPingResponse + 1, 0);
    std::memcpy(pong.data(), "ZVN1", 4);
    pong[4] = 28;
    EXPECT_FALSE(NetWire::decodeDatagram(pong.data(), pong.size(), decoded)) << "oversized answer";
}

// A first number is accepted whatever its value, and gaps are allowed: 12 may follow 10.
TEST(SequenceFilterTest, TakesOnlyNewerNumbersAcrossTheWrap)
{
    SequenceFilter filter;
    EXPECT_TRUE(filter.accept(10));
    EXPECT_FALSE(filter.accept(10)) << "duplicate";
    EXPECT_FALSE(filter.accept(9)) << "older";
    EXPECT_TRUE(filter.accept(12));
    SequenceFilter wrap;
    EXPECT_TRUE(wrap.accept(0xFFFFFFFEu));
    // Counted modulo 2^32, 3 is five steps after 0xFFFFFFFE, so it is newer although smaller. By
    // the same count 0xFFFFFFFF lies four steps behind 3.
    EXPECT_TRUE(wrap.accept(3)) << "past the wrap";
    EXPECT_FALSE(wrap.accept(0xFFFFFFFFu)) << "before the wrap, now old";
}

TEST(SystemAddressText, ReadsAndWritesIpAndPort)
{
    SystemAddress address;
    ASSERT_TRUE(SystemAddress::fromString("192.168.1.20:60001", address));
    EXPECT_EQ(address.port(), 60001);
    EXPECT_EQ(address.toString(), "192.168.1.20:60001");
    EXPECT_EQ(address.toString(false), "192.168.1.20");
    // The address still holds port 60001 from above, so the 0 shows that text without a port
    // resets it.
    ASSERT_TRUE(SystemAddress::fromString("10.0.0.1", address));
    EXPECT_EQ(address.port(), 0);

    // Host names are not resolved, and a colon must be followed by a plain decimal port that fits
    // 16 bits: 65535 is the largest, so 65536 fails.
    const char* bad[] = {"",           "host.example:1", "1.2.3.4:", "1.2.3.4:65536",
                         "1.2.3.4:-1", "1.2.3.4:12a",    "1.2.3:80"};
    for (const char* text : bad)
        EXPECT_FALSE(SystemAddress::fromString(text, address)) << text;

    SystemAddress a, b;
    SystemAddress::fromIp("127.0.0.1", 5, a);
    SystemAddress::fromIp("127.0.0.1", 5, b);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, UNASSIGNED_SYSTEM_ADDRESS);
}

TEST(NetGuidText, IsTheDecimalValueAndFreshEachTime)
{
    // The largest 64-bit value must print all 20 digits; treated as signed it would come out as
    // -1.
    EXPECT_EQ(NetGuid(18446744073709551615ull).toString(), "18446744073709551615");
    EXPECT_EQ(NetGuid(7).toString(), "7");
    EXPECT_NE(NetGuid::generate(), NetGuid::generate());
}
