/*
 * Shares one cube-map texture between the code that draws into it and the car materials that show
 * it. cubeMap() creates the texture when it is missing, while bindCarTo() just looks it up and
 * walks the node tree to set it, so a car bound before the texture exists has to be bound again
 * afterwards.
 */
#include "render/ReflectionBinder.h"

#include <Ogre.h>

const char* const ReflectionBinder::kCubeMapName = "dyncubemap";
const char* const ReflectionBinder::kUnitName = "envmap";

namespace
{
// Materials are shared objects, so the change shows on everything that uses them. A unit that
// already holds this texture is left alone.
void bindMaterial(const Ogre::MaterialPtr& material, const Ogre::TexturePtr& cube)
{
    for (Ogre::Technique* technique : material->getTechniques())
        for (Ogre::Pass* pass : technique->getPasses())
            if (Ogre::TextureUnitState* unit = pass->getTextureUnitState(ReflectionBinder::kUnitName))
                if (unit->_getTexturePtr() != cube)
                    unit->setTexture(cube);
}

void bindNode(Ogre::SceneNode* node, const Ogre::TexturePtr& cube)
{
    // Attached objects that are not entities, such as lights, are passed over.
    for (Ogre::MovableObject* object : node->getAttachedObjects())
        if (Ogre::Entity* entity = dynamic_cast<Ogre::Entity*>(object))
            for (const Ogre::SubEntity* sub : entity->getSubEntities())
                bindMaterial(sub->getMaterial(), cube);
    for (Ogre::Node* child : node->getChildren())
        bindNode(static_cast<Ogre::SceneNode*>(child), cube);
}
} // namespace

void ReflectionBinder::bindCarTo(Ogre::SceneNode* node)
{
    Ogre::TextureManager* textures = Ogre::TextureManager::getSingletonPtr();
    if (!node || !textures)
        return;
    const Ogre::TexturePtr cube = textures->getByName(kCubeMapName, Ogre::RGN_DEFAULT);
    if (cube)
        bindNode(node, cube);
}

Ogre::TexturePtr ReflectionBinder::cubeMap()
{
    Ogre::TextureManager& textures = Ogre::TextureManager::getSingleton();
    Ogre::TexturePtr      cube = textures.getByName(kCubeMapName, Ogre::RGN_DEFAULT);
    if (!cube)
        cube = textures.createManual(kCubeMapName, Ogre::RGN_DEFAULT, Ogre::TEX_TYPE_CUBE_MAP, 128, 128, 0,
                                     Ogre::PF_R8G8B8, Ogre::TU_RENDERTARGET);
    return cube;
}
