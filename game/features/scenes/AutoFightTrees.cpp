/*
 * Builds a loadout's list of distinct tree paths and hands each one to the scene's preloader,
 * skipping any it already has a request for.
 */
#include "game/features/scenes/AutoFightTrees.h"

#include <algorithm>

#include "framework/scenes/AssetPreloader.h"
#include "framework/scenes/PreloadableTree.h"
#include "game/battle/bots/AIBehaviorDatabase.h"
#include "game/features/profile/PlayerGameplayData.h"

namespace Framework::Stages {

std::vector<std::string> AutoFightTreePaths(const Monsters::AIBehaviorDatabase& database, const PlayerGameplayData& data) {
    std::vector<std::string> paths;
    const auto add = [&paths](const std::optional<std::string>& path) {
        // A missing row, an empty path or a repeat adds nothing, and the first occurrence keeps
        // its place: two skills that share one tree give a single path.
        if (path && !path->empty() && std::find(paths.begin(), paths.end(), *path) == paths.end()) paths.push_back(*path);
    };
    add(database.GetNullBehaviorPath());
    add(database.GetBaseBehaviorPath(data.MasteryType));
    add(database.GetBasicAttackBehaviorPath(data.MasteryType));
    for (const auto& skill : data.ActiveSkills()) add(database.GetSkillBehaviorPath(data.MasteryType, skill.SkillId));
    return paths;
}

void RequestAutoFightTrees(Tallowpine::SceneManagement::AssetPreloader& preloader, const Monsters::AIBehaviorDatabase& database,
                           const PlayerGameplayData& data) {
    // The same path is passed twice to Request, so HasRequest can find an earlier request for a
    // tree by its path alone.
    for (const std::string& path : AutoFightTreePaths(database, data))
        if (!preloader.HasRequest<Host::BehaviourTrees::TreeAsset>(path))
            preloader.Request<Host::BehaviourTrees::TreeAsset>(path, path);
}

}  // namespace Framework::Stages
