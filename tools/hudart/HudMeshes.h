#pragma once

#include <string>

// The HUD's meshes, built with OGRE without a window and written as binary .mesh files:
// the nitrous ring, the small map's disc, the car sign on the map and the start gantry.
namespace HudMeshes
{
// Writes EnergyCirque.mesh, SmallMapCircle.mesh, CarSmallSign.mesh and GameStartSign.mesh.
void writeAll(const std::string& folder);
} // namespace HudMeshes
