/*
 * Carries a weather preset into OGRE by editing texture stages of the sky and track materials and
 * by attaching rain and lamp objects to scene nodes. For the track, tintTrack picks the materials,
 * tintFor chooses each colour and setTint writes it into the unlit passes. Materials belong to the
 * global material manager and outlive a single call, so a white tint is also written wherever an
 * earlier tint may remain. Rain and headlights belong to the scene manager that creates them.
 */
#include "race/WeatherLook.h"

#include <Ogre.h>
#include <OgreBillboard.h>
#include <OgreBillboardSet.h>
#include <OgreParticleSystem.h>
#include <OgreParticleSystemManager.h>

const char* const WeatherLook::kRainTemplate = "Weather/Rain";
const char* const WeatherLook::kTintUnit = "WeatherTint";

namespace
{
const char* const kSky = "CloudySky";

bool isTarmac(const std::string& part)
{
    return part == "Road" || part == "Kerb" || part == "Edge" || part == "StartLine";
}

// The last texture unit of the pass multiplies what the units before it made by the tint.
void setTint(Ogre::Pass* pass, const Ogre::ColourValue& tint)
{
    // Finding the unit by name lets a second call overwrite the first tint instead of stacking
    // another multiplication on it.
    Ogre::TextureUnitState* unit = pass->getTextureUnitState(WeatherLook::kTintUnit);
    const bool              plain = tint == Ogre::ColourValue::White;
    if (!unit && plain)
        return;
    if (!unit)
    {
        // It samples the first unit's texture but uses none of it: a stage needs a texture.
        const std::string texture =
            pass->getNumTextureUnitStates() > 0 ? pass->getTextureUnitState(0)->getTextureName() : "";
        if (texture.empty())
            return;
        // A new unit is appended after the others, so "current" below means their combined result.
        unit = pass->createTextureUnitState(texture);
        unit->setName(WeatherLook::kTintUnit);
    }
    // The tint is the second, manual source: a baked 0.8 under a tint of 0.3 gives 0.24. White
    // multiplies by one, which cancels an earlier tint without removing the unit.
    unit->setColourOperationEx(Ogre::LBX_MODULATE, Ogre::LBS_CURRENT, Ogre::LBS_MANUAL,
                               Ogre::ColourValue::White, plain ? Ogre::ColourValue::White : tint);
    // Alpha passes through from the earlier units, so the tint does not alter transparency.
    unit->setAlphaOperation(Ogre::LBX_SOURCE1, Ogre::LBS_CURRENT);
}
} // namespace

std::string WeatherLook::skyMaterial(const WeatherPreset& preset)
{
    if (preset.skyTint == Ogre::ColourValue::White)
        return kSky;
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    // Each preset gets its own clone, such as "CloudySky/Night", which later calls find by name.
    // Tinting the original would carry over into sunny races.
    const std::string      name = std::string(kSky) + "/" + preset.name;
    Ogre::MaterialPtr      sky = materials.getByName(name);
    if (!sky)
    {
        Ogre::MaterialPtr original = materials.getByName(kSky);
        if (!original)
            return kSky;
        sky = original->clone(name);
    }
    sky->load();
    Ogre::Pass* pass = sky->getTechnique(0)->getPass(0);
    if (pass->getNumTextureUnitStates() > 0)
        pass->getTextureUnitState(0)->setColourOperationEx(Ogre::LBX_MODULATE, Ogre::LBS_TEXTURE,
                                                           Ogre::LBS_MANUAL, Ogre::ColourValue::White,
                                                           preset.skyTint);
    return name;
}

Ogre::ColourValue WeatherLook::tintFor(const std::string& part, const WeatherPreset& preset,
                                       bool bakedForNight)
{
    if (part == "Collision" || part == "RoadInfo")
        return Ogre::ColourValue::White;
    if (part == "Glow" && preset.lampsLit)
        return Ogre::ColourValue::White;
    // A night bake cancels the track tint only for a preset with lit lamps; rain on such a track
    // still darkens it. Rainy "Road" gets red 0.7 * 0.72 = 0.504, while its "Glow" gets 0.7.
    Ogre::ColourValue tint = bakedForNight && preset.lampsLit ? Ogre::ColourValue::White : preset.trackTint;
    if (isTarmac(part))
        tint = tint * preset.roadTint;
    // Comparing with White includes alpha, so it has to be exactly one for an untinted part to be
    // recognised.
    tint.a = 1;
    return tint;
}

int WeatherLook::tintTrack(const std::string& trackGroup, const std::string& trackKey,
                           const WeatherPreset& preset, bool bakedForNight)
{
    // The slash keeps keys apart that begin alike: "1_10/" does not match "1_1002/Road".
    const std::string prefix = trackKey + "/";
    int               tinted = 0;
    auto              it = Ogre::MaterialManager::getSingleton().getResourceIterator();
    while (it.hasMoreElements())
    {
        Ogre::MaterialPtr  material = Ogre::static_pointer_cast<Ogre::Material>(it.getNext());
        const std::string& name = material->getName();
        if (material->getGroup() != trackGroup || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        material->load();
        const Ogre::ColourValue tint = tintFor(name.substr(prefix.size()), preset, bakedForNight);
        for (Ogre::Technique* technique : material->getTechniques())
            for (Ogre::Pass* pass : technique->getPasses())
                if (!pass->getLightingEnabled())
                    setTint(pass, tint);
        // Added units can change how a pass fits the hardware, so the usable techniques are worked
        // out again.
        material->compile();
        tinted += tint == Ogre::ColourValue::White ? 0 : 1;
    }
    return tinted;
}

Ogre::ParticleSystem* WeatherLook::makeRain(Ogre::SceneManager* scene, const WeatherPreset& preset)
{
    // Creating a system from an unknown template would throw; testing for it first means the race
    // merely goes without rain.
    if (preset.rainDrops <= 0 || !Ogre::ParticleSystemManager::getSingleton().getTemplate(kRainTemplate))
        return nullptr;
    // Both names are fixed, so a scene manager can hold one rain at a time; a second call before
    // it is cleared would throw.
    Ogre::ParticleSystem* rain = scene->createParticleSystem("WeatherRain", kRainTemplate);
    rain->setParticleQuota(size_t(preset.rainDrops));
    rain->setCastShadows(false);
    Ogre::SceneNode* node = scene->getRootSceneNode()->createChildSceneNode("WeatherRainNode");
    node->attachObject(rain);
    return rain;
}

void WeatherLook::moveRain(Ogre::ParticleSystem* rain, const Ogre::Vector3& camera)
{
    // Null is accepted, so the result of makeRain can be passed on unchecked.
    if (rain && rain->getParentSceneNode())
        rain->getParentSceneNode()->setPosition(camera);
}

Ogre::BillboardSet* WeatherLook::addHeadlights(Ogre::SceneManager* scene, Ogre::SceneNode* carNode,
                                               const std::string& carName)
{
    if (!carNode)
        return nullptr;
    // The body's box, in the node's space: the lamps sit at its front corners, +z forward.
    Ogre::AxisAlignedBox box;
    // Only objects attached directly to the node count, not those on child nodes. The box is
    // measured before the lamps are attached, so they do not enlarge it.
    for (Ogre::MovableObject* object : carNode->getAttachedObjects())
        box.merge(object->getBoundingBox());
    if (box.isNull() || box.isInfinite())
        box = Ogre::AxisAlignedBox(-0.9f, 0, -2.2f, 0.9f, 1.3f, 2.2f);
    const Ogre::Vector3 low = box.getMinimum(), high = box.getMaximum();
    const float         front = high.z - 0.1f, height = low.y + 0.35f * (high.y - low.y);
    const float         side = 0.7f * high.x;

    Ogre::BillboardSet* lamps = scene->createBillboardSet(carName + "/Headlights", 2);
    lamps->setMaterialName("Weather/Headlight");
    lamps->setDefaultDimensions(0.7f, 0.7f);
    lamps->setCastShadows(false);
    // The lamps mirror each other about x = 0, which presumes a body centred on its node.
    for (float x : {-side, side})
        lamps->createBillboard(Ogre::Vector3(x, height, front + 0.05f),
                               Ogre::ColourValue(1.0f, 0.97f, 0.85f));
    carNode->attachObject(lamps);

    Ogre::BillboardSet* pool = scene->createBillboardSet(carName + "/LightPool", 1);
    pool->setMaterialName("Weather/LightPool");
    // This type lays the billboard flat, facing along the common direction, here upwards; the
    // common up vector turns its 14-unit length along the car.
    pool->setBillboardType(Ogre::BBT_PERPENDICULAR_COMMON);
    pool->setCommonDirection(Ogre::Vector3::UNIT_Y);
    pool->setCommonUpVector(Ogre::Vector3::UNIT_Z);
    pool->setDefaultDimensions(7.0f, 14.0f);
    pool->setCastShadows(false);
    // Centred 7.5 ahead with a half length of 7, the pool starts 0.5 beyond the front. The small
    // lift keeps it from lying level with the bottom of the box.
    pool->createBillboard(Ogre::Vector3(0, low.y + 0.08f, front + 7.5f),
                          Ogre::ColourValue(0.55f, 0.52f, 0.42f));
    carNode->attachObject(pool);
    return lamps;
}
