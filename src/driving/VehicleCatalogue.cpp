#include "driving/VehicleCatalogue.h"

#include "app/GameError.h"

#include <tinyxml.h>

#include <cstdio>
#include <iostream>
#include <sstream>

namespace
{
const char* const kReadError = "can not read Media\\ChooseCarState\\vehicleconfig.cfg";
const char* const kTrackKeys[VehicleCatalogue::kTrackCount] = {
    "1_1002", "2_1005", "3_1008", "4_1010", "5_1018", "6_1019", "7_1024", "8_1025", "9_2002", "10_2003"};
} // namespace

const char* const VehicleCatalogue::kFileName = "Media/ChooseCarState/vehicleconfig.cfg";
VehicleCatalogue* VehicleCatalogue::sInstance = nullptr;

VehicleCatalogue& VehicleCatalogue::instance()
{
    if (sInstance == nullptr)
        sInstance = new VehicleCatalogue();
    return *sInstance;
}

void VehicleCatalogue::destroyInstance()
{
    delete sInstance;
    sInstance = nullptr;
}

VehicleCatalogue::VehicleCatalogue(const std::string& fileName)
{
    TiXmlDocument document;
    if (!document.LoadFile(fileName.c_str()))
    {
        std::cerr << kReadError << std::endl;
        throw GameError(kReadError);
    }
    vehicleNames.push_back("");
    if (const TiXmlElement* root = document.RootElement())
        for (const TiXmlElement* vehicle = root->FirstChildElement(); vehicle;
             vehicle = vehicle->NextSiblingElement())
            readVehicle(vehicle);
    trackNames.push_back("");
    trackNames.insert(trackNames.end(), std::begin(kTrackKeys), std::end(kTrackKeys));
}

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
    config->height = float(mValues.height);
    config->lengthZ = float(mValues.lengthZ);
    config->lengthF = float(mValues.lengthF);
    config->width = float(mValues.width);
    config->rideHeight = float(VehicleConfig::kRideHeightBase - double(config->height));
    entries[name] = std::move(config);
}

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
        readNumber(child, "height", mValues.height);
        readNumber(child, "lengthZ", mValues.lengthZ);
        readNumber(child, "lengthF", mValues.lengthF);
        readNumber(child, "width", mValues.width);
    }
    else if (element == "exhaustpoint")
    {
        readNumber(child, "x", mValues.x);
        readNumber(child, "y", mValues.y);
        readNumber(child, "z", mValues.z);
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
        // Samples separated by spaces; a curve needs two at least, else the old one stays.
        std::vector<float> samples;
        std::istringstream in(text);
        for (double sample = 0; samples.size() < 64 && in >> sample;)
            samples.push_back(float(sample));
        if (samples.size() >= 2)
            config.torque = samples;
    }
    // Nonsense values (a car that cannot move, weighs nothing or has no grip) keep the defaults.
    double value = 0;
    if (readNumber(element, "revlimit", value) && value > 0)
        config.revLimit = float(value);
    if (readNumber(element, "grip", value) && value > 0)
        config.grip = float(value);
    if (readNumber(element, "mass", value) && value > 0)
        config.mass = float(value);
}

bool VehicleCatalogue::readNumber(const TiXmlElement* element, const char* attribute, double& value)
{
    const char* text = element->Attribute(attribute);
    double      read = 0;
    if (text == nullptr || std::sscanf(text, "%lf", &read) != 1)
        return false;
    value = read;
    return true;
}
