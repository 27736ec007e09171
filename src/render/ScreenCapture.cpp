/*
 * Finds an unused file name by asking a caller-supplied test, then draws the view, reads the
 * pixels back and encodes them to disk. The name search touches no disk itself; save() gives it a
 * test that looks at the real file system.
 */
#include "render/ScreenCapture.h"

#include "platform/TimeOfDay.h"

#include <OgreImage.h>
#include <OgreRenderWindow.h>

#include <filesystem>
#include <system_error>

std::string ScreenCapture::fileName(const std::string& folder, const TimeOfDay& time, const Exists& exists)
{
    const std::string base = folder + "/screen_" + std::to_string(time.day) + "_" +
                             std::to_string(time.hour) + "_" + std::to_string(time.minute) + "_" +
                             std::to_string(time.second);
    std::string name = base + ".jpg";
    // Numbering starts at 2 because the plain name counts as the first: with screen_3_14_5_9.jpg
    // and its -2 taken, -3 is returned. The bound ends the search at -9999.
    for (int counter = 2; exists(name) && counter < 10000; ++counter)
        name = base + "-" + std::to_string(counter) + ".jpg";
    return name;
}

std::string ScreenCapture::save(Ogre::RenderWindow& window, const std::string& folder, const TimeOfDay& time)
{
    // The error_code overloads do not throw, so a folder that cannot be made shows up only when
    // the image is saved.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::string file = std::filesystem::absolute(fileName(folder, time,
                                                                [](const std::string& path)
                                                                {
                                                                    std::error_code e;
                                                                    return std::filesystem::exists(path, e);
                                                                }),
                                                       error);
    // Draw into the back buffer and read it there: after a swap its content is undefined.
    window.update(false);
    Ogre::Image image(window.suggestPixelFormat(), window.getWidth(), window.getHeight());
    window.copyContentsToMemory(Ogre::Box(0, 0, window.getWidth(), window.getHeight()), image.getPixelBox(),
                                Ogre::RenderTarget::FB_BACK);
    // update(false) left the buffers unswapped.
    window.swapBuffers();
    image.save(file);
    return file;
}
