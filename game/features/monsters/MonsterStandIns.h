#pragma once
// Thin stand-in for the AI behaviour table (the monsters and AI module), with the constructor
// start-up hands it. When the module lands, delete this file. The monster databases are real:
// game/battle/actors/npc/MonsterDatabase.h.

#include <memory>
#include <vector>


namespace Framework {
struct AIBehaviorData;
}  // namespace Framework

namespace Framework::Monsters {

// Behaviour trees by behaviour type (a repeated key fails once the module lands).
class AIBehaviorDatabase {
public:
    explicit AIBehaviorDatabase(const std::vector<std::shared_ptr<AIBehaviorData>>& rows) : Rows(rows) {}
    std::vector<std::shared_ptr<AIBehaviorData>> Rows;
};

}  // namespace Framework::Monsters
