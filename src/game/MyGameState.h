#pragma once

#include "input/PadButton.h"

#include <OIS/OISKeyboard.h>
#include <OIS/OISMouse.h>

#include <string>

// A screen of the game. Screens are singletons on MyGame's stack: created once, entered
// many times; one-time set-up belongs in the constructor, showing and hiding in enter/exit.
class MyGameState
{
public:
    virtual ~MyGameState() = default;
    // Shows the screen when it becomes the top of the stack.
    virtual void enter() = 0;
    // Hides the screen when it leaves the stack.
    virtual void exit() = 0;
    // Another screen was pushed over this one.
    virtual void pause() = 0;
    // The screen above this one was popped.
    virtual void resume() = 0;
    // Called once a frame before the services and the render, with the frame time in seconds.
    virtual void frameStarted(float frameTime) = 0;
    // Called once a frame after the render.
    virtual void frameEnded(float frameTime);
    virtual bool keyPressed(const OIS::KeyEvent& event) = 0;
    virtual bool keyReleased(const OIS::KeyEvent& event) = 0;
    virtual bool mouseMoved(const OIS::MouseEvent& event) = 0;
    virtual bool mousePressed(const OIS::MouseEvent& event, OIS::MouseButtonID id) = 0;
    virtual bool mouseReleased(const OIS::MouseEvent& event, OIS::MouseButtonID id) = 0;
    // A game controller's button or trigger went down or up; its left stick moved (-1..1).
    // Screens without controller use leave them alone.
    virtual void padButton(PadButton, bool) {}
    virtual void padStick(float, float) {}
    // Whether the screen uses the shared resource groups (fonts, GUI skin, HUD, effects): the
    // game finishes loading them before entering such a screen.
    virtual bool needsSharedResources() const { return true; }
    // Adds a resource location to a group and initialises the group.
    virtual void loadResources(std::string location, std::string locationType, std::string group,
                               bool recursive);
    // Destroys a resource group.
    virtual void unloadResources(std::string group);
};
