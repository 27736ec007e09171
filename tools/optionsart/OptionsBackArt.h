#pragma once

#include "mediakit/Canvas.h"

// The options screen's pictures: the background with the title and the two glass panels that
// the widgets sit on, and the highlight of a list entry. Both go into one imageset texture.
class OptionsBackArt
{
public:
    // The imageset texture: the background in the top 1024 x 768, the highlight at (0, 784).
    static mediakit::Canvas paintImageset();
    // The background, drawn for the layout's relative panel places.
    static mediakit::Canvas paintBackground(int width, int height);
    // The controls page's background: one wide glass panel for the table of actions, its title.
    static mediakit::Canvas paintControlsBackground(int width, int height);
    // The highlight under the entry the mouse points at in a dropped list.
    static mediakit::Canvas paintSelection(int width, int height);

private:
    static void scenery(mediakit::Canvas& canvas);
    static void panels(mediakit::Canvas& canvas);
    // sectionsX: where the section line starts, as a share of the width (right of the heading).
    static void title(mediakit::Canvas& canvas, const char* heading, const char* sections, float sectionsX);
};
