#pragma once

#include "track/TrackSummary.h"

#include <string>
#include <vector>

// The ten track elements of the player profile, written from the tracks' summaries.
namespace ProfileTracks
{
// The elements as XML text, indented as the shipped profile is.
std::string elements(const std::vector<TrackSummary>& tracks);
// Replaces the track elements of a profile file (everything from the first "<Track" line
// to the last "</Track>" line) and keeps every other byte. False when none are found.
bool rewrite(const std::string& profilePath, const std::vector<TrackSummary>& tracks);
} // namespace ProfileTracks
