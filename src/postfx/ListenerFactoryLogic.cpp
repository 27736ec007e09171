#include "postfx/ListenerFactoryLogic.h"

void ListenerFactoryLogic::compositorInstanceCreated(Ogre::CompositorInstance* instance)
{
    Ogre::CompositorInstance::Listener* listener = createListener(instance);
    instance->addListener(listener);
    mListeners[instance] = listener;
}

void ListenerFactoryLogic::compositorInstanceDestroyed(Ogre::CompositorInstance* instance)
{
    auto found = mListeners.find(instance);
    if (found == mListeners.end())
        return;
    // OGRE still tells the instance's listeners that its resources are released after this
    // call, so the listener must be off the instance before it goes.
    instance->removeListener(found->second);
    delete found->second;
    mListeners.erase(found);
}

ListenerFactoryLogic::~ListenerFactoryLogic()
{
    for (auto& entry : mListeners)
    {
        entry.first->removeListener(entry.second);
        delete entry.second;
    }
}
