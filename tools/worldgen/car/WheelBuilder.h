#pragma once

#include "car/CarDesign.h"
#include "kit/MeshBuilder.h"

// A wheel: tyre with rounded shoulders and a tread, and a spoked rim on the outer face.
// The mesh is centred on the hub with the axle along x; the left wheel's rim faces +x,
// the right wheel's -x. Its largest extent is the tyre's diameter, which the race reads
// as the wheel's size.
namespace WheelBuilder
{
MeshBuilder build(const CarDesign& design, bool left);
}
