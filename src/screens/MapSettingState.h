#pragma once

#include "core/Singleton.h"
#include "screens/MenuScreen.h"

#include <string>
#include <vector>

namespace CEGUI
{
class Combobox;
}

// The race setup between track and car selection: six drop-down lists (difficulty, opponents,
// laps, weather, nitrous, ghost). A choice goes into the race setup at once, and every list shows what
// the race setup holds, so what is shown is what the race uses.
class MapSettingState : public MenuScreen
{
public:
    static MapSettingState* instance() { return Singleton<MapSettingState>::instance(); }

    // One drop-down list: its window below "MapSetting", its entries (an entry's identifier is
    // its place in the list) and the text it shows before a choice.
    struct ChoiceList
    {
        const char*              window;
        std::vector<std::string> entries;
        const char*              initialText;
    };
    // Level, Opponent, Circle (laps), Weather, N2O, Ghost, in the order they are filled.
    static const std::vector<ChoiceList>& choiceLists();
    // The brush that marks the entry under the mouse in every list.
    static const char* const kSelectionBrush;

    void enter() override;
    void exit() override;
    void pause() override;
    void resume() override;

    // Fills the six lists of a freshly loaded layout and sets their initial texts.
    static void fillLists(CEGUI::Window* root);
    // Stores the choice of entry `id` of the list `window` in the race setup: the bots' level,
    // the opponents (0 for "None"), laps, weather or nitrous; identifiers outside a list change nothing.
    static void applyChoice(const std::string& window, unsigned id);
    // The text list number `list` (in choiceLists order) shows for what the race setup holds.
    static std::string shownText(unsigned list);
    // Every list shows what the race setup holds.
    static void showChoices(CEGUI::Window* root);

protected:
    void subscribeEvents() override;

private:
    friend class Singleton<MapSettingState>;
    MapSettingState();
    ~MapSettingState() = default;

    // Applies the selected entry of the list, if one is selected.
    void applySelection(const std::string& window) const;
    void logRaceSetup() const;

    bool onBack(const CEGUI::EventArgs&);
    bool onNext(const CEGUI::EventArgs&);
    bool onLevelOrOpponent(const CEGUI::EventArgs& args);
    bool onCircle(const CEGUI::EventArgs&);
    bool onWeather(const CEGUI::EventArgs&);
    bool onN2O(const CEGUI::EventArgs&);
    bool onGhost(const CEGUI::EventArgs&);
};
