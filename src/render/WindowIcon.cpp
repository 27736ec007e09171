/*
 * Builds one flat icon array from a PNG per size, converting each picture to RGBA bytes before
 * packing it. Packing is the last step for a size, so one that cannot be opened or decoded adds
 * nothing and the others still follow each other without a gap.
 */
#include "render/WindowIcon.h"

#include <OgreDataStream.h>
#include <OgreException.h>
#include <OgreImage.h>
#include <OgrePixelFormat.h>

#include <fstream>

const std::vector<int>& WindowIcon::sizes()
{
    static const std::vector<int> all = {16, 32, 48, 64, 128};
    return all;
}

std::vector<unsigned long> WindowIcon::load(const std::string& iconFolder)
{
    std::vector<unsigned long> icon;
    for (int size : sizes())
    {
        const std::string file = iconFolder + "/zentravoxel-" + std::to_string(size) + ".png";
        auto*             in = new std::ifstream(file, std::ios::binary);
        if (!*in)
        {
            delete in;
            continue;
        }
        try
        {
            // The final true hands `in` to the stream, which frees it on closing; only the branch
            // above deletes it by hand.
            Ogre::DataStreamPtr stream(new Ogre::FileStreamDataStream(file, in, true));
            Ogre::Image         picture;
            picture.load(stream, "png");
            Ogre::Image rgba(Ogre::PF_BYTE_RGBA, picture.getWidth(), picture.getHeight());
            Ogre::PixelUtil::bulkPixelConversion(picture.getPixelBox(), rgba.getPixelBox());
            append(icon, int(rgba.getWidth()), int(rgba.getHeight()), rgba.getData());
        }
        catch (const Ogre::Exception&)
        {
            // A window without this size of its icon is still a window.
        }
    }
    return icon;
}

void WindowIcon::append(std::vector<unsigned long>& icon, int width, int height, const unsigned char* rgba)
{
    icon.push_back(static_cast<unsigned long>(width));
    icon.push_back(static_cast<unsigned long>(height));
    // Bytes 255, 128, 0, 255 become 0xFFFF8000. Each pixel takes a whole unsigned long even where
    // that has 64 bits, as X expects for 32-bit property data.
    for (int i = 0; i < width * height; ++i, rgba += 4)
        icon.push_back((static_cast<unsigned long>(rgba[3]) << 24) |
                       (static_cast<unsigned long>(rgba[0]) << 16) |
                       (static_cast<unsigned long>(rgba[1]) << 8) | rgba[2]);
}
