// frontendart: paints the track selection and race setup pictures into Media/.
#include "ChooseMapArt.h"
#include "MapSettingArt.h"

#include "artkit/GeneratorMain.h"

#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    return GeneratorMain::run(
        argc, argv, "frontendart", "track selection and race setup pictures painted",
        [](const std::string& media)
        {
            // Made before any save; folders that already exist are left as they are.
            std::filesystem::create_directories(media + "/ChooseMapState");
            std::filesystem::create_directories(media + "/MapSettingState");
            // Panel places scale with this size, but lettering and paddings are fixed in pixels,
            // so another size changes the proportions.
            ChooseMapArt::background(1024, 768).saveJpeg(media + "/ChooseMapState/ChooseMapBackPic.jpg", 92);
            for (bool lit : {false, true})
            {
                // Gives ChooseMapArrowLeft.png for the plain face and ChooseMapArrowLeftLit.png
                // for the lit one, likewise for Right.
                const std::string suffix = lit ? "Lit.png" : ".png";
                ChooseMapArt::arrow(64, 192, false, lit)
                    .savePng(media + "/ChooseMapState/ChooseMapArrowLeft" + suffix);
                ChooseMapArt::arrow(64, 192, true, lit)
                    .savePng(media + "/ChooseMapState/ChooseMapArrowRight" + suffix);
            }
            // PNG is lossless, so the brush strip below the background keeps its exact pixels.
            MapSettingArt::imageset().savePng(media + "/MapSettingState/MapSetting.png");
        });
}
