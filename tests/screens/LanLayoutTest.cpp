#include "render/GuiSystem.h"
#include "screens/TableRows.h"

#include <CEGUI/CEGUI.h>

#include <gtest/gtest.h>

namespace
{
CEGUI::Window* loadLayout(const char* file)
{
    GuiSystem::createHeadless(std::string(ZV_GAME_DIR) + "/Media/CommonRes");
    CEGUI::ImageManager& images = CEGUI::ImageManager::getSingleton();
    for (const char* face : {"MenuButton", "MenuButtonHover"})
        if (!images.isDefined(face))
            images.addFromImageFile(face, std::string(face) + ".png", GuiSystem::kResourceGroup);
    return CEGUI::WindowManager::getSingleton().loadLayoutFromFile(file, GuiSystem::kResourceGroup);
}

std::string textOf(CEGUI::MultiColumnList* table, unsigned column, unsigned row)
{
    return table->getItemAtGridReference(CEGUI::MCLGridRef(row, column))->getText().c_str();
}
} // namespace

// The shipped layouts hold every window the screens talk to, of the right kind.
TEST(LanLayoutTest, SearchScreenWindows)
{
    CEGUI::Window* root = loadLayout("SearchServer.layout");
    EXPECT_EQ("SearchServer", root->getName());
    EXPECT_NE(nullptr, dynamic_cast<CEGUI::MultiColumnList*>(root->getChild("ServersInfo")));
    EXPECT_NE(nullptr, dynamic_cast<CEGUI::Editbox*>(root->getChild("Address")));
    for (const char* button : {"Join", "Create", "Search", "Back", "FindAddress"})
        EXPECT_NE(nullptr, dynamic_cast<CEGUI::PushButton*>(root->getChild(button))) << button;
    CEGUI::WindowManager::getSingleton().destroyWindow(root);
}

TEST(LanLayoutTest, WaitingRoomWindows)
{
    CEGUI::Window* root = loadLayout("WaitingRoom.layout");
    EXPECT_EQ("WaitingRoom", root->getName());
    EXPECT_NE(nullptr, dynamic_cast<CEGUI::MultiColumnList*>(root->getChild("PlayerList")));
    for (const char* button : {"ReadyStart", "StartRacing", "Back"})
        EXPECT_NE(nullptr, dynamic_cast<CEGUI::PushButton*>(root->getChild(button))) << button;
    // The ready button offers "Ready" first; Start waits hidden for the server's permission.
    EXPECT_EQ("Ready", root->getChild("ReadyStart")->getText());
    EXPECT_FALSE(root->getChild("StartRacing")->isVisible());
    CEGUI::WindowManager::getSingleton().destroyWindow(root);
}

// Rows of the tables: one selected at a time, the highlight of the game, removed from the end.
TEST(LanLayoutTest, TableRowsFillSelectAndEmpty)
{
    CEGUI::Window* root = loadLayout("SearchServer.layout");
    auto*          table = static_cast<CEGUI::MultiColumnList*>(root->getChild("ServersInfo"));
    TableRows::setUp(table, {{"Server name", 0.5f}, {"IP", 0.3f}, {"Ping", 0.2f}});
    ASSERT_EQ(3u, table->getColumnCount());
    EXPECT_EQ("Server name", table->getHeaderSegmentForColumn(0).getText());
    EXPECT_EQ("Ping", table->getHeaderSegmentForColumn(2).getText());
    EXPECT_EQ(CEGUI::MultiColumnList::RowSingle, table->getSelectionMode());
    EXPECT_FALSE(table->isUserSortControlEnabled());

    CEGUI::ListboxTextItem* last = TableRows::addRow(table, {"1_1002", "10.77.0.1", "3ms"});
    TableRows::addRow(table, {"2_1005", "10.77.0.2", "1ms"});
    ASSERT_EQ(2u, table->getRowCount());
    EXPECT_EQ("10.77.0.1", textOf(table, 1, 0));
    EXPECT_EQ("1ms", textOf(table, 2, 1));
    EXPECT_EQ("3ms", std::string(last->getText().c_str()));
    EXPECT_EQ(CEGUI::Colour(0.027f, 0.525f, 0.666f, 0.7f), last->getSelectionColours().d_top_left);

    // Selecting through one item selects its whole row, and only that row.
    table->setItemSelectState(last, true);
    EXPECT_EQ(0u, table->getItemRowIndex(table->getFirstSelectedItem()));
    table->setItemSelectState(table->getItemAtGridReference(CEGUI::MCLGridRef(1, 2)), true);
    EXPECT_EQ(1u, table->getItemRowIndex(table->getFirstSelectedItem()));
    EXPECT_EQ(3u, table->getSelectedCount());

    // Asked to remove more rows than there are: removes what is there.
    TableRows::removeRows(table, 5);
    EXPECT_EQ(0u, table->getRowCount());
    CEGUI::WindowManager::getSingleton().destroyWindow(root);
}
