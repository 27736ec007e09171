#include "race/EnergyFill.h"

#include <algorithm>

void EnergyFill::fill(const Ogre::PixelBox& picture, float value, float alpha, const Ogre::PixelBox& target)
{
    const size_t width     = std::min(picture.getWidth(), target.getWidth());
    const size_t height    = std::min(picture.getHeight(), target.getHeight());
    const size_t fromBytes = Ogre::PixelUtil::getNumElemBytes(picture.format);
    const size_t toBytes   = Ogre::PixelUtil::getNumElemBytes(target.format);
    // The level is a share of the picture's width (of the whole row, whatever the row pitch).
    const float       filled = std::clamp(value, 0.0f, 1.0f) * static_cast<float>(picture.getWidth());
    const Ogre::uint8 opaque = static_cast<Ogre::uint8>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f);

    const Ogre::uint8* from = picture.getTopLeftFrontPixelPtr();
    Ogre::uint8*       to   = target.getTopLeftFrontPixelPtr();
    for (size_t y = 0; y < height; ++y)
    {
        const Ogre::uint8* src = from + y * picture.rowPitch * fromBytes;
        Ogre::uint8*       dst = to + y * target.rowPitch * toBytes;
        for (size_t i = 0; i < width; ++i, src += fromBytes, dst += toBytes)
        {
            Ogre::uint8 r, g, b, a;
            Ogre::PixelUtil::unpackColour(&r, &g, &b, &a, picture.format, src);
            if (static_cast<float>(i) >= filled || isCutOut(r, g, b))
                Ogre::PixelUtil::packColour(Ogre::uint8(0), Ogre::uint8(0), Ogre::uint8(0), Ogre::uint8(0),
                                            target.format, dst);
            else
                Ogre::PixelUtil::packColour(r, g, b, opaque, target.format, dst);
        }
    }
}
