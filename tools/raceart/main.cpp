// raceart: paints the loading screen's pictures and the garage hint panel into Media/CommonRes.
#include "LoadingArt.h"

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
    const std::string dir = std::string(argv[1]) + "/CommonRes/";
    try
    {
        LoadingArt::background(1024, 768).saveJpeg(dir + "ProgressBarBigBack.jpg", 90);
        LoadingArt::barFace(1024, 32).savePng(dir + "ProgressFace.png");
        LoadingArt::barTrack(1024, 40).savePng(dir + "ProgressTrack.png");
        LoadingArt::wheelSign(96).savePng(dir + "ProgressSign.png");
        LoadingArt::garageHints(512, 256).savePng(dir + "ChooseCarMsgtip.png");
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "raceart: %s\n", e.what());
        return 1;
    }
    return 0;
}
