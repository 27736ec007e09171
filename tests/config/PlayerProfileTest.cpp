/*
 * Checks how a player profile is read from XML, changed in memory and written back. Most tests
 * write a generated profile, load it in an inner block, change it and let the destructor save,
 * then compare the file text or load it again. Options pass through storeOptions() before a save,
 * while lap records need a selected track and are set directly. The race setup test uses the
 * shared instances instead and destroys them at its end.
 */
#include "config/PlayerProfile.h"
#include "config/RaceSetup.h"
#include "core/GameError.h"

#include "ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
// Builds one track whose numbers follow from its arguments, so a test can work out what to expect.
// The element order is the layout that the reader checks.
std::string trackElement(const std::string& key, const std::string& title, float lap)
{
    std::string t = "<Track Key=\"" + key + "\"><Title>" + title + "</Title><TargetLapTime>" +
                    std::to_string(lap) + "</TargetLapTime>";
    // Record l is l times the lap time, so the seven values differ and a mix-up of indexes shows.
    for (int l = 1; l <= 7; ++l)
        t += "<LapRecord" + std::to_string(l) + ">" + std::to_string(lap * l) + "</LapRecord" +
             std::to_string(l) + ">";
    // Slot s stands at x = s and z = -6 * s, again different for each slot. The orientation is the
    // same for all four.
    for (int s = 0; s < 4; ++s)
        t += "<StartSlot" + std::to_string(s) + "><Position x=\"" + std::to_string(s) + "\" y=\"0.5\" z=\"-" +
             std::to_string(6 * s) +
             "\"/><Orientation x=\"0\" y=\"0.7071068\" z=\"0\" w=\"0.7071068\"/></StartSlot" +
             std::to_string(s) + ">";
    return t + "<Length>2400m</Length><Description>" + title + " road</Description></Track>";
}

// A profile in the shipped layout; fullScreen and width texts can be varied.
std::string profileText(const std::string& player = "<Player Name=\"Ace\"/>",
                        const std::string& fullScreen = "No", const std::string& width = "1024")
{
    // The options stand in the fixed order of the file, and the Options tag carries no attributes,
    // as in a profile from before those were added.
    std::string p =
        "<?xml version=\"1.0\" ?>\n<!-- profile -->\n<Profile>" + player +
        "<Options><VSync>true</VSync><Gamma>false</Gamma><FullScreen>" + fullScreen + "</FullScreen><Width>" +
        width +
        "</Width><Height>768</Height><FSAA>0</FSAA><RaceAlpha>0.900000</RaceAlpha><MusicOn>Yes</MusicOn>"
        "<MusicVolume>0.500000</MusicVolume></Options>";
    const char* keys[] = {"1_1002", "2_1005", "3_1008", "4_1010", "5_1018",
                          "6_1019", "7_1024", "8_1025", "9_2002", "10_2003"};
    // Track i + 1 gets a lap time of 60 + i seconds, so "3_1008" is Track3 with 62.
    for (int i = 0; i < 10; ++i)
        p += trackElement(keys[i], "Track" + std::to_string(i + 1), 60.0f + i);
    return p + "</Profile>\n";
}

// Each test gets a scratch directory of its own. The member outlives the profiles local to a test
// body, so a save by their destructor still finds it.
class PlayerProfileTest : public ::testing::Test
{
protected:
    void       write(const std::string& text) const { mDir.write(PlayerProfile::kFileName, text); }
    ScratchDir mDir;
};
} // namespace

TEST_F(PlayerProfileTest, ReadsNameAndOptionsByPosition)
{
    // Each argument differs from the usual form: two attributes where one is expected, a
    // lower-case yes, and a width with a unit behind it.
    write(profileText("<Player Nick=\"First\" Name=\"Second\"/>", "yes", "1280px"));
    PlayerProfile profile;
    EXPECT_EQ("First", profile.name); // the first attribute, whatever its name
    EXPECT_EQ("true", profile.vsync);
    EXPECT_EQ("false", profile.gamma);
    EXPECT_FALSE(profile.fullScreen); // only "Yes" exactly
    EXPECT_EQ(1280, profile.width);   // leading digits
    EXPECT_EQ(768, profile.height);
    EXPECT_EQ("0", profile.fsaa);
    EXPECT_FLOAT_EQ(0.9f, profile.raceAlpha);
    EXPECT_TRUE(profile.musicOn);
    EXPECT_FLOAT_EQ(0.5f, profile.musicVolume);
    EXPECT_EQ(1024, profile.videoModeWidths.at(2));
    EXPECT_EQ(612, profile.videoModeHeights.at(3));
}

TEST_F(PlayerProfileTest, MissingOrMalformedProfileThrows)
{
    // Nothing has been written yet, so this is the case of the absent file.
    EXPECT_THROW(PlayerProfile(), GameError);
    write("<Profile><Player Name=\"x\"></Profile>");
    try
    {
        PlayerProfile profile;
        FAIL();
    }
    catch (const GameError& e)
    {
        // Damaged is not missing: the text says which and where.
        EXPECT_STREQ("Player script file is damaged! (Media/RaceOption/PlayerScript.xml: line 1: Error "
                     "reading end tag)",
                     e.what());
    }
}

TEST_F(PlayerProfileTest, SelectsTrackRecords)
{
    write(profileText());
    PlayerProfile profile;
    EXPECT_FALSE(profile.selectTrack("11_9999"));
    ASSERT_TRUE(profile.selectTrack("3_1008"));
    const PlayerProfile::TrackRecord& t = profile.track;
    EXPECT_EQ("3_1008", t.trackKey);
    EXPECT_EQ("Track3", t.title);
    EXPECT_FLOAT_EQ(62.0f, t.targetLapTime);
    // The seventh record is 62 * 7 = 434 and sits at index 6.
    EXPECT_FLOAT_EQ(62.0f * 7, t.lapRecords[6]);
    // Slot 2 was written with x = 2 and z = -(6 * 2) = -12.
    EXPECT_EQ(Ogre::Vector3(2, 0.5f, -12), t.startPositions[2]);
    EXPECT_FLOAT_EQ(0.7071068f, t.startOrientations[1].w); // stored x, y, z, w
    EXPECT_FLOAT_EQ(0.7071068f, t.startOrientations[1].y);
    // The file says "2400m"; as with the width, the leading digits count.
    EXPECT_EQ(2400, t.length);
    EXPECT_EQ("Track3 road", t.description);
    EXPECT_FALSE(profile.selectTrack("nope"));
    EXPECT_EQ("3_1008", profile.track.trackKey); // an unknown key leaves the record alone
}

TEST_F(PlayerProfileTest, LaterDuplicateTrackWins)
{
    std::string  text = profileText();
    const size_t at = text.find("<Track Key=\"5_1018\"");
    // The 8 is the length of "</Track>", so the whole element is replaced.
    const size_t end = text.find("</Track>", at) + 8;
    // The copy takes the place of track 5, so there are still ten tracks and the layout check
    // passes. Key "2_1005" now occurs at the second and the fifth place.
    text.replace(at, end - at, trackElement("2_1005", "Again", 99.0f));
    write(text);
    PlayerProfile profile;
    ASSERT_TRUE(profile.selectTrack("2_1005"));
    EXPECT_EQ("Again", profile.track.title);
}

TEST_F(PlayerProfileTest, LapRecordsOnlyForOneToSevenLaps)
{
    write(profileText());
    {
        PlayerProfile profile;
        ASSERT_TRUE(profile.selectTrack("2_1005"));
        // Zero and eight lie just outside the range of lap counts; the refused calls must leave
        // the records as they were.
        EXPECT_FALSE(profile.setLapRecord(0, 10.0f));
        EXPECT_FALSE(profile.setLapRecord(8, 10.0f));
        EXPECT_TRUE(profile.setLapRecord(7, 123.5f));
        EXPECT_TRUE(profile.setLapRecord(1, 55.25f));
        EXPECT_FLOAT_EQ(123.5f, profile.track.lapRecords[6]);
    } // saved at destruction
    const std::string saved = mDir.read(PlayerProfile::kFileName);
    // Numbers are stored with six decimals, as in the rest of the file.
    EXPECT_NE(std::string::npos, saved.find("<LapRecord7>123.500000</LapRecord7>"));
    PlayerProfile again;
    ASSERT_TRUE(again.selectTrack("2_1005"));
    EXPECT_FLOAT_EQ(55.25f, again.track.lapRecords[0]);
    // The record for two laps was not set, so it keeps 61 * 2 = 122 through the save.
    EXPECT_FLOAT_EQ(61.0f * 2, again.track.lapRecords[1]);
}

TEST_F(PlayerProfileTest, StoresOptionsInTheFileFormats)
{
    // With two attributes the test can tell which one is written and which one is read.
    write(profileText("<Player Nick=\"Old\" Name=\"Old\"/>"));
    {
        PlayerProfile profile;
        profile.name = "Racer";
        profile.fullScreen = true;
        profile.width = 1280;
        profile.raceAlpha = 0.75f;
        profile.musicOn = false;
        profile.storeOptions();
    }
    const std::string saved = mDir.read(PlayerProfile::kFileName);
    // Storing goes to the attribute called Name, while reading takes the first attribute. That is
    // why the reload at the end still gives "Old".
    EXPECT_NE(std::string::npos, saved.find("Name=\"Racer\""));
    EXPECT_NE(std::string::npos, saved.find("<FullScreen>Yes</FullScreen>"));
    EXPECT_NE(std::string::npos, saved.find("<Width>1280</Width>"));
    EXPECT_NE(std::string::npos, saved.find("<RaceAlpha>0.750000</RaceAlpha>"));
    EXPECT_NE(std::string::npos, saved.find("<MusicOn>No</MusicOn>"));
    // The comment survives, so a save edits the loaded document and does not build a new one.
    EXPECT_NE(std::string::npos, saved.find("<!-- profile -->"));
    PlayerProfile again;
    EXPECT_EQ("Old", again.name); // the first attribute still reads the old text
}

TEST_F(PlayerProfileTest, FailedSaveKeepsTheOldFile)
{
    write(profileText());
    PlayerProfile profile;
    profile.name = "Lost";
    profile.storeOptions();
    // The temporary file cannot be created: the old profile must survive untouched.
    std::filesystem::create_directory(std::string(PlayerProfile::kFileName) + ".tmp");
    // The directory occupies the name of the temporary file, so the save fails before the real
    // profile is touched.
    EXPECT_FALSE(profile.save());
    // Compares the whole text, so a partly written or reformatted file would fail here.
    EXPECT_EQ(profileText(), mDir.read(PlayerProfile::kFileName));
    std::filesystem::remove(std::string(PlayerProfile::kFileName) + ".tmp");
    // The failed save must not discard the change: once the name is free, the same profile can be
    // saved with the new name.
    EXPECT_TRUE(profile.save());
    EXPECT_NE(std::string::npos, mDir.read(PlayerProfile::kFileName).find("Name=\"Lost\""));
}

// The command line's --windowed / --fullscreen hold for one run: storing the options keeps the
// file's mode unless the options screen changed it.
TEST_F(PlayerProfileTest, CommandLineScreenModeIsNotStored)
{
    // The file says full screen, the opposite of the override below, so a stored override would be
    // visible.
    write(profileText("<Player Name=\"Ace\"/>", "Yes"));
    {
        PlayerProfile profile;
        profile.overrideFullScreen(false);
        EXPECT_FALSE(profile.fullScreen);
        profile.name = "Bo";
        profile.storeOptions();
        // Changing the name as well proves that a save took place and that the mode was left alone
        // on purpose.
        ASSERT_TRUE(profile.save());
    }
    EXPECT_NE(std::string::npos, mDir.read(PlayerProfile::kFileName).find("<FullScreen>Yes</FullScreen>"));
    EXPECT_NE(std::string::npos, mDir.read(PlayerProfile::kFileName).find("Name=\"Bo\""));
    {
        PlayerProfile profile;
        EXPECT_TRUE(profile.fullScreen);
        profile.overrideFullScreen(false);
        // The value now differs from the override, which is how a choice made on the options
        // screen is told apart from the command line.
        profile.fullScreen = true; // the options screen switched back to full screen: that is stored
        profile.storeOptions();
        // Repeats the case the other way round. The last stored choice is windowed, so the file
        // must change from Yes to No.
        profile.overrideFullScreen(true);
        profile.fullScreen = false; // ... and so is windowed, chosen there
        profile.storeOptions();
        ASSERT_TRUE(profile.save());
    }
    EXPECT_NE(std::string::npos, mDir.read(PlayerProfile::kFileName).find("<FullScreen>No</FullScreen>"));
}

TEST_F(PlayerProfileTest, RaceSetupCopiesTheNameOnce)
{
    write(profileText());
    // The first call creates the setup and takes the player name from the shared profile, so the
    // file has to be written before it.
    RaceSetup& setup = RaceSetup::instance();
    EXPECT_EQ("Ace", setup.playerName);
    EXPECT_EQ("UPG06000", setup.carName);
    EXPECT_EQ(2, setup.laps);
    // Changes the shared profile after the copy was made; the setup must not follow.
    PlayerProfile::instance().name = "Renamed";
    EXPECT_EQ("Ace", RaceSetup::instance().playerName);
    // Both instances would otherwise carry this profile into later tests. They go while the
    // scratch directory still exists, because destroying a profile may save it.
    RaceSetup::destroyInstance();
    PlayerProfile::destroyInstance();
}

TEST_F(PlayerProfileTest, EffectsVolumeRidesOnTheOptionsElement)
{
    // A profile from before the effects volume: the default, and the nine options unchanged.
    write(profileText());
    {
        PlayerProfile profile;
        EXPECT_FLOAT_EQ(PlayerProfile::kDefaultEffectsVolume, profile.effectsVolume);
        // Zero is a valid volume and must not be taken for a missing value on the next load.
        profile.effectsVolume = 0.0f;
        profile.storeOptions();
    }
    const std::string saved = mDir.read(PlayerProfile::kFileName);
    // The match covers the line break and the indent up to VSync, so it also shows that the first
    // option is still VSync. Quality appears because a save writes both attributes.
    EXPECT_NE(
        std::string::npos,
        saved.find("<Options EffectsVolume=\"0.000000\" Quality=\"High\">\n        <VSync>true</VSync>"))
        << saved;
    // The closing tag follows MusicVolume at once. An extra element here would break the reading
    // of options by position.
    EXPECT_NE(std::string::npos,
              saved.find("<MusicVolume>0.500000</MusicVolume>\n    </Options>")); // no tenth option
    {
        PlayerProfile again;
        EXPECT_FLOAT_EQ(0.0f, again.effectsVolume);
        EXPECT_FLOAT_EQ(0.5f, again.musicVolume);
    }
    // Values from a hand-edited file: out of range is clamped, nonsense gives the default.
    const struct
    {
        // The attribute text as a player might type it, with the volume expected from it: 7 is
        // held at 1 and -1 at 0, while "nan" counts as nonsense and not as out of range.
        const char* text;
        float       expected;
    } cases[] = {{"0.35", 0.35f},
                 {"7", 1.0f},
                 {"-1", 0.0f},
                 {"loud", PlayerProfile::kDefaultEffectsVolume},
                 {"nan", PlayerProfile::kDefaultEffectsVolume}};
    for (const auto& c : cases)
    {
        std::string text = profileText();
        // The 9 is the length of "<Options>". The tag is swapped for one with the attribute, and
        // the options inside stay as they are.
        text.replace(text.find("<Options>"), 9, std::string("<Options EffectsVolume=\"") + c.text + "\">");
        // Each round writes a fresh text, so nothing the previous profile saved can carry over.
        write(text);
        PlayerProfile profile;
        EXPECT_FLOAT_EQ(c.expected, profile.effectsVolume) << c.text;
    }
}

TEST_F(PlayerProfileTest, QualityRidesOnTheOptionsElement)
{
    // A profile from before the preset is High, and a save adds the attribute only.
    write(profileText());
    {
        PlayerProfile profile;
        // A missing attribute gives the default level, so old profiles keep the full picture.
        EXPECT_EQ(GraphicsQuality::Level::High, profile.quality);
        profile.quality = GraphicsQuality::Level::Low;
        profile.storeOptions();
    }
    const std::string saved = mDir.read(PlayerProfile::kFileName);
    // The effects volume was never set here, so its default of 0.8 is written next to the new
    // level.
    EXPECT_NE(std::string::npos,
              saved.find("<Options EffectsVolume=\"0.800000\" Quality=\"Low\">\n        <VSync>"))
        << saved;
    EXPECT_NE(std::string::npos, saved.find("<MusicVolume>0.500000</MusicVolume>\n    </Options>"));
    {
        PlayerProfile again;
        EXPECT_EQ(GraphicsQuality::Level::Low, again.quality);
        EXPECT_FLOAT_EQ(0.5f, again.musicVolume);
    }
    // Hand-edited values: the three names exactly; anything else is High, with a line that says
    // where and what.
    const struct
    {
        const char*            text;
        GraphicsQuality::Level expected;
        // Whether a log line is expected. "High" and "low" give the same level, and the line is
        // what tells a valid name from a rejected one.
        bool                   logged;
    } cases[] = {{"Medium", GraphicsQuality::Level::Medium, false},
                 {"High", GraphicsQuality::Level::High, false},
                 {"low", GraphicsQuality::Level::High, true},
                 {"", GraphicsQuality::Level::High, true},
                 {"Ultra\x01", GraphicsQuality::Level::High, true}};
    for (const auto& c : cases)
    {
        std::string text = profileText();
        text.replace(text.find("<Options>"), 9, std::string("<Options Quality=\"") + c.text + "\">");
        write(text);
        // The quality is read in the constructor, so the capture has to enclose it.
        testing::internal::CaptureStderr();
        PlayerProfile     profile;
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(c.expected, profile.quality) << c.text;
        // Compares two truth values, so the test fails when an expected line is absent and also
        // when a valid name causes one. The message quotes the text as it stood in the file.
        EXPECT_EQ(c.logged, log.find(std::string("Quality: \"") + c.text +
                                     "\" is not Low, Medium or High; "
                                     "High is used") != std::string::npos)
            << c.text << ": " << log;
        EXPECT_TRUE(profile.damage().empty()) << c.text; // the rest of the file is read as ever
    }
}
