/*
 * Checks that the settings are read from the file on first use, stay until destroyInstance(), and
 * fail with a GameError when the file or an item is absent. GameSettings and ScriptData are both
 * shared instances, so the tests destroy them at the end and the next one starts from its own
 * file.
 */
#include "config/GameSettings.h"
#include "config/ScriptData.h"
#include "core/GameError.h"

#include "ScratchDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{
std::string shippedSettings()
{
    std::ifstream in(std::string(ZV_GAME_DIR) + "/Zentravoxel.cfg");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
} // namespace

TEST(GameSettingsTest, ShippedFileHasEveryItem)
{
    ScratchDir dir;
    dir.write(GameSettings::kFileName, shippedSettings());
    const GameSettings& settings = GameSettings::instance();
    EXPECT_TRUE(settings.useRealtimeShadows);
    EXPECT_GT(settings.maxFovY, 0.785f);
    EXPECT_EQ("DOF_Auto", settings.dofMode);
    EXPECT_FALSE(settings.blurMode.empty());
    EXPECT_GT(settings.nitrousDecreaseRate, settings.nitrousGrowthRate);
    GameSettings::destroyInstance();
    ScriptData::destroyInstance();
}

TEST(GameSettingsTest, ReadAgainAfterDestroy)
{
    ScratchDir  dir;
    std::string text = shippedSettings();
    dir.write(GameSettings::kFileName, text);
    EXPECT_TRUE(GameSettings::instance().useHDR);
    // ScriptData is left alive here, so the second read must pick up the new text even so.
    GameSettings::destroyInstance();
    const std::string on = "<RenderSetting_UseHDR type=\"bool\" value=\"true\" />";
    // The element must match the shipped spelling exactly, or replace() throws.
    text.replace(text.find(on), on.size(), "<RenderSetting_UseHDR type=\"bool\" value=\"false\" />");
    dir.write(GameSettings::kFileName, text);
    EXPECT_FALSE(GameSettings::instance().useHDR);
    GameSettings::destroyInstance();
    ScriptData::destroyInstance();
}

TEST(GameSettingsTest, MissingFileOrItemThrows)
{
    ScratchDir dir;
    EXPECT_THROW(GameSettings::instance(), GameError);
    // The file is well formed and holds one item, so the error names the next one looked up.
    dir.write(GameSettings::kFileName,
              "<Cfg><RenderSetting_UseRTShadow type=\"bool\" value=\"true\"/></Cfg>");
    try
    {
        GameSettings::instance();
        FAIL();
    }
    catch (const GameError& e)
    {
        EXPECT_STREQ("your item name may be wrong! (Zentravoxel.cfg: no item RenderSetting_UseHDR)",
                     e.what());
    }
    ScriptData::destroyInstance();
}
