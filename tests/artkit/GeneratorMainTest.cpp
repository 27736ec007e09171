/*
 * Runs GeneratorMain::run in this process with made-up arguments and checks its exit code, its
 * output and the folder passed to the work. Each test goes through runWith, whose work callback
 * only records its call and, on request, throws.
 */
#include "artkit/GeneratorMain.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{

// Runs GeneratorMain with these arguments; returns the exit code and what the work was given.
struct Outcome
{
    // No test expects -1, so a code that was never set cannot pass for a result.
    int         code = -1;
    int         calls = 0;
    std::string media;
    std::string out, err;
};

Outcome runWith(std::vector<std::string> args, bool fail)
{
    // The pointers lead into the strings of args, which therefore must stay alive and unchanged
    // until run returns.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    Outcome outcome;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    outcome.code =
        GeneratorMain::run(static_cast<int>(argv.size()), argv.data(), "testart", "test pictures painted",
                           [&](const std::string& media)
                           {
                               // Recorded before the throw, so a failing run still shows that the
                               // work was called.
                               ++outcome.calls;
                               outcome.media = media;
                               if (fail)
                                   throw std::runtime_error("cannot write " + media + "/x.png");
                           });
    outcome.out = testing::internal::GetCapturedStdout();
    outcome.err = testing::internal::GetCapturedStderr();
    return outcome;
}

} // namespace

TEST(GeneratorMain, WithoutAMediaFolderPrintsTheUsageAndDoesNothing)
{
    const Outcome o = runWith({"testart"}, false);
    EXPECT_EQ(o.code, 2);
    EXPECT_EQ(o.calls, 0);
    EXPECT_EQ(o.err, "usage: testart <Media folder>\n");
}

TEST(GeneratorMain, RunsTheWorkOnTheMediaFolderAndSaysHowLongItTook)
{
    const Outcome o = runWith({"testart", "/tmp/Media", "extra"}, false);
    EXPECT_EQ(o.code, 0);
    EXPECT_EQ(o.calls, 1);
    EXPECT_EQ(o.media, "/tmp/Media");
    // Searching backwards from position 0 can match only at the start. The time varies, so only
    // the text around it is compared.
    EXPECT_EQ(o.out.rfind("testart: test pictures painted in ", 0), 0u) << o.out;
    EXPECT_EQ(o.out.substr(o.out.size() - 3), " s\n");
    EXPECT_TRUE(o.err.empty());
}

TEST(GeneratorMain, AFailureBecomesAMessageAndExitCodeOne)
{
    const Outcome o = runWith({"testart", "/nowhere"}, true);
    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.err, "testart: cannot write /nowhere/x.png\n");
    EXPECT_TRUE(o.out.empty());
}
