// hudart: paints the race HUD's pictures and fonts and builds its meshes into Media/GameHud.
#include "HudMeshes.h"
#include "MapArt.h"
#include "MeterArt.h"
#include "RankArt.h"
#include "SegmentFont.h"
#include "SignArt.h"

#include "artkit/GeneratorMain.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace
{
// Replaces the whole file. Binary mode keeps the line endings as they are in the text on every
// platform.
void writeText(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    // A failed open also leaves the stream in its error state, so this one check after the write
    // covers both cases.
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

// The overlay fonts come from Debian's DejaVu package; OGRE reads them from the HUD's own group.
void copyFont(const std::string& name, const std::string& folder)
{
    // Overwriting lets the tool run again over its own output; without the option an existing copy
    // would be an error. A missing source font throws and ends the job.
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/" + name, folder + "/" + name,
                               std::filesystem::copy_options::overwrite_existing);
}

void paintPictures(const std::string& hud)
{
    MeterArt::face(512).savePng(hud + "/CarMeterFace.png");
    MeterArt::needle(512, 44).savePng(hud + "/CarPointer.png");
    MeterArt::energyCells(512, 32).savePng(hud + "/EnergySchedule.png");
    MeterArt::energyReady(512, 64).savePng(hud + "/EnergyReady.png");
    MapArt::bezel(512).savePng(hud + "/SmallMapBack.png");
    MapArt::radarLines(256).savePng(hud + "/SmallMapRadar.png");
    MapArt::roadStrip(32, 4).savePng(hud + "/SmallMapRoad.png");
    // The panel's design is 240 x 96, and 512 / 240 * 96 = 204.8, hence the 205.
    RankArt::statusPanel(512, 205).savePng(hud + "/PlayersRankBackUp.png");
    RankArt::listPanel(512, 128).savePng(hud + "/PlayersRankBackDown.png");
    SignArt::banner(1024, 141, "GET READY", true).savePng(hud + "/GameReady.png");
    SignArt::banner(1024, 141, "YOU WIN!", true).savePng(hud + "/GameWin.png");
    SignArt::banner(1024, 141, "YOU LOSE", false).savePng(hud + "/GameLost.png");
    // The number picks both the picture and its file name, so StartGame0.png holds the "GO!" sign.
    for (int n = 0; n <= 3; ++n)
        SignArt::countdown(512, 384, n).savePng(hud + "/StartGame" + std::to_string(n) + ".png");
    SignArt::flash(16).savePng(hud + "/ScreenFlash.png");
    SignArt::startBanner(1024, 256).savePng(hud + "/StartSignBanner.png");
    SignArt::gantryMetal(128).savePng(hud + "/StartSignMetal.png");
    SignArt::neonTube(16, 16).savePng(hud + "/StartSignNeon.png");

    std::string fontDefinition;
    // Painting fills fontDefinition as well as returning the atlas, so this has to come before the
    // text is written.
    SegmentFont::paint(fontDefinition).savePng(hud + "/" + SegmentFont::kImageName);
    writeText(hud + "/HudSegments.fontdef", fontDefinition);
}
} // namespace

// Hands the work to the shared generator entry as a callback, which receives the media folder as a
// string.
int main(int argc, char** argv)
{
    return GeneratorMain::run(argc, argv, "hudart", "race HUD pictures and meshes made",
                              [](const std::string& media)
                              {
                                  const std::string hud = media + "/GameHud";
                                  // Must precede the painters, since opening or copying a file
                                  // does not create its folder. An existing folder is no error.
                                  std::filesystem::create_directories(hud);
                                  paintPictures(hud);
                                  HudMeshes::writeAll(hud);
                                  copyFont("DejaVuSansCondensed-BoldOblique.ttf", hud);
                              });
}
