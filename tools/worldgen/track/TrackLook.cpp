/*
 * Chooses colours, light, object counts and building styles for a track in three layers: the
 * defaults, then the values of its setting, then its own dress, found by key. A later layer wins,
 * and a value missing from a dress comes from the setting or the defaults. The order of steps in
 * lookFor is therefore part of the result. The finished look is returned by value, so changing it
 * affects no other track.
 */
#include "track/TrackLook.h"

namespace
{
void setCanopy(TrackLook& l, unsigned a, unsigned b, unsigned c)
{
    l.canopy[0] = Colour::hex(a);
    l.canopy[1] = Colour::hex(b);
    l.canopy[2] = Colour::hex(c);
}

void setWalls(TrackLook& l, unsigned a, unsigned b, unsigned c, unsigned d)
{
    l.walls[0] = Colour::hex(a);
    l.walls[1] = Colour::hex(b);
    l.walls[2] = Colour::hex(c);
    l.walls[3] = Colour::hex(d);
}

// Switches the fields on as well as colouring them, so a track with fields is not left with the
// plain ground colour from the defaults.
void setFields(TrackLook& l, unsigned a, unsigned b, unsigned c, unsigned d)
{
    l.fields = true;
    l.fieldColours[0] = Colour::hex(a);
    l.fieldColours[1] = Colour::hex(b);
    l.fieldColours[2] = Colour::hex(c);
    l.fieldColours[3] = Colour::hex(d);
}

TrackLook defaults()
{
    // The later layers write little more than their differences, so a new TrackLook field needs
    // its start value here; otherwise a setting that does not mention it has nothing to fall back
    // on.
    TrackLook l;
    l.groundLow = Colour::hex(0x5E8C3A);
    l.groundHigh = Colour::hex(0x4A7A30);
    l.groundRock = Colour::hex(0x7D7468);
    l.shore = Colour::hex(0x6E9A42);
    l.farShare = 0.0f;
    // Copies the colour as it is now; a later change to groundHigh does not follow. The two
    // dresses that raise farShare, pinecrest and elderwood, give farGround a colour of their own.
    l.farGround = l.groundHigh;
    l.ground = TrackLook::Ground::HillGrass;
    l.fields = false;
    for (Colour& c : l.fieldColours)
        c = l.groundLow;
    l.verge = TrackLook::Verge::Grass;
    l.vergeColour = Colour::hex(0x5C8E36);
    l.barrier = TrackLook::Barrier::Armco;
    l.ambient = 0.62f;
    l.sun = 0.48f;
    l.lightTint = Colour(1.0f, 0.98f, 0.94f);
    l.sea = false;
    l.shoreWidth = 160.0f;
    l.lampLit = false;
    l.lampSpacing = 0.0f;
    // Counts start at zero, so a setting names what it has and leaves out the rest. The desert
    // lists no conifers or broadleaves and so gets none.
    l.conifers = l.broadleaves = l.rocks = l.cacti = l.bales = l.buildings = l.mesas = 0;
    l.cranes = l.containers = 0;
    l.palms = false;
    l.treeScale = 1.0f;
    l.treeReach = 230.0f;
    l.needles = Colour::hex(0x2E5A2C);
    setCanopy(l, 0x4C8234, 0x4C8234, 0x4C8234);
    l.tallBuildings = false;
    l.facade = TrackLook::Facade::Village;
    setWalls(l, 0xB8A48A, 0x8C97A3, 0xA66A4E, 0xD0CCC0);
    l.roofColour = Colour(0.35f, 0.34f, 0.33f);
    l.pitchedRoofs = false;
    // No setting changes this, so a track has two stands unless its dress says otherwise: sunvale
    // 5, elderwood 1, grandValley 4.
    l.grandstands = 2;
    l.accent = Colour::hex(0x14306A);
    l.snowyTrees = l.litWindows = l.neonSigns = false;
    l.tarmac = 0.25f;
    l.rimHeight = 40.0f;
    return l;
}

// A speedway in high summer: striped lawns, stands all along the straight, the pit garages.
void sunvale(TrackLook& l)
{
    l.accent = Colour::hex(0xA8201C);
    l.groundLow = Colour::hex(0x74B043);
    l.groundHigh = Colour::hex(0x8CBB4E);
    l.ground = TrackLook::Ground::MownGrass;
    l.vergeColour = Colour::hex(0x6FB23E);
    l.lightTint = Colour(1.0f, 0.97f, 0.86f);
    l.sun = 0.52f;
    l.broadleaves = 110;
    l.conifers = 10;
    // Zero has to be written out: the Meadow setting has already put 20 rocks here.
    l.rocks = 0;
    setCanopy(l, 0x5C9A36, 0x6AA63C, 0x4E8A30);
    l.buildings = 10;
    l.facade = TrackLook::Facade::Pits;
    setWalls(l, 0xE8E6E0, 0xD8DCE4, 0xECE4D4, 0xDCE0DC);
    l.roofColour = Colour::hex(0x9AA0A8);
    l.grandstands = 5;
    l.tarmac = 0.22f;
    l.rimHeight = 45.0f;
}

// Pine-clad hills: dark olive grass, grey crags, log cabins.
void pinecrest(TrackLook& l)
{
    l.accent = Colour::hex(0x1E4A2A);
    l.groundLow = Colour::hex(0x5B7A38);
    l.groundHigh = Colour::hex(0x7C7A4A);
    l.groundRock = Colour::hex(0x8E8A82);
    l.ground = TrackLook::Ground::HillGrass;
    l.vergeColour = Colour::hex(0x56803A);
    // Turns the Hills mixture round: 260 conifers and 380 broadleaves become 760 and 40.
    l.conifers = 760;
    l.broadleaves = 40;
    l.rocks = 170;
    l.treeScale = 1.15f;
    l.needles = Colour::hex(0x24482A);
    l.farShare = 0.6f;
    l.farGround = Colour::hex(0x34502E);
    setCanopy(l, 0x587A30, 0x587A30, 0x6A8A36);
    l.buildings = 7;
    l.facade = TrackLook::Facade::Village;
    setWalls(l, 0x8A6040, 0x7A5438, 0x96704C, 0x6E4C34);
    l.roofColour = Colour::hex(0x4A4E56);
    l.pitchedRoofs = true;
    l.rimHeight = 110.0f;
}

// The harbour city: asphalt and slabs, towers, a quay on the water.
void ironport(TrackLook& l)
{
    l.accent = Colour::hex(0x1A2A4A);
    l.groundLow = Colour::hex(0x7E7E7C);
    l.groundHigh = Colour::hex(0x6A6C70);
    l.groundRock = Colour::hex(0x5E5E60);
    l.shore = Colour::hex(0x86847E);
    l.ground = TrackLook::Ground::Paving;
    // The City setting has no sea, so it is switched on here, with a shore width of 14 instead of
    // the default 160 that the Coast setting keeps.
    l.sea = true;
    l.shoreWidth = 14.0f;
    l.cranes = 5;
    l.containers = 70;
    l.facade = TrackLook::Facade::Towers;
    l.tallBuildings = true;
    // These four colours equal the defaults, and the tower facade, tall buildings and rim height
    // repeat the City setting. Changing those layers alone therefore leaves this track as it is.
    setWalls(l, 0xB8A48A, 0x8C97A3, 0xA66A4E, 0xD0CCC0);
    l.rimHeight = 20.0f;
}

// The beach: rippled sand, palms, pastel beach houses.
void coral(TrackLook& l)
{
    // The sea, the tyre barriers and the sand verge come from the Coast setting. Sand colours
    // replace that setting's green on the high ground.
    l.accent = Colour::hex(0x137A86);
    l.groundLow = Colour::hex(0xE2CC94);
    l.groundHigh = Colour::hex(0xD4B97E);
    l.shore = Colour::hex(0x9DB25A);
    l.ground = TrackLook::Ground::Dunes;
    l.broadleaves = 130;
    l.palms = true;
    setCanopy(l, 0x5E9A38, 0x6EA83E, 0x4E8C34);
    l.rocks = 90;
    l.buildings = 16;
    l.facade = TrackLook::Facade::Beach;
    setWalls(l, 0xF2EEE4, 0xF0D8C8, 0xD8ECEC, 0xF4E4B4);
    l.roofColour = Colour::hex(0xC05A3C);
    l.pitchedRoofs = true;
    l.rimHeight = 60.0f;
}

// Adds four buildings and their colours to a desert that is otherwise complete: ground colours,
// light, 160 rocks, 140 cacti and 14 mesas come from the Desert setting.
void redmesa(TrackLook& l)
{
    l.accent = Colour::hex(0x8A3A1E);
    l.ground = TrackLook::Ground::Sandstone;
    l.buildings = 4;
    l.facade = TrackLook::Facade::Warehouse;
    setWalls(l, 0xB07A58, 0xC49068, 0x9C6A4C, 0xA88260);
    l.roofColour = Colour::hex(0x8A6A54);
    l.rimHeight = 55.0f;
}

// The deep old woods: mossy floor and leaf litter under huge dark trees, dim light.
void elderwood(TrackLook& l)
{
    l.accent = Colour::hex(0x3A2A18);
    l.groundLow = Colour::hex(0x46522A);
    l.groundHigh = Colour::hex(0x54422A);
    l.groundRock = Colour::hex(0x5C5A50);
    l.ground = TrackLook::Ground::ForestFloor;
    l.vergeColour = Colour::hex(0x4A6A2C);
    l.ambient = 0.56f;
    l.sun = 0.42f;
    l.lightTint = Colour(0.92f, 0.98f, 0.86f);
    // Broadleaves now outnumber conifers: the Forest setting's 1300 conifers and 320 broadleaves
    // become 560 and 900, so 1460 trees instead of 1620.
    l.conifers = 560;
    l.broadleaves = 900;
    l.treeScale = 1.15f;
    l.treeReach = 150.0f;
    l.farShare = 0.85f;
    l.farGround = Colour::hex(0x2C4422);
    l.rocks = 60;
    l.needles = Colour::hex(0x1E3C22);
    setCanopy(l, 0x2F5224, 0x3A5E26, 0x445A22);
    l.grandstands = 1;
    l.rimHeight = 80.0f;
}

// The industrial estate after dark: oil-stained concrete yards, sheds with neon signs.
void neon(TrackLook& l)
{
    // The dark itself is not set here: the dim bluish light, lit lamps and windows and the 70
    // buildings come from the Night setting. With another setting this dress would give a yard in
    // daylight.
    l.accent = Colour::hex(0x6A1458);
    l.groundLow = Colour::hex(0x62645E);
    l.groundHigh = Colour::hex(0x545650);
    l.ground = TrackLook::Ground::Yard;
    l.facade = TrackLook::Facade::Warehouse;
    setWalls(l, 0x7A8088, 0x8A7A68, 0x6A7470, 0x9096A0);
    l.roofColour = Colour::hex(0x50525A);
    l.tallBuildings = true;
    l.neonSigns = true;
    l.rimHeight = 30.0f;
}

// Autumn farmland round the figure eight: stubble fields, hay bales, red barns, copper trees.
void crossover(TrackLook& l)
{
    l.accent = Colour::hex(0xB0561A);
    l.groundLow = Colour::hex(0xB09A52);
    l.groundHigh = Colour::hex(0x8E8A48);
    l.groundRock = Colour::hex(0x8A7C66);
    l.ground = TrackLook::Ground::Stubble;
    setFields(l, 0xC8AE5E, 0x9A7A48, 0xA8A050, 0x7A8A40);
    l.vergeColour = Colour::hex(0x7E9040);
    l.lightTint = Colour(1.0f, 0.93f, 0.82f);
    l.broadleaves = 230;
    l.conifers = 20;
    setCanopy(l, 0xC8642A, 0xD8A030, 0xA8402A);
    // Cancels the 20 rocks of the Meadow setting; without this line they would come back.
    l.rocks = 0;
    l.bales = 90;
    l.buildings = 8;
    l.facade = TrackLook::Facade::Village;
    setWalls(l, 0x9A3A2C, 0xA8442E, 0xE0D8C4, 0x8A3428);
    l.roofColour = Colour::hex(0x5A4E48);
    l.pitchedRoofs = true;
    l.rimHeight = 50.0f;
}

// Adds five brown-walled buildings with pale roofs to a landscape that comes from the Snow
// setting: white ground, cool light, 700 snowy conifers and 100 rocks. The rim of 170 repeats the
// setting's value, the highest of the ten tracks.
void frostpeak(TrackLook& l)
{
    l.accent = Colour::hex(0x2A6A9A);
    l.ground = TrackLook::Ground::Snow;
    l.buildings = 5;
    l.facade = TrackLook::Facade::Village;
    setWalls(l, 0x7A5234, 0x8A5E3C, 0x6E4A30, 0x94684A);
    l.roofColour = Colour::hex(0xE8ECF2);
    l.pitchedRoofs = true;
    l.rimHeight = 170.0f;
}

// The green valley of the grand prix: a patchwork of pasture and crops, hedgerow trees,
// farmsteads, big stands on the straight.
void grandValley(TrackLook& l)
{
    l.accent = Colour::hex(0x14306A);
    l.groundLow = Colour::hex(0x6E9E3C);
    l.groundHigh = Colour::hex(0x88A448);
    l.ground = TrackLook::Ground::Pasture;
    setFields(l, 0x6AA040, 0x86AA46, 0xB4B05A, 0x5E9238);
    l.vergeColour = Colour::hex(0x62983A);
    l.lightTint = Colour(0.98f, 1.0f, 0.95f);
    // Thins out the Hills setting it shares with pinecrest: broadleaves go from 380 to 300,
    // conifers from 260 to 60 and rocks from 120 to 30.
    l.broadleaves = 300;
    l.conifers = 60;
    setCanopy(l, 0x3E7A2C, 0x4E8A30, 0x5A9434);
    l.rocks = 30;
    l.buildings = 14;
    l.facade = TrackLook::Facade::Village;
    setWalls(l, 0xE4DCC8, 0xD8C8A8, 0xC8B89C, 0xEAE2D2);
    l.roofColour = Colour::hex(0x8E4A32);
    l.pitchedRoofs = true;
    l.grandstands = 4;
    l.rimHeight = 95.0f;
}
} // namespace

// For example, "8_1025" is a Meadow track: its broadleaves go from 0 to 260 and then, through
// crossover, to 230, while its grass verge stays as the defaults set it. A key missing from the
// table keeps the plain look of its setting.
TrackLook lookFor(const TrackDesign& design)
{
    TrackLook l = defaults();
    // The cases cover the eight settings and there is no default, so compilers can warn when a new
    // setting has no case. A missing break would let the next setting write over this one.
    switch (design.setting)
    {
    case TrackSetting::Meadow:
        l.broadleaves = 260;
        l.conifers = 80;
        l.rocks = 20;
        l.rimHeight = 50.0f;
        break;
    case TrackSetting::Hills:
        l.groundLow = Colour::hex(0x6A9440);
        l.groundHigh = Colour::hex(0x8A9A4A);
        l.broadleaves = 380;
        l.conifers = 260;
        l.rocks = 120;
        l.rimHeight = 95.0f;
        break;
    case TrackSetting::City:
        l.groundLow = Colour::hex(0x8A8A86);
        l.groundHigh = Colour::hex(0x76767A);
        l.groundRock = Colour::hex(0x6A6A6A);
        l.ground = TrackLook::Ground::Paving;
        l.verge = TrackLook::Verge::Pavement;
        l.barrier = TrackLook::Barrier::Concrete;
        // Sets a lamp spacing but leaves lampLit off, whereas the Night setting turns on both.
        l.lampSpacing = 36.0f;
        l.buildings = 150;
        l.tallBuildings = true;
        l.facade = TrackLook::Facade::Towers;
        l.broadleaves = 50;
        l.tarmac = 0.21f;
        l.rimHeight = 20.0f;
        break;
    case TrackSetting::Coast:
        l.groundLow = Colour::hex(0xD9C48E);
        l.groundHigh = Colour::hex(0x7FA04A);
        l.groundRock = Colour::hex(0x8C8272);
        l.ground = TrackLook::Ground::Dunes;
        l.verge = TrackLook::Verge::Sand;
        l.barrier = TrackLook::Barrier::Tyres;
        l.sea = true;
        l.broadleaves = 120;
        l.rocks = 120;
        l.buildings = 12;
        l.rimHeight = 60.0f;
        break;
    case TrackSetting::Desert:
        l.groundLow = Colour::hex(0xC98E58);
        l.groundHigh = Colour::hex(0xB5764A);
        l.groundRock = Colour::hex(0x9A5A3C);
        l.ground = TrackLook::Ground::Sandstone;
        l.verge = TrackLook::Verge::Sand;
        l.barrier = TrackLook::Barrier::Tyres;
        l.ambient = 0.66f;
        l.sun = 0.5f;
        l.lightTint = Colour(1.0f, 0.95f, 0.86f);
        l.rocks = 160;
        l.cacti = 140;
        l.mesas = 14;
        l.tarmac = 0.3f;
        l.rimHeight = 55.0f;
        break;
    case TrackSetting::Forest:
        l.groundLow = Colour::hex(0x4C7232);
        l.groundHigh = Colour::hex(0x3E5E2A);
        l.ground = TrackLook::Ground::ForestFloor;
        l.conifers = 1300;
        l.broadleaves = 320;
        l.rocks = 60;
        l.rimHeight = 80.0f;
        break;
    case TrackSetting::Night:
        l.groundLow = Colour::hex(0x6E7064);
        l.groundHigh = Colour::hex(0x5A5C52);
        l.ground = TrackLook::Ground::Yard;
        l.verge = TrackLook::Verge::Pavement;
        l.barrier = TrackLook::Barrier::Concrete;
        // About two fifths of the default ambient light and a quarter of the sun: 0.26 against
        // 0.62 and 0.12 against 0.48.
        l.ambient = 0.26f;
        l.sun = 0.12f;
        l.lightTint = Colour(0.62f, 0.72f, 1.0f);
        l.lampLit = true;
        l.lampSpacing = 30.0f;
        l.buildings = 70;
        l.tallBuildings = true;
        l.litWindows = true;
        l.conifers = 40;
        l.rimHeight = 30.0f;
        break;
    case TrackSetting::Snow:
        l.groundLow = Colour::hex(0xEEF2F8);
        l.groundHigh = Colour::hex(0xDDE4EE);
        l.groundRock = Colour::hex(0x6C6A70);
        l.ground = TrackLook::Ground::Snow;
        l.verge = TrackLook::Verge::Snow;
        l.ambient = 0.64f;
        l.sun = 0.42f;
        l.lightTint = Colour(0.94f, 0.97f, 1.0f);
        l.conifers = 700;
        l.rocks = 100;
        l.snowyTrees = true;
        l.rimHeight = 170.0f;
        break;
    }
    // Each track's own dress over its setting's.
    static const struct
    {
        // Must match the design's key to the letter. Renaming a track in the catalogue without its
        // row here drops the dress and raises no error.
        const char* key;
        void (*dress)(TrackLook&);
    } kDress[] = {{"1_1002", sunvale},   {"2_1005", pinecrest},   {"3_1008", ironport}, {"4_1010", coral},
                  {"5_1018", redmesa},   {"6_1019", elderwood},   {"7_1024", neon},     {"8_1025", crossover},
                  {"9_2002", frostpeak}, {"10_2003", grandValley}};
    // The loop does not stop at a match, so two rows with the same key would both apply, the later
    // one on top.
    for (const auto& d : kDress)
        if (design.key == d.key)
            d.dress(l);
    return l;
}
