#pragma once

#include <tinyxml.h>

// Merges the shipped profile's track elements into a player's profile. Elements are found by
// position as the game reads them: the player element, the options element, then the tracks,
// each keyed by its first attribute; a track's children 3 to 9 are its lap records.
class ProfileMerge
{
public:
    static const int kRecordFirst = 2; // index of the one-lap record among a track's children
    static const int kRecordCount = 7;

    // Updates `player` from `shipped`; true when anything changed.
    static bool merge(const TiXmlDocument& shipped, TiXmlDocument& player);

private:
    static TiXmlElement* findTrack(TiXmlElement* root, const char* key);
    static void          keepRecords(const TiXmlElement* from, TiXmlElement* to);
};
