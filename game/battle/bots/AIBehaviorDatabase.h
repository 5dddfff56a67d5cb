#pragma once
// The behaviour-tree paths of the hero bots, read once from the "Core" table's AIBehaviorData rows:
// the null tree and other trees by row id, each weapon's base and basic-attack trees, and its skill
// and ultimate trees (with the counter trees that answer them) by skill id.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/tables/GameEnums.h"

namespace Framework {
struct AIBehaviorData;
}  // namespace Framework

namespace Framework::Monsters {

class AIBehaviorDatabase {
public:
    // Rows in table order; a repeated key of any index is a table fault (std::invalid_argument).
    explicit AIBehaviorDatabase(const std::vector<std::shared_ptr<AIBehaviorData>>& rows);

    std::vector<std::shared_ptr<AIBehaviorData>> Rows;

    // The row "-1"'s path; empty when the table has none.
    std::string GetNullBehaviorPath() const;
    std::optional<std::string> GetBaseBehaviorPath(Data::ItemType weapon) const;
    std::optional<std::string> GetBasicAttackBehaviorPath(Data::ItemType weapon) const;
    std::optional<std::string> GetSkillBehaviorPath(Data::ItemType weapon, int skillId) const;
    std::optional<std::string> GetDodgeSkillBehaviorPath(Data::ItemType weapon, int skillId) const;

    std::map<std::string, std::shared_ptr<AIBehaviorData>> OtherBehaviorsDict;
    std::map<Data::ItemType, std::shared_ptr<AIBehaviorData>> BaseBehaviorDict;
    std::map<Data::ItemType, std::shared_ptr<AIBehaviorData>> BasicAttackBehaviorDict;
    std::map<Data::ItemType, std::map<int, std::shared_ptr<AIBehaviorData>>> ItemSkillDict;

private:
    const AIBehaviorData* FindSkill(Data::ItemType weapon, int skillId) const;
};

}  // namespace Framework::Monsters
