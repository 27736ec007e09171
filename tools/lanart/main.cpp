// lanart: paints the server search and waiting room pictures into Media/.
#include "SearchServerArt.h"
#include "WaitingRoomArt.h"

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
        std::filesystem::create_directories(media + "/SearchServerState");
        std::filesystem::create_directories(media + "/WaitingRoomState");
        SearchServerArt::background(1024, 768).saveJpeg(media + "/SearchServerState/SearchServerBackPic.jpg",
                                                        92);
        WaitingRoomArt::background(1024, 768).saveJpeg(media + "/WaitingRoomState/WaitingRoomBackPic.jpg",
                                                       92);
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "lanart: %s\n", e.what());
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("lanart: server search and waiting room pictures painted in %.2f s\n", seconds);
    return 0;
}
