/*
 * Makes an HDRListener sized from the instance's viewport and computes its kernel before returning
 * it, so the listener is ready when the base class attaches it.
 */
#include "postfx/HDRLogic.h"

#include "postfx/HDRListener.h"

#include <OgreCompositorChain.h>
#include <OgreViewport.h>

const char* const HDRLogic::kName = "HDR";

Ogre::CompositorInstance::Listener* HDRLogic::createListener(Ogre::CompositorInstance* instance)
{
    const Ogre::Viewport* viewport = instance->getChain()->getViewport();
    HDRListener*          listener =
        new HDRListener(mDeviation, viewport->getActualWidth(), viewport->getActualHeight());
    listener->notifyCompositor(instance);
    return listener;
}
