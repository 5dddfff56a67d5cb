/*
 * Sorts the behaviour rows into four indexes while constructing, then answers path lookups from
 * them. The behaviour type picks the index, and the indexes share ownership of the rows with Rows.
 * The per-weapon lookups return nullopt when no row matches, which differs from a row whose path
 * is empty.
 */
#include "game/battle/bots/AIBehaviorDatabase.h"

#include <stdexcept>

#include "game/data/rows/MonsterRows.h"

namespace Framework::Monsters {

namespace {
// emplace leaves an existing entry alone and reports failure, which becomes an exception naming
// the row and index. Two basic-attack rows for one weapon thus stop construction instead of one
// silently winning.
template <class Map, class Key>
void AddBehaviorRowOnce(Map& index, const Key& key, const std::shared_ptr<AIBehaviorData>& row, const char* indexName) {
    if (!index.emplace(key, row).second)
        throw std::invalid_argument(std::string("AIBehaviorData: row \"") + row->Id + "\" repeats a key of " + indexName);
}
}  // namespace

AIBehaviorDatabase::AIBehaviorDatabase(const std::vector<std::shared_ptr<AIBehaviorData>>& rows) : Rows(rows) {
    for (const auto& row : rows) {
        // Null rows stay in Rows but enter no index, so the lookups can dereference what they
        // find.
        if (!row) continue;
        switch (row->BehaviorType) {
            case BehaviorType::None: AddBehaviorRowOnce(OtherBehaviorsDict, row->Id, row, "OtherBehaviorsDict"); break;
            case BehaviorType::BaseBehavior: AddBehaviorRowOnce(BaseBehaviorDict, row->ItemType, row, "BaseBehaviorDict"); break;
            case BehaviorType::BasicAttack:
                AddBehaviorRowOnce(BasicAttackBehaviorDict, row->ItemType, row, "BasicAttackBehaviorDict");
                break;
            // Takes every remaining type, so rows of different types for one weapon share a single
            // set of skill ids and clash if they repeat one. The weapon's inner map is created on
            // its first row.
            default: AddBehaviorRowOnce(ItemSkillDict[row->ItemType], row->SkillId, row, "ItemSkillDict"); break;
        }
    }
}

std::string AIBehaviorDatabase::GetNullBehaviorPath() const {
    const auto it = OtherBehaviorsDict.find("-1");
    return it == OtherBehaviorsDict.end() ? std::string() : it->second->BehaviorPath;
}

std::optional<std::string> AIBehaviorDatabase::GetBaseBehaviorPath(Data::ItemType weapon) const {
    const auto it = BaseBehaviorDict.find(weapon);
    if (it == BaseBehaviorDict.end()) return std::nullopt;
    return it->second->BehaviorPath;
}

std::optional<std::string> AIBehaviorDatabase::GetBasicAttackBehaviorPath(Data::ItemType weapon) const {
    const auto it = BasicAttackBehaviorDict.find(weapon);
    if (it == BasicAttackBehaviorDict.end()) return std::nullopt;
    return it->second->BehaviorPath;
}

// Uses find at both levels, so asking for an unknown weapon adds no empty map. The returned
// pointer does not own the row.
const AIBehaviorData* AIBehaviorDatabase::FindSkill(Data::ItemType weapon, int skillId) const {
    const auto skills = ItemSkillDict.find(weapon);
    if (skills == ItemSkillDict.end()) return nullptr;
    const auto it = skills->second.find(skillId);
    return it == skills->second.end() ? nullptr : it->second.get();
}

std::optional<std::string> AIBehaviorDatabase::GetSkillBehaviorPath(Data::ItemType weapon, int skillId) const {
    const AIBehaviorData* row = FindSkill(weapon, skillId);
    if (!row) return std::nullopt;
    return row->BehaviorPath;
}

// Reads the same row as GetSkillBehaviorPath but another column: a counter tree is filed under the
// skill it answers.
std::optional<std::string> AIBehaviorDatabase::GetDodgeSkillBehaviorPath(Data::ItemType weapon, int skillId) const {
    const AIBehaviorData* row = FindSkill(weapon, skillId);
    if (!row) return std::nullopt;
    return row->CounterBehaviorPath;
}

}  // namespace Framework::Monsters
