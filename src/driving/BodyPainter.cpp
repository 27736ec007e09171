#include "driving/BodyPainter.h"

#include <OgreEntity.h>
#include <OgreMaterial.h>
#include <OgrePass.h>
#include <OgreResourceGroupManager.h>
#include <OgreRoot.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreTextureUnitState.h>

void BodyPainter::paint(Ogre::Entity* entity, const std::string& texture)
{
    if (texture.empty() || entity->getNumSubEntities() == 0)
        return;
    const Ogre::MaterialPtr& material = entity->getSubEntity(0)->getMaterial();
    if (!material)
        return;
    Ogre::Technique* technique = material->getBestTechnique(0);
    // Without a render system no technique counts as supported; the first is the one that would be.
    if (technique == nullptr && material->getNumTechniques() > 0)
        technique = material->getTechnique(0);
    if (technique == nullptr || technique->getNumPasses() == 0)
        return;
    Ogre::TextureUnitState* unit = technique->getPass(0)->getTextureUnitState("bodymask");
    if (!unit)
        return;
    // The paint lives in the paint folder's group, not the material's: find it in any group.
    // Without a render system (headless tools and tests) textures cannot load: name it only.
    Ogre::TextureManager* textures = Ogre::TextureManager::getSingletonPtr();
    const bool drawing = Ogre::Root::getSingletonPtr() && Ogre::Root::getSingleton().getRenderSystem();
    if (textures && drawing && Ogre::ResourceGroupManager::getSingleton().resourceExistsInAnyGroup(texture))
        unit->setTexture(textures->load(texture, Ogre::RGN_AUTODETECT));
    else
        unit->setTextureName(texture, Ogre::TEX_TYPE_2D);
}
