/*
 * Keeps one process-wide set of bindings that the setters overwrite and the getters read back. The
 * service host and listener are stored as bare pointers that are never deleted here, so whoever
 * installs them must keep them alive or replace them with null first. Nothing is locked.
 */
#include "net/NetworkBindings.h"

#include <cstdio>

namespace
{
// The catalogue's fixed track list, used until the catalogue hands over its own.
const std::vector<std::string> kDefaultTrackNames = {
    "", "1_1002", "2_1005", "3_1008", "4_1010", "5_1018", "6_1019", "7_1024", "8_1025", "9_2002", "10_2003"};

// Adds no line break, so the line must bring its own; the flush makes it appear at once.
void printToStdout(const std::string& line)
{
    std::fputs(line.c_str(), stdout);
    std::fflush(stdout);
}

struct Bindings
{
    IServiceHost*                           serviceHost = nullptr;           // the frame loop
    NetworkEventListener*                   listener = nullptr;              // the screens
    std::vector<std::string>                trackNames = kDefaultTrackNames; // by track index
    std::uint16_t                           gamePort = NetworkBindings::kGamePort;
    std::function<void(const std::string&)> console = printToStdout; // diagnostic sink
};

Bindings& bindings()
{
    // Built with its defaults on the first call, so no setup call is needed before a getter.
    static Bindings instance;
    return instance;
}
} // namespace

void NetworkBindings::setServiceHost(IServiceHost* host)
{
    bindings().serviceHost = host;
}

IServiceHost* NetworkBindings::serviceHost()
{
    return bindings().serviceHost;
}

void NetworkBindings::setListener(NetworkEventListener* listener)
{
    bindings().listener = listener;
}

NetworkEventListener* NetworkBindings::listener()
{
    return bindings().listener;
}

void NetworkBindings::setTrackNames(const std::vector<std::string>& names)
{
    bindings().trackNames = names;
}

// Refers to the stored list itself: a later setTrackNames or reset changes what the caller sees,
// so copy it to keep it.
const std::vector<std::string>& NetworkBindings::trackNames()
{
    return bindings().trackNames;
}

void NetworkBindings::setGamePort(std::uint16_t port)
{
    bindings().gamePort = port;
}

std::uint16_t NetworkBindings::gamePort()
{
    return bindings().gamePort;
}

void NetworkBindings::setConsole(std::function<void(const std::string&)> console)
{
    // An empty function falls back to standard output, which lets print call the sink unchecked;
    // calling an empty std::function would throw.
    bindings().console = console ? std::move(console) : printToStdout;
}

void NetworkBindings::print(const std::string& line)
{
    bindings().console(line);
}

// Assigning a fresh Bindings restores every default together, so a field added to the struct is
// covered too.
void NetworkBindings::reset()
{
    bindings() = Bindings();
}
