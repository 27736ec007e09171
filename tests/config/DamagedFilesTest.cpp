// Damaged profiles and settings files, as a player's disk or editor leaves them: each gives its
// clear error or its fallback, never a signal, and a damaged profile is never written over.
#include "config/GameSettings.h"
#include "config/PlayerProfile.h"
#include "config/ScriptData.h"
#include "core/GameError.h"

#include "ScratchDir.h"
#include "ShippedProfile.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Built from the game directory, so the fallback is the real shipped file and not one made up for
// the test.
const std::string kShipped = std::string(ZV_GAME_DIR) + "/Media/RaceOption/ShippedPlayerScript.xml";

// The player's profile: the shipped one with a name and a lap record of their own.
// The text with what stands between the first `open` and the next `close` replaced by `with`.
std::string between(std::string text, const std::string& open, const std::string& close,
                    const std::string& with)
{
    // The search for `close` starts behind `open`, so an earlier `close` does not count. Both
    // markers stay in the text; `open` has to occur in it.
    const size_t from = text.find(open) + open.size();
    return text.replace(from, text.find(close, from) - from, with);
}

// The text with the first `from` replaced by `with`.
std::string swapped(std::string text, const std::string& from, const std::string& with)
{
    // `from` has to occur in the text: replace() throws std::out_of_range when find() gives npos,
    // which ends the test instead of running it on undamaged text.
    return text.replace(text.find(from), from.size(), with);
}

// The text of the first element named `name` replaced by `with`.
std::string elementText(const std::string& text, const std::string& name, const std::string& with)
{
    // Matches the bare start tag, so it suits elements without attributes. For a name that each
    // track repeats, such as LapRecord2, the first track in the file is changed.
    return between(text, "<" + name + ">", "</" + name + ">", with);
}

// The player's profile: the shipped one with a name and a lap record of their own.
std::string playerProfile()
{
    // The lap record of 99.125 lands in the first track and is exact in binary, so it can be
    // recognised after a save and a reload.
    return elementText(shippedProfile("", "Ace"), "LapRecord3", "99.125000");
}

// The text without the part from the first `from` to the end of the first `to` after it.
std::string cut(std::string text, const std::string& from, const std::string& to)
{
    // The length runs from `at` to the end of `to`, so both markers go as well. Cutting from
    // <StartSlot0> to </StartSlot3> removes four whole elements in one go.
    const size_t at = text.find(from);
    return text.erase(at, text.find(to, at) + to.size() - at);
}

// One way to damage a profile. The test names come from `name`, so it must be unique and made of
// letters, digits or underscores.
struct DamagedProfile
{
    const char*                                    name;
    // Takes the intact profile text and returns the damaged one, so each case is described by its
    // difference from a good file.
    std::function<std::string(const std::string&)> damage;
    const char*                                    reason; // expected inside the damage text
};
// GoogleTest finds this by argument lookup and prints the name in place of the raw bytes of the
// struct.
void PrintTo(const DamagedProfile& p, std::ostream* out)
{
    *out << p.name;
}

class DamagedProfileTest : public ::testing::TestWithParam<DamagedProfile>
{
protected:
    ScratchDir mDir;
};

// The first two cases break the XML itself; the others stay well formed and break the layout or a
// value. RenamedOption therefore changes both tags, and ZeroTurn ends its text with a slash
// because the replaced part includes the one that closed the element. HugeRecord is beyond the
// float range, yet its message quotes 1e+39, so the number is checked before it is narrowed to a
// float.
const DamagedProfile kDamagedProfiles[] = {
    {"CutShort", [](const std::string& t) { return t.substr(0, t.size() / 2); }, "PlayerScript.xml: line"},
    {"Empty", [](const std::string&) { return std::string(); }, "PlayerScript.xml: Error document empty"},
    {"NoOptions", [](const std::string& t) { return cut(t, "<Options>", "</Options>"); },
     "found Track where Options belongs after Player"},
    {"RenamedOption",
     [](const std::string& t) { return swapped(swapped(t, "<Width>", "<Breite>"), "</Width>", "</Breite>"); },
     "Options: found Breite where Width belongs after FullScreen"},
    {"NoStartSlots", [](const std::string& t) { return cut(t, "<StartSlot0>", "</StartSlot3>"); },
     "Track \"1_1002\": found Length where StartSlot0 belongs after LapRecord7"},
    {"NineTracks", [](const std::string& t) { return cut(t, "<Track Key=\"10_2003\">", "</Track>"); },
     "no Track after Track"},
    {"NanStartSlot", [](const std::string& t) { return between(t, "<Position x=\"", "\"", "nan"); },
     "StartSlot0: Position x: nan is not a finite number"},
    {"SwappedAxes", [](const std::string& t) { return swapped(t, "<Position x=", "<Position w=\"0\" x="); },
     "Position x: missing (the attributes go x y z)"},
    {"ZeroTurn",
     [](const std::string& t)
     { return between(t, "<Orientation ", ">", "x=\"0\" y=\"0\" z=\"0\" w=\"0\" /"); },
     "Orientation is not a rotation"},
    {"HugeRecord", [](const std::string& t) { return elementText(t, "LapRecord2", "1e39"); },
     "LapRecord2: 1e+39 is outside 0 to 1e+06"},
    {"WordForLength", [](const std::string& t) { return elementText(t, "Length", "far"); },
     "Length: \"far\" is not a number"},
};
} // namespace

TEST_P(DamagedProfileTest, RunsOnTheShippedProfileAndLeavesTheFileAlone)
{
    const std::string damaged = GetParam().damage(playerProfile());
    mDir.write(PlayerProfile::kFileName, damaged);
    {
        PlayerProfile profile(PlayerProfile::kFileName, kShipped);
        // rfind() with position 0 can match only at the start, so a result of 0 means that the
        // text begins with this prefix.
        EXPECT_EQ(0u, profile.damage().rfind(
                          "Player script file is damaged! (Media/RaceOption/PlayerScript.xml: ", 0))
            << profile.damage();
        EXPECT_NE(std::string::npos, profile.damage().find(GetParam().reason)) << profile.damage();
        EXPECT_EQ("Player", profile.name); // the shipped profile's
        // A track has to be selected before a lap record can be set, so the test stops here if
        // that fails.
        ASSERT_TRUE(profile.selectTrack("1_1002"));
        // The changes below give the profile something to save. They work in memory as usual, and
        // it is save() that refuses.
        profile.name = "Changed";
        profile.storeOptions();
        EXPECT_TRUE(profile.setLapRecord(1, 1.0f));
        EXPECT_FALSE(profile.save());
        EXPECT_NE(std::string::npos, profile.saveError().find("is damaged and kept as it is"));
    } // the destructor's save refuses too
    // Read after the block has closed, so that a write by the destructor would show up here too.
    EXPECT_EQ(damaged, mDir.read(PlayerProfile::kFileName));
    // A refused save must not get as far as creating its temporary file.
    EXPECT_FALSE(std::filesystem::exists(std::string(PlayerProfile::kFileName) + ".tmp"));
}

TEST_P(DamagedProfileTest, WithoutAShippedProfileTheDamageIsTheError)
{
    mDir.write(PlayerProfile::kFileName, GetParam().damage(playerProfile()));
    try
    {
        // No fallback path is given, so the constructor has nothing to run on and throws with the
        // same reason the other test finds in damage().
        PlayerProfile profile;
        FAIL() << "a damaged profile must not load";
    }
    catch (const GameError& e)
    {
        EXPECT_EQ(0u, std::string(e.what()).rfind("Player script file is damaged! (", 0)) << e.what();
        EXPECT_NE(std::string::npos, std::string(e.what()).find(GetParam().reason)) << e.what();
    }
}

// The generator names each test after its case, so a failure reads CutShort or ZeroTurn instead of
// an index.
INSTANTIATE_TEST_SUITE_P(Files, DamagedProfileTest, ::testing::ValuesIn(kDamagedProfiles),
                         [](const ::testing::TestParamInfo<DamagedProfile>& info)
                         { return info.param.name; });

namespace
{
// One option with a bad value, and the four values the profile must hold after loading. The three
// that were not touched are checked too, so a bad option cannot disturb its neighbours.
struct ClampedOption
{
    const char* name;
    const char* element; // the option element and its damaged text
    const char* text;
    int         width, height;
    float       raceAlpha, musicVolume;
};
void PrintTo(const ClampedOption& c, std::ostream* out)
{
    *out << c.name;
}

// Numbers out of range go to the nearer limit: -640 becomes 320 and 99999999999, too large for a
// 32-bit int, becomes 8192. Text that is no number has no nearer limit, so "wide" gives a fixed
// 800 and not the 1024 that the other rows show. A NaN alpha gives 0.9, while 1e39 for the volume
// is simply too loud and becomes 1.
const ClampedOption kClampedOptions[] = {
    {"NegativeWidth", "Width", "-640", 320, 768, 0.9f, 0.8f},
    {"HugeHeight", "Height", "99999999999", 1024, 8192, 0.9f, 0.8f},
    {"WordForWidth", "Width", "wide", 800, 768, 0.9f, 0.8f},
    {"NanAlpha", "RaceAlpha", "nan", 1024, 768, 0.9f, 0.8f},
    {"LoudMusic", "MusicVolume", "1e39", 1024, 768, 0.9f, 1.0f},
};

class ClampedOptionTest : public ::testing::TestWithParam<ClampedOption>
{
protected:
    ScratchDir mDir;
};
} // namespace

// Window sizes and levels the window system or the sound would refuse are clamped; the file is
// the player's own and keeps its name and records.
TEST_P(ClampedOptionTest, IsClampedAndTheProfileKeepsNameAndRecords)
{
    const ClampedOption& c = GetParam();
    const std::string    e = c.element;
    mDir.write(PlayerProfile::kFileName, elementText(playerProfile(), e, c.text));
    // The log line is written while the profile loads, so the capture has to start before the
    // constructor runs.
    testing::internal::CaptureStderr();
    {
        PlayerProfile profile(PlayerProfile::kFileName, kShipped);
        // A clamped option does not count as damage; otherwise the save below would be refused.
        EXPECT_TRUE(profile.damage().empty()) << profile.damage();
        EXPECT_EQ(c.width, profile.width);
        EXPECT_EQ(c.height, profile.height);
        EXPECT_FLOAT_EQ(c.raceAlpha, profile.raceAlpha);
        EXPECT_FLOAT_EQ(c.musicVolume, profile.musicVolume);
        profile.storeOptions();
        EXPECT_TRUE(profile.save());
    }
    const std::string log = testing::internal::GetCapturedStderr();
    // The line names the file and the option, so a player can find what to correct.
    EXPECT_NE(std::string::npos, log.find("PlayerScript.xml: " + e + ": ")) << log;
    // Loaded without the shipped fallback: the saved file has to be good on its own.
    PlayerProfile again;
    EXPECT_EQ("Ace", again.name);
    ASSERT_TRUE(again.selectTrack("1_1002"));
    // Index 2 holds LapRecord3, the record that playerProfile() put in.
    EXPECT_FLOAT_EQ(99.125f, again.track.lapRecords[2]);
}

INSTANTIATE_TEST_SUITE_P(Files, ClampedOptionTest, ::testing::ValuesIn(kClampedOptions),
                         [](const ::testing::TestParamInfo<ClampedOption>& info) { return info.param.name; });

namespace
{
std::string shippedSettings()
{
    // Stream buffer iterators copy the characters as they are, with the white space that formatted
    // reading would skip.
    std::ifstream in(std::string(ZV_GAME_DIR) + "/Zentravoxel.cfg");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string withValue(const std::string& item, const std::string& value)
{
    // The marker spells out the type and the order of the attributes, so it fits float items
    // written exactly like this in the shipped file.
    return between(shippedSettings(), "<" + item + " type=\"float\" value=\"", "\"", value);
}

// One settings item with a bad value and the value expected in the field that is read from it.
struct DamagedSetting
{
    const char* name;
    const char* item;
    const char* value;
    float       expected;
    // A pointer to member lets one test body check a different field in each case.
    float GameSettings::*field;
};
void PrintTo(const DamagedSetting& s, std::ostream* out)
{
    *out << s.name;
}

// Finite numbers out of range go to the nearer limit, as with 1e6 to 100 and -1 to 0.1. The values
// 1e39 and nan are not finite as floats and give a fixed value for their item, so the distance
// becomes 6.5 and not the limit of 100.
const DamagedSetting kDamagedSettings[] = {
    {"FarCamera", "CameraSetting_LF_height", "1e6", 100.0f, &GameSettings::linearFollowHeight},
    {"FarBehind", "CameraSetting_SF_distance", "-1e6", -100.0f, &GameSettings::springFollowDistance},
    {"InfiniteDistance", "CameraSetting_LF_distance", "1e39", 6.5f, &GameSettings::linearFollowDistance},
    {"NanSpring", "CameraSetting_SF_springK", "nan", 60.0f, &GameSettings::springFollowSpringK},
    {"NegativeFov", "FOVySetting_maxFOVy", "-1", 0.1f, &GameSettings::maxFovY},
    {"WordForRate", "N2OSetting_Decrease_rate", "fast", 0.0f, &GameSettings::nitrousDecreaseRate},
};

class DamagedSettingTest : public ::testing::TestWithParam<DamagedSetting>
{
protected:
    // The settings are shared by the whole process. Without this the next case would see the
    // values of the last one and never read its own file.
    void TearDown() override
    {
        GameSettings::destroyInstance();
        ScriptData::destroyInstance();
    }
    ScratchDir mDir;
};
} // namespace

// A value no camera or nitrous tank can use is clamped into its range, with a line naming it.
TEST_P(DamagedSettingTest, IsClampedWithALogLine)
{
    const DamagedSetting& s = GetParam();
    mDir.write(GameSettings::kFileName, withValue(s.item, s.value));
    testing::internal::CaptureStderr();
    // The first call to instance() reads the file, so it has to stand between the two capture
    // calls.
    const GameSettings& settings = GameSettings::instance();
    const std::string   log = testing::internal::GetCapturedStderr();
    // The dot binds tighter than .* does, so this reads the member of `settings` that s.field
    // points to.
    EXPECT_FLOAT_EQ(s.expected, settings.*s.field);
    // a word reads as 0 (the reader's rule), which is in range: no line then
    if (std::string(s.value) != "fast")
    {
        EXPECT_NE(std::string::npos, log.find(std::string("Zentravoxel.cfg: ") + s.item + ": ")) << log;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedSettingTest, ::testing::ValuesIn(kDamagedSettings),
                         [](const ::testing::TestParamInfo<DamagedSetting>& info)
                         { return info.param.name; });

TEST(DamagedSettingsFileTest, ErrorsKeepTheGameWordsAndSayWhere)
{
    ScratchDir  dir;
    std::string text = shippedSettings();
    // Writes the given text, drops the old settings so that instance() reads again, and returns
    // the error text. The fixed "no error" makes a missing exception show up as a plain mismatch.
    const auto  errorOf = [&](const std::string& file)
    {
        dir.write(GameSettings::kFileName, file);
        GameSettings::destroyInstance();
        try
        {
            GameSettings::instance();
        }
        catch (const GameError& e)
        {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    // Dropping the slash leaves the first self-closing element open, which the parser notices at a
    // later end tag.
    const std::string unclosed = errorOf(swapped(text, "/>", ">"));
    EXPECT_EQ(0u, unclosed.rfind("You Should Parse File First! (Zentravoxel.cfg: line ", 0)) << unclosed;
    EXPECT_EQ(')', unclosed.back()) << unclosed;
    // The element is removed whole, so the file still parses and the error comes from the lookup
    // of the item.
    EXPECT_EQ("your item name may be wrong! (Zentravoxel.cfg: no item BlurMode)",
              errorOf(cut(text, "<BlurMode ", ">")));
    // The message gives the actual length and the limit; 600 characters lie clearly above 511.
    EXPECT_EQ("ScriptData String overflow! (Zentravoxel.cfg: BlurMode: 600 characters, at most 511)",
              errorOf(swapped(text, "value=\"RadialBlur\"", "value=\"" + std::string(600, 'x') + "\"")));
    GameSettings::destroyInstance();
    ScriptData::destroyInstance();
}
