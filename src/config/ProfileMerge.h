#pragma once

#include <tinyxml.h>

#include <string>

// Merges the shipped profile's track elements into a player's profile. Elements are found by
// position as the game reads them: the player element, the options element, then the tracks,
// each keyed by its first attribute; a track's children 3 to 9 are its lap records.
class ProfileMerge
{
public:
    static const int kRecordFirst = 2; // index of the one-lap record among a track's children
    static const int kRecordCount = 7;

    enum class Update
    {
        Unchanged, // already up to date
        Merged,    // new track data written into the player's file
        Copied,    // there was none: the shipped profile was copied
        Failed     // the shipped profile unreadable or the player's file not written
    };

    // Updates `player` from `shipped`; true when anything changed.
    static bool merge(const TiXmlDocument& shipped, TiXmlDocument& player);
    // Brings the player's profile file up to date with the shipped one, through a temporary file
    // renamed over it. With `copyWhenMissing` a missing or unreadable player file becomes a copy
    // of the shipped one; without, it is left alone (Unchanged).
    static Update updateFile(const std::string& shippedFile, const std::string& playerFile,
                             bool copyWhenMissing);

private:
    static TiXmlElement* findTrack(TiXmlElement* root, const char* key);
    static void          keepRecords(const TiXmlElement* from, TiXmlElement* to);
};
