#pragma once

#include <OgreVector.h>

#include <string>
#include <vector>

// One car of the catalogue: its visual parts, where its wheels and exhaust fires sit and
// which texture paints its body.
struct VehicleConfig
{
    // Wheels of a car hang by this much less than this constant minus its height value.
    static constexpr double kRideHeightBase = 0.3400540053844452;

    std::vector<std::string> parts;            // mesh part names in file order; "_Wheel" ones name the wheels
    float                    height = -0.379f; // vertical wheel position value
    float                    lengthZ = 1.305f; // rear axle of the race car, front wheels of the display model
    float                    lengthF = 1.14f;  // front axle of the race car, rear wheels of the display model
    float                    width = 0.75f;    // half track: left wheels at +width, right at -width
    float                    rideHeight = float(kRideHeightBase + 0.379); // kRideHeightBase - height
    std::vector<Ogre::Vector3> exhaustPoints; // exhaust fire positions relative to the car
    std::string                upTexture;     // replaces the "bodymask" texture unit; empty: none
    // How the car drives ("handling" element); a catalogue without it gets the values every
    // car once shared.
    std::string        displayName;             // what the garage calls the car; empty: its name
    std::vector<float> torque = {1.55f, 4.05f}; // engine torque curve, from rpm 0 to the rev limit
    float              revLimit = 90.0f;        // driven wheels' top spin, radians per second
    float              grip = 2.2f;             // rear tyre friction; the front tyres get 1.5 / 2.2 of it
    float              mass = 5.0f;             // chassis mass

    // The last part whose name contains "_Wheel", or "" when there is none.
    std::string wheelBase() const;
};
