/*
 * Finds a track's title through the player profile and remembers the answer by key, putting the
 * profile's current track back after each lookup.
 */
#include "screens/TrackTitles.h"

#include "config/PlayerProfile.h"

std::map<std::string, std::string> TrackTitles::sTitles;

std::string TrackTitles::titleOf(const std::string& trackKey)
{
    if (trackKey.empty())
        return trackKey;
    const auto known = sTitles.find(trackKey);
    if (known != sTitles.end())
        return known->second;
    PlayerProfile& profile = PlayerProfile::instance();
    // Selecting reads the record into the profile's current track: the race's record stays.
    const PlayerProfile::TrackRecord current = profile.track;
    std::string                      title = trackKey;
    if (profile.selectTrack(trackKey) && !profile.track.title.empty())
        title = profile.track.title;
    profile.track = current;
    // The fallback is stored too, so a key without a title is not looked up again.
    sTitles[trackKey] = title;
    return title;
}
