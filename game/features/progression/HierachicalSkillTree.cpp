/*
 * Keeps skill nodes by id and tracks which are available and which are unlocked. The map shares
 * ownership of the nodes, while the two lists hold bare pointers into it, so a node must leave
 * both lists before it leaves the map. Adding a node tests it once against the tree's level, and
 * each unlock tests its dependents again.
 */
#include "game/features/progression/HierachicalSkillTree.h"

#include <algorithm>

#include "framework/util/TextFormat.h"

namespace Framework::Progression {

SkillNode* HierachicalSkillTree::Find(int id) const {
    const auto it = _nodes.find(id);
    return it == _nodes.end() ? nullptr : it->second.get();
}

const SkillNode& HierachicalSkillTree::GetNode(int id) const {
    const SkillNode* node = Find(id);
    return node ? *node : SkillNode::NullValue();
}

// Set the node's level and links before adding it: availability is tested here, and again only
// when a node it depends on is unlocked.
SkillNode& HierachicalSkillTree::AddNode(std::shared_ptr<SkillNode> node) {
    const auto [it, added] = _nodes.try_emplace(node->Id, std::move(node));
    SkillNode& held = *it->second;
    if (added && held.IsUnlockable(_currentLevel)) _available.push_back(&held);
    return held;
}

void HierachicalSkillTree::RemoveNode(const SkillNode& node) {
    SkillNode* held = Find(node.Id);
    if (!held) return;
    std::erase(_available, held);
    std::erase(_unlocked, held);
    // The other nodes forget it too: the tree may hold its last reference.
    for (auto& [id, other] : _nodes) {
        std::erase(other->RequiredNodes, held);
        std::erase(other->DependentNodes, held);
    }
    _nodes.erase(node.Id);
}

// The argument serves for its id alone. The node is unlocked before its dependents are tested,
// because their requirements must already see it as allocated. A dependent that is already listed
// is not added twice.
bool HierachicalSkillTree::UnlockNode(const SkillNode& node) {
    SkillNode* held = Find(node.Id);
    if (!held || !held->IsUnlockable(_currentLevel)) return false;
    held->Unlock();
    _unlocked.push_back(held);
    std::erase(_available, held);
    for (SkillNode* dependent : held->DependentNodes)
        if (dependent && dependent->IsUnlockable(_currentLevel) &&
            std::find(_available.begin(), _available.end(), dependent) == _available.end())
            _available.push_back(dependent);
    return true;
}

bool HierachicalSkillTree::UpgradeNode(const SkillNode& node) {
    SkillNode* held = Find(node.Id);
    if (!held || !held->IsAllocated) return false;
    return held->Upgrade();
}

std::string HierachicalSkillTree::ToString() const {
    std::string text = "<b>--- Skill Tree ---</b>\n";
    text += Tallowpine::Util::Format("<b>Current Level:</b> {0}\n", _currentLevel);
    text += "<b>Available Nodes:</b>\n";
    for (const SkillNode* node : _available) text += Tallowpine::Util::Format("{0}\n", node->ToString());
    text += "<b>Unlocked Nodes:</b>\n";
    for (const SkillNode* node : _unlocked) text += Tallowpine::Util::Format("{0}\n", node->ToString());
    return text;
}

}  // namespace Framework::Progression
