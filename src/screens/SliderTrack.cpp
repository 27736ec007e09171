/*
 * Makes a click on a scrollbar's bare track bring the thumb to the pointer. attachAll walks a
 * window tree and subscribes one shared handler to the matching bars, so it has to run once the
 * windows exist. The handler turns the pointer into bar pixels, picks the axis and lets fractionAt
 * compute the new position.
 */
#include "screens/SliderTrack.h"

#include <CEGUI/CoordConverter.h>
#include <CEGUI/InputEvent.h>
#include <CEGUI/falagard/WidgetLookManager.h>
#include <CEGUI/widgets/Scrollbar.h>
#include <CEGUI/widgets/Thumb.h>

#include <algorithm>

void SliderTrack::attachAll(CEGUI::Window* root)
{
    if (auto* bar = dynamic_cast<CEGUI::Scrollbar*>(root))
        // A list's own scrollbars are made with the list and get their page later.
        if (bar->getPageSize() == 0.0f && !bar->isAutoWindow())
            attach(bar);
    for (size_t i = 0; i < root->getChildCount(); ++i)
        attachAll(root->getChildAtIdx(i));
}

void SliderTrack::attach(CEGUI::Scrollbar* bar)
{
    bar->subscribeEvent(CEGUI::Window::EventMouseButtonDown,
                        CEGUI::Event::Subscriber(&SliderTrack::onTrackPressed));
}

float SliderTrack::fractionAt(float x, float thumbSize, float rangeMin, float rangeMax)
{
    // A thumb that fills its track has no room to move; returning 0 also avoids dividing by zero.
    if (rangeMax <= rangeMin)
        return 0.0f;
    // With a thumb of 20 and a range of 10 to 110, x = 70 gives (70 - 10 - 10) / 100 = 0.5. Near
    // the ends, x = 15 gives -0.05, which is clamped to 0.
    return std::clamp((x - thumbSize / 2 - rangeMin) / (rangeMax - rangeMin), 0.0f, 1.0f);
}

// Clicks on the thumb and the arrow buttons are theirs; only the bare track reaches the bar.
bool SliderTrack::onTrackPressed(const CEGUI::EventArgs& args)
{
    const auto& mouse = static_cast<const CEGUI::MouseEventArgs&>(args);
    if (mouse.button != CEGUI::LeftButton)
        return false;
    // attach subscribes this handler to scrollbars alone, which is what makes the unchecked cast
    // valid.
    auto*                        bar = static_cast<CEGUI::Scrollbar*>(mouse.window);
    const CEGUI::WidgetLookFeel& look =
        CEGUI::WidgetLookManager::getSingleton().getWidgetLook(bar->getLookNFeel());
    if (!look.isNamedAreaDefined("ThumbTrackArea"))
        return false;
    const CEGUI::Sizef    thumb = bar->getThumb()->getPixelSize();
    const CEGUI::Rectf    track = look.getNamedArea("ThumbTrackArea").getArea().getPixelRect(*bar);
    const CEGUI::Vector2f local = CEGUI::CoordConverter::screenToWindow(*bar, mouse.position);
    // The axis with more free travel for the thumb wins: a 200x20 track with a 30x20 thumb leaves
    // 170 across and 0 down, so it is horizontal.
    const bool            vertical = track.getHeight() - thumb.d_height > track.getWidth() - thumb.d_width;
    const float           fraction =
        vertical ? fractionAt(local.d_y, thumb.d_height, track.top(), track.bottom() - thumb.d_height)
                           : fractionAt(local.d_x, thumb.d_width, track.left(), track.right() - thumb.d_width);
    bar->setUnitIntervalScrollPosition(fraction);
    return true;
}
