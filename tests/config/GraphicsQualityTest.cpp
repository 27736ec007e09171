#include "config/GraphicsQuality.h"
#include "config/GameSettings.h"
#include "config/ScriptData.h"

#include "ScratchDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace
{
using Level = GraphicsQuality::Level;
using Switches = GraphicsQuality::Switches;

Switches switches(bool shadows, int map, float far, bool hdr, bool dof, float reflection, float rain)
{
    Switches s;
    s.shadows = shadows;
    s.shadowMapSize = map;
    s.shadowFarDistance = far;
    s.hdr = hdr;
    s.depthOfField = dof;
    s.reflectionFrequency = reflection;
    s.rainShare = rain;
    return s;
}

std::string shippedSettings()
{
    std::ifstream in(std::string(ZV_GAME_DIR) + "/Zentravoxel.cfg");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
} // namespace

// Failures print the switches in words (found by argument lookup, so outside the namespace above).
static void PrintTo(const GraphicsQuality::Switches& s, std::ostream* out)
{
    *out << GraphicsQuality::describe(s);
}

// High is the shipped settings file exactly (today's picture); Medium and Low take effects off or
// down from whatever the file says, and never switch on what the file has off.
TEST(GraphicsQualityTest, EachLevelTakesTheSettingsFileDown)
{
    ScratchDir dir;
    dir.write(GameSettings::kFileName, shippedSettings());
    const Switches shipped = GraphicsQuality::fromSettings(GameSettings::instance());
    GameSettings::destroyInstance();
    ScriptData::destroyInstance();
    EXPECT_EQ(switches(true, 1024, 100.0f, true, true, 0.5f, 1.0f), shipped);

    const Switches allOff = switches(false, 256, 40.0f, false, false, 0.0f, 0.0f);
    const Switches slowReflection = switches(true, 2048, 300.0f, true, true, 5.0f, 0.5f);
    const struct
    {
        Level    level;
        Switches file;
        Switches expected;
    } cases[] = {
        {Level::High, shipped, shipped},
        {Level::Medium, shipped, switches(true, 512, 70.0f, true, false, 2.0f, 0.75f)},
        {Level::Low, shipped, switches(false, 512, 60.0f, false, false, 0.0f, 0.5f)},
        // Nothing comes back on, nor grows, past what the file has.
        {Level::High, allOff, allOff},
        {Level::Medium, allOff, allOff},
        {Level::Low, allOff, allOff},
        // A reflection refreshed more rarely than Medium's stays so; "once per race" stays once.
        {Level::Medium, slowReflection, switches(true, 512, 70.0f, true, false, 5.0f, 0.375f)},
        {Level::High, slowReflection, slowReflection},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, GraphicsQuality::apply(c.level, c.file))
            << GraphicsQuality::name(c.level) << " over " << GraphicsQuality::describe(c.file);
}

TEST(GraphicsQualityTest, NamesReadBackAndNothingElseIsALevel)
{
    for (Level level : {Level::Low, Level::Medium, Level::High})
    {
        Level read = level == Level::High ? Level::Low : Level::High;
        ASSERT_TRUE(GraphicsQuality::parse(GraphicsQuality::name(level), read));
        EXPECT_EQ(level, read);
    }
    for (const char* text : {"", "low", "HIGH", "Ultra", "High ", "2"})
    {
        Level read = Level::Medium;
        EXPECT_FALSE(GraphicsQuality::parse(text, read)) << text;
        EXPECT_EQ(Level::Medium, read) << text;
    }
    EXPECT_EQ("shadows 512 px to 70 m, bloom on, depth of field off, reflection every 2.0 s, rain 75 %",
              GraphicsQuality::describe(switches(true, 512, 70.0f, true, false, 2.0f, 0.75f)));
    EXPECT_EQ("shadows off, bloom off, depth of field off, reflection once per race, rain 50 %",
              GraphicsQuality::describe(switches(false, 512, 60.0f, false, false, 0.0f, 0.5f)));
}
