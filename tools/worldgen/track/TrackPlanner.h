#pragma once

#include "track/TrackPath.h"
#include "track/TrackSummary.h"

#include <OgreQuaternion.h>

#include <vector>

// The numbers a track's shape gives without building any mesh: the start grid, the road
// points, the target lap time.
namespace TrackPlanner
{
// Height of a placed car's chassis origin above the road (reset points and start slots).
const float kCarLift = 0.42f;

// Orientation of a car standing on the road at this point: upright, nose along the road.
Ogre::Quaternion carOrientation(const PathPoint& p);
// Distances of the road points: about every 10 m, the first one after the start line.
std::vector<float> roadPointDistances(const TrackPath& path);
// The four start slots: a staggered grid behind the line.
void startGrid(const TrackPath& path, TrackSummary& summary);
// Estimate of a clean lap from the corners and straights (grip- and power-limited speeds).
float estimatedLapTime(const TrackPath& path);
// A lap time a good driver beats and a careless one does not: 10 % over the driving tests'
// bot lap when one was measured, else 12 % over the estimate; a tenth of a second.
float targetLapTime(const TrackDesign& design, const TrackPath& path);
// Summary of a design (no meshes).
TrackSummary summarise(const TrackDesign& design, const TrackPath& path);
} // namespace TrackPlanner
