#pragma once

#include <cstdint>

// Byte 0 of every packet that NetPeer::receive hands to the game.
enum MessageId : std::uint8_t
{
    ID_PING = 1,                          // an unconnected ping was answered (any server)
    ID_PING_OPEN_CONNECTIONS = 2,         // an unconnected ping was answered (servers with room)
    ID_CONNECTION_REQUEST_ACCEPTED = 14,  // our connection attempt was accepted
    ID_CONNECTION_ATTEMPT_FAILED = 15,    // our connection attempt got no answer in time
    ID_NEW_INCOMING_CONNECTION = 17,      // a remote system connected to us
    ID_NO_FREE_INCOMING_CONNECTIONS = 18, // the server we tried is full and refused us
    ID_DISCONNECTION_NOTIFICATION = 19,   // a connected system closed the connection
    ID_CONNECTION_LOST = 20,              // a connected system stopped answering
    ID_MODIFIED_PACKET = 26,              // a connected system sent a frame we cannot read
    ID_PONG = 28,                         // answer to our ping: send time (LE 64-bit), then payload
};
