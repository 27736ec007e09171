#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class IServiceHost;
class NetworkEventListener;

// Where the network objects find the rest of the game: the frame loop's service list, the
// screens' listener, the track names and the console. The application installs them at
// start-up; until then services go nowhere, no screen answers, the track names are the
// catalogue's fixed list and console lines go to standard output.
class NetworkBindings
{
public:
    static const std::uint16_t kGamePort = 60001; // the server's UDP port on the LAN

    static void          setServiceHost(IServiceHost* host);
    static IServiceHost* serviceHost();

    static void                  setListener(NetworkEventListener* listener);
    static NetworkEventListener* listener();

    // The catalogue's track names, index 0 the empty name.
    static void                            setTrackNames(const std::vector<std::string>& names);
    static const std::vector<std::string>& trackNames();

    // The server's port; tests that run beside a real game move it off kGamePort.
    static void          setGamePort(std::uint16_t port);
    static std::uint16_t gamePort();

    // Fixed diagnostic lines of the network objects.
    static void setConsole(std::function<void(const std::string&)> console);
    static void print(const std::string& line);

    // Back to the defaults above.
    static void reset();
};
