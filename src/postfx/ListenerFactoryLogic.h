#pragma once

#include <OgreCompositorInstance.h>
#include <OgreCompositorLogic.h>

#include <map>

// A compositor logic that gives every instance of its compositor a listener of its own, made
// by the subclass when OGRE creates the instance and deleted when OGRE destroys it.
class ListenerFactoryLogic : public Ogre::CompositorLogic
{
public:
    // Makes the instance's listener and attaches it.
    void compositorInstanceCreated(Ogre::CompositorInstance* instance) override;
    // Detaches and deletes the instance's listener.
    void compositorInstanceDestroyed(Ogre::CompositorInstance* instance) override;
    ~ListenerFactoryLogic() override;

    // Number of instances that currently hold a listener of this logic.
    size_t listenerCount() const { return mListeners.size(); }

protected:
    // A new listener for the instance; owned by this logic from then on.
    virtual Ogre::CompositorInstance::Listener* createListener(Ogre::CompositorInstance* instance) = 0;

private:
    std::map<Ogre::CompositorInstance*, Ogre::CompositorInstance::Listener*>
        mListeners; // one per live instance, owned
};
