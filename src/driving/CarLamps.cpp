/*
 * Shows a car's lamp state by swapping materials: addEntity records each lamp piece with its day
 * material, the setters store a flag, and apply works out the material from both, so parts and
 * state changes may come in either order.
 */
#include "driving/CarLamps.h"

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgreSubEntity.h>

const char* const CarLamps::kOnSuffix = "On";
const char* const CarLamps::kBrakeSuffix = "Brake";

namespace
{
bool endsWith(const std::string& name, const std::string& tail)
{
    // The size test comes first because the unsigned subtraction would wrap around for a name
    // shorter than the tail.
    return name.size() >= tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
}
} // namespace

void CarLamps::addEntity(Ogre::Entity* entity)
{
    for (size_t i = 0; i < entity->getNumSubEntities(); ++i)
    {
        Ogre::SubEntity*  sub = entity->getSubEntity(i);
        const std::string name = sub->getMaterialName();
        if (endsWith(name, "/Headlight"))
            mLamps.push_back({sub, name, false});
        else if (endsWith(name, "/Taillight"))
            mLamps.push_back({sub, name, true});
    }
    apply();
}

void CarLamps::setLit(bool lit)
{
    if (lit == mLit)
        return;
    mLit = lit;
    apply();
}

void CarLamps::setBraking(bool braking)
{
    if (braking == mBraking)
        return;
    mBraking = braking;
    apply();
}

void CarLamps::apply()
{
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    for (const Lamp& lamp : mLamps)
    {
        // Starting from the day name keeps suffixes from piling up over repeated changes. Braking
        // outranks lit on tail lamps: with both set, a/Taillight becomes a/TaillightBrake while
        // a/Headlight becomes a/HeadlightOn.
        std::string name = lamp.day;
        if (lamp.tail && mBraking)
            name += kBrakeSuffix;
        else if (mLit)
            name += kOnSuffix;
        // A car whose material file lacks the lit states keeps its lenses as they are.
        const std::string& group = lamp.subEntity->getMaterial()->getGroup();
        if (!materials.resourceExists(name, group))
            name = lamp.day;
        if (lamp.subEntity->getMaterialName() != name)
            lamp.subEntity->setMaterialName(name, group);
    }
}
