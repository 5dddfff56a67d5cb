/*
 * Finds a monster's row by id with a linear scan that skips null rows; an unknown id logs a
 * warning and returns null.
 */
#include "game/features/monsters/MonsterStandIns.h"

#include <string>

#include "game/data/rows/MonsterRows.h"
#include "host/log/Log.h"

namespace Framework::Monsters {

std::shared_ptr<MonsterData> MonsterDatabase::GetMonsterData(std::string_view id) const {
    for (const auto& row : Monsters)
        if (row && row->Id == id) return row;
    Host::Log::Warning("Monster Id does not exist " + std::string(id));
    return nullptr;
}

}  // namespace Framework::Monsters
