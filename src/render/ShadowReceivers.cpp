/*
 * Puts a named shadow texture unit on material passes and takes it off again, keeping a
 * process-wide record of the materials that carry it. receive() adds to the record, release()
 * removes from it, and releaseAll() works through a copy of it. The group variants pick materials
 * by name prefix and hand each to the single-material method.
 */
#include "render/ShadowReceivers.h"

#include <Ogre.h>

#include <functional>
#include <set>
#include <utility>

const char* const ShadowReceivers::kUnitName = "ShadowReceiver";

namespace
{
// Name and resource group of every material that was given the unit and not released since.
std::set<std::pair<std::string, std::string>>& receivingMaterials()
{
    // Holds names, not material pointers, so the record keeps no material alive.
    static std::set<std::pair<std::string, std::string>> materials;
    return materials;
}

// An empty prefix matches the whole group. The action runs while the manager's map is being
// walked, so it must not create or remove materials.
void forEachInGroup(const std::string& group, const std::string& prefix,
                    const std::function<void(const Ogre::MaterialPtr&)>& action)
{
    auto it = Ogre::MaterialManager::getSingleton().getResourceIterator();
    while (it.hasMoreElements())
    {
        Ogre::MaterialPtr material = Ogre::static_pointer_cast<Ogre::Material>(it.getNext());
        if (material->getGroup() == group && material->getName().compare(0, prefix.size(), prefix) == 0)
            action(material);
    }
}

void addUnit(Ogre::Pass* pass)
{
    // Appended after the pass's other units, so LBS_CURRENT below is the colour they have
    // produced.
    Ogre::TextureUnitState* unit = pass->createTextureUnitState();
    unit->setName(ShadowReceivers::kUnitName);
    unit->setContentType(Ogre::TextureUnitState::CONTENT_SHADOW);
    // Outside the shadow texture nothing is shadowed; it has no mipmaps.
    unit->setTextureAddressingMode(Ogre::TextureUnitState::TAM_BORDER);
    unit->setTextureBorderColour(Ogre::ColourValue::White);
    unit->setTextureFiltering(Ogre::FO_LINEAR, Ogre::FO_LINEAR, Ogre::FO_NONE);
    // A texel of 0.5 over a current colour of 0.8 gives 0.4; the white border multiplies by 1 and
    // leaves 0.8.
    unit->setColourOperationEx(Ogre::LBX_MODULATE, Ogre::LBS_TEXTURE, Ogre::LBS_CURRENT);
    unit->setAlphaOperation(Ogre::LBX_SOURCE1, Ogre::LBS_CURRENT);
}
} // namespace

// A vertex program replaces the fixed-function projection of texture coordinates, and a fragment
// program the stage blending, and the unit relies on both.
bool ShadowReceivers::fits(const Ogre::Pass& pass)
{
    return !pass.hasVertexProgram() && !pass.hasFragmentProgram() && !pass.isTransparent();
}

int ShadowReceivers::receive(const Ogre::MaterialPtr& material)
{
    if (!material)
        return 0;
    material->load();
    int receiving = 0;
    for (Ogre::Technique* technique : material->getTechniques())
        for (Ogre::Pass* pass : technique->getPasses())
        {
            if (!fits(*pass))
                continue;
            // The lookup by name makes a repeated call harmless: no second unit is added, yet the
            // pass is still counted.
            if (!pass->getTextureUnitState(kUnitName))
                addUnit(pass);
            ++receiving;
        }
    if (receiving > 0)
    {
        // The passes have changed, so OGRE must work out again which techniques the hardware
        // supports.
        material->compile();
        receivingMaterials().insert({material->getName(), material->getGroup()});
    }
    return receiving;
}

int ShadowReceivers::receiveInGroup(const std::string& group, const std::string& prefix)
{
    int materials = 0;
    forEachInGroup(group, prefix,
                   [&materials](const Ogre::MaterialPtr& material)
                   { materials += receive(material) > 0 ? 1 : 0; });
    return materials;
}

void ShadowReceivers::release(const Ogre::MaterialPtr& material)
{
    if (!material)
        return;
    receivingMaterials().erase({material->getName(), material->getGroup()});
    bool changed = false;
    for (Ogre::Technique* technique : material->getTechniques())
        for (Ogre::Pass* pass : technique->getPasses())
            if (Ogre::TextureUnitState* unit = pass->getTextureUnitState(kUnitName))
            {
                pass->removeTextureUnitState(pass->getTextureUnitStateIndex(unit));
                changed = true;
            }
    // An unloaded material is left alone here, since loading it compiles it.
    if (changed && material->isLoaded())
        material->compile();
}

void ShadowReceivers::releaseInGroup(const std::string& group, const std::string& prefix)
{
    forEachInGroup(group, prefix, [](const Ogre::MaterialPtr& material) { release(material); });
}

void ShadowReceivers::releaseAll()
{
    // A copy, because release() erases from the set and would invalidate the iterator of a loop
    // over the original.
    const std::set<std::pair<std::string, std::string>> materials = receivingMaterials();
    Ogre::ResourceGroupManager&                         groups = Ogre::ResourceGroupManager::getSingleton();
    for (const auto& named : materials) // a track's group is gone once its race is over
        if (groups.resourceGroupExists(named.second))
            release(Ogre::MaterialManager::getSingleton().getByName(named.first, named.second));
    // Drops the entries whose group no longer exists, which the loop passed over.
    receivingMaterials().clear();
}
