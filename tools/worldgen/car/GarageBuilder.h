#pragma once

#include <string>

// The garage room of the car selection: the six wall materials "Garage_DN" ... "Garage_BK"
// with their pictures, and the six cube-map images "cubic_env0_RT.png" ... of the room,
// all in Media/ChooseCarState/hm.
namespace GarageBuilder
{
void build(const std::string& mediaDir);
}
