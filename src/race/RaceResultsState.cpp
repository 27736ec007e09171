/*
 * Shows the rows of a finished race in a table, writes them to the log and offers two ways on. The
 * rows have to be set before the state is entered, since entering reads them once for both table
 * and log. Each button handler plays the click and then hands control to the game, either as a
 * state change or through its flow.
 */
#include "race/RaceResultsState.h"

#include "audio/SoundManager.h"
#include "game/MyGame.h"
#include "race/SinglePlayerPlayState.h"
#include "render/GuiSystem.h"
#include "screens/TableRows.h"

#include <CEGUI/widgets/MultiColumnList.h>
#include <CEGUI/widgets/PushButton.h>

#include <OgreLogManager.h>

RaceResultsState::RaceResultsState() : MenuScreen("", "RaceResults.layout", "")
{
}

void RaceResultsState::enter()
{
    enterMenu();
    GuiSystem::showMouseCursor(true);
    // The cast is unchecked, so the layout's "Results" widget must be a MultiColumnList.
    fillTable(static_cast<CEGUI::MultiColumnList*>(child("Results")), mRows);
    std::string order;
    for (const ResultsTable::Row& row : mRows)
        order += (order.empty() ? "" : ", ") + std::to_string(row.position) + " " + row.driver + " " +
                 ResultsTable::timeText(row.raceTime);
    if (Ogre::LogManager* log = Ogre::LogManager::getSingletonPtr())
    {
        log->logMessage("Screen entered: RaceResultsState");
        log->logMessage("Results: " + order);
    }
}

void RaceResultsState::exit()
{
    exitMenu();
}

void RaceResultsState::fillTable(CEGUI::MultiColumnList* table, const std::vector<ResultsTable::Row>& rows)
{
    // Columns are added only to a table that has none, so filling the same table again does not
    // double them.
    if (table->getColumnCount() == 0)
        TableRows::setUp(table, {{ResultsTable::kHeaders[0], 0.1f},
                                 {ResultsTable::kHeaders[1], 0.28f},
                                 {ResultsTable::kHeaders[2], 0.2f},
                                 {ResultsTable::kHeaders[3], 0.2f},
                                 {ResultsTable::kHeaders[4], 0.2f}});
    // The old rows go first, so a second fill replaces the list instead of extending it.
    TableRows::removeRows(table, table->getRowCount());
    for (const ResultsTable::Row& row : rows)
        TableRows::addRow(table, ResultsTable::cells(row));
}

void RaceResultsState::subscribeEvents()
{
    subscribe("RaceAgain", CEGUI::PushButton::EventClicked, &RaceResultsState::onRaceAgain);
    subscribe("MainMenu", CEGUI::PushButton::EventClicked, &RaceResultsState::onMainMenu);
}

bool RaceResultsState::onRaceAgain(const CEGUI::EventArgs&)
{
    SoundManager::instance().playClick();
    MyGame::instance().changeState(SinglePlayerPlayState::instance());
    return true;
}

bool RaceResultsState::onMainMenu(const CEGUI::EventArgs&)
{
    SoundManager::instance().playClick();
    MyGame::instance().flow().leaveRace();
    return true;
}
