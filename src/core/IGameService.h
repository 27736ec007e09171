#pragma once

// A per-frame service: the race camera, the network client and server, the info overlay.
// Services put themselves on MyGame's list and take themselves off; MyGame never deletes one.
class IGameService
{
public:
    virtual ~IGameService() = default;
    // Advances the service by one frame of frameTime seconds.
    virtual void update(float frameTime) = 0;
};
