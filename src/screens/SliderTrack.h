#pragma once

#include <CEGUI/EventArgs.h>

namespace CEGUI
{
class Scrollbar;
class Window;
} // namespace CEGUI

// Scrollbars without a page (the menus' volume and transparency sliders) would ignore a click on
// their track; this makes such a click move the thumb under the pointer, as a slider does.
class SliderTrack
{
public:
    // Every page-less scrollbar below root, root included.
    static void attachAll(CEGUI::Window* root);
    static void attach(CEGUI::Scrollbar* bar);
    // The scroll position (0..1 of the range) that puts the thumb's centre at x, where the
    // thumb's left edge may go from rangeMin to rangeMax; all in pixels of the bar.
    static float fractionAt(float x, float thumbSize, float rangeMin, float rangeMax);

private:
    static bool onTrackPressed(const CEGUI::EventArgs& args);
};
