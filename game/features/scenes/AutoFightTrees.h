#pragma once
// The behaviour trees a hero's auto-fight runs on, requested through a scene's preloader: the null
// tree, the weapon's base and basic-attack trees and one skill tree per active skill of the
// loadout, each under its own path.

#include <string>
#include <vector>

namespace Tallowpine::SceneManagement {
class AssetPreloader;
}
namespace Framework {
class PlayerGameplayData;
}
namespace Framework::Monsters {
class AIBehaviorDatabase;
}

namespace Framework::Stages {

// In request order; a tree the table has no row for is left out.
std::vector<std::string> AutoFightTreePaths(const Monsters::AIBehaviorDatabase& database, const PlayerGameplayData& data);
// Requests each tree the preloader does not hold yet (the null tree is often there already).
void RequestAutoFightTrees(Tallowpine::SceneManagement::AssetPreloader& preloader, const Monsters::AIBehaviorDatabase& database,
                           const PlayerGameplayData& data);

}  // namespace Framework::Stages
