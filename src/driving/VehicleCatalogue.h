#pragma once

#include "config/CheckedNumber.h"
#include "core/Singleton.h"
#include "driving/VehicleConfig.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class TiXmlElement;

// The cars that can be chosen, read from "Media/ChooseCarState/vehicleconfig.cfg", and the
// fixed list of track keys that every track screen indexes by track number. The racing
// state makes a fresh one for every race so that edits to the file show at the next race.
class VehicleCatalogue
{
public:
    static const char* const kFileName;
    static const int         kTrackCount = 10;

    static VehicleCatalogue& instance();
    static void              destroyInstance();

    // Reads the catalogue; throws GameError "can not read Media\ChooseCarState\vehicleconfig.cfg"
    // when the file is missing or not well-formed.
    explicit VehicleCatalogue(const std::string& fileName = kFileName);

    // The entry of a listed vehicle; throws GameError for a name that has none.
    const VehicleConfig& entry(const std::string& vehicleName) const;

    std::vector<std::string>                              trackNames;   // "" then the ten keys
    std::vector<std::string>                              vehicleNames; // "" then every vehicle in file order
    std::map<std::string, std::unique_ptr<VehicleConfig>> entries;      // vehicle name -> entry

private:
    // Numbers the reader keeps between elements: a missing attribute leaves the last one read.
    struct ReaderValues
    {
        double height = -0.379, lengthZ = 1.305, lengthF = 1.14, width = 0.75;
        double x = 0, y = 0, z = 0;
    };

    void        readVehicle(const TiXmlElement* vehicle);
    void        readChild(const TiXmlElement* child, VehicleConfig& config);
    static void readHandling(const TiXmlElement* element, VehicleConfig& config);
    static void readNumber(const TiXmlElement* element, const char* attribute,
                           const CheckedNumber::Range& range, double& value);

    ReaderValues mValues; // last numbers read, carried from vehicle to vehicle

    friend class Singleton<VehicleCatalogue, Shutdown::Stage::Manual>;
};
