/*
 * Checks the map choice screen from its text up to its layout. TrackInfoText turns a track record
 * into the info panel's text, with the time formatted and long fields clipped; ChooseMapState
 * supplies the paging and the track keys. The last test loads the shipped layout into a headless
 * GUI and puts such a text into its window. That test has a fixed order: GUI system, resource
 * directory, font and images, then the layout that refers to them.
 */
#include "render/GuiSystem.h"
#include "screens/ChooseMapState.h"
#include "screens/TrackInfoText.h"

#include <CEGUI/CEGUI.h>

#include <gtest/gtest.h>

#include <codecvt>
#include <limits>
#include <locale>
#include <set>

namespace
{
PlayerProfile::TrackRecord record(const std::string& title, float lapTime, int length,
                                  const std::string& description)
{
    PlayerProfile::TrackRecord track;
    track.title = title;
    track.targetLapTime = lapTime;
    track.length = length;
    track.description = description;
    return track;
}

bool isValidUtf8(const std::string& text)
{
    try
    {
        // Without an error string given to the converter, from_bytes throws range_error on
        // malformed input; the converted text itself is not needed.
        std::wstring_convert<std::codecvt_utf8<char32_t>, char32_t>().from_bytes(text);
        return true;
    }
    catch (const std::range_error&)
    {
        return false;
    }
}
} // namespace

TEST(TrackInfoTextTest, AdviceTimeTruncatesMinutesSecondsAndHundredths)
{
    const struct
    {
        float       seconds;
        const char* shown;
    } cases[] = {
        {125.37f, "02:05:37"},
        {59.999f, "00:59:99"},
        {90.0f, "01:30:00"},
        {0.0f, "00:00:00"},
        {3599.5f, "59:59:50"},
        {6000.25f, "100:00:25"},
        // Times a hand-edited profile may hold never make a garbled or undefined text.
        {-12.5f, "00:00:00"},
        {std::numeric_limits<float>::quiet_NaN(), "00:00:00"},
        {std::numeric_limits<float>::infinity(), "166666:40:00"},
        {1e30f, "166666:40:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.shown, TrackInfoText::adviceTime(c.seconds)) << c.seconds;
}

TEST(TrackInfoTextTest, TextFollowsTheScreenPattern)
{
    // The space before the line break follows the title, the time and the description, but not
    // "meters".
    EXPECT_EQ("\r\nMap: Sunvale Speedway \r\n\r\nAdvice Time: 02:05:37 \r\n\r\nDistance: 2400 meters\r\n\r\n"
              "Description: A fast tri-oval. \r\n",
              TrackInfoText::format(record("Sunvale Speedway", 125.37f, 2400, "A fast tri-oval.")));
    // No track loaded yet: empty values.
    EXPECT_EQ("\r\nMap:  \r\n\r\nAdvice Time: 00:00:00 \r\n\r\nDistance: 0 meters\r\n\r\nDescription:  \r\n",
              TrackInfoText::format(PlayerProfile::TrackRecord()));
}

// A title or description far beyond the panel (and beyond any fixed buffer) is cut, marked
// and still whole UTF-8; the rest of the text is untouched.
TEST(TrackInfoTextTest, LongTitleAndDescriptionAreCutNeverOverrun)
{
    const std::string title(5000, 'T'), description(100000, 'd');
    const std::string text = TrackInfoText::format(record(title, 61.5f, 1200, description));
    const std::string shortText = TrackInfoText::format(record("", 61.5f, 1200, ""));
    // Both records have the same time and length, so the two texts differ only by the clipped
    // fields, each filled to its limit exactly.
    EXPECT_EQ(shortText.size() + TrackInfoText::kMaxTitleBytes + TrackInfoText::kMaxDescriptionBytes,
              text.size());
    // The three dots count towards the limit, which leaves room for kMaxTitleBytes - 3 letters.
    EXPECT_NE(std::string::npos,
              text.find("Map: " + std::string(TrackInfoText::kMaxTitleBytes - 3, 'T') + "... \r\n"));
    EXPECT_NE(
        std::string::npos,
        text.find("Description: " + std::string(TrackInfoText::kMaxDescriptionBytes - 3, 'd') + "... \r\n"));
    EXPECT_NE(std::string::npos, text.find("Advice Time: 01:01:50 \r\n\r\nDistance: 1200 meters"));
}

TEST(TrackInfoTextTest, ClipKeepsWholeCharactersAndReplacesBrokenBytes)
{
    const struct
    {
        std::string text;
        std::size_t maxBytes;
        std::string clipped;
    } cases[] = {
        {"Coral Coast", 40, "Coral Coast"},                              // fits: unchanged
        {"abcdefghij", 10, "abcdefghij"},                                // exactly fits
        {"abcdefghijk", 10, "abcdefg..."},                               // one byte too many
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 7, "\xC3\xA9\xC3\xA9..."},  // no half e-acute
        {"ab\xE2\x82\xAC\xE2\x82\xAC", 8, "ab\xE2\x82\xAC\xE2\x82\xAC"}, // two euro signs fit exactly
        {"ab\xE2\x82\xAC\xE2\x82\xACx", 8, "ab\xE2\x82\xAC..."},         // one euro sign and the mark
        {"ab\xE2\x82\xAC\xE2\x82\xACx", 7, "ab..."},                     // not even one
        {"x\xFFy\xC3", 10, "x?y?"},                                      // a stray byte, a cut-off character
        {"\xE2\x82", 10, "??"},                                          // a character without its last byte
        {"anything", 2, ""},                                             // no room even for the mark
    };
    for (const auto& c : cases)
    {
        const std::string clipped = TrackInfoText::clip(c.text, c.maxBytes);
        EXPECT_EQ(c.clipped, clipped) << c.text;
        EXPECT_LE(clipped.size(), c.maxBytes) << c.text;
        EXPECT_TRUE(isValidUtf8(clipped)) << c.text;
    }
}

TEST(ChooseMapStateTest, PagingWrapsAroundBothEnds)
{
    EXPECT_EQ(10, ChooseMapState::pageTrack(1, -1));
    EXPECT_EQ(1, ChooseMapState::pageTrack(10, +1));
    EXPECT_EQ(6, ChooseMapState::pageTrack(5, +1));
    EXPECT_EQ(4, ChooseMapState::pageTrack(5, -1));
    // Ten steps either way visit every track once and come home.
    for (int step : {+1, -1})
    {
        // The set drops repeats, so ten entries with 1 as the lowest and 10 as the highest can
        // only be the tracks 1 to 10.
        std::set<int> seen;
        int           track = 1;
        for (int i = 0; i < ChooseMapState::kTrackCount; ++i)
        {
            track = ChooseMapState::pageTrack(track, step);
            seen.insert(track);
        }
        EXPECT_EQ(1, track);
        EXPECT_EQ(10u, seen.size());
        EXPECT_EQ(1, *seen.begin());
        EXPECT_EQ(10, *seen.rbegin());
    }
}

TEST(ChooseMapStateTest, TrackKeysFollowTheTrackList)
{
    EXPECT_EQ("1_1002", ChooseMapState::trackKey(1));
    EXPECT_EQ("5_1018", ChooseMapState::trackKey(5));
    EXPECT_EQ("10_2003", ChooseMapState::trackKey(10));
    // Track numbers start at 1; 0 and 11 are the first values outside the range on either side,
    // and they give an empty key rather than a failure.
    EXPECT_EQ("", ChooseMapState::trackKey(0));
    EXPECT_EQ("", ChooseMapState::trackKey(11));
    EXPECT_EQ("", ChooseMapState::trackKey(-3));
}

// The shipped layout in a GUI that draws nothing: every window the screen talks to is there.
TEST(ChooseMapStateTest, LayoutHoldsTheScreensWindows)
{
    GuiSystem::createHeadless(std::string(ZV_GAME_DIR) + "/Media/CommonRes");
    // The cast is unchecked and holds only while the GUI system uses CEGUI's default resource
    // provider.
    auto* files =
        static_cast<CEGUI::DefaultResourceProvider*>(CEGUI::System::getSingleton().getResourceProvider());
    // The arrow pictures below are looked up through this group, so its directory has to be set
    // before they are loaded.
    files->setResourceGroupDirectory("RS_ChooseMapState", std::string(ZV_GAME_DIR) + "/Media/ChooseMapState");
    CEGUI::ImageManager& images = CEGUI::ImageManager::getSingleton();
    if (!CEGUI::FontManager::getSingleton().isDefined("DejaVuSans-14"))
        CEGUI::FontManager::getSingleton().createFromFile("DejaVuSans-14.font", GuiSystem::kResourceGroup);
    // The image manager outlives this test and refuses a second image of the same name, so
    // whatever is already defined is skipped.
    for (const char* face : {"MenuButton", "MenuButtonHover"})
        if (!images.isDefined(face))
            images.addFromImageFile(face, std::string(face) + ".png", GuiSystem::kResourceGroup);
    for (const char* face :
         {"ChooseMapArrowLeft", "ChooseMapArrowLeftLit", "ChooseMapArrowRight", "ChooseMapArrowRightLit"})
        if (!images.isDefined(face))
            images.addFromImageFile(face, std::string(face) + ".png", "RS_ChooseMapState");

    CEGUI::Window* root = CEGUI::WindowManager::getSingleton().loadLayoutFromFile("ChooseMap.layout",
                                                                                  GuiSystem::kResourceGroup);
    EXPECT_EQ("ChooseMap", root->getName());
    for (const char* button : {"Back", "Next", "Left", "Right"})
        EXPECT_NE(nullptr, dynamic_cast<CEGUI::PushButton*>(root->getChild(button))) << button;
    for (const char* picture : {"MapTrack", "MapPreview"})
    {
        // A track without its picture shows an empty window.
        root->getChild(picture)->setProperty("Image", "");
        EXPECT_EQ("", root->getChild(picture)->getProperty("Image"));
    }
    root->getChild("MapInfo")->setText(
        TrackInfoText::format(record("Sunvale Speedway", 90, 2000, "Meadows.")));
    EXPECT_NE(CEGUI::String::npos, root->getChild("MapInfo")->getText().find("Advice Time: 01:30:00"));
    // The window manager keeps loaded windows until told otherwise; destroying the root takes its
    // children along.
    CEGUI::WindowManager::getSingleton().destroyWindow(root);
}
