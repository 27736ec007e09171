#include "track/TrackLook.h"

TrackLook lookFor(TrackSetting setting)
{
    TrackLook l;
    l.groundLow = Colour::hex(0x5E8C3A);
    l.groundHigh = Colour::hex(0x4A7A30);
    l.groundRock = Colour::hex(0x7D7468);
    l.verge = TrackLook::Verge::Grass;
    l.barrier = TrackLook::Barrier::Armco;
    l.ambient = 0.62f;
    l.sun = 0.48f;
    l.lightTint = Colour(1.0f, 0.98f, 0.94f);
    l.sea = false;
    l.lampLit = false;
    l.lampSpacing = 0.0f;
    l.conifers = l.broadleaves = l.rocks = l.cacti = l.buildings = l.mesas = 0;
    l.snowyTrees = l.litWindows = false;
    l.tarmac = 0.25f;
    switch (setting)
    {
    case TrackSetting::Meadow:
        l.broadleaves = 260;
        l.conifers = 80;
        l.rocks = 20;
        break;
    case TrackSetting::Hills:
        l.groundLow = Colour::hex(0x6A9440);
        l.groundHigh = Colour::hex(0x8A9A4A);
        l.broadleaves = 380;
        l.conifers = 260;
        l.rocks = 120;
        break;
    case TrackSetting::City:
        l.groundLow = Colour::hex(0x8A8A86);
        l.groundHigh = Colour::hex(0x76767A);
        l.groundRock = Colour::hex(0x6A6A6A);
        l.verge = TrackLook::Verge::Pavement;
        l.barrier = TrackLook::Barrier::Concrete;
        l.lampSpacing = 36.0f;
        l.buildings = 150;
        l.broadleaves = 50;
        l.tarmac = 0.21f;
        break;
    case TrackSetting::Coast:
        l.groundLow = Colour::hex(0xD9C48E);
        l.groundHigh = Colour::hex(0x7FA04A);
        l.groundRock = Colour::hex(0x8C8272);
        l.verge = TrackLook::Verge::Sand;
        l.barrier = TrackLook::Barrier::Tyres;
        l.sea = true;
        l.broadleaves = 120;
        l.rocks = 120;
        l.buildings = 12;
        break;
    case TrackSetting::Desert:
        l.groundLow = Colour::hex(0xC98E58);
        l.groundHigh = Colour::hex(0xB5764A);
        l.groundRock = Colour::hex(0x9A5A3C);
        l.verge = TrackLook::Verge::Sand;
        l.barrier = TrackLook::Barrier::Tyres;
        l.ambient = 0.66f;
        l.sun = 0.5f;
        l.lightTint = Colour(1.0f, 0.95f, 0.86f);
        l.rocks = 160;
        l.cacti = 140;
        l.mesas = 14;
        l.tarmac = 0.3f;
        break;
    case TrackSetting::Forest:
        l.groundLow = Colour::hex(0x4C7232);
        l.groundHigh = Colour::hex(0x3E5E2A);
        l.conifers = 1300;
        l.broadleaves = 320;
        l.rocks = 60;
        break;
    case TrackSetting::Night:
        l.groundLow = Colour::hex(0x6E7064);
        l.groundHigh = Colour::hex(0x5A5C52);
        l.verge = TrackLook::Verge::Pavement;
        l.barrier = TrackLook::Barrier::Concrete;
        l.ambient = 0.26f;
        l.sun = 0.12f;
        l.lightTint = Colour(0.62f, 0.72f, 1.0f);
        l.lampLit = true;
        l.lampSpacing = 30.0f;
        l.buildings = 70;
        l.litWindows = true;
        l.conifers = 40;
        break;
    case TrackSetting::Snow:
        l.groundLow = Colour::hex(0xEEF2F8);
        l.groundHigh = Colour::hex(0xDDE4EE);
        l.groundRock = Colour::hex(0x6C6A70);
        l.verge = TrackLook::Verge::Snow;
        l.ambient = 0.64f;
        l.sun = 0.42f;
        l.lightTint = Colour(0.94f, 0.97f, 1.0f);
        l.conifers = 700;
        l.rocks = 100;
        l.snowyTrees = true;
        break;
    }
    return l;
}
