#pragma once
// The monster table as a summoning monster reads it: its minions by id. The first generation's
// monster table (game/battle/actors/npc/MonsterDatabase.h) implements it.

#include <memory>
#include <string>

namespace Framework {
struct MonsterData;
}

namespace Framework::Monsters {

class IMonsterDatabase {
public:
    virtual ~IMonsterDatabase() = default;
    // The row of that id; none (with a log naming the id) when the table lacks it.
    virtual std::shared_ptr<MonsterData> GetMonsterData(const std::string& id) const = 0;
};

}  // namespace Framework::Monsters
