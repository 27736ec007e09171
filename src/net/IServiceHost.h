#pragma once

class IGameService;

// What the network objects need of the application's frame loop: a place on its service
// list, so that update() runs once a frame. The game's MyGame provides it.
class IServiceHost
{
public:
    virtual ~IServiceHost() = default;
    // Appends a service to the per-frame list.
    virtual void addService(IGameService* service) = 0;
    // Removes every entry of that service from the list.
    virtual void removeService(IGameService* service) = 0;
};
