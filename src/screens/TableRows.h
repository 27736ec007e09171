#pragma once

#include <string>
#include <vector>

namespace CEGUI
{
class MultiColumnList;
class ListboxTextItem;
} // namespace CEGUI

// The tables of the network screens (servers, players): one-row selection, no sorting by the
// headers, and text items with the game's selection highlight.
class TableRows
{
public:
    struct Column
    {
        const char* header; // header text
        float       width;  // share of the table's width
    };

    // Adds the columns with ids 0, 1, 2 ... in order; selects one row at a time; no user sorting.
    static void setUp(CEGUI::MultiColumnList* table, const std::vector<Column>& columns);
    // A text item (id 0, no user data, deleted by the table) with the selection brush and colour.
    static CEGUI::ListboxTextItem* makeItem(const std::string& utf8Text);
    // Appends a row with one item per text (column 0 first); returns the last item made.
    static CEGUI::ListboxTextItem* addRow(CEGUI::MultiColumnList*         table,
                                          const std::vector<std::string>& utf8Texts);
    // Removes rows count - 1 down to 0 (as many as the table holds).
    static void removeRows(CEGUI::MultiColumnList* table, unsigned count);
};
