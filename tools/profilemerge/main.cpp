// profilemerge <shipped profile> <player profile>: see ProfileMerge. A missing player profile is
// left to the media layout (it copies the shipped one); the update is written through a
// temporary file renamed over the old one, so it never loses the profile.
#include "ProfileMerge.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: %s <shipped profile> <player profile>\n", argv[0]);
        return 2;
    }
    TiXmlDocument shipped(argv[1]), player(argv[2]);
    if (!shipped.LoadFile())
    {
        std::fprintf(stderr, "profilemerge: cannot read %s\n", argv[1]);
        return 1;
    }
    if (!player.LoadFile())
        return 0; // none yet, or unreadable: the player's file is left as it is
    if (!ProfileMerge::merge(shipped, player))
        return 0;
    const std::string temporary = std::string(argv[2]) + ".tmp";
    if (!player.SaveFile(temporary.c_str()) || std::rename(temporary.c_str(), argv[2]) != 0)
    {
        std::fprintf(stderr, "profilemerge: could not update %s\n", argv[2]);
        std::remove(temporary.c_str());
        return 1;
    }
    std::printf("profilemerge: the tracks of %s are up to date\n", argv[2]);
    return 0;
}
