// The shipped player profile's ten track elements.
#include "WorldContent.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace
{
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The track section of a profile: from the first "<Track" line to the last "</Track>" line.
std::string trackSection(const std::string& text)
{
    const size_t first = text.find("<Track ");
    const size_t last = text.rfind("</Track>");
    if (first == std::string::npos || last == std::string::npos)
        return "";
    const size_t begin = text.rfind('\n', first) + 1;
    return text.substr(begin, text.find('\n', last) + 1 - begin);
}
} // namespace

TEST(ProfileContentTest, TenTrackElementsOfFifteenChildrenInCatalogueOrder)
{
    const auto tracks = WorldContent::trackElements(ZV_SOURCE_PROFILE);
    ASSERT_EQ(10u, tracks.size());
    for (size_t i = 0; i < tracks.size(); ++i)
    {
        const WorldContent::TrackElement& t = tracks[i];
        SCOPED_TRACE(t.key);
        EXPECT_EQ(WorldContent::trackKeys()[i], t.key);
        EXPECT_EQ(15, t.children);
        EXPECT_FALSE(t.title.empty());
        EXPECT_FALSE(t.description.empty());
        EXPECT_GE(t.length, 1000);
        EXPECT_LE(t.length, 4200);
        // A clean lap is quicker than 60 km/h on average and slower than 200.
        EXPECT_GT(t.target, t.length / (200 / 3.6f));
        EXPECT_LT(t.target, t.length / (60 / 3.6f));
        // The first records are n times the target, so the first win also sets the record.
        for (int laps = 1; laps <= 7; ++laps)
            EXPECT_NEAR(laps * t.target, t.records[laps - 1], 0.001f * laps);
        // The track selection's information text must fit its 149 characters.
        char      info[512];
        const int minutes = int(t.target) / 60;
        const int n = std::snprintf(
            info, sizeof info,
            "\r\nMap: %s \r\n\r\nAdvice Time: %02d:%02d:%02d \r\n\r\nDistance: %d meters\r\n\r\n"
            "Description: %s \r\n",
            t.title.c_str(), minutes, int(t.target) - minutes * 60, int((t.target - int(t.target)) * 100),
            t.length, t.description.c_str());
        EXPECT_LE(n, 149) << info;
    }
}

TEST(ProfileContentTest, LengthsAgreeWithTheRoadPoints)
{
    for (const auto& t : WorldContent::trackElements(ZV_SOURCE_PROFILE))
    {
        const auto points = WorldContent::roadPoints(t.key);
        ASSERT_FALSE(points.empty()) << t.key;
        // The last point lies about one spacing before the line.
        const float lap =
            points.back().distance + (points.back().distance - points[points.size() - 2].distance);
        EXPECT_NEAR(lap, float(t.length), 0.02f * t.length) << t.key;
    }
}

TEST(ProfileContentTest, ShippedElementsAreTheOnesTheTracksGive)
{
    // Rerun "zv_trackgen <Media> --profile media/Media/RaceOption/PlayerScript.xml" after
    // changing a track, and commit the profile.
    const std::string generated = readFile(ZV_TRACK_ELEMENTS);
    ASSERT_FALSE(generated.empty()) << "no " << ZV_TRACK_ELEMENTS;
    EXPECT_EQ(generated, trackSection(readFile(ZV_SOURCE_PROFILE)));
}

TEST(ProfileContentTest, PlayerAndOptionsStayAsTheyAre)
{
    TiXmlDocument doc(ZV_SOURCE_PROFILE);
    ASSERT_TRUE(doc.LoadFile());
    const TiXmlElement* player = doc.RootElement()->FirstChildElement();
    ASSERT_NE(nullptr, player);
    ASSERT_NE(nullptr, player->FirstAttribute());
    EXPECT_STREQ("Name", player->FirstAttribute()->Name());
    EXPECT_STREQ("Player", player->FirstAttribute()->Value());
    int options = 0;
    for (const TiXmlElement* o = player->NextSiblingElement()->FirstChildElement(); o;
         o = o->NextSiblingElement())
        ++options;
    EXPECT_EQ(9, options);
}
