#pragma once
// Private to the navigation folder: the Recast bake of solid boxes into a Detour mesh.
#include <vector>

#include "platform/navigation/NavigationSystem.h"

class dtNavMesh;

namespace pr {

/// Heights on a baked mesh sit this many cell heights above the surface they were baked from.
constexpr float kBakedLiftCells = 1;

/// A new mesh (owned by the caller, free with dtFreeNavMesh), or null with the reason in `result`.
dtNavMesh* BakeNavMesh(const std::vector<NavBox>& boxes, const NavMeshSettings& settings, BakeResult* result);

}  // namespace pr
