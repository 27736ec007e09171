#pragma once

#include <string>

// One server on the search screen's list: the track its host races on and where it is.
struct ServerEntry
{
    std::string name;           // the track name shown for the server (may be empty for index 0)
    std::string ip;             // dotted IPv4 text, without port
    int         ping = 0;       // the discovery answer's ping value
    int         trackIndex = 0; // the host's track index from the discovery answer
    int         laps = 0;       // the host's laps, 1..7; 0 when its answer does not say
    int         nitrous = -1;   // 1 on, 0 off; -1 when its answer does not say
    std::string hostName{};     // the host's player name; "" when its answer does not say
    int         players = -1;   // players in its room; -1 when its answer does not say
    int         weather = -1;   // place in the race setup's weather list; -1 when its answer does not say
};
