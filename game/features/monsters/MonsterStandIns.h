#pragma once
// Thin stand-ins for the monster databases and the AI behaviour table (the monsters and AI
// module), with the constructors start-up hands them. When the module lands, delete this file.

#include <memory>
#include <string_view>
#include <vector>

#include "game/core/IMonsterDatabase.h"

namespace Framework {
struct MonsterData;
struct MonsterAffixData;
struct MonsterExpData;
struct AIBehaviorData;
namespace Data {
class RSDAsset;
}
}  // namespace Framework

namespace Framework::Monsters {

class MonsterDatabase : public IMonsterDatabase {
public:
    MonsterDatabase(const std::vector<std::shared_ptr<MonsterData>>& monsters,
                    const std::vector<std::shared_ptr<MonsterAffixData>>& affixes,
                    const std::vector<std::shared_ptr<MonsterExpData>>& experience)
        : Monsters(monsters), Affixes(affixes), Experience(experience) {}
    // "Monster Id does not exist <id>" and none when no row has the id.
    std::shared_ptr<MonsterData> GetMonsterData(std::string_view id) const override;
    std::vector<std::shared_ptr<MonsterData>> Monsters;
    std::vector<std::shared_ptr<MonsterAffixData>> Affixes;
    // By position: position = monster level.
    std::vector<std::shared_ptr<MonsterExpData>> Experience;
};

// The new-generation monsters of the "Monster" asset.
class NewMonsterDatabase {
public:
    explicit NewMonsterDatabase(const Data::RSDAsset& monster) : asset_(monster) {}
    const Data::RSDAsset& asset_;
};

// Behaviour trees by behaviour type (a repeated key fails once the module lands).
class AIBehaviorDatabase {
public:
    explicit AIBehaviorDatabase(const std::vector<std::shared_ptr<AIBehaviorData>>& rows) : Rows(rows) {}
    std::vector<std::shared_ptr<AIBehaviorData>> Rows;
};

}  // namespace Framework::Monsters
