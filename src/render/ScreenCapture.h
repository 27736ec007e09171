#pragma once

#include <functional>
#include <string>

namespace Ogre
{
class RenderWindow;
}
struct TimeOfDay;

// Screenshots of the game window: what the player sees, written as a JPEG into the pictures folder
// (Media/ScreenShot in build/game) as "screen_<day>_<h>_<m>_<s>.jpg"; a second shot within the
// same second gets "-2", then "-3" and so on before ".jpg", so none is overwritten.
class ScreenCapture
{
public:
    using Exists = std::function<bool(const std::string& path)>;

    // The first free file name in `folder` for this time of day.
    static std::string fileName(const std::string& folder, const TimeOfDay& time, const Exists& exists);
    // Renders the current view once more without showing it and writes that picture, so nothing
    // drawn afterwards (the white flash) ends up in it. Returns the file, absolute; throws
    // Ogre::Exception when it cannot be written.
    static std::string save(Ogre::RenderWindow& window, const std::string& folder, const TimeOfDay& time);
};
