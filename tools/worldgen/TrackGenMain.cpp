// Generates the ten tracks, their road points, previews and profile numbers, and the sky.
// Usage: zv_trackgen <Media dir> [--profile <PlayerScript.xml>] [--only <key>]
//   --profile: rewrite that profile's track elements from the tracks' shapes and stop.
#include "kit/FileOut.h"
#include "kit/OgreHeadless.h"
#include "track/ProfileTracks.h"
#include "track/SkyBuilder.h"
#include "track/TrackBuilder.h"
#include "track/TrackDesign.h"
#include "track/TrackPath.h"
#include "track/TrackPlanner.h"

#include <OgreException.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Summarises every track in design order, building each path just for the purpose. Both the
// --profile rewrite and the element file at the end of a full run use it, so they hold all tracks
// whatever --only says.
std::vector<TrackSummary> summaries()
{
    std::vector<TrackSummary> out;
    for (const TrackDesign& d : trackDesigns())
        out.push_back(TrackPlanner::summarise(d, TrackPath(d)));
    return out;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: %s <Media dir> [--profile <file>] [--only <key>]\n", argv[0]);
        return 2;
    }
    const std::string media = argv[1];
    std::string       only;
    // Stops one short of the end because each option reads the argument after it.
    for (int i = 2; i + 1 < argc; ++i)
    {
        if (std::strcmp(argv[i], "--profile") == 0)
        {
            // This mode works from the shapes alone and returns from inside the loop, so OGRE is
            // never started and no track is built.
            if (!ProfileTracks::rewrite(argv[i + 1], summaries()))
            {
                std::fprintf(stderr, "no track elements in %s\n", argv[i + 1]);
                return 1;
            }
            std::printf("rewrote the track elements of %s\n", argv[i + 1]);
            return 0;
        }
        if (std::strcmp(argv[i], "--only") == 0)
            only = argv[i + 1];
    }
    try
    {
        const auto   t0 = std::chrono::steady_clock::now();
        // Must outlive the sky and track builders, which run until the end of this block.
        OgreHeadless ogre;
        // The sky is built on every run that gets here, even with --only.
        SkyBuilder::build(media);
        const auto& designs = trackDesigns();
        for (size_t i = 0; i < designs.size(); ++i)
        {
            if (!only.empty() && designs[i].key != only)
                continue;
            const auto   start = std::chrono::steady_clock::now();
            // The number is the track's place in the full list, counted from 1, so --only does not
            // change it: the third design stays 3 when built alone. A key that matches nothing
            // builds no track.
            TrackBuilder builder(designs[i], static_cast<int>(i + 1));
            builder.build(media);
            const auto&  s = builder.stats();
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            // Built after the clock is read, so the time printed covers the builder alone.
            const TrackPath path(designs[i]);
            std::printf(
                "%-8s %7zu visible triangles, %6zu collision, %4zu road points, %5zu KB, lap estimate %.1f s,"
                " bot %.1f s, %.0f ms\n",
                designs[i].key.c_str(), s.visibleTriangles, s.collisionTriangles, s.roadPoints,
                s.archiveBytes / 1024, TrackPlanner::estimatedLapTime(path), designs[i].botLap, ms);
        }
        // The profile's track elements as the shapes give them (compared with the shipped
        // profile by the world tests).
        FileOut::write("track-elements.xml", ProfileTracks::elements(summaries()));
        // The total also takes in starting OGRE, the sky and the summaries for the element file.
        const double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        std::printf("tracks generated in %.2f s\n", total);
    }
    catch (const Ogre::Exception& e)
    {
        std::fprintf(stderr, "zv_trackgen: %s\n", e.getFullDescription().c_str());
        return 1;
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "zv_trackgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
