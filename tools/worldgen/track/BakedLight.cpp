/*
 * Computes vertex light from sky, sun and nearby lamps, then multiplies it by the albedo. Lamps
 * count only for colours computed after they were added, so they have to be registered before the
 * geometry is coloured. The look is held by reference and must outlive the object.
 */
#include "track/BakedLight.h"

#include "kit/MeshBuilder.h"

#include <algorithm>

BakedLight::BakedLight(const TrackLook& look)
    // The race's sun shines along (1.01, -1, -0.01).
    : mLook(look), mToSun(Ogre::Vector3(-1.01f, 1.0f, 0.01f).normalisedCopy())
{
}

void BakedLight::addLamp(const Ogre::Vector3& head)
{
    if (mLook.lampLit)
        mLamps.push_back(head);
}

Colour BakedLight::light(const Ogre::Vector3& position, const Ogre::Vector3& normal) const
{
    const float sun = std::max(0.0f, normal.dotProduct(mToSun));
    // Sky light: surfaces facing up see more of the sky than walls do.
    const float sky = mLook.ambient * (0.82f + 0.18f * std::max(0.0f, normal.y));
    // A wall facing away from the sun keeps 0.82 of the ambient level, a flat top all of it.
    const float k = sky + mLook.sun * sun;
    Colour      out = Colour(mLook.lightTint.r * k, mLook.lightTint.g * k, mLook.lightTint.b * k);
    for (const Ogre::Vector3& lamp : mLamps)
    {
        const float dx = position.x - lamp.x, dz = position.z - lamp.z;
        // Distance is measured on the ground plane, so lamp height and surface direction do not
        // matter.
        const float d2 = dx * dx + dz * dz;
        if (d2 > 26.0f * 26.0f)
            continue;
        const float fall = std::max(0.0f, 1.0f - d2 / (26.0f * 26.0f));
        // Squaring softens the rim of the pool: at 13 metres fall is 0.75 and k2 about 0.53.
        // Overlapping pools add up.
        const float k2 = 0.95f * fall * fall;
        out.r += 1.0f * k2;
        out.g += 0.78f * k2;
        out.b += 0.48f * k2;
    }
    return out;
}

uint32_t BakedLight::colour(const Ogre::Vector3& position, const Ogre::Vector3& normal,
                            const Colour& albedo) const
{
    const Colour l = light(position, normal);
    return packColour(albedo.r * l.r, albedo.g * l.g, albedo.b * l.b, 1.0f);
}
