#pragma once
// A small tree of skill nodes at a fixed level: a node becomes available when every node it
// requires is allocated and the level reaches its own; unlocking one may make its dependents
// available. A general tool of the mastery model; no screen builds one yet.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/features/progression/WeaponMastery.h"

namespace Framework::Progression {

class HierachicalSkillTree {
public:
    explicit HierachicalSkillTree(int currentLevel) : _currentLevel(currentLevel) {}

    int CurrentLevel() const { return _currentLevel; }
    // The tree's node of that id, or the shared null node.
    const SkillNode& GetNode(int id) const;
    // Entered by id (a second node of an id is refused and the first returned); available at once
    // when unlockable.
    SkillNode& AddNode(std::shared_ptr<SkillNode> node);
    // Also drops it from the requirements and dependents of the nodes that stay.
    void RemoveNode(const SkillNode& node);
    // The nodes are the tree's own, found by id: a node it does not hold is neither unlocked nor upgraded.
    bool UnlockNode(const SkillNode& node);
    bool UpgradeNode(const SkillNode& node);
    const std::vector<SkillNode*>& AvailableNodes() const { return _available; }
    const std::vector<SkillNode*>& UnlockedNodes() const { return _unlocked; }
    std::string ToString() const;

private:
    SkillNode* Find(int id) const;

    int _currentLevel;
    std::map<int, std::shared_ptr<SkillNode>> _nodes;
    std::vector<SkillNode*> _available, _unlocked;
};

}  // namespace Framework::Progression
