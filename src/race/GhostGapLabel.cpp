/*
 * Puts one line of text in a panel on an overlay of its own and changes its caption and colour
 * with the gap. The constructor builds and shows it, the destructor takes it apart from the inside
 * out. The element names are fixed, so one label must be gone before the next is made.
 */
#include "race/GhostGapLabel.h"

#include "race/GhostGap.h"

#include <OgreOverlay.h>
#include <OgreOverlayContainer.h>
#include <OgreOverlayManager.h>

namespace
{
const char* const kOverlay = "ZVStateOverlay/GhostGap";
const char* const kTextTemplate = "ZVStateOverlay/PlayersRank/Basic"; // the rank list's lettering
} // namespace

GhostGapLabel::GhostGapLabel()
{
    Ogre::OverlayManager& overlays = Ogre::OverlayManager::getSingleton();
    mOverlay = overlays.create(kOverlay);
    mOverlay->setZOrder(104);
    mPanel = static_cast<Ogre::OverlayContainer*>(
        overlays.createOverlayElement("Panel", "ZVStateOverlay/GhostGap/Panel"));
    // Relative units are fractions of the screen: 0.42 plus half of 0.16 is 0.5, which centres the
    // panel.
    mPanel->setMetricsMode(Ogre::GMM_RELATIVE);
    mPanel->setPosition(0.42f, 0.03f);
    mPanel->setDimensions(0.16f, 0.04f);
    mText = overlays.createOverlayElementFromTemplate(kTextTemplate, "", "ZVStateOverlay/GhostGap/Text");
    mText->setPosition(0.0f, 0.0f);
    mText->setCaption("GHOST");
    mPanel->addChild(mText);
    mOverlay->add2D(mPanel);
    mOverlay->show();
}

GhostGapLabel::~GhostGapLabel()
{
    Ogre::OverlayManager& overlays = Ogre::OverlayManager::getSingleton();
    // Taken out of the panel first, so that the panel does not keep a pointer to a destroyed
    // element.
    mPanel->removeChild(mText->getName());
    overlays.destroyOverlayElement(mText);
    mOverlay->remove2D(mPanel);
    overlays.destroyOverlayElement(mPanel);
    overlays.destroy(mOverlay);
}

void GhostGapLabel::showGap(float seconds)
{
    mText->setCaption("GHOST " + GhostGap::text(seconds) + " s");
    // The same test as the sign in GhostGap::text(): an exact 0 reads "+0.00" in red.
    mText->setColour(seconds < 0.0f ? Ogre::ColourValue(0.45f, 1.0f, 0.45f)
                                    : Ogre::ColourValue(1.0f, 0.45f, 0.4f));
}

void GhostGapLabel::setVisible(bool visible)
{
    if (visible)
        mOverlay->show();
    else
        mOverlay->hide();
}
