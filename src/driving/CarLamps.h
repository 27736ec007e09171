#pragma once

#include <string>
#include <vector>

namespace Ogre
{
class Entity;
class SubEntity;
} // namespace Ogre

// The lamp glass of one car. By day the head and tail lamps show their unlit lenses; with the
// lamps on (night) they glow, and the tail lamps glow brighter still while the car brakes. Each
// state is a material of the car's own material file ("<car>/Headlight", "<car>/HeadlightOn",
// "<car>/Taillight", "<car>/TaillightOn", "<car>/TaillightBrake"), put on the lamps'
// sub-entities only: the car's other parts, and other cars of the same model, keep theirs.
class CarLamps
{
public:
    static const char* const kOnSuffix;    // lit lamp material: day name + this
    static const char* const kBrakeSuffix; // braking tail lamp material: tail lamp name + this

    // Takes every head and tail lamp sub-entity of a body part (none for other parts).
    void addEntity(Ogre::Entity* entity);
    void setLit(bool lit);
    void setBraking(bool braking);
    bool isLit() const { return mLit; }
    bool isBraking() const { return mBraking; }
    // Head and tail lamp sub-entities found.
    size_t getLampCount() const { return mLamps.size(); }

private:
    struct Lamp
    {
        Ogre::SubEntity* subEntity; // one lamp glass piece of the car
        std::string      day;       // its material by day, as the mesh names it
        bool             tail;      // a tail lamp (brakes), not a head lamp
    };

    void apply();

    std::vector<Lamp> mLamps;           // head and tail lamp pieces of the car
    bool              mLit = false;     // lamps on
    bool              mBraking = false; // brake held
};
