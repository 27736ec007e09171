/*
 * Checks a loaded profile against the fixed order of elements that PlayerProfile reads by
 * position, and returns a message about the first difference, or "" when all is in place.
 * problem() walks the root's children and hands the options and each track to their own checks,
 * which go down to start slots, axes and single numbers. Each check relies on the ones before it
 * having found its elements, so their order matters. Elements after the last expected one are
 * ignored.
 */
#include "config/ProfileLayout.h"

#include "config/CheckedNumber.h"

#include <cmath>
#include <cstring>

// The order in which PlayerProfile reads and writes the options. Only the names are checked here;
// a bad option value does not make the file damaged, as the reader replaces or clamps it.
const char* const ProfileLayout::kOptionNames[kOptionCount] = {
    "VSync", "Gamma", "FullScreen", "Width", "Height", "FSAA", "RaceAlpha", "MusicOn", "MusicVolume"};

namespace
{
// Must agree with PlayerProfile::kTrackCount. Fewer tracks are an error.
const int         kTrackCount = 10;
const double      kLapTimeMax = 1.0e6; // seconds: no race lasts eleven days
const double      kCoordinate = 1.0e5; // metres from the origin a start slot may lie
const double      kLengthMax = 1.0e6;  // metres
const char* const kPositionAxes[] = {"x", "y", "z"};
// w comes last, as readTrack() expects when it builds the quaternion.
const char* const kOrientationAxes[] = {"x", "y", "z", "w"};

std::string at(const TiXmlNode* node)
{
    return "line " + std::to_string(node->Row()) + ": ";
}

std::string quoted(const char* text)
{
    // A null text becomes "", since building a std::string from null is undefined.
    return std::string("\"") + (text ? text : "") + "\"";
}

bool named(const TiXmlElement* element, const char* name)
{
    return element && std::strcmp(element->Value(), name) == 0;
}

// "" when `element` is named `name`; else the message about what stands there instead.
std::string expect(const TiXmlNode* parent, const TiXmlElement* previous, const TiXmlElement* element,
                   const char* name, const std::string& where)
{
    if (named(element, name))
        return "";
    // With FullScreen directly after VSync the message ends "found FullScreen where Gamma belongs
    // after VSync". If the list simply ends, there is no element to take a line number from, so
    // that of the previous element is used, or the parent's when there is none.
    const std::string after = previous ? std::string(" after ") + previous->Value() : std::string();
    if (!element)
        return at(previous ? previous : parent) + where + "no " + name + after;
    return at(element) + where + "found " + element->Value() + " where " + name + " belongs" + after;
}

const char* textOf(const TiXmlElement* element)
{
    // The same first-child rule as in PlayerProfile's text(), so the number checked here is the
    // one read later.
    const TiXmlNode* child = element->FirstChild();
    return child && child->ToText() ? child->Value() : "";
}
} // namespace

std::string ProfileLayout::problem(TiXmlDocument& document)
{
    TiXmlElement* root = document.RootElement();
    if (!root)
        return "no root element";
    TiXmlElement* player = root->FirstChildElement();
    std::string   found = expect(root, nullptr, player, "Player", "");
    if (!found.empty())
        return found;
    // Any first attribute will do, because the reader takes its value without looking at its name.
    if (!player->FirstAttribute())
        return at(player) + "Player has no Name";
    TiXmlElement* options = player->NextSiblingElement();
    // The second check runs only if the first found nothing, so checkOptions() never gets a null
    // element. The tracks below are handled the same way.
    if (!(found = expect(root, player, options, "Options", "")).empty() ||
        !(found = checkOptions(options)).empty())
        return found;
    const TiXmlElement* previous = options;
    for (int i = 0; i < kTrackCount; ++i)
    {
        const TiXmlElement* track = previous->NextSiblingElement();
        if (!(found = expect(root, previous, track, "Track", "")).empty() ||
            !(found = checkTrack(track)).empty())
            return found;
        previous = track;
    }
    return "";
}

std::string ProfileLayout::checkOptions(const TiXmlElement* options)
{
    const TiXmlElement* previous = nullptr;
    const TiXmlElement* option = options->FirstChildElement();
    for (const char* name : kOptionNames)
    {
        const std::string found = expect(options, previous, option, name, "Options: ");
        if (!found.empty())
            return found;
        previous = option;
        option = option->NextSiblingElement();
    }
    return "";
}

std::string ProfileLayout::checkTrack(const TiXmlElement* track)
{
    const char*       key = track->FirstAttribute() ? track->FirstAttribute()->Value() : nullptr;
    const std::string where = "Track " + quoted(key) + ": ";
    if (!key)
        return at(track) + "Track has no Key";
    // Index 0 is the title, 1 the target time, 2 to 8 the records for 1 to 7 laps, 9 to 12 the
    // start slots, 13 the length and 14 the description. The tests in the loop below use these
    // numbers, so a new field means changing both.
    std::string names[15] = {"Title", "TargetLapTime"};
    for (int lap = 1; lap <= 7; ++lap)
        names[1 + lap] = "LapRecord" + std::to_string(lap);
    for (int slot = 0; slot < 4; ++slot)
        names[9 + slot] = "StartSlot" + std::to_string(slot);
    names[13] = "Length";
    names[14] = "Description";

    const TiXmlElement* previous = nullptr;
    const TiXmlElement* field = track->FirstChildElement();
    // The step to the next sibling needs no null test: expect() reports a missing field and the
    // loop returns before getting there.
    for (int i = 0; i < 15; ++i, previous = field, field = field->NextSiblingElement())
    {
        std::string found = expect(track, previous, field, names[i].c_str(), where);
        // Title and Description match no branch, so they may hold any text or none.
        if (found.empty() && i >= 1 && i <= 8)
            found = checkNumber(field, 0.0, kLapTimeMax, where);
        else if (found.empty() && i >= 9 && i <= 12)
            found = checkSlot(field, where);
        else if (found.empty() && i == 13)
            found = checkNumber(field, 0.0, kLengthMax, where);
        if (!found.empty())
            return found;
    }
    return "";
}

std::string ProfileLayout::checkSlot(const TiXmlElement* slot, const std::string& where)
{
    const std::string   inSlot = where + slot->Value() + ": ";
    const TiXmlElement* position = slot->FirstChildElement();
    std::string         found = expect(slot, nullptr, position, "Position", inSlot);
    // Looked up only when the position was found; otherwise `position` may be null.
    const TiXmlElement* orientation = found.empty() ? position->NextSiblingElement() : nullptr;
    if (found.empty())
        found = expect(slot, position, orientation, "Orientation", inSlot);
    if (!found.empty())
        return found;

    // Read by position later, so the attributes must stand in this order.
    std::string problem = checkAxes(position, kPositionAxes, 3, kCoordinate, inSlot);
    // Has to come before the sum below, which follows four attributes without testing for null.
    if (!problem.empty() || !(problem = checkAxes(orientation, kOrientationAxes, 4, 1.5, inSlot)).empty())
        return problem;
    double                length = 0.0;
    const TiXmlAttribute* a = orientation->FirstAttribute();
    for (int i = 0; i < 4; ++i, a = a->Next())
        length += a->DoubleValue() * a->DoubleValue();
    // A loose lower bound, since the reader normalises the quaternion; one near zero gives no
    // usable direction. (0, 0, 0, 1) has length 1 and passes; four times 0.2 gives the root of
    // 0.16, which is 0.4, and is refused.
    if (std::sqrt(length) < 0.5)
        return at(orientation) + inSlot + "Orientation is not a rotation (its length is " +
               CheckedNumber::shown(std::sqrt(length)) + ")";
    return "";
}

std::string ProfileLayout::checkAxes(const TiXmlElement* element, const char* const* axes, int count,
                                     double range, const std::string& where)
{
    const TiXmlAttribute* attribute = element->FirstAttribute();
    // `attribute` is not null when the loop steps on, as a missing one has already returned.
    // Attributes after the last axis are not looked at.
    for (int i = 0; i < count; ++i, attribute = attribute->Next())
    {
        const std::string item = where + element->Value() + " " + axes[i];
        if (!attribute || std::strcmp(attribute->Name(), axes[i]) != 0)
            return at(element) + item + ": missing (the attributes go " + (count == 3 ? "x y z" : "x y z w") +
                   ")";
        double      value = 0.0;
        std::string why;
        // The range is symmetric around zero. Here a value that cannot be accepted makes the whole
        // profile damaged, with the reason in `why`.
        if (!CheckedNumber::read(attribute->Value(), -range, range, value, why))
            return at(element) + item + ": " + why;
    }
    return "";
}

std::string ProfileLayout::checkNumber(const TiXmlElement* field, double low, double high,
                                       const std::string& where)
{
    double      value = 0.0;
    std::string why;
    // An element without text is read as "", and `why` then tells what is wrong with it.
    if (CheckedNumber::read(textOf(field), low, high, value, why))
        return "";
    return at(field) + where + field->Value() + ": " + why;
}
