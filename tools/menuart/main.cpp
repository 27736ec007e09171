// menuart: paints the front-end pictures (intro, main menu, message box, menu buttons) and the
// game's icon into Media/.
#include "IntroBackArt.h"
#include "LogoArt.h"
#include "MainMenuBackArt.h"
#include "PanelArt.h"

#include "artkit/GeneratorMain.h"

#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    return GeneratorMain::run(
        argc, argv, "menuart", "front-end pictures painted",
        [](const std::string& media)
        {
            IntroBackArt::paint(1024, 768).saveJpeg(media + "/IntroState/IntroBack.jpg", 92);
            LogoArt::paintTitle(1024, 256).savePng(media + "/IntroState/IntroLogo.png");
            MainMenuBackArt::paint(1024, 768).saveJpeg(media + "/MainMenuState/MainMenuStateBackPic.jpg", 92);
            PanelArt::messageBox(512, 256).savePng(media + "/CommonRes/MessageBoxBack.png");
            PanelArt::menuButton(256, 64, false).savePng(media + "/CommonRes/MenuButton.png");
            PanelArt::menuButton(256, 64, true).savePng(media + "/CommonRes/MenuButtonHover.png");
            // The icon for the window, the desktop entry and the hicolor theme, at its usual sizes.
            std::filesystem::create_directories(media + "/Icons");
            for (int size : {16, 24, 32, 48, 64, 128, 256, 512})
                LogoArt::paintIcon(size).savePng(media + "/Icons/zentravoxel-" + std::to_string(size) +
                                                 ".png");
        });
}
