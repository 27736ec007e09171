#pragma once

#include <OgrePixelFormat.h>

#include <vector>

// Draws the nitrous gauge: its picture copied into the gauge texture from the left edge up to
// the energy level, with the HUD's transparency; near-white parts of the picture (the gaps
// between the segments) and everything right of the level are fully transparent.
// The full gauge is converted to the texture's format once (prepare); a new level is then only
// a copy of each row's filled part (copyLevel), with no pixel conversion per frame.
class EnergyFill
{
public:
    // Writes `target` from `picture` (any 8-bit colour formats; the smaller of the two sizes is
    // used). `value` is the level 0..1, `alpha` the HUD's opacity 0..1.
    static void fill(const Ogre::PixelBox& picture, float value, float alpha, const Ogre::PixelBox& target);

    // The full gauge in `format`, tightly packed rows of the picture's width, cut-outs zero.
    static std::vector<Ogre::uint8> prepare(const Ogre::PixelBox& picture, float alpha,
                                            Ogre::PixelFormat format);

    // Writes `target` (in the prepared format) from a prepared full gauge `pictureWidth` wide
    // and `pictureHeight` high: the columns left of the level `value` 0..1, the rest zero.
    static void copyLevel(const std::vector<Ogre::uint8>& full, size_t pictureWidth, size_t pictureHeight,
                          float value, const Ogre::PixelBox& target);

    // True for a picture pixel that the gauge leaves out: all three colour bytes above 253.
    static bool isCutOut(Ogre::uint8 r, Ogre::uint8 g, Ogre::uint8 b)
    {
        return r > 253 && g > 253 && b > 253;
    }
};
