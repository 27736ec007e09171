// optionsart: paints the options screen's imageset texture and the credits backdrop into Media/.
#include "CreditBackArt.h"
#include "OptionsBackArt.h"

#include <chrono>
#include <cstdio>
#include <exception>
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
        OptionsBackArt::paintImageset().savePng(media + "/RaceOption/RaceOption.png");
        CreditBackArt::paintBackdrop(1024, 768).saveJpeg(media + "/RaceCredit/CreditBack.jpg", 92);
        CreditBackArt::paintFade(4, 256).savePng(media + "/RaceCredit/CreditFade.png");
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "optionsart: %s\n", e.what());
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("optionsart: options and credits pictures painted in %.2f s\n", seconds);
    return 0;
}
