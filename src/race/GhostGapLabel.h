#pragma once

namespace Ogre
{
class Overlay;
class OverlayContainer;
class OverlayElement;
} // namespace Ogre

// The HUD's line for the ghost: "GHOST -1.23 s" in green while the player is ahead, "GHOST +0.45 s"
// in red while behind, "GHOST" before the first road point. Its own overlay above the HUD's.
class GhostGapLabel
{
public:
    GhostGapLabel();
    ~GhostGapLabel();
    GhostGapLabel(const GhostGapLabel&) = delete;
    GhostGapLabel& operator=(const GhostGapLabel&) = delete;

    // seconds < 0: the player is ahead.
    void showGap(float seconds);
    void setVisible(bool visible);

private:
    Ogre::Overlay*          mOverlay = nullptr;
    Ogre::OverlayContainer* mPanel = nullptr;
    Ogre::OverlayElement*   mText = nullptr;
};
