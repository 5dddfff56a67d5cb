#pragma once
// The monster table as the battle floor reads it: a summoning monster looks its minions up by id.
// The monster database of the features implements it.

#include <memory>
#include <string_view>

namespace Framework {
struct MonsterData;
}

namespace Framework::Monsters {

class IMonsterDatabase {
public:
    virtual ~IMonsterDatabase() = default;
    // The row of that id; none (with a log naming the id) when the table lacks it.
    virtual std::shared_ptr<MonsterData> GetMonsterData(std::string_view id) const = 0;
};

}  // namespace Framework::Monsters
