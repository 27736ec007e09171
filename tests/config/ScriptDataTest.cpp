/*
 * Checks ScriptData from the outside: a test writes small XML files, parses one through the shared
 * instance, then compares the values or the exact error text that getItem gives back. A failed
 * parseFile only returns false, and its reason surfaces later, in the GameError that getItem
 * throws. The instance outlives a single test, so the fixture destroys it before and after, and a
 * file has to be parsed before an item is asked for.
 */
#include "config/ScriptData.h"
#include "core/GameError.h"

#include "ScratchDir.h"

#include <gtest/gtest.h>

namespace
{
// Tidying the odd entries would empty the checks on them: z written before x, the capitals in True
// and Int, and the repeated Twice.
const char* const kItems = R"(<Items>
    <Count type="int" value="42" />
    <Speed type="float" value="2.5 km/h" />
    <On type="bool" value="true" />
    <Capital type="bool" value="True" />
    <Name type="str" value="Zentravoxel" />
    <Precise type="double" value="0.3400540053844452" />
    <Where type="vector3" z="3" x="1" y="2" />
    <Turn type="quaternion" x="0.1" y="0.2" z="0.3" w="0.9" />
    <Shouting type="Int" value="7" />
    <Twice type="int" value="1" />
    <Twice type="int" value="2" />
</Items>
)";

// A call that returns normally gives an empty string, so comparing with an expected message also
// proves that something was thrown. Exceptions other than GameError pass through to the test
// framework.
std::string errorOf(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const GameError& e)
    {
        return e.what();
    }
    return "";
}

class ScriptDataTest : public ::testing::Test
{
protected:
    // Other suites in this program read the settings file through the same instance: start clean.
    void       SetUp() override { ScriptData::destroyInstance(); }
    void       TearDown() override { ScriptData::destroyInstance(); }
    // As a member it is destroyed after TearDown, so the instance is gone before the directory
    // object is.
    ScratchDir mDir;
};
} // namespace

TEST_F(ScriptDataTest, ReadsEveryItemType)
{
    mDir.write("items.cfg", kItems);
    ScriptData& data = ScriptData::instance();
    ASSERT_TRUE(data.parseFile("items.cfg"));

    EXPECT_EQ(42, data.getItem("Count").asInt());
    EXPECT_FLOAT_EQ(2.5f, data.getItem("Speed").asFloat()); // text after the number is ignored
    EXPECT_TRUE(data.getItem("On").asBool());
    EXPECT_FALSE(data.getItem("Capital").asBool()); // only "true" exactly
    EXPECT_EQ("Zentravoxel", data.getItem("Name").asString());
    EXPECT_DOUBLE_EQ(0.3400540053844452, data.getItem("Precise").asDouble());
    float v[3];
    data.getItem("Where").asFloats(v, 3); // x, y, z whatever the attribute order
    EXPECT_FLOAT_EQ(1.0f, v[0]);
    EXPECT_FLOAT_EQ(2.0f, v[1]);
    EXPECT_FLOAT_EQ(3.0f, v[2]);
    float q[4];
    data.getItem("Turn").asFloats(q, 4); // w first
    EXPECT_FLOAT_EQ(0.9f, q[0]);
    EXPECT_FLOAT_EQ(0.1f, q[1]);
    EXPECT_EQ(1, data.getItem("Twice").asInt()); // the first of two wins
}

TEST_F(ScriptDataTest, UnknownTypeWordGivesZerosWithoutError)
{
    mDir.write("items.cfg", kItems);
    ScriptData& data = ScriptData::instance();
    ASSERT_TRUE(data.parseFile("items.cfg"));
    data.getItem("Count"); // leaves 42 in the buffer
    const ScriptValue value = data.getItem("Shouting");
    // The whole buffer is compared, because a stale 42 would leave just one of its bytes nonzero.
    for (size_t i = 0; i < ScriptValue::kSize; ++i)
        ASSERT_EQ(0, value.bytes()[i]);
}

TEST_F(ScriptDataTest, ReportsItsThreeErrors)
{
    ScriptData& data = ScriptData::instance();
    // On a fresh instance there is no file to blame, so the message has no bracketed part; after a
    // failed parse the file and the reason are appended.
    EXPECT_EQ("You Should Parse File First!", errorOf([&] { data.getItem("NoSuchItem"); }));
    EXPECT_FALSE(data.parseFile("missing.cfg"));
    EXPECT_EQ("You Should Parse File First! (missing.cfg: Failed to open file)",
              errorOf([&] { data.getItem("Count"); }));

    mDir.write("items.cfg", kItems);
    ASSERT_TRUE(data.parseFile("items.cfg"));
    // Item names match by case: the file holds Count, not count.
    EXPECT_EQ("your item name may be wrong! (items.cfg: no item count)",
              errorOf([&] { data.getItem("count"); }));

    // Both sides of the limit are tried: 511 characters pass, and one b more makes 512. The length
    // is checked in getItem, so parsing the file still succeeds.
    const std::string exact(511, 'a');
    mDir.write("long.cfg", "<R><Exact type=\"str\" value=\"" + exact + "\"/><Over type=\"str\" value=\"" +
                               exact + "b\"/></R>");
    ASSERT_TRUE(data.parseFile("long.cfg"));
    EXPECT_EQ(exact, data.getItem("Exact").asString());
    EXPECT_EQ("ScriptData String overflow! (long.cfg: Over: 512 characters, at most 511)",
              errorOf([&] { data.getItem("Over"); }));
}

TEST_F(ScriptDataTest, MalformedOrEmptyFilesFailSilently)
{
    ScriptData& data = ScriptData::instance();
    mDir.write("empty.cfg", "");
    // Count is opened but not closed, so the parser meets the end tag of Items where it expects
    // that of Count.
    mDir.write("broken.cfg", "<Items><Count type=\"int\" value=\"1\"></Items>");
    EXPECT_FALSE(data.parseFile("empty.cfg"));
    EXPECT_FALSE(data.parseFile("broken.cfg"));
    // The game's words first, then where the file is broken.
    EXPECT_EQ("You Should Parse File First! (broken.cfg: line 1: Error reading end tag)",
              errorOf([&] { data.getItem("Count"); }));
}

TEST_F(ScriptDataTest, DeclarationBeforeTheRootHidesTheItems)
{
    ScriptData& data = ScriptData::instance();
    // The declaration becomes the document's first node, and items are looked up under that node.
    // Parsing therefore succeeds, and the trouble shows only when an item is asked for.
    mDir.write("declared.cfg", std::string("<?xml version=\"1.0\" ?>\n") + kItems);
    ASSERT_TRUE(data.parseFile("declared.cfg"));
    EXPECT_EQ("your item name may be wrong! (declared.cfg: no item Count under the first node; the items' "
              "element must "
              "come first)",
              errorOf([&] { data.getItem("Count"); }));
}
