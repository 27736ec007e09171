// The generators write the same bytes on every run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// Contents are keyed by path relative to the folder, so snapshots taken under different parents
// compare equal when the files do. Reading in binary keeps every byte as it lies on disk.
std::map<std::string, std::string> snapshot(const fs::path& dir)
{
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file())
        {
            std::ifstream in(e.path(), std::ios::binary);
            out[fs::relative(e.path(), dir).string()] =
                std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        }
    return out;
}

// Runs a generator twice into fresh folders and returns both outputs.
void twice(const std::string& generator, const std::string& options, std::map<std::string, std::string>& a,
           std::map<std::string, std::string>& b)
{
    // The process id keeps test processes running at the same time out of each other's folders.
    const fs::path base = fs::temp_directory_path() / ("zv_world_determinism_" + std::to_string(getpid()));
    for (int run = 0; run < 2; ++run)
    {
        const fs::path dir = base / std::to_string(run);
        // Leftovers of an earlier process with the same id would otherwise show up in the
        // snapshot.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The generators write a by-product into their working directory.
        const std::string cmd = "cd '" + dir.string() + "' && " + generator + " '" +
                                (dir / "Media").string() + "' " + options + " > /dev/null";
        // A failed command returns from this helper only, not from the calling test. That run's
        // map then stays empty, and the caller's own checks fail on it.
        ASSERT_EQ(0, std::system(cmd.c_str())) << cmd;
        (run == 0 ? a : b) = snapshot(dir / "Media");
    }
    fs::remove_all(base);
}
} // namespace

TEST(DeterminismTest, CarsAreTheSameOnEveryRun)
{
    std::map<std::string, std::string> a, b;
    twice(ZV_CARGEN, "", a, b);
    // Two empty maps are equal too, so the size is checked before the comparison.
    ASSERT_GT(a.size(), 40u);
    EXPECT_TRUE(a == b);
}

TEST(DeterminismTest, ATrackIsTheSameOnEveryRun)
{
    std::map<std::string, std::string> a, b;
    twice(ZV_TRACKGEN, "--only 7_1024", a, b);
    ASSERT_GE(a.size(), 4u);
    EXPECT_TRUE(a == b);
}
