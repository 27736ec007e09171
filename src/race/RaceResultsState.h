#pragma once

#include "core/Singleton.h"
#include "race/ResultsTable.h"
#include "screens/MenuScreen.h"

#include <vector>

namespace CEGUI
{
class MultiColumnList;
}

// After a single-player race with opponents: the results table (place, driver, car, race time,
// best lap), then "Race again" (the same race from the grid) or "Main menu".
class RaceResultsState : public MenuScreen
{
public:
    static RaceResultsState* instance() { return Singleton<RaceResultsState>::instance(); }

    // The rows to show on the next entry, ranked already.
    void setRows(const std::vector<ResultsTable::Row>& rows) { mRows = rows; }
    const std::vector<ResultsTable::Row>& rows() const { return mRows; }

    void enter() override;
    void exit() override;

    // Fills a freshly loaded table with its columns and the rows.
    static void fillTable(CEGUI::MultiColumnList* table, const std::vector<ResultsTable::Row>& rows);

protected:
    void subscribeEvents() override;

private:
    friend class Singleton<RaceResultsState>;
    RaceResultsState();
    ~RaceResultsState() = default;

    bool onRaceAgain(const CEGUI::EventArgs&);
    bool onMainMenu(const CEGUI::EventArgs&);

    std::vector<ResultsTable::Row> mRows; // best first
};
