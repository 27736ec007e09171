/*
 * Checks the two things a loading screen shows, a progress value and a tip. The progress bar is
 * driven by hand with the calls a resource load would make, in their order: startCounting, then
 * scripts, then resources. The tip tests write small files and pick from them by number, covering
 * wrap-around, bad files, the length limit and the GBK to UTF-8 conversion.
 */
#include "render/LoadingTips.h"
#include "render/RaceStateProgressBar.h"

#include "ScratchDir.h"

#include <gtest/gtest.h>

TEST(ProgressBarTest, RaceLoadingFillsScriptShareThenTheRest)
{
    RaceStateProgressBar bar;
    bar.startCounting(1, 1, 0.1f);
    bar.resourceGroupScriptingStarted("RS_1_1002", 4);
    for (int i = 0; i < 4; ++i)
        bar.scriptParseEnded("s", false);
    // The scripts' share is 0.1 of 0.76, so four scripts bring 0.076. The ten resources then share
    // the other 0.684, and the finished load stands at 0.76, not at 1.
    EXPECT_NEAR(0.076f, bar.progress(), 1e-5);
    bar.resourceGroupLoadStarted("RS_1_1002", 10);
    for (int i = 0; i < 10; ++i)
        bar.resourceLoadEnded();
    EXPECT_NEAR(0.76f, bar.progress(), 1e-5);
}

TEST(ProgressBarTest, NoGroupsToInitialiseAddsTheScriptShareAtOnce)
{
    RaceStateProgressBar bar;
    bar.startCounting(0, 1, 0.1f);
    bar.resourceGroupLoadStarted("g", 2);
    EXPECT_NEAR(0.076f, bar.progress(), 1e-6);
    bar.resourceLoadEnded();
    bar.resourceLoadEnded();
    EXPECT_NEAR(0.76f, bar.progress(), 1e-5);
}

TEST(ProgressBarTest, EmptyGroupsTakeNoStep)
{
    RaceStateProgressBar bar;
    bar.startCounting(3, 0, 1.0f);
    // A count of 0 leaves nothing to divide a share by, so the ended calls that follow must not
    // move the bar.
    bar.resourceGroupScriptingStarted("g", 0); // a group without scripts
    bar.scriptParseEnded("s", false);
    bar.resourceGroupLoadStarted("g", 0);
    bar.resourceLoadEnded();
    EXPECT_FLOAT_EQ(0.0f, bar.progress());
}

TEST(LoadingTipsTest, PicksAmongTheCountedTips)
{
    ScratchDir dir;
    dir.write("tips.ntt", "3\r\nfirst tip\r\nsecond tip\r\nthird tip\r\nfourth tip\r\n");
    EXPECT_EQ("first tip", LoadingTips::pick("tips.ntt", 0));
    EXPECT_EQ("third tip", LoadingTips::pick("tips.ntt", 2));
    // The first line holds the count and the number wraps by it: 3 % 3 is 0 and 7 % 3 is 1.
    EXPECT_EQ("first tip", LoadingTips::pick("tips.ntt", 3)); // the fourth line is never chosen
    EXPECT_EQ("second tip", LoadingTips::pick("tips.ntt", 7));
}

TEST(LoadingTipsTest, NoTipsGiveAnEmptyTip)
{
    ScratchDir dir;
    dir.write("zero.ntt", "0\nnever shown\n");
    dir.write("words.ntt", "many\nnever shown\n");
    dir.write("short.ntt", "5\nonly one\n");
    EXPECT_EQ("", LoadingTips::pick("missing.ntt", 1));
    EXPECT_EQ("", LoadingTips::pick("zero.ntt", 1));
    EXPECT_EQ("", LoadingTips::pick("words.ntt", 1));
    EXPECT_EQ("", LoadingTips::pick("short.ntt", 4)); // the file ends first
}

TEST(LoadingTipsTest, LongTipsAreCutAt49Characters)
{
    ScratchDir        dir;
    const std::string longTip(80, 'x');
    // "赛车" in GBK: two characters of two bytes each, then the long tail.
    dir.write("gbk.ntt", "2\n" + longTip + "\n\xC8\xFC\xB3\xB5" + longTip + "\n");
    EXPECT_EQ(std::string(49, 'x'), LoadingTips::pick("gbk.ntt", 0));
    const std::string chinese = LoadingTips::pick("gbk.ntt", 1);
    // The cut counts characters after decoding, not bytes: 2 Chinese characters and 47 letters
    // make 49, though the UTF-8 result has 53 bytes.
    EXPECT_EQ("\xE8\xB5\x9B\xE8\xBD\xA6" + std::string(47, 'x'), chinese);
}

TEST(LoadingTipsTest, ShippedTipsAreShortAndCounted)
{
    const std::string file = std::string(ZV_GAME_DIR) + "/" + LoadingTips::kFileName;
    for (unsigned i = 0; i < 12; ++i)
    {
        const std::string tip = LoadingTips::pick(file, i);
        EXPECT_FALSE(tip.empty()) << i;
        // size() counts UTF-8 bytes, which are never fewer than the characters.
        EXPECT_LE(tip.size(), LoadingTips::kMaxTipLength) << tip;
    }
}
