#pragma once

#include <tinyxml.h>

#include <string>

// The layout of the player profile, checked by element names before the profile is read by
// position: a file with another shape (an element missing, moved or renamed, a start slot
// without its numbers) would otherwise be read as the wrong values and saved over.
//
//   <Profile> <Player Name=".."/> <Options> VSync Gamma FullScreen Width Height FSAA RaceAlpha
//   MusicOn MusicVolume </Options> then ten or more <Track Key=".."> Title TargetLapTime
//   LapRecord1..LapRecord7 StartSlot0..StartSlot3 (each: Position x y z, Orientation x y z w)
//   Length Description </Track>
class ProfileLayout
{
public:
    static const int         kOptionCount = 9;
    static const char* const kOptionNames[kOptionCount];

    // "" when the document has the profile's layout; else what is wrong, with its line
    // ("line 14: Track \"3_1008\": no StartSlot2 after StartSlot1").
    static std::string problem(TiXmlDocument& document);

private:
    static std::string checkOptions(const TiXmlElement* options);
    static std::string checkTrack(const TiXmlElement* track);
    static std::string checkSlot(const TiXmlElement* slot, const std::string& where);
    static std::string checkAxes(const TiXmlElement* element, const char* const* axes, int count,
                                 double range, const std::string& where);
    static std::string checkNumber(const TiXmlElement* field, double low, double high,
                                   const std::string& where);
};
