#pragma once

#include "track/TrackDesign.h"

#include <OgreVector.h>

#include <vector>

// One place on the racing line.
struct PathPoint
{
    Ogre::Vector3 position;  // on the road surface at the centre line, metres
    Ogre::Vector3 tangent;   // unit driving direction (follows the slope)
    Ogre::Vector3 left;      // unit horizontal vector to the driver's left
    float         distance;  // metres from the start line along the centre line
    float         curvature; // 1/metres, positive when turning left
};

// The closed centre line of a track: straights and circular arcs built from the control
// polygon, starting on the first straight, with a smooth height profile.
class TrackPath
{
public:
    explicit TrackPath(const TrackDesign& design);

    float     length() const { return mLength; }
    PathPoint at(float distance) const;
    // Distances of mesh rings: straights every straightStep metres, arcs at most arcStep
    // metres and 4 degrees apart. Starts at 0, ends just before the lap length.
    std::vector<float> ringDistances(float straightStep, float arcStep) const;
    // Sum of |turning angle| in radians over the lap.
    float totalTurning() const;

private:
    struct Piece
    {
        bool          arc;        // arc (true) or straight
        Ogre::Vector2 start;      // (x, z) where the piece begins
        Ogre::Vector2 direction;  // unit (x, z) direction of a straight
        Ogre::Vector2 centre;     // arc centre
        float         radius;     // arc radius, metres
        float         startAngle; // angle of start about the centre (x = cos, z = sin)
        float         spin;       // +1 when the angle grows along the arc, else -1
        float         turn;       // +1 left turn, -1 right turn
        float         length;     // metres
        float         begin;      // distance from the start line at the piece start
    };

    void  buildPieces(const TrackDesign& design);
    float height(float distance) const;

    std::vector<Piece>     mPieces;  // in driving order from the start line
    std::vector<HeightKey> mHeights; // sorted by fraction
    float                  mLength;  // metres
};
