// profilemerge <shipped profile> <player profile>: see ProfileMerge. A missing player profile is
// left to the media layout (it copies the shipped one); the update is written through a
// temporary file renamed over the old one, so it never loses the profile.
#include "config/ProfileMerge.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: %s <shipped profile> <player profile>\n", argv[0]);
        return 2;
    }
    switch (ProfileMerge::updateFile(argv[1], argv[2], false))
    {
    case ProfileMerge::Update::Failed:
        std::fprintf(stderr, "profilemerge: could not bring %s up to date with %s\n", argv[2], argv[1]);
        return 1;
    case ProfileMerge::Update::Merged:
        std::printf("profilemerge: the tracks of %s are up to date\n", argv[2]);
        break;
    default:
        break;
    }
    return 0;
}
