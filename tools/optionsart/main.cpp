// optionsart: paints the options and controls screens' pictures and the credits backdrop into Media/.
#include "CreditBackArt.h"
#include "OptionsBackArt.h"

#include "artkit/GeneratorMain.h"

#include <string>

int main(int argc, char** argv)
{
    return GeneratorMain::run(
        argc, argv, "optionsart", "options and credits pictures painted",
        [](const std::string& media)
        {
            // This one is a PNG because the texture has transparent areas around the highlight,
            // which JPEG cannot hold. The full-screen backgrounds are opaque and go out as JPEG.
            OptionsBackArt::paintImageset().savePng(media + "/RaceOption/RaceOption.png");
            OptionsBackArt::paintControlsBackground(1024, 768).saveJpeg(
                media + "/RaceOption/ControlsBack.jpg", 92);
            CreditBackArt::paintBackdrop(1024, 768).saveJpeg(media + "/RaceCredit/CreditBack.jpg", 92);
            // The veil changes only with height, so four columns are enough.
            CreditBackArt::paintFade(4, 256).savePng(media + "/RaceCredit/CreditFade.png");
        });
}
