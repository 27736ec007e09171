#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

// Helpers shared by the network tests: bounded waiting, free ports, a scratch working
// directory with a player profile, child processes that talk in lines, and network
// namespaces that confine broadcasts.
namespace NetTest
{
// Calls pump() about every millisecond until done() holds or timeoutMs passes.
bool pumpUntil(const std::function<bool()>& done, int timeoutMs, const std::function<void()>& pump = {});
// Pumps for a fixed time.
void pumpFor(int milliseconds, const std::function<void()>& pump);

// A UDP port nobody on this machine holds right now.
std::uint16_t freeUdpPort();

// Makes a scratch directory holding Media/RaceOption/PlayerScript.xml (RaceSetup reads the
// profile) the working directory, and removes it again.
class ScratchProfileDir
{
public:
    ScratchProfileDir();
    ~ScratchProfileDir();

private:
    std::string mPath;     // the scratch directory
    std::string mPrevious; // the working directory before
};

// A child process started with pipes: lines to its stdin, lines from its stdout.
class ChildProcess
{
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool start(const std::vector<std::string>& argv, const std::map<std::string, std::string>& extraEnv = {});
    void sendLine(const std::string& line);
    // Reads whatever output is ready, without waiting.
    void poll();
    // Waits (pumping) for a line starting with prefix after the cursor; moves the cursor past it.
    bool waitFor(const std::string& prefix, int timeoutMs, const std::function<void()>& pump = {});
    // Waits (pumping) for a line starting with prefix anywhere in the output, leaving the
    // cursor alone: for a line whose order against others in the same burst is not fixed.
    bool waitForAnywhere(const std::string& prefix, int timeoutMs, const std::function<void()>& pump = {});
    // Lines starting with prefix in the whole output so far.
    int                             count(const std::string& prefix) const;
    const std::vector<std::string>& lines() const { return mLines; }
    // Waits up to timeoutMs for the exit; kills the child when it overstays. Exit code, or
    // -1 when it was killed or died of a signal.
    int wait(int timeoutMs);

private:
    int                      mPid = -1;    // the child; -1 when none
    int                      mStdin = -1;  // write end of its stdin
    int                      mStdout = -1; // read end of its stdout
    std::string              mPartial;     // an incomplete last line
    std::vector<std::string> mLines;       // every complete line so far
    std::size_t              mCursor = 0;  // lines before this were consumed by waitFor
};

// Network namespaces made for one test and removed with it (even when the test fails).
// Names carry the process id, so parallel runs never meet.
class NetNamespaces
{
public:
    NetNamespaces();
    ~NetNamespaces();

    // Makes namespace "<prefix><suffix>" with its loopback up. False (see error()) when
    // namespaces cannot be made here.
    bool add(const std::string& suffix);
    // A veth pair between two namespaces, with address/prefix on each end ("10.77.0.1/24"),
    // broadcast addresses set and both ends up.
    bool link(const std::string& a, const std::string& addressA, const std::string& b,
              const std::string& addressB);
    // Routes the limited broadcast 255.255.255.255 out of the namespace's veth end.
    bool routeLimitedBroadcast(const std::string& suffix);
    // Runs a command inside a namespace: "ip netns exec NAME argv...".
    std::vector<std::string> execIn(const std::string& suffix, const std::vector<std::string>& argv) const;
    std::string              name(const std::string& suffix) const { return mPrefix + suffix; }
    std::string              vethName(const std::string& suffix) const;
    const std::string&       error() const { return mError; }

private:
    bool run(const std::vector<std::string>& argv);

    std::string              mPrefix;     // "zvn<pid>_"
    std::vector<std::string> mNamespaces; // made, to remove
    std::string              mError;      // why the last step failed
};

// True when this process sees no interface but loopback and the test's own "zv" links, so
// a broadcast cannot leave the machine. Discovery code in tests refuses to run otherwise.
bool confinedToTestNamespace();

// The path of the running executable.
std::string selfPath();
} // namespace NetTest
