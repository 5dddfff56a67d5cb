#pragma once
// The reference nodes every bot tree is built from. SetupSharedVariablesDecorator heads a bot's
// main tree: when the tree loads it fills the shared variables (input, movement engine, positions,
// target, the opponent's skill classes) and stands for the base tree of the hero's weapon (or the
// "OverrideBehaviorPath" tree). SkillBehaviorTreeReference stands for a weapon's basic-attack,
// skill, ultimate or counter tree. Both decide once per load; a missing tree gives the null tree.

#include <memory>
#include <string>
#include <vector>

#include "game/battle/bots/BotNodeKit.h"
#include "game/data/rows/RowEnums.h"
#include "game/data/tables/GameEnums.h"

namespace Host::BehaviourTrees {
struct TreeAsset;
}

namespace Framework::Bots {

using TreeAssetPtr = std::shared_ptr<const bt::TreeAsset>;

class SetupSharedVariablesDecorator : public bt::ReferenceTask {
public:
    SharedActor my_actor;
    SharedActor target_actor;
    SharedBehaviourInputHandler m_InputHandler;
    SharedSimpleMovementEngine m_movementEngine;
    SharedTransform my_transform;
    SharedTransform target_transform;

    std::vector<TreeAssetPtr> GetExternalBehaviors(BehaviourTree& tree) override;
    const std::vector<TreeAssetPtr>& CurrentExternalBehaviors() const { return external_; }

private:
    std::vector<TreeAssetPtr> external_;
};

class SkillBehaviorTreeReference : public bt::ReferenceTask {
public:
    SharedActor my_actor;
    SharedActor target_actor;
    BehaviorType _skillBehaviorType = BehaviorType::None;
    Data::SkillSlotType _skillSlotForNormalSkill = Data::SkillSlotType::Active_1;
    bool _isDodgeSkill = false;

    std::vector<TreeAssetPtr> GetExternalBehaviors(BehaviourTree& tree) override;
    const std::vector<TreeAssetPtr>& CurrentExternalBehaviors() const { return external_; }

private:
    std::vector<TreeAssetPtr> external_;
};

// The preloaded tree of a path in the hero's scene, or nullptr.
TreeAssetPtr PreloadedTree(const Character::BehaviourTreeInput* input, const std::string& path);

}  // namespace Framework::Bots
