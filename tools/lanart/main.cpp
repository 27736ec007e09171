// lanart: paints the server search and waiting room pictures into Media/.
#include "SearchServerArt.h"
#include "WaitingRoomArt.h"

#include "artkit/GeneratorMain.h"

#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    // The work is passed as a callback that receives the media folder as its argument.
    return GeneratorMain::run(argc, argv, "lanart", "server search and waiting room pictures painted",
                              [](const std::string& media)
                              {
                                  // The folders are made before the slow painting starts.
                                  // create_directories also makes missing parents and accepts a
                                  // folder that already exists, so the tool can be run again over
                                  // its own output.
                                  std::filesystem::create_directories(media + "/SearchServerState");
                                  std::filesystem::create_directories(media + "/WaitingRoomState");
                                  SearchServerArt::background(1024, 768).saveJpeg(
                                      media + "/SearchServerState/SearchServerBackPic.jpg", 92);
                                  WaitingRoomArt::background(1024, 768).saveJpeg(
                                      media + "/WaitingRoomState/WaitingRoomBackPic.jpg", 92);
                              });
}
