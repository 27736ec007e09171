#pragma once

namespace Ogre
{
class SceneManager;
}

// OGRE without a render system, for the race tests that need real cameras, overlays and
// materials but draw nothing: one root, buffer and texture managers that live in memory, the
// overlay system and one default scene manager, made on first use for the whole test run.
class HeadlessOgre
{
public:
    static Ogre::SceneManager* sceneManager();
};
