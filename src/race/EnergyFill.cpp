/*
 * Draws a level bar by copying the left columns of a picture and zeroing the rest. prepare
 * converts the whole picture into a packed buffer, which copyLevel can reuse for each new level;
 * fill runs both at once. The buffer carries no size or format, so copyLevel needs the same
 * picture dimensions and a target in the prepared format.
 */
#include "race/EnergyFill.h"

#include <algorithm>
#include <cmath>
#include <cstring>

void EnergyFill::fill(const Ogre::PixelBox& picture, float value, float alpha, const Ogre::PixelBox& target)
{
    copyLevel(prepare(picture, alpha, target.format), picture.getWidth(), picture.getHeight(), value, target);
}

std::vector<Ogre::uint8> EnergyFill::prepare(const Ogre::PixelBox& picture, float alpha,
                                             Ogre::PixelFormat format)
{
    const size_t             width = picture.getWidth(), height = picture.getHeight();
    const size_t             fromBytes = Ogre::PixelUtil::getNumElemBytes(picture.format);
    const size_t             toBytes = Ogre::PixelUtil::getNumElemBytes(format);
    // The conversion truncates: an alpha of 0.5 becomes 127.
    const Ogre::uint8        opaque = static_cast<Ogre::uint8>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f);
    std::vector<Ogre::uint8> full(width * height * toBytes, 0);
    const Ogre::uint8*       from = picture.getTopLeftFrontPixelPtr();
    for (size_t y = 0; y < height; ++y)
    {
        // rowPitch counts pixels, not bytes, and may exceed the width; the prepared buffer has no
        // such padding.
        const Ogre::uint8* src = from + y * picture.rowPitch * fromBytes;
        Ogre::uint8*       dst = full.data() + y * width * toBytes;
        for (size_t i = 0; i < width; ++i, src += fromBytes, dst += toBytes)
        {
            Ogre::uint8 r, g, b, a;
            Ogre::PixelUtil::unpackColour(&r, &g, &b, &a, picture.format, src);
            Ogre::PixelUtil::packColour(r, g, b, opaque, format, dst);
            // The test sees colour only; the picture's own alpha is discarded.
            if (isCutOut(r, g, b))
                Ogre::PixelUtil::packColour(Ogre::uint8(0), Ogre::uint8(0), Ogre::uint8(0), Ogre::uint8(0),
                                            format, dst);
        }
    }
    return full;
}

void EnergyFill::copyLevel(const std::vector<Ogre::uint8>& full, size_t pictureWidth, size_t pictureHeight,
                           float value, const Ogre::PixelBox& target)
{
    const size_t width = std::min<size_t>(pictureWidth, target.getWidth());
    const size_t height = std::min<size_t>(pictureHeight, target.getHeight());
    const size_t bytes = Ogre::PixelUtil::getNumElemBytes(target.format);
    // The level is a share of the picture's width; columns from `firstEmpty` on are past it.
    const float  filled = std::clamp(value, 0.0f, 1.0f) * static_cast<float>(pictureWidth);
    // Rounding up shows a column for even a tiny level: 0.425 of 100 columns is 42.5, so 43 are
    // copied. A narrower target cuts the bar off, it does not scale it.
    const size_t firstEmpty = std::min(width, static_cast<size_t>(std::ceil(filled)));
    // A buffer too short for the picture leaves the target untouched, since the row copies would
    // read past its end.
    if (full.size() < pictureWidth * pictureHeight * bytes)
        return;
    Ogre::uint8* to = target.getTopLeftFrontPixelPtr();
    for (size_t y = 0; y < height; ++y)
    {
        Ogre::uint8* dst = to + y * target.rowPitch * bytes;
        std::memcpy(dst, full.data() + y * pictureWidth * bytes, firstEmpty * bytes);
        // Clearing the remainder erases columns left from a higher level.
        std::memset(dst + firstEmpty * bytes, 0, (width - firstEmpty) * bytes);
    }
}
