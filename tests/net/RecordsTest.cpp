// The game's records byte for byte, their defaults, and how they take untrusted input.

#include "net/ByteOrder.h"
#include "net/DiscoveryAnswer.h"
#include "net/ParticipantRegistry.h"
#include "net/PlayerInfo.h"
#include "net/PlayerNames.h"
#include "net/PlayerOperate.h"
#include "net/PlayerState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
// Adds no terminating zero, so the records under test must cope with text that simply stops.
std::vector<std::uint8_t> bytesOf(const std::string& text)
{
    return std::vector<std::uint8_t>(text.begin(), text.end());
}
} // namespace

// Pins the 72 bytes: three 20-byte texts at 0, 20 and 40, the prepared flag at 60, three padding
// bytes, the car index at 64 and the finish time at 68. Moving a field breaks peers that use this
// layout.
TEST(PlayerInfoRecord, LaysOutEveryFieldLittleEndian)
{
    PlayerInfo info;
    info.setName("Tom");
    info.setCar("UPG06000");
    info.setState("Ready");
    info.prepared = 1;
    info.carIndex = 0x01020304;
    info.finishTime = 1.5f; // 0x3FC00000
    const auto bytes = info.toBytes();
    ASSERT_EQ(bytes.size(), 72u);
    // The compared lengths include the terminating zero, so a name without one would fail.
    EXPECT_EQ(0, std::memcmp(&bytes[0], "Tom\0", 4));
    EXPECT_EQ(0, std::memcmp(&bytes[20], "UPG06000\0", 9));
    EXPECT_EQ(0, std::memcmp(&bytes[40], "Ready\0", 6));
    EXPECT_EQ(bytes[60], 1);
    EXPECT_EQ(bytes[61] | bytes[62] | bytes[63], 0); // padding
    // The expected bytes are written out by hand instead of being copied from an int, so the check
    // does not depend on the byte order of the host.
    const std::uint8_t index[] = {0x04, 0x03, 0x02, 0x01};
    const std::uint8_t time[] = {0x00, 0x00, 0xC0, 0x3F};
    EXPECT_EQ(0, std::memcmp(&bytes[64], index, 4));
    EXPECT_EQ(0, std::memcmp(&bytes[68], time, 4));
}

// A text field has 20 bytes and the last is kept for the terminator, so 26 letters are cut after
// the 19th, "S".
TEST(PlayerInfoRecord, TextsAreCutAt19BytesAndAlwaysTerminated)
{
    PlayerInfo info;
    info.setName("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(info.nameText(), "ABCDEFGHIJKLMNOPQRS");
    EXPECT_EQ(info.toBytes()[19], 0);

    // A peer that fills all 60 text bytes gets three 19-byte texts, never an overrun.
    std::vector<std::uint8_t> wire(72, 'x');
    PlayerInfo                received;
    ASSERT_TRUE(PlayerInfo::fromBytes(wire.data(), wire.size(), received));
    EXPECT_EQ(received.nameText(), std::string(19, 'x'));
    EXPECT_EQ(received.carText(), std::string(19, 'x'));
    EXPECT_EQ(received.stateText(), std::string(19, 'x'));
}

// A record longer than 72 bytes is refused outright, while a shorter one is accepted and the
// fields it does not reach take their default values.
TEST(PlayerInfoRecord, LongerInputIsRefusedShorterKeepsDefaults)
{
    PlayerInfo                before;
    PlayerInfo                out = before;
    std::vector<std::uint8_t> tooLong(73, 1);
    EXPECT_FALSE(PlayerInfo::fromBytes(tooLong.data(), tooLong.size(), out));

    // Three bytes with no terminator: the name must end where the input ends, and the car name and
    // numbers stay at their defaults.
    const auto short_ = bytesOf("Ann");
    ASSERT_TRUE(PlayerInfo::fromBytes(short_.data(), short_.size(), out));
    EXPECT_EQ(out.nameText(), "Ann");
    EXPECT_EQ(out.carText(), "");
    EXPECT_EQ(out.carIndex, 0);
    EXPECT_EQ(out.finishTime, 0.0f);
    EXPECT_TRUE(PlayerInfo::fromBytes(nullptr, 0, out)); // an empty record is all defaults
}

TEST(PlayerInfoRecord, PlayerListTakesAtMostFourWholeRecords)
{
    std::vector<PlayerInfo> four(4);
    for (int i = 0; i < 4; ++i)
    {
        four[i].setName("P" + std::to_string(i));
        four[i].carIndex = i;
    }
    const std::vector<std::uint8_t> list = PlayerInfo::encodeList(four);
    // One count byte and four records of 72 bytes: 289 bytes in all.
    ASSERT_EQ(list.size(), 1u + 4 * 72);

    struct Case
    {
        const char*  what;
        std::uint8_t count;  // the count byte
        std::size_t  length; // bytes given
        std::size_t  expected;
    };
    // The number decoded is the smallest of the count byte, the whole records present and four. In
    // the third case 175 bytes arrive: less the count byte, 174 / 72 gives 2 whole records, and
    // the 30 spare bytes are ignored.
    const Case cases[] = {
        {"as sent", 4, list.size(), 4},
        {"count above four", 200, list.size(), 4},
        {"count beyond the records", 4, 1 + 2 * 72 + 30, 2},
        {"count smaller than the records", 1, list.size(), 1},
        {"count only", 3, 1, 0},
        {"nothing", 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        // Each case changes the count in a fresh copy but passes only c.length bytes of it, so the
        // records beyond that length exist yet must not be read.
        std::vector<std::uint8_t> wire = list;
        wire[0] = c.count;
        const auto players = PlayerInfo::decodeList(wire.data(), c.length);
        ASSERT_EQ(players.size(), c.expected) << c.what;
        // The names prove that records come back in order from the first one, not merely in the
        // right number.
        for (std::size_t i = 0; i < players.size(); ++i)
            EXPECT_EQ(players[i].nameText(), "P" + std::to_string(i)) << c.what;
    }
}

// Three little-endian fields of four bytes each: car index, command and argument. For -2.0f only
// the highest byte is non-zero, so a swapped byte order would show.
TEST(PlayerOperateRecord, LayoutAndPlausibility)
{
    PlayerOperate operate;
    operate.carIndex = 2;
    operate.command = 12;
    operate.argument = -2.0f; // 0xC0000000
    const auto         bytes = operate.toBytes();
    const std::uint8_t wire[12] = {2, 0, 0, 0, 12, 0, 0, 0, 0, 0, 0, 0xC0};
    EXPECT_EQ(0, std::memcmp(bytes.data(), wire, 12));

    PlayerOperate back;
    ASSERT_TRUE(PlayerOperate::fromBytes(bytes.data(), bytes.size(), back));
    EXPECT_EQ(back.command, 12);
    EXPECT_TRUE(back.isPlausible());
    // The array holds 12 bytes, so a length of 13 has to be refused from the number alone, before
    // any byte is read.
    EXPECT_FALSE(PlayerOperate::fromBytes(wire, 13, back));

    back.command = PlayerOperate::kLocalOnlyFreeze; // never networked
    EXPECT_FALSE(back.isPlausible());
    // Puts back an ordinary command, so that the refusal below is not just the previous one
    // repeated.
    back.command = 0;
    back.argument = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(back.isPlausible());
}

// The size is 4 bytes of car index, five bodies of 52 bytes and 4 bytes for snap and padding: 4 +
// 260 + 4 = 268. The chassis comes first, then the four wheels.
TEST(PlayerStateRecord, BodiesSitAtTheirOffsetsWithIdentityDefaults)
{
    const auto defaults = PlayerState().toBytes();
    ASSERT_EQ(defaults.size(), 268u);
    const std::size_t bodies[] = {4, 56, 108, 160, 212};
    // The orientation follows the three position floats, hence offset 12, and stores w first. A w
    // of 1 belongs to the identity rotation; an all-zero orientation would be no rotation at all.
    for (const std::size_t body : bodies)
        EXPECT_EQ(ByteOrder::getF32(&defaults[body + 12]), 1.0f) << "orientation w of the body at " << body;

    PlayerState state;
    state.carIndex = 3;
    state.chassis.position[0] = 7.0f;
    state.wheels[3].angularVelocity[2] = 9.0f;
    state.snap = 1;
    const auto bytes = state.toBytes();
    EXPECT_EQ(ByteOrder::getI32(&bytes[0]), 3);
    EXPECT_EQ(ByteOrder::getF32(&bytes[4]), 7.0f);
    // 212 is the start of the last wheel and 48 its thirteenth float, so the angular velocity
    // closes a body. The next byte group, at 264, is the snap flag.
    EXPECT_EQ(ByteOrder::getF32(&bytes[212 + 48]), 9.0f);
    EXPECT_EQ(bytes[264], 1);
    EXPECT_EQ(bytes[265] | bytes[266] | bytes[267], 0);
}

// Cutting the record after 12 bytes leaves the chassis partly filled and the wheels untouched.
// Their orientations must then be the identity default rather than zeros.
TEST(PlayerStateRecord, ShortInputKeepsIdentityOrientationsAndNonFiniteIsCaught)
{
    PlayerState state;
    state.carIndex = 1;
    state.chassis.position[1] = 4.0f;
    const auto  bytes = state.toBytes();
    PlayerState out;
    ASSERT_TRUE(PlayerState::fromBytes(bytes.data(), 12, out)); // carIndex and position x, y
    EXPECT_EQ(out.carIndex, 1);
    EXPECT_EQ(out.chassis.position[1], 4.0f);
    EXPECT_EQ(out.wheels[2].orientation[0], 1.0f);
    EXPECT_FALSE(PlayerState::fromBytes(bytes.data(), 269, out));

    // One infinite value in a single wheel is enough to make the whole state fail isFinite.
    state.wheels[1].linearVelocity[0] = std::numeric_limits<float>::infinity();
    EXPECT_FALSE(state.isFinite());
}

// A missing or short track payload is not a decoding error: decode still succeeds and reports
// kInvalidTrack.
TEST(DiscoveryAnswerDecoding, TrackIndexNeedsFourBytes)
{
    struct Case
    {
        const char*               what;
        std::vector<std::uint8_t> payload;
        int                       trackIndex;
    };
    // The index is read as a signed little-endian number from the first four payload bytes, and
    // further bytes are ignored. "Zent" is 5A 65 6E 74, hence 0x746E655A.
    const Case cases[] = {
        {"no payload", {}, DiscoveryAnswer::kInvalidTrack},
        {"three bytes", {3, 0, 0}, DiscoveryAnswer::kInvalidTrack},
        {"track 3", {3, 0, 0, 0}, 3},
        {"track 0", {0, 0, 0, 0}, 0},
        {"negative", {0xFF, 0xFF, 0xFF, 0xFF}, -1},
        {"the start-up text", bytesOf("Zentravoxel"), 0x746E655A},
    };
    for (const Case& c : cases)
    {
        // The bytes 0x10 0x27 are 0x2710, or 10000. The track payload starts after these nine
        // bytes.
        std::vector<std::uint8_t> packet = {28, 0x10, 0x27, 0, 0, 0, 0, 0, 0}; // sent at 10000 ms
        packet.insert(packet.end(), c.payload.begin(), c.payload.end());
        DiscoveryAnswer answer;
        ASSERT_TRUE(DiscoveryAnswer::decode(packet.data(), packet.size(), answer)) << c.what;
        EXPECT_EQ(answer.sendTime, 10000u) << c.what;
        EXPECT_EQ(answer.trackIndex, c.trackIndex) << c.what;
    }
    const std::uint8_t notPong[9] = {27};
    DiscoveryAnswer    answer;
    EXPECT_FALSE(DiscoveryAnswer::decode(notPong, sizeof notPong, answer));
    EXPECT_FALSE(DiscoveryAnswer::decode(notPong, 8, answer));
}

// A receive time before the send time gives 0, not a negative ping or a huge unsigned difference.
TEST(DiscoveryAnswerDecoding, PingIsTheElapsedMilliseconds)
{
    EXPECT_EQ(DiscoveryAnswer::elapsedMs(1000, 1037), 37);
    EXPECT_EQ(DiscoveryAnswer::elapsedMs(1000, 1234), 234); // not just a digit of it
    EXPECT_EQ(DiscoveryAnswer::elapsedMs(1000, 900), 0);    // a clock that went back
}

TEST(ParticipantRegistryTest, LooksUpByNameAndSlotAndRenames)
{
    ParticipantRegistry& registry = ParticipantRegistry::instance();
    // The registry is shared by the whole process, so the test starts by emptying it and ends by
    // destroying the instance, which keeps its players out of other tests.
    registry.clearParticipants();
    PlayerInfo tom, ann;
    tom.setName("Tom");
    tom.carIndex = 2;
    ann.setName("Tom"); // two players with one name are told apart by slot
    ann.carIndex = 0;
    registry.addParticipant(tom);
    registry.addParticipant(ann);

    // Lookup by name follows the order of adding, so slot 2 wins although slot 0 has the same
    // name. nameOf goes by carIndex instead, not by position in the list.
    EXPECT_EQ(registry.carIndexOf("Tom"), 2); // the first one
    EXPECT_EQ(registry.carIndexOf("Nobody"), -1);
    EXPECT_EQ(registry.nameOf(0), "Tom");
    EXPECT_EQ(registry.nameOf(3), "");
    EXPECT_TRUE(registry.rename(0, "Tom0"));
    // The new name has 26 characters and is cut to the 19 that PlayerInfo can hold.
    EXPECT_TRUE(registry.rename(2, "AVeryLongPlayerNameIndeed2"));
    EXPECT_EQ(registry.nameOf(0), "Tom0");
    EXPECT_EQ(registry.nameOf(2), "AVeryLongPlayerName");
    // Nobody has car index 1, so there is nothing to rename and the call reports failure.
    EXPECT_FALSE(registry.rename(1, "Nobody1"));
    ParticipantRegistry::destroyInstance();
}

TEST(PlayerNamesTest, CleanedNamesArePrintableWholeUtf8AndFitTheirField)
{
    struct Case
    {
        const char* raw;
        const char* cleaned;
    };
    // Some literals are split because a hex escape swallows every hex digit after it: "\x1bcB" in
    // one piece would not mean ESC, "c", "B". The last case has ten two-byte characters; nine take
    // 18 bytes and a tenth would pass the limit of 19, so it is dropped whole.
    const Case cases[] = {
        {"Tom", "Tom"},
        {"\x1b[1;31mRed\x1b[0m", "Red"}, // CSI colour codes
        {"\x1b]0;title\x07Win", "Win"},  // an OSC title sequence
        {"A\x1b"
         "cB",
         "AB"}, // a two-byte escape
        {"\xc2\x9b"
         "2JC",
         "C"}, // the one-character CSI
        {"Bo\x01"
         "b\x7f\r\n",
         "Bob"}, // C0 controls and DEL
        {"\xff\xfe"
         "Al\xc3"
         "i",
         "Ali"}, // stray and cut-short bytes
        {"\xe2\x80\xae"
         "evil",
         "evil"},                         // a right-to-left override
        {"  two   words  ", "two words"}, // spaces collapsed and trimmed
        {"", "Player"},
        {" \t\x1b[0m ", "Player"},                             // nothing printable left
        {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrs"}, // 19 bytes
        {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9",
         "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"}, // no half character
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlayerNames::cleaned(c.raw), c.cleaned) << c.raw;
}

// Numbering starts at 2 and goes on until the name is free. The suffix counts towards the 19
// bytes, so the base is shortened to make room.
TEST(PlayerNamesTest, UniqueNamesGetANumberThatFits)
{
    EXPECT_EQ(PlayerNames::unique("Tom", {"Ann"}), "Tom");
    EXPECT_EQ(PlayerNames::unique("Tom", {"Tom"}), "Tom 2");
    EXPECT_EQ(PlayerNames::unique("Tom", {"Tom", "Tom 2"}), "Tom 3");
    EXPECT_EQ(PlayerNames::unique("abcdefghijklmnopqrs", {"abcdefghijklmnopqrs"}), "abcdefghijklmnopq 2");
    // The name is 16 letters and one two-byte character. Room for " 2" leaves 17 bytes, which
    // would split that character, so it goes entirely and the result has 18 bytes.
    EXPECT_EQ(PlayerNames::unique("abcdefghijklmnop\xc3\xa9", {"abcdefghijklmnop\xc3\xa9"}),
              "abcdefghijklmnop 2");
}
