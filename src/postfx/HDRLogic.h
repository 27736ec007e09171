#pragma once

#include "postfx/ListenerFactoryLogic.h"

// The compositor logic "HDR": every instance of the bloom compositor gets an HDRListener
// whose kernel has this logic's deviation.
class HDRLogic : public ListenerFactoryLogic
{
public:
    static const char* const kName; // logic name the compositor script refers to

    explicit HDRLogic(float deviation) : mDeviation(deviation) {}

    float deviation() const { return mDeviation; }

protected:
    Ogre::CompositorInstance::Listener* createListener(Ogre::CompositorInstance* instance) override;

private:
    float mDeviation; // standard deviation of the bloom kernel, texels of "rt_bloom0"
};
