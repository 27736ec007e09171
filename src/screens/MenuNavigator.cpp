#include "screens/MenuNavigator.h"

#include <CEGUI/CEGUI.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
bool reachable(CEGUI::Window* w)
{
    if (w->isAutoWindow() || !w->isEffectiveVisible() || w->isEffectiveDisabled())
        return false;
    if (auto* bar = dynamic_cast<CEGUI::Scrollbar*>(w))
        return bar->getPageSize() == 0.0f; // a slider, not a list's own bar
    return dynamic_cast<CEGUI::PushButton*>(w) || dynamic_cast<CEGUI::Combobox*>(w) ||
           dynamic_cast<CEGUI::Editbox*>(w);
}

void collect(CEGUI::Window* w, std::vector<CEGUI::Window*>& out)
{
    if (!w->isEffectiveVisible())
        return;
    if (reachable(w))
        out.push_back(w);
    for (size_t i = 0; i < w->getChildCount(); ++i)
        collect(w->getChildAtIdx(i), out);
}

CEGUI::Vector2f centre(const CEGUI::Rectf& r)
{
    return CEGUI::Vector2f((r.left() + r.right()) / 2, (r.top() + r.bottom()) / 2);
}
} // namespace

std::vector<CEGUI::Window*> MenuNavigator::controls(CEGUI::Window* root)
{
    std::vector<CEGUI::Window*> out;
    if (root)
        collect(root, out);
    return out;
}

int MenuNavigator::nextIndex(const std::vector<CEGUI::Rectf>& rects, int current, Direction direction)
{
    if (rects.empty())
        return -1;
    if (current < 0 || current >= int(rects.size()))
    {
        int best = 0;
        for (int i = 1; i < int(rects.size()); ++i)
        {
            const CEGUI::Vector2f a = centre(rects[size_t(i)]), b = centre(rects[size_t(best)]);
            if (a.d_y < b.d_y - 1 || (std::fabs(a.d_y - b.d_y) <= 1 && a.d_x < b.d_x))
                best = i;
        }
        return best;
    }
    const CEGUI::Vector2f from = centre(rects[size_t(current)]);
    int                   best = current;
    float                 score = std::numeric_limits<float>::max();
    for (int i = 0; i < int(rects.size()); ++i)
    {
        if (i == current)
            continue;
        const CEGUI::Vector2f to = centre(rects[size_t(i)]);
        const float           dx = to.d_x - from.d_x, dy = to.d_y - from.d_y;
        const float along = direction == Up ? -dy : direction == Down ? dy : direction == Left ? -dx : dx;
        const float side = std::fabs(direction == Up || direction == Down ? dx : dy);
        if (along < 1)
            continue;
        if (along + 2 * side < score)
        {
            score = along + 2 * side;
            best = i;
        }
    }
    return best;
}

CEGUI::Window* MenuNavigator::focused(CEGUI::GUIContext& context, const std::vector<CEGUI::Window*>& list)
{
    for (CEGUI::Window* w = context.getWindowContainingMouse(); w; w = w->getParent())
        if (std::find(list.begin(), list.end(), w) != list.end())
            return w;
    return nullptr;
}

void MenuNavigator::padPressed(CEGUI::GUIContext& context, PadButton button)
{
    switch (button)
    {
    case PadButton::DpadUp:
        move(context, Up);
        break;
    case PadButton::DpadDown:
        move(context, Down);
        break;
    case PadButton::DpadLeft:
        move(context, Left);
        break;
    case PadButton::DpadRight:
        move(context, Right);
        break;
    case PadButton::A:
    case PadButton::Start:
    {
        CEGUI::Window* root = context.getModalWindow() ? context.getModalWindow() : context.getRootWindow();
        if (CEGUI::Window* focus = focused(context, controls(root)))
            click(context, focus);
        break;
    }
    case PadButton::B:
        back(context);
        break;
    default:
        break;
    }
}

void MenuNavigator::padStick(CEGUI::GUIContext& context, float x, float y)
{
    static bool pushed = false; // the stick moved the focus and has not come back yet
    const float away = std::max(std::fabs(x), std::fabs(y));
    if (pushed)
    {
        pushed = away >= 0.3f;
        return;
    }
    if (away <= 0.6f)
        return;
    pushed = true;
    if (std::fabs(x) > std::fabs(y))
        move(context, x > 0 ? Right : Left);
    else
        move(context, y > 0 ? Down : Up);
}

void MenuNavigator::move(CEGUI::GUIContext& context, Direction direction)
{
    CEGUI::Window* root = context.getModalWindow() ? context.getModalWindow() : context.getRootWindow();
    const std::vector<CEGUI::Window*> list = controls(root);
    CEGUI::Window*                    focus = focused(context, list);
    if (focus && (direction == Left || direction == Right) && adjust(focus, direction))
        return;
    std::vector<CEGUI::Rectf> rects;
    for (CEGUI::Window* w : list)
        rects.push_back(w->getUnclippedOuterRect().get());
    const int current = focus ? int(std::find(list.begin(), list.end(), focus) - list.begin()) : -1;
    const int next = nextIndex(rects, current, direction);
    if (next < 0)
        return;
    const CEGUI::Vector2f to = centre(rects[size_t(next)]);
    context.injectMousePosition(to.d_x, to.d_y);
}

bool MenuNavigator::adjust(CEGUI::Window* focus, Direction direction)
{
    const int step = direction == Right ? 1 : -1;
    if (auto* bar = dynamic_cast<CEGUI::Scrollbar*>(focus))
    {
        bar->setScrollPosition(bar->getScrollPosition() + float(step) * bar->getStepSize());
        return true;
    }
    auto* combo = dynamic_cast<CEGUI::Combobox*>(focus);
    if (!combo || combo->getItemCount() == 0)
        return false;
    const CEGUI::ListboxItem* selected = combo->getSelectedItem();
    int                       index = selected ? int(combo->getItemIndex(selected)) : -1;
    if (index < 0)
        for (size_t i = 0; i < combo->getItemCount(); ++i)
            if (combo->getListboxItemFromIndex(i)->getText() == combo->getText())
                index = int(i);
    index = std::clamp(index + step, 0, int(combo->getItemCount()) - 1);
    CEGUI::ListboxItem* item = combo->getListboxItemFromIndex(size_t(index));
    combo->clearAllSelections();
    combo->setItemSelectState(item, true);
    combo->setText(item->getText());
    CEGUI::WindowEventArgs args(combo);
    combo->fireEvent(CEGUI::Combobox::EventListSelectionAccepted, args, CEGUI::Combobox::EventNamespace);
    return true;
}

void MenuNavigator::click(CEGUI::GUIContext& context, CEGUI::Window* window)
{
    const CEGUI::Vector2f at = centre(window->getUnclippedOuterRect().get());
    context.injectMousePosition(at.d_x, at.d_y);
    context.injectMouseButtonDown(CEGUI::LeftButton);
    context.injectMouseButtonUp(CEGUI::LeftButton);
}

void MenuNavigator::back(CEGUI::GUIContext& context)
{
    CEGUI::Window* root = context.getModalWindow() ? context.getModalWindow() : context.getRootWindow();
    const std::vector<CEGUI::Window*> list = controls(root);
    for (const char* name : {"Back", "Cancel", "ButtonCancel", "ButtonOK"})
        for (CEGUI::Window* w : list)
            if (w->getName() == name && dynamic_cast<CEGUI::PushButton*>(w))
            {
                click(context, w);
                return;
            }
}
