/*
 * Builds and empties the text tables of the network screens. setUp must come first, because addRow
 * places its items by the column ids given there. Each text is repaired to valid UTF-8 on its way
 * into an item.
 */
#include "screens/TableRows.h"

#include "screens/Utf8Text.h"

#include <CEGUI/widgets/ListboxTextItem.h>
#include <CEGUI/widgets/MultiColumnList.h>

#include <algorithm>

namespace
{
const CEGUI::Colour kSelection(0.027f, 0.525f, 0.666f, 0.7f); // the highlight of a chosen row
const CEGUI::Colour kText(0.92f, 0.97f, 1.0f, 1.0f);          // pale ice, readable on the dark glass

// Player names come from other games: only whole UTF-8 reaches the GUI's decoder.
CEGUI::String guiText(const std::string& utf8Text)
{
    const std::string whole = Utf8Text::repaired(utf8Text);
    return CEGUI::String(reinterpret_cast<const CEGUI::utf8*>(whole.c_str()));
}
} // namespace

void TableRows::setUp(CEGUI::MultiColumnList* table, const std::vector<Column>& columns)
{
    CEGUI::uint id = 0;
    // The width is the relative part of the UDim, so 0.25 means a quarter of the table at any
    // size.
    for (const Column& column : columns)
        table->addColumn(column.header, id++, CEGUI::UDim(column.width, 0));
    table->setSelectionMode(CEGUI::MultiColumnList::RowSingle);
    table->setUserSortControlEnabled(false);
}

CEGUI::ListboxTextItem* TableRows::makeItem(const std::string& utf8Text)
{
    // The last argument lets the table delete the item, so code that has put it in a table must
    // not delete it too.
    auto* item = new CEGUI::ListboxTextItem(guiText(utf8Text), 0, nullptr, false, true);
    item->setSelectionBrushImage("TaharezLook/ListboxSelectionBrush");
    item->setSelectionColours(kSelection);
    item->setTextColours(kText);
    return item;
}

CEGUI::ListboxTextItem* TableRows::addRow(CEGUI::MultiColumnList*         table,
                                          const std::vector<std::string>& utf8Texts)
{
    if (utf8Texts.empty())
        return nullptr;
    CEGUI::ListboxTextItem* item = makeItem(utf8Texts[0]);
    // The new row's index comes from the table, and the other cells are set by it.
    const CEGUI::uint       row = table->addRow(item, 0, 0);
    for (CEGUI::uint column = 1; column < utf8Texts.size(); ++column)
    {
        item = makeItem(utf8Texts[column]);
        table->setItem(item, column, row);
    }
    return item;
}

void TableRows::removeRows(CEGUI::MultiColumnList* table, unsigned count)
{
    // Counting down keeps the remaining indices valid, since removing a row shifts those after it.
    // A count of 5 on 3 rows removes 2, 1 and 0.
    for (unsigned row = std::min<unsigned>(count, table->getRowCount()); row-- > 0;)
        table->removeRow(row);
}
