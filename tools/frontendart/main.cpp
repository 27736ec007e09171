// frontendart: paints the track selection and race setup pictures into Media/.
#include "ChooseMapArt.h"
#include "MapSettingArt.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: %s <Media folder>\n", argv[0]);
        return 2;
    }
    const std::string media = argv[1];
    const auto        start = std::chrono::steady_clock::now();
    try
    {
        std::filesystem::create_directories(media + "/ChooseMapState");
        std::filesystem::create_directories(media + "/MapSettingState");
        ChooseMapArt::background(1024, 768).saveJpeg(media + "/ChooseMapState/ChooseMapBackPic.jpg", 92);
        for (bool lit : {false, true})
        {
            const std::string suffix = lit ? "Lit.png" : ".png";
            ChooseMapArt::arrow(64, 192, false, lit)
                .savePng(media + "/ChooseMapState/ChooseMapArrowLeft" + suffix);
            ChooseMapArt::arrow(64, 192, true, lit)
                .savePng(media + "/ChooseMapState/ChooseMapArrowRight" + suffix);
        }
        MapSettingArt::imageset().savePng(media + "/MapSettingState/MapSetting.png");
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "frontendart: %s\n", e.what());
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("frontendart: track selection and race setup pictures painted in %.2f s\n", seconds);
    return 0;
}
