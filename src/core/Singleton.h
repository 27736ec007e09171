#pragma once

#include "core/Shutdown.h"

// The one object of a screen or other game-wide class: created on first use, deleted at
// process end in its shutdown stage (Manual: only by destroyInstance). T befriends Singleton<T>
// and keeps its constructor private.
template <class T, Shutdown::Stage S = Shutdown::Stage::Screens> class Singleton
{
public:
    static T* instance()
    {
        if (!sInstance)
        {
            sInstance = new T();
            if (S != Shutdown::Stage::Manual)
                Shutdown::add(S, [] { destroyInstance(); });
        }
        return sInstance;
    }

    static void destroyInstance()
    {
        delete sInstance;
        sInstance = nullptr;
    }

    static bool exists() { return sInstance != nullptr; }

private:
    static T* sInstance;
};

template <class T, Shutdown::Stage S> T* Singleton<T, S>::sInstance = nullptr;
