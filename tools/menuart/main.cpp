// menuart: paints the front-end pictures (intro, main menu, message box, menu buttons) into Media/.
#include "IntroBackArt.h"
#include "LogoArt.h"
#include "MainMenuBackArt.h"
#include "PanelArt.h"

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
        IntroBackArt::paint(1024, 768).saveJpeg(media + "/IntroState/IntroBack.jpg", 92);
        LogoArt::paintTitle(1024, 256).savePng(media + "/IntroState/IntroLogo.png");
        MainMenuBackArt::paint(1024, 768).saveJpeg(media + "/MainMenuState/MainMenuStateBackPic.jpg", 92);
        PanelArt::messageBox(512, 256).savePng(media + "/CommonRes/MessageBoxBack.png");
        PanelArt::menuButton(256, 64, false).savePng(media + "/CommonRes/MenuButton.png");
        PanelArt::menuButton(256, 64, true).savePng(media + "/CommonRes/MenuButtonHover.png");
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "menuart: %s\n", e.what());
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("menuart: front-end pictures painted in %.2f s\n", seconds);
    return 0;
}
