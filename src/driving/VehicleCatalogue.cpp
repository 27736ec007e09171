/*
 * Reads the vehicle XML in the constructor into a list of names and a map of owned configurations,
 * and fills the fixed track list. Each element below the root goes through readVehicle, which
 * hands its children to readChild and from there to the number and handling readers. Wheel and
 * exhaust numbers pass through mValues, which is not reset between vehicles, so the order of the
 * file affects the result; handling values go straight into the configuration. Both lists hold an
 * empty string at index 0, so real items count from 1.
 */
#include "driving/VehicleCatalogue.h"

#include "config/CheckedNumber.h"
#include "core/GameError.h"

#include <tinyxml.h>

#include <cstdio>
#include <iostream>
#include <sstream>

namespace
{
const char* const kReadError = "can not read Media\\ChooseCarState\\vehicleconfig.cfg";
// Wheel and exhaust numbers beyond these would put wheels or flames metres from the body.
const CheckedNumber::Range kWheelHeight{-5.0, 5.0, 0.0};   // metres
// The lower bound stays above zero because these are distances: with a width of 0 the left and
// right wheels, placed at plus and minus width, would coincide.
const CheckedNumber::Range kWheelSpread{0.05, 5.0, 0.0};   // metres from the centre
const CheckedNumber::Range kExhaustAxis{-10.0, 10.0, 0.0}; // metres
// The order is the track number: "1_1002" lands at index 1 of trackNames and "10_2003" at index
// 10. With fewer keys than kTrackCount the rest would be null pointers, from which no std::string
// can be built.
const char* const          kTrackKeys[VehicleCatalogue::kTrackCount] = {
             "1_1002", "2_1005", "3_1008", "4_1010", "5_1018", "6_1019", "7_1024", "8_1025", "9_2002", "10_2003"};
} // namespace

const char* const VehicleCatalogue::kFileName = "Media/ChooseCarState/vehicleconfig.cfg";

VehicleCatalogue& VehicleCatalogue::instance()
{
    return *Singleton<VehicleCatalogue, Shutdown::Stage::Manual>::instance();
}

void VehicleCatalogue::destroyInstance()
{
    Singleton<VehicleCatalogue, Shutdown::Stage::Manual>::destroyInstance();
}

VehicleCatalogue::VehicleCatalogue(const std::string& fileName)
{
    TiXmlDocument document;
    if (!document.LoadFile(fileName.c_str()))
    {
        const std::string error =
            std::string(kReadError) + " (" +
            CheckedNumber::parsePlace(fileName, document.ErrorRow(), document.ErrorDesc()) + ")";
        std::cerr << error << std::endl;
        throw GameError(error);
    }
    vehicleNames.push_back("");
    // A document without a root element gives a catalogue with no vehicles, not an error.
    if (const TiXmlElement* root = document.RootElement())
        for (const TiXmlElement* vehicle = root->FirstChildElement(); vehicle;
             vehicle = vehicle->NextSiblingElement())
            readVehicle(vehicle);
    trackNames.push_back("");
    trackNames.insert(trackNames.end(), std::begin(kTrackKeys), std::end(kTrackKeys));
}

// The reference points into an object the map owns, so it must not outlive the catalogue.
const VehicleConfig& VehicleCatalogue::entry(const std::string& vehicleName) const
{
    auto found = entries.find(vehicleName);
    if (found == entries.end())
        throw GameError("no vehicle named " + vehicleName + " in the catalogue");
    return *found->second;
}

void VehicleCatalogue::readVehicle(const TiXmlElement* vehicle)
{
    const char* name = vehicle->Attribute("name");
    if (name == nullptr)
    {
        // Nothing could ever ask for it; listing it would only leave a blank line in the garage.
        std::cerr << "vehicleconfig.cfg: a vehicle without a name is left out" << std::endl;
        return;
    }
    vehicleNames.push_back(name);
    auto config = std::make_unique<VehicleConfig>();
    for (const TiXmlElement* child = vehicle->FirstChildElement(); child; child = child->NextSiblingElement())
        readChild(child, *config);
    // Copied after all children are read, so a vehicle without a wheelpos element takes the wheel
    // numbers of the vehicle before it, or the ReaderValues defaults if there was none.
    config->height = float(mValues.height);
    config->lengthZ = float(mValues.lengthZ);
    config->lengthF = float(mValues.lengthF);
    config->width = float(mValues.width);
    // Worked out in double and narrowed once: a height of -0.379 gives 0.34005 + 0.379, about
    // 0.71905.
    config->rideHeight = float(VehicleConfig::kRideHeightBase - double(config->height));
    // A repeated name replaces the earlier configuration, while vehicleNames keeps both mentions.
    entries[name] = std::move(config);
}

// Children may come in any order, and unknown elements are ignored. Packages and exhaust points
// add up, whereas a second wheelpos or uptexture overrides the first.
void VehicleCatalogue::readChild(const TiXmlElement* child, VehicleConfig& config)
{
    const std::string element = child->Value();
    if (element == "package")
    {
        if (const char* value = child->Attribute("value"))
            config.parts.push_back(value);
    }
    else if (element == "wheelpos")
    {
        readNumber(child, "height", kWheelHeight, mValues.height);
        readNumber(child, "lengthZ", kWheelSpread, mValues.lengthZ);
        readNumber(child, "lengthF", kWheelSpread, mValues.lengthF);
        readNumber(child, "width", kWheelSpread, mValues.width);
    }
    else if (element == "exhaustpoint")
    {
        readNumber(child, "x", kExhaustAxis, mValues.x);
        readNumber(child, "y", kExhaustAxis, mValues.y);
        readNumber(child, "z", kExhaustAxis, mValues.z);
        // Each element adds a point even when attributes are missing: after (0.3, 0.2, -1.8), an
        // element with only x="-0.3" adds (-0.3, 0.2, -1.8).
        config.exhaustPoints.emplace_back(float(mValues.x), float(mValues.y), float(mValues.z));
    }
    else if (element == "handling")
        readHandling(child, config);
    else if (element == "uptexture")
    {
        if (const char* value = child->Attribute("value"))
            config.upTexture = value;
    }
}

void VehicleCatalogue::readHandling(const TiXmlElement* element, VehicleConfig& config)
{
    if (const char* name = element->Attribute("displayname"))
        config.displayName = name;
    if (const char* text = element->Attribute("torque"))
    {
        // Samples separated by spaces; a curve needs two at least, else the old one stays. A
        // sample no engine has (infinite, negative, huge) ends the curve there.
        std::vector<float> samples;
        std::istringstream in(text);
        std::string        unused;
        // The size is tested first, so nothing is read beyond 64 samples. "1.5 4 -1 3" keeps 1.5
        // and 4: the -1 fails the check and ends the loop before the 3.
        for (double sample = 0;
             samples.size() < 64 && in >> sample && CheckedNumber::check(sample, 0, 1e4, unused);)
            samples.push_back(float(sample));
        if (samples.size() >= 2)
            config.torque = samples;
    }
    // Nonsense values (a car that cannot move, weighs nothing or has no grip) keep the defaults.
    const auto handling = [element](const char* attribute, double low, double high, float& field)
    {
        const char* text = element->Attribute(attribute);
        double      value = 0;
        std::string problem;
        // The number is read into a local, so a rejected one cannot touch the field. An absent
        // attribute keeps the default silently; only rejected text is logged.
        if (text && CheckedNumber::read(text, low, high, value, problem))
            field = float(value);
        else if (text)
            CheckedNumber::log("vehicleconfig.cfg: line " + std::to_string(element->Row()) + ": " +
                               element->Value() + " " + attribute + ": " + problem +
                               "; the standard value stays");
    };
    handling("revlimit", 1e-3, 1e4, config.revLimit); // radians per second
    handling("grip", 1e-3, 100.0, config.grip);
    handling("mass", 1e-3, 1e4, config.mass);
}

void VehicleCatalogue::readNumber(const TiXmlElement* element, const char* attribute,
                                  const CheckedNumber::Range& range, double& value)
{
    // A missing attribute keeps the last number read; so does one that holds no number.
    const char* text = element->Attribute(attribute);
    if (text == nullptr)
        return;
    const std::string where = "vehicleconfig.cfg: line " + std::to_string(element->Row()) + ": " +
                              element->Value() + " " + attribute;
    // The current value takes the place of the range's own third number, which is how the last
    // number survives: with 0.75 held, width="abc" leaves 0.75.
    value = CheckedNumber::parse(text, CheckedNumber::Range{range.low, range.high, value}, where);
}
