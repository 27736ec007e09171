#pragma once

#include "car/CarDesign.h"
#include "kit/MeshBuilder.h"
#include "kit/ShapeWriter.h"

#include <vector>

// The visible parts of a car in design coordinates: the painted body (a side profile with
// wheel arches swept across the width, with chamfered edges and a narrower top), the
// glass, the lights and the dark trim (grille, mirrors, pipes, wing, bed, cockpit).
class CarBody
{
public:
    // Reference wheel radius: the garage floor puts wheel centres this high (scaled); a car's
    // own wheels (CarDesign::wheelRadius) may be a little larger or smaller.
    static constexpr float kWheelRadius = 0.34f;

    explicit CarBody(const CarDesign& design);

    MeshBuilder body;   // paint, with the "bodymask" unit
    MeshBuilder glass;  // windows
    MeshBuilder lights; // head and tail lights
    MeshBuilder trim;   // black plastic, rubber and chrome bits

    // Tail pipe ends (design coordinates), where the exhaust fires burn.
    std::vector<Ogre::Vector3> exhaustTips;

private:
    // One point of a body cross-section's left half (x >= 0), from the bottom edge up the side,
    // over the rounded shoulder and across the crowned top to the centre line.
    struct SectionPoint
    {
        Ogre::Vector2 xy;  // (x, y)
        bool          top; // on the top surface (painted from the top picture)
    };

    // The top line smoothed through the design's points (no overshoot between them).
    float top(float z) const;
    float halfWidthAt(float z, float y) const;
    // Underside height at z: the floor, the wheel arches and the chin and tail ramps.
    float                     bottomAt(float z) const;
    std::vector<SectionPoint> section(float z, float inset) const;
    // Height of the body's upper surface at (z, x), the section pulled in by inset.
    float upperAt(float z, float x, float inset = 0.0f) const;
    // Where the body's cross-sections stand along z, tail to nose.
    std::vector<float> stations() const;
    void               sweepBody();
    void               cabin();
    void               interior();
    void               openCockpit();
    void               lamps();
    void               details();
    // A quad that faces away from `inside`, whatever order the corners come in.
    void outwardQuad(ShapeWriter& w, Ogre::Vector3 a, Ogre::Vector3 b, Ogre::Vector3 c, Ogre::Vector3 d,
                     const Ogre::Vector3& inside, const UvRect& uv = UvRect());
    // Texture coordinates in the paint picture: sides in the upper half, top in the lower.
    Ogre::Vector2 sideUv(float z, float y, bool left) const;
    Ogre::Vector2 topUv(float z, float x) const;

    const CarDesign& mDesign;          // the car
    std::string      mName;            // material prefix
    float            mShoulder = 0.0f; // radius of the rounded edge between the sides and the top, metres
};
