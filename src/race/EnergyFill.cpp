#include "race/EnergyFill.h"

#include <algorithm>
#include <cmath>

namespace
{
// The usual case, a PNG's bytes into the gauge's 32-bit texture, without a format lookup per
// pixel: the gauge is redrawn on every frame of a boost.
bool fillFast(const Ogre::PixelBox& picture, size_t filled, Ogre::uint8 opaque, const Ogre::PixelBox& target,
              size_t width, size_t height)
{
    const bool rgba = picture.format == Ogre::PF_BYTE_RGBA, rgb = picture.format == Ogre::PF_BYTE_RGB;
    if (target.format != Ogre::PF_A8R8G8B8 || !(rgba || rgb))
        return false;
    const size_t       step = rgba ? 4 : 3;
    const Ogre::uint8* from = picture.getTopLeftFrontPixelPtr();
    auto*              to = reinterpret_cast<Ogre::uint32*>(target.getTopLeftFrontPixelPtr());
    const Ogre::uint32 a = static_cast<Ogre::uint32>(opaque) << 24;
    for (size_t y = 0; y < height; ++y)
    {
        const Ogre::uint8* src = from + y * picture.rowPitch * step;
        Ogre::uint32*      dst = to + y * target.rowPitch;
        for (size_t i = 0; i < width; ++i, src += step)
            dst[i] = (i >= filled || EnergyFill::isCutOut(src[0], src[1], src[2]))
                         ? 0u
                         : a | (Ogre::uint32(src[0]) << 16) | (Ogre::uint32(src[1]) << 8) | src[2];
    }
    return true;
}
} // namespace

void EnergyFill::fill(const Ogre::PixelBox& picture, float value, float alpha, const Ogre::PixelBox& target)
{
    const size_t width = std::min(picture.getWidth(), target.getWidth());
    const size_t height = std::min(picture.getHeight(), target.getHeight());
    const size_t fromBytes = Ogre::PixelUtil::getNumElemBytes(picture.format);
    const size_t toBytes = Ogre::PixelUtil::getNumElemBytes(target.format);
    // The level is a share of the picture's width (of the whole row, whatever the row pitch).
    const float       filled = std::clamp(value, 0.0f, 1.0f) * static_cast<float>(picture.getWidth());
    const Ogre::uint8 opaque = static_cast<Ogre::uint8>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f);

    // Columns from this one on are past the level.
    const size_t firstEmpty = static_cast<size_t>(std::ceil(filled));
    if (fillFast(picture, firstEmpty, opaque, target, width, height))
        return;

    const Ogre::uint8* from = picture.getTopLeftFrontPixelPtr();
    Ogre::uint8*       to = target.getTopLeftFrontPixelPtr();
    for (size_t y = 0; y < height; ++y)
    {
        const Ogre::uint8* src = from + y * picture.rowPitch * fromBytes;
        Ogre::uint8*       dst = to + y * target.rowPitch * toBytes;
        for (size_t i = 0; i < width; ++i, src += fromBytes, dst += toBytes)
        {
            Ogre::uint8 r, g, b, a;
            Ogre::PixelUtil::unpackColour(&r, &g, &b, &a, picture.format, src);
            if (i >= firstEmpty || isCutOut(r, g, b))
                Ogre::PixelUtil::packColour(Ogre::uint8(0), Ogre::uint8(0), Ogre::uint8(0), Ogre::uint8(0),
                                            target.format, dst);
            else
                Ogre::PixelUtil::packColour(r, g, b, opaque, target.format, dst);
        }
    }
}
