/*
 * Gives the network tests bounded waits, a scratch working directory, child processes and network
 * namespaces. pumpUntil alternates a caller's pump with a condition until a deadline, and
 * ChildProcess uses it to collect output while it waits for a line or an exit. NetNamespaces runs
 * its ip commands as such children, so a hung command is killed instead of blocking the test. A
 * ChildProcess must be started first; poll then moves bytes from the pipe through mPartial into
 * mLines, which the line searches read. The working directory and the SIGPIPE handling changed
 * here belong to the whole process.
 */
#include "NetTestSupport.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace NetTest
{
namespace
{
// Uses the steady clock, so setting the system time during a test neither stretches nor cuts a
// deadline.
std::int64_t nowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Deletes exactly the layout ScratchProfileDir creates, deepest entry first, because rmdir refuses
// a directory that is not empty. An extra file left there by a test therefore keeps its parent
// directories alive.
void removeTree(const std::string& path)
{
    const std::string media = path + "/Media";
    std::remove((media + "/RaceOption/PlayerScript.xml").c_str());
    rmdir((media + "/RaceOption").c_str());
    rmdir(media.c_str());
    rmdir(path.c_str());
}
} // namespace

// The pump runs before the check and the check before the deadline, so a timeout of 0 still gives
// one pump and one look, and success in the last round counts. Both callbacks run on the calling
// thread; a slow one can overrun the deadline.
bool pumpUntil(const std::function<bool()>& done, int timeoutMs, const std::function<void()>& pump)
{
    const std::int64_t deadline = nowMs() + timeoutMs;
    for (;;)
    {
        if (pump)
            pump();
        if (done())
            return true;
        if (nowMs() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void pumpFor(int milliseconds, const std::function<void()>& pump)
{
    pumpUntil([] { return false; }, milliseconds, pump);
}

// Binding to port 0 lets the kernel pick a free port, and getsockname reads the choice back. The
// socket is closed so that the caller can bind the number itself; nothing reserves it in between.
std::uint16_t freeUdpPort()
{
    const int   socketFd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(socketFd, reinterpret_cast<sockaddr*>(&address), &length);
    close(socketFd);
    return ntohs(address.sin_port);
}

// ---- ScratchProfileDir -----------------------------------------------------------------

ScratchProfileDir::ScratchProfileDir()
{
    char previous[4096] = {};
    // If this fails, mPrevious stays empty and the destructor skips the way back.
    if (getcwd(previous, sizeof previous))
        mPrevious = previous;
    // mkdtemp overwrites the six X characters in place, so this must be a writable array. On
    // failure mPath stays empty, the working directory is unchanged and the destructor has nothing
    // to delete.
    char pattern[] = "/tmp/zv_net_XXXXXX";
    if (!mkdtemp(pattern))
        return;
    mPath = pattern;
    mkdir((mPath + "/Media").c_str(), 0755);
    mkdir((mPath + "/Media/RaceOption").c_str(), 0755);
    std::ifstream in(ZV_SHIPPED_PROFILE, std::ios::binary);
    std::ofstream out(mPath + "/Media/RaceOption/PlayerScript.xml", std::ios::binary);
    out << in.rdbuf();
    // Closing flushes the copy to disk before a test can read it. Both files are opened before the
    // chdir, so a relative source path still resolves against the old directory.
    out.close();
    if (chdir(mPath.c_str()) != 0)
        std::perror("chdir");
}

ScratchProfileDir::~ScratchProfileDir()
{
    // Leave the scratch directory before deleting it, or the process would be left in a directory
    // that no longer exists.
    if (!mPrevious.empty() && chdir(mPrevious.c_str()) != 0)
        std::perror("chdir");
    if (!mPath.empty())
        removeTree(mPath);
}

// ---- ChildProcess ----------------------------------------------------------------------

ChildProcess::~ChildProcess()
{
    // Skipped when wait() has already reaped the child, since that resets mPid. The pipes are
    // closed afterwards because sendLine and the draining inside wait still need them.
    if (mPid > 0)
    {
        sendLine("quit");
        wait(2000);
    }
    if (mStdin >= 0)
        close(mStdin);
    if (mStdout >= 0)
        close(mStdout);
}

// argv must not be empty, and argv[0] must be a path because execve does not search PATH. True
// means only that the fork worked: a program that cannot be executed shows up later as exit code
// 127 from wait().
bool ChildProcess::start(const std::vector<std::string>&           argv,
                         const std::map<std::string, std::string>& extraEnv)
{
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0)
        return false;
    if (pipe(fromChild) != 0)
    {
        close(toChild[0]);
        close(toChild[1]);
        return false;
    }
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e)
        envText.push_back(*e);
    for (const auto& entry : extraEnv)
        envText.push_back(entry.first + "=" + entry.second);
    std::vector<char*> env;
    // Pointers are taken only once envText is complete, since a growing vector may move its
    // strings. All allocation also happens before the fork, which leaves the child nothing but
    // plain system calls.
    for (std::string& text : envText)
        env.push_back(&text[0]);
    env.push_back(nullptr);

    mPid = fork();
    if (mPid == 0)
    {
        dup2(toChild[0], STDIN_FILENO);
        dup2(fromChild[1], STDOUT_FILENO);
        // After dup2 the originals are surplus. If the child kept toChild[1], it would hold its
        // own stdin open and never see end of file.
        close(toChild[0]);
        close(toChild[1]);
        close(fromChild[0]);
        close(fromChild[1]);
        execve(args[0], args.data(), env.data());
        // _exit skips the exit handlers and stdio buffers copied from the parent, which would
        // otherwise run or be flushed twice.
        _exit(127);
    }
    close(toChild[0]);
    close(fromChild[1]);
    mStdin = toChild[1];
    mStdout = fromChild[0];
    // Non-blocking, so that poll() returns at once when the pipe is empty.
    fcntl(mStdout, F_SETFL, fcntl(mStdout, F_GETFL) | O_NONBLOCK);
    return mPid > 0;
}

void ChildProcess::sendLine(const std::string& line)
{
    if (mStdin < 0)
        return;
    const std::string text = line + "\n";
    // A child that is gone must not take the test down with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    if (write(mStdin, text.data(), text.size()) < 0)
        return;
}

void ChildProcess::poll()
{
    if (mStdout < 0)
        return;
    char buffer[4096];
    // At most 64 reads of 4096 bytes, 256 KiB per call, so a child that prints without pause
    // cannot hold the caller here. End of file and an empty pipe both end the loop.
    for (int i = 0; i < 64; ++i)
    {
        const ssize_t got = read(mStdout, buffer, sizeof buffer);
        if (got <= 0)
            break;
        mPartial.append(buffer, static_cast<std::size_t>(got));
    }
    std::string::size_type newline;
    // With "a\nb" buffered, "a" becomes a line and "b" stays in mPartial until its newline
    // arrives. Output that never gets a newline never reaches mLines.
    while ((newline = mPartial.find('\n')) != std::string::npos)
    {
        mLines.push_back(mPartial.substr(0, newline));
        mPartial.erase(0, newline + 1);
    }
}

// Lines passed over on the way to a match are consumed too, so waiting for a later line first
// makes an earlier one unfindable here; waitForAnywhere covers that case.
bool ChildProcess::waitFor(const std::string& prefix, int timeoutMs, const std::function<void()>& pump)
{
    const bool found = pumpUntil(
        [&]
        {
            poll();
            for (; mCursor < mLines.size(); ++mCursor)
                if (mLines[mCursor].compare(0, prefix.size(), prefix) == 0)
                {
                    // The return skips the loop's own increment. Without this step the next call
                    // would match the same line again.
                    ++mCursor;
                    return true;
                }
            return false;
        },
        timeoutMs, pump);
    if (!found)
    {
        std::fprintf(stderr, "no line \"%s\" in time; the child said:\n", prefix.c_str());
        for (const std::string& line : mLines)
            std::fprintf(stderr, "    %s\n", line.c_str());
    }
    return found;
}

bool ChildProcess::waitForAnywhere(const std::string& prefix, int timeoutMs,
                                   const std::function<void()>& pump)
{
    return pumpUntil(
        [&]
        {
            poll();
            return count(prefix) > 0;
        },
        timeoutMs, pump);
}

int ChildProcess::count(const std::string& prefix) const
{
    int n = 0;
    for (const std::string& line : mLines)
        if (line.compare(0, prefix.size(), prefix) == 0)
            ++n;
    return n;
}

// Output is drained while waiting, because a child blocked on a full stdout pipe would never exit.
int ChildProcess::wait(int timeoutMs)
{
    if (mPid <= 0)
        return -1;
    int        status = 0;
    const bool exited = pumpUntil(
        [&]
        {
            poll();
            return waitpid(mPid, &status, WNOHANG) == mPid;
        },
        timeoutMs);
    if (!exited)
    {
        kill(mPid, SIGKILL);
        // Blocks until the killed child is reaped, so no zombie remains; the -1 then marks the
        // kill for the return value.
        waitpid(mPid, &status, 0);
        status = -1;
    }
    // Picks up what the child wrote between the last poll and its exit.
    poll();
    // The kernel may reuse the pid once it is reaped, so neither a second wait() nor the
    // destructor may signal it.
    mPid = -1;
    return status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// ---- NetNamespaces ---------------------------------------------------------------------

NetNamespaces::NetNamespaces() : mPrefix("zvn" + std::to_string(getpid()) + "_")
{
}

NetNamespaces::~NetNamespaces()
{
    // Deleting a namespace deletes the veth ends inside it.
    for (auto it = mNamespaces.rbegin(); it != mNamespaces.rend(); ++it)
        run({"ip", "netns", "del", *it});
}

// /usr/bin/env supplies the PATH search that execve lacks. A failure leaves text such as "ip netns
// add NAME failed (exit 1)" in mError; a later success does not clear it.
bool NetNamespaces::run(const std::vector<std::string>& argv)
{
    ChildProcess             child;
    std::vector<std::string> command = {"/usr/bin/env"};
    command.insert(command.end(), argv.begin(), argv.end());
    if (!child.start(command))
    {
        mError = "cannot start " + argv[0];
        return false;
    }
    const int code = child.wait(10000);
    if (code != 0)
    {
        mError = argv[0];
        for (std::size_t i = 1; i < argv.size(); ++i)
            mError += " " + argv[i];
        mError += " failed (exit " + std::to_string(code) + ")";
    }
    return code == 0;
}

bool NetNamespaces::add(const std::string& suffix)
{
    if (!run({"ip", "netns", "add", name(suffix)}))
        return false;
    // Recorded before loopback is brought up, so the destructor deletes the namespace even if that
    // step fails.
    mNamespaces.push_back(name(suffix));
    return run({"ip", "-n", name(suffix), "link", "set", "lo", "up"});
}

// A seven-digit pid leaves 15 - 2 - 7 - 1 = 5 bytes for the suffix. The "zv" start is what
// confinedToTestNamespace looks for.
std::string NetNamespaces::vethName(const std::string& suffix) const
{
    // Interface names are at most 15 bytes: "zv" + pid + "v" + suffix.
    return "zv" + std::to_string(getpid()) + "v" + suffix;
}

bool NetNamespaces::link(const std::string& a, const std::string& addressA, const std::string& b,
                         const std::string& addressB)
{
    return run({"ip", "link", "add", vethName(a), "netns", name(a), "type", "veth", "peer", "name",
                vethName(b), "netns", name(b)}) &&
           run({"ip", "-n", name(a), "addr", "add", addressA, "brd", "+", "dev", vethName(a)}) &&
           run({"ip", "-n", name(b), "addr", "add", addressB, "brd", "+", "dev", vethName(b)}) &&
           run({"ip", "-n", name(a), "link", "set", vethName(a), "up"}) &&
           run({"ip", "-n", name(b), "link", "set", vethName(b), "up"});
}

// Call after link(), which creates the device this route names.
bool NetNamespaces::routeLimitedBroadcast(const std::string& suffix)
{
    return run({"ip", "-n", name(suffix), "route", "add", "255.255.255.255/32", "dev", vethName(suffix)});
}

// Only builds the command line; hand the result to ChildProcess::start to run it.
std::vector<std::string> NetNamespaces::execIn(const std::string&              suffix,
                                               const std::vector<std::string>& argv) const
{
    std::vector<std::string> command = {"/usr/bin/env", "ip", "netns", "exec", name(suffix)};
    command.insert(command.end(), argv.begin(), argv.end());
    return command;
}

// ---- confinement -----------------------------------------------------------------------

bool confinedToTestNamespace()
{
    ifaddrs* interfaces = nullptr;
    // When the interfaces cannot be listed, the answer is "not confined", so callers refuse rather
    // than broadcast.
    if (getifaddrs(&interfaces) != 0)
        return false;
    bool confined = true;
    for (const ifaddrs* it = interfaces; it; it = it->ifa_next)
    {
        const std::string name = it->ifa_name ? it->ifa_name : "";
        if (name != "lo" && name.compare(0, 2, "zv") != 0)
            confined = false;
    }
    freeifaddrs(interfaces);
    return confined;
}

std::string selfPath()
{
    // readlink adds no terminator, so the string is built from the returned length. Failure gives
    // an empty string.
    char          path[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}
} // namespace NetTest
