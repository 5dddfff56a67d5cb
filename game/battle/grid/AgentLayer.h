#pragma once
// Agent sizes of the path-finding grids: each grid serves one or more of them.

#include "host/pathfinding/GridPos.h"

namespace Framework::Stages {

enum class AgentLayer { SMALL = 0, MEDIUM = 1, LARGE = 2 };

using GridPos = Host::Pathfinding::GridPos;

}  // namespace Framework::Stages
