/*
 * Holds the ten tracks as plain data and hands them out as one shared list, built on the first
 * call and kept until the program ends. The rows are filled by position, so their values follow
 * the order of the fields in TrackDesign. A row's key is more than a label: it names the track's
 * files and picks its dress in the look table, so both places must change together.
 */
#include "track/TrackDesign.h"

namespace
{
// Scales a control polygon about the origin (radii too).
std::vector<TrackCorner> scaled(std::vector<TrackCorner> corners, float k)
{
    // The corners came in by value, so the caller's list is untouched. Scaling radii with
    // positions keeps the shape: at k = 0.85 a corner at (-800, -300) with radius 140 becomes
    // (-680, -255) with radius 119.
    for (TrackCorner& c : corners)
    {
        c.x *= k;
        c.z *= k;
        c.radius *= k;
    }
    return corners;
}

// The last value of a row is botLap; a row that leaves it out gets 0, which means no reference
// lap.
std::vector<TrackDesign> makeDesigns()
{
    std::vector<TrackDesign> d;
    // Bridge heights far above any road mean "no bridge".
    const float noBridge = 1000.0f;

    // The corner at (0, 195) lies 45 m outside the line between its neighbours, and its wide
    // radius of 520 makes that side a gentle bend. The ends of the first straight are alike, so a
    // start fraction of 0.5 falls at x = 0.
    d.push_back({"1_1002",
                 "Sunvale Speedway",
                 "A fast tri-oval. Brake late, turn in early.",
                 TrackSetting::Meadow,
                 {{-380, -150, 130}, {380, -150, 130}, {380, 150, 130}, {0, 195, 520}, {-380, 150, 130}},
                 {},
                 0.5f,
                 8.0f,
                 noBridge,
                 12.0f,
                 1002,
                 67.5f});

    // No height key is needed at 1.0, because the profile wraps: after 8 m at 0.9 it runs down to
    // the 0 m of the first key. The climb to 32 m still counts as ground, since it stays far below
    // noBridge.
    d.push_back({"2_1005",
                 "Pinecrest Hills",
                 "Twisty climbs and blind crests in the hills.",
                 TrackSetting::Hills,
                 {{-300, -300, 45},
                  {100, -330, 40},
                  {260, -250, 30},
                  {200, -130, 26},
                  {380, -60, 30},
                  {420, 120, 35},
                  {300, 220, 26},
                  {380, 340, 30},
                  {200, 410, 35},
                  {60, 300, 26},
                  {-60, 390, 30},
                  {-250, 340, 40},
                  {-200, 180, 26},
                  {-380, 120, 30},
                  {-420, -100, 40}},
                 {{0.0f, 0},
                  {0.1f, 8},
                  {0.2f, 22},
                  {0.3f, 30},
                  {0.4f, 18},
                  {0.5f, 6},
                  {0.6f, 14},
                  {0.7f, 32},
                  {0.8f, 24},
                  {0.9f, 8}},
                 0.35f,
                 7.0f,
                 noBridge,
                 35.0f,
                 1005,
                 129.8f});

    // Every side runs along x or z, so each corner is a right angle and its arc takes one radius
    // off both sides. The shortest side, 140 m from (-100, 200) to (-100, 60), loses 24 + 22 m and
    // keeps 94 m straight.
    d.push_back({"3_1008",
                 "Ironport City",
                 "Right angles between the harbour towers.",
                 TrackSetting::City,
                 {{-250, -200, 24},
                  {250, -200, 24},
                  {250, 0, 24},
                  {100, 0, 22},
                  {100, 200, 24},
                  {-100, 200, 24},
                  {-100, 60, 22},
                  {-250, 60, 24}},
                 {},
                 0.45f,
                 6.5f,
                 noBridge,
                 0.0f,
                 1008,
                 83.5f});

    d.push_back({"4_1010",
                 "Coral Coast",
                 "A seaside run along the beach and dunes.",
                 TrackSetting::Coast,
                 {{-700, -150, 120},
                  {700, -200, 110},
                  {820, -50, 60},
                  {650, 120, 80},
                  {200, 170, 200},
                  {-300, 150, 150},
                  {-650, 160, 70},
                  {-800, 20, 60}},
                 {{0.0f, 6}, {0.25f, 12}, {0.45f, 6}, {0.6f, 3}, {0.75f, 3}, {0.9f, 5}},
                 0.4f,
                 7.0f,
                 noBridge,
                 15.0f,
                 1010,
                 123.3f});

    // Scaling applies to the corners alone. Heights stay in metres, while their fractions and the
    // start position follow the shorter lap by themselves.
    d.push_back({"5_1018",
                 "Redmesa Desert",
                 "Long straights and sweepers under the mesas.",
                 TrackSetting::Desert,
                 scaled({{-800, -300, 140},
                         {600, -400, 110},
                         {850, -100, 90},
                         {500, 250, 100},
                         {700, 500, 90},
                         {100, 550, 120},
                         {-300, 300, 100},
                         {-750, 450, 110},
                         {-900, 100, 90}},
                        0.85f),
                 {{0.0f, 0}, {0.3f, 6}, {0.5f, 2}, {0.7f, 10}, {0.85f, 4}},
                 0.35f,
                 7.5f,
                 noBridge,
                 20.0f,
                 1018,
                 141.4f});

    d.push_back({"6_1019",
                 "Elderwood Forest",
                 "Flowing bends through the deep old woods.",
                 TrackSetting::Forest,
                 {{-350, -250, 70},
                  {200, -300, 60},
                  {380, -120, 50},
                  {250, 60, 45},
                  {400, 250, 55},
                  {150, 330, 50},
                  {-50, 180, 45},
                  {-250, 320, 55},
                  {-420, 100, 60}},
                 {{0.0f, 0}, {0.2f, 6}, {0.4f, 12}, {0.6f, 4}, {0.8f, 10}},
                 0.4f,
                 7.0f,
                 noBridge,
                 25.0f,
                 1019,
                 101.8f});

    // The tightest fit is the 90 m side from (60, 60) to (60, 150): its right-angle arcs take 22
    // and 24 m and leave 44 m straight.
    d.push_back(
        {"7_1024",
         "Neon Nights",
         "A short night sprint under the street lamps.",
         TrackSetting::Night,
         {{-180, -120, 26}, {200, -120, 26}, {200, 60, 24}, {60, 60, 22}, {60, 150, 24}, {-180, 150, 26}},
         {},
         0.45f,
         6.5f,
         noBridge,
         4.0f,
         1024,
         61.5f});

    // The second and fourth sides are the diagonals that cross at (0, 0). The lap passes there
    // near 0.245, at 9.5 m, and again half a lap later near 0.745, at 0 m. The bridge height of 4
    // m puts the upper road on pillars. Moving the start line or a corner shifts these fractions,
    // so the height keys must move with them.
    d.push_back({"8_1025",
                 "Crossover Eight",
                 "A figure eight that crosses itself on a bridge.",
                 TrackSetting::Meadow,
                 {{-350, 220, 100}, {-350, -220, 100}, {350, 220, 100}, {350, -220, 100}},
                 {{0.0f, 0},
                  {0.05f, 0},
                  {0.11f, 0.8f},
                  {0.245f, 9.5f},
                  {0.39f, 0.5f},
                  {0.5f, 0},
                  {0.745f, 0},
                  {0.94f, 0}},
                 0.6f,
                 7.0f,
                 4.0f,
                 10.0f,
                 1025,
                 72.0f});

    d.push_back({"9_2002",
                 "Frostpeak Ring",
                 "Snowfields and mountain sweepers up high.",
                 TrackSetting::Snow,
                 {{-400, -250, 70},
                  {250, -280, 60},
                  {450, -60, 60},
                  {300, 150, 45},
                  {420, 320, 55},
                  {100, 380, 60},
                  {-150, 200, 50},
                  {-420, 260, 60},
                  {-500, 0, 60}},
                 {{0.0f, 0}, {0.2f, 10}, {0.35f, 22}, {0.5f, 14}, {0.65f, 4}, {0.8f, 12}},
                 0.35f,
                 7.0f,
                 noBridge,
                 45.0f,
                 2002,
                 106.6f});

    d.push_back({"10_2003",
                 "Grand Valley GP",
                 "The long grand prix circuit of the valley.",
                 TrackSetting::Hills,
                 scaled({{-700, -350, 110},
                         {500, -380, 80},
                         {700, -200, 60},
                         {550, -50, 45},
                         {750, 150, 60},
                         {600, 380, 70},
                         {250, 300, 45},
                         {150, 450, 50},
                         {-200, 420, 60},
                         {-300, 200, 45},
                         {-550, 300, 60},
                         {-780, 80, 80}},
                        0.92f),
                 {{0.0f, 0}, {0.2f, 5}, {0.4f, 14}, {0.55f, 9}, {0.7f, 16}, {0.85f, 6}},
                 0.3f,
                 7.0f,
                 noBridge,
                 30.0f,
                 2003,
                 150.4f});
    return d;
}
} // namespace

const std::vector<TrackDesign>& trackDesigns()
{
    // Built once, on the first call; if several threads arrive together, C++ lets one build it
    // while the others wait. The reference stays valid to the end of the program, so objects may
    // keep references to single designs.
    static const std::vector<TrackDesign> designs = makeDesigns();
    return designs;
}
