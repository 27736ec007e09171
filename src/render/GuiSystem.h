#pragma once

#include <CEGUI/String.h>

#include <string>

namespace CEGUI
{
class Renderer;
class System;
class Window;
class GUIContext;
} // namespace CEGUI
namespace Ogre
{
class RenderWindow;
}

// CEGUI on top of OGRE: the renderer, the TaharezLook skin, layouts and the mouse cursor.
// Created by the first screen that needs it and alive until the process ends.
class GuiSystem
{
public:
    static const char* const kResourceGroup; // every GUI file is read from this OGRE group

    // Made on first use, drawing into the window the render system told it of.
    static GuiSystem& instance();
    // The game's window; the render system sets it when it opens the window.
    static void setRenderWindow(Ogre::RenderWindow* window) { sWindow = window; }
    static bool exists() { return sInstance != nullptr; }
    // A GUI that draws nothing, reading its files from a folder: for tools and tests.
    static GuiSystem& createHeadless(const std::string& resourceFolder);

    // Loads a layout from the shared group and makes its root the current GUI sheet.
    CEGUI::Window* loadLayout(const std::string& fileName);
    // Makes the window the GUI sheet (root window of the default context).
    void           setSheet(CEGUI::Window* sheet);
    CEGUI::Window* sheet() const { return mSheet; }
    // Sets the default mouse cursor to an image of the TaharezLook skin, e.g. "MouseArrow".
    void setMouseCursor(const std::string& imageName);
    // Tells the GUI that the window changed size.
    void               setDisplaySize(int width, int height);
    CEGUI::GUIContext& context() const;

    // Shows or hides the GUI's mouse cursor; does nothing before the GUI exists.
    static void showMouseCursor(bool visible);
    // Advances the GUI's clock (tooltips, caret blink); does nothing before the GUI exists.
    static void injectTimePulse(float seconds);

private:
    GuiSystem();
    explicit GuiSystem(const std::string& resourceFolder);
    void loadSkin();

    CEGUI::Renderer* mRenderer = nullptr; // draws the GUI into the render window (or nowhere)
    CEGUI::Window*   mSheet = nullptr;    // current GUI sheet, null until a layout is shown
    CEGUI::System*   mSystem = nullptr;   // the CEGUI system

    static GuiSystem*          sInstance;
    static Ogre::RenderWindow* sWindow; // the game's window, not owned
};
