#pragma once

#include "track/TrackDesign.h"
#include "track/TrackLook.h"

#include <string>

// The material script of a track: every surface drawn unlit with its baked vertex colour
// times its texture, so the look does not depend on the race's lights.
namespace TrackMaterials
{
std::string script(const TrackDesign& design, const TrackLook& look);
// Texture part a material part draws with ("Road" -> "road"), empty for none.
std::string texturePart(const std::string& materialPart);
} // namespace TrackMaterials
