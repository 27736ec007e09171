// raceart: paints the loading screen's pictures and the garage hint panel into Media/CommonRes.
#include "LoadingArt.h"

#include "artkit/GeneratorMain.h"

#include <string>

// The work is handed over as a callback that takes the media folder as a string. Each picture goes
// straight from painter to file, under a fixed size and name.
int main(int argc, char** argv)
{
    return GeneratorMain::run(argc, argv, "raceart", "loading screen and garage pictures painted",
                              [](const std::string& media)
                              {
                                  const std::string dir = media + "/CommonRes/";
                                  // JPEG holds no transparency, so it serves the backdrop that
                                  // fills the screen; the four pictures after it go out as PNG.
                                  LoadingArt::background(1024, 768).saveJpeg(dir + "ProgressBarBigBack.jpg",
                                                                             90);
                                  LoadingArt::barFace(1024, 32).savePng(dir + "ProgressFace.png");
                                  LoadingArt::barTrack(1024, 40).savePng(dir + "ProgressTrack.png");
                                  LoadingArt::wheelSign(96).savePng(dir + "ProgressSign.png");
                                  LoadingArt::garageHints(512, 256).savePng(dir + "ChooseCarMsgtip.png");
                              });
}
