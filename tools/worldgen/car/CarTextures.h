#pragma once

#include "car/CarDesign.h"

#include <cstdint>
#include <vector>

// The pictures of the cars: each car's plain paint (the body's own "bodymask" texture), its
// livery (the uptexture that the game lays over it) and rim, plus the shared tyre, lamp,
// trim and reflection pictures. Paint layout: sides in the upper half (u along the car,
// v down the side), top surfaces in the lower half (u along the car, v across it).
namespace CarTextures
{
std::vector<uint8_t> paint(const CarDesign& design);
std::vector<uint8_t> livery(const CarDesign& design);
std::vector<uint8_t> rim(const CarDesign& design);
std::vector<uint8_t> tyre();
std::vector<uint8_t> headlight();
std::vector<uint8_t> taillight();
std::vector<uint8_t> trim();
// The windows' tint (multiplied by the light on the glass).
std::vector<uint8_t> glass();
// A soft studio surrounding for reflections, one face by index 0..5 (front, back, left,
// right, up, down).
std::vector<uint8_t> environment(int face);
// The exhaust flame's particle: a soft white blob with a hot core, black at the rim (the
// flame material adds it to the scene).
std::vector<uint8_t> flame();
} // namespace CarTextures
