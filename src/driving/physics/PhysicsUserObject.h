#pragma once

#include <cstdint>

// Anything the game hangs on a collision geometry to recognise it again inside a contact.
// The type id tells the kinds apart without RTTI (0 a vehicle, 2 a wheel).
class PhysicsUserObject
{
public:
    explicit PhysicsUserObject(int32_t typeId) : mTypeId(typeId) {}
    virtual ~PhysicsUserObject() = default;

    int32_t getTypeId() const { return mTypeId; }

protected:
    int32_t mTypeId; // kind of game object behind a geometry
};
