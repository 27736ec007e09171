#pragma once

#include "config/CheckedNumber.h"
#include "config/GraphicsQuality.h"

#include <OgreQuaternion.h>
#include <OgreVector.h>

#include <tinyxml.h>

#include <map>
#include <string>

// The player's persistent profile "Media/RaceOption/PlayerScript.xml": name, display
// options, music, HUD transparency and, for the track asked for last, its record.
// Elements are found by position, never by name. Saved when the process ends.
class PlayerProfile
{
public:
    static const char* const kFileName;
    static const int         kLapCounts = 7; // lap records for races of 1..7 laps
    static const int         kStartSlots = 4;
    static const int         kTrackCount = 10;
    static constexpr float   kDefaultEffectsVolume = 0.8f;
    static const char* const kEffectsVolumeAttribute; // "EffectsVolume"
    static const char* const kQualityAttribute;       // "Quality"

    struct TrackRecord
    {
        std::string      trackKey;                    // key that was asked for
        std::string      title;                       // shown as the track's name
        float            targetLapTime = 0.0f;        // seconds per lap a win must beat
        float            lapRecords[kLapCounts] = {}; // best total time, seconds, for 1..7 laps
        Ogre::Vector3    startPositions[kStartSlots] = {Ogre::Vector3::ZERO, Ogre::Vector3::ZERO,
                                                        Ogre::Vector3::ZERO, Ogre::Vector3::ZERO};
        Ogre::Quaternion startOrientations[kStartSlots] = {}; // identity
        int              length = 0;                          // metres
        std::string      description;
    };

    // The profile as shipped, in the media folder (its own copy, since a portable game keeps the
    // player's file there too): the game runs on it, saving nothing, when the player's is damaged.
    static const char* const kShippedFileName;

    static PlayerProfile& instance();
    // Saves and deletes the profile (process end).
    static void destroyInstance();

    // Loads the profile; throws GameError "Can not find player script file!" when the file is
    // missing. A file that is not well-formed XML or lacks the profile's layout is damaged: it is
    // never read nor written; with a shipped profile to fall back on that is loaded instead
    // (damage() tells why, save() refuses), without one "Player script file is damaged! (..)" is
    // thrown.
    explicit PlayerProfile(const std::string& fileName = kFileName, const std::string& shippedFileName = "");
    ~PlayerProfile();
    PlayerProfile(const PlayerProfile&) = delete;
    PlayerProfile& operator=(const PlayerProfile&) = delete;

    // Loads the record of the track with this key; false (record unchanged) when none has it.
    bool selectTrack(std::string key);
    // Writes the in-memory name and options into the document (not yet to disk).
    void storeOptions();
    // Full screen or windowed for this run only (the command line): the stored choice is
    // written back unless the options screen changes the mode.
    void overrideFullScreen(bool on);
    // Stores a new record for races of lapCount laps (1..7) of the selected track.
    bool setLapRecord(int lapCount, float seconds);
    // Writes the document through a temporary file renamed over the old one, so a failed
    // save leaves the old profile intact. False (and a console line) on failure.
    bool save() const;
    // Why the last save failed, for the player: "Could not save the player profile (..)".
    const std::string& saveError() const { return mSaveError; }
    const std::string& fileName() const { return mFileName; }
    // Why the player's file was set aside for the shipped one; "" when it was read.
    const std::string& damage() const { return mDamage; }

    std::string name;
    std::string vsync;              // render-window "vsync" option text
    std::string gamma;              // render-window "gamma" option text
    bool        fullScreen = false; // "Yes" in the file
    int         width = 800;        // window client size, pixels
    int         height = 600;
    std::string fsaa;               // render-window "FSAA" option text
    float       raceAlpha = 1.0f;   // HUD transparency
    bool        musicOn = true;     // "Yes" in the file
    float       musicVolume = 1.0f; // 0..1
    // 0..1, the options element's attribute "EffectsVolume": older games read the options by
    // position and never see it; a profile without it gets kDefaultEffectsVolume.
    float              effectsVolume = kDefaultEffectsVolume;
    TrackRecord        track; // the track loaded last by selectTrack
    std::map<int, int> videoModeWidths;
    std::map<int, int> videoModeHeights;

    // The picture's preset, the options element's attribute "Quality" ("Low", "Medium", "High"),
    // as unseen by older games as the effects volume; without it, or damaged, High.
    GraphicsQuality::Level quality = GraphicsQuality::kDefault;

private:
    TiXmlElement* playerElement() const;
    TiXmlElement* optionsElement() const;
    void          readOptions();
    void          readQuality();
    void          readTrack(TiXmlElement* trackElement);
    std::string   place(const std::string& item) const; // "file: item", for log lines
    static float number(const std::string& text, const CheckedNumber::Range& range, const std::string& where);

    void        load(const std::string& shippedFileName);
    std::string damageOf(TiXmlDocument& document) const;

    int                 mFullScreenOverride = -1;  // -1 none, else the mode the command line asked for
    bool                mStoredFullScreen = false; // the file's choice while it is overridden
    std::string         mFileName;                 // where the profile is loaded from and saved to
    TiXmlDocument       mDocument;                 // the loaded profile, kept for writing back
    std::string         mDamage;                   // why the player's file is not used; saving is off then
    mutable std::string mSaveError;                // why the last save failed

    static PlayerProfile* sInstance;
};
