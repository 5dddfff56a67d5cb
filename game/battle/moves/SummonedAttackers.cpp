/*
 * Takes a fighter from the pool, writes its stats, switches its AI on if asked and hands it to a
 * team, in that order.
 */
#include "game/battle/moves/SummonedAttackers.h"

#include <limits>

#include "framework/pooling/PoolFactory.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/actors/Teams.h"
#include "game/core/stats/StatKey.h"
#include "host/core/GameObject.h"
#include "host/log/Log.h"

namespace Framework::Character {

Actor* SpawnAttacker(Host::GameObject& attackerTemplate, Host::Vector3 at, float damage,
                     const std::shared_ptr<Combat::TeamModel>& team, bool enableAI) {
    namespace Keys = Attributes::StatKeys;
    Actor* actor =
        Tallowpine::Pooling::PoolFactory::Spawn<Actor>(attackerTemplate, at, Host::Rotation::identity()).get();
    if (!actor) {
        Host::Log::Error("Summoned template " + attackerTemplate.name() + " has no Actor");
        return nullptr;
    }
    // The ceiling is the largest float, so a passed damage of 5000, say, is not cut down by the
    // stat's own range.
    constexpr float top = std::numeric_limits<float>::max();
    Attributes::IStatGroup& stats = actor->Stats();
    for (const auto& [key, base] : {std::pair{Keys::Damage, 0.f}, std::pair{Keys::Hp, 99999.f}, std::pair{Keys::AttackSpeed, 1.f},
                                    std::pair{Keys::MoveSpeed, 0.f}, std::pair{Keys::Armor, 0.f},
                                    std::pair{Keys::CritChance, 0.f}, std::pair{Keys::CritDamageMul, 1.f}})
        stats.AddStat(key, base, 0.f, top);
    stats.SetBaseValue(Keys::Damage, damage, true);
    if (enableAI) actor->SetEnableAI(true);
    // A null `team` falls back to the null model instead of being passed on. Stats and the AI flag
    // are set before this call, so initialization already finds the final values.
    actor->InitializeActor(team ? team : Combat::TeamModel::NullModel());
    return actor;
}

}  // namespace Framework::Character
