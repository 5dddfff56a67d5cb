/*
 * Builds monsters in two generations that share one spawning step: a pooled copy of a template
 * gets its AI turned on and a run of default stats from one table, then the factory writes the
 * real values over them. The first generation computes stats from a monster row and a level, then
 * equips affixes from Magic rarity up. The second multiplies a monster row by an elite row and a
 * difficulty row. In both, the overloads that take ids or tags only look up rows and pass them on.
 * Callers must expect null when no copy could be made.
 */
#include "game/features/monsters/MonsterFactories.h"

#include "framework/pooling/PoolFactory.h"
#include "game/battle/actors/npc/MonsterDatabase.h"
#include "game/battle/actors/npc/NpcActor.h"
#include "game/core/stats/HeroStats.h"
#include "game/core/stats/StatKey.h"
#include "game/features/items/Affixes.h"
#include "host/core/Transform.h"
#include "host/log/Log.h"
#include "host/random/Random.h"

namespace Framework::Monsters {

using Attributes::kStatMax;
using Attributes::StatKeys::Armor;
using Attributes::StatKeys::AttackSpeed;
using Attributes::StatKeys::CritChance;
using Attributes::StatKeys::CritDamageMul;
using Attributes::StatKeys::Damage;
using Attributes::StatKeys::Evasion;
using Attributes::StatKeys::Hp;
using Attributes::StatKeys::MoveSpeed;

// Each row is name, starting value, lower bound, upper bound: MovingChance starts at 0.3 and is
// bounded by 0 and 1. Row order matters, because the second generation takes only the first
// kNewMonsterBaseStatCount rows; inserting a row among those pushes another stat out of its set.
const MonsterBaseStat kMonsterBaseStats[22] = {
    {"Hp", 1.f, 0.f, kStatMax},
    {"Armor", 0.f, 0.f, kStatMax},
    {"Damage", 0.f, 0.f, kStatMax},
    {"MoveSpeed", 0.f, 0.3f, kStatMax},
    {"AttackSpeed", 1.f, 0.3f, kStatMax},
    {"HurtChance", 0.f, 0.f, 1.f},
    {"Evasion", 0.f, 0.f, 0.75f},
    {"CritChance", 0.f, 0.f, kStatMax},
    {"CritDamageMul", 1.f, 0.f, kStatMax},
    {"DmgReduction", 0.f, -kStatMax, 0.9f},
    {"BossDmgReduction", 0.f, -kStatMax, 0.9f},
    {"EliteDmgReduction", 0.f, -kStatMax, 0.9f},
    {"MeleeDmgReduction", 0.f, -kStatMax, 0.9f},
    {"RangeDmgReduction", 0.f, -kStatMax, 0.9f},
    {"CritDmgReduction", 0.f, -kStatMax, 0.9f},
    {"MovingChance", 0.3f, 0.f, 1.f},
    {"BleedingDamageMul", 1.f, 0.f, kStatMax},
    {"BleedingDuration", 5.f, 0.f, kStatMax},
    {"MonCharExpGain", 0.f, 0.f, kStatMax},
    {"MonMasExpGain", 0.f, 0.f, kStatMax},
    {"MonItemQuantityMul", 1.f, 0.f, kStatMax},
    {"MonItemRarityMul", 1.f, 0.f, kStatMax},
};

namespace {

// Every monster's move speed is its data's, jittered anew by up to a tenth either way.
float JitteredMoveSpeed(float speed) { return speed * Host::Random::Range(0.9f, 1.1f); }

// A pooled copy of the template with its AI on and the first `statCount` base stats (a stat a
// reused monster has already keeps its value until the factory writes it).
AI::NpcActor* SpawnBareMonster(Host::GameObject& monsterTemplate, const Host::Vector3* position, int statCount) {
    // The first generation passes a position and spawns there unrotated; the second passes null
    // and uses the overload that takes no placement.
    Tallowpine::Pooling::Spawned copy = position
        ? Tallowpine::Pooling::PoolFactory::Spawn(monsterTemplate, *position, Host::Rotation::identity())
        : Tallowpine::Pooling::PoolFactory::Spawn(monsterTemplate);
    Host::GameObject* object = copy.get();
    if (!object) return nullptr;
    auto* monster = object->GetComponent<AI::NpcActor>();
    if (!monster) {
        Host::Log::Error("Monster template has no NpcActor " + monsterTemplate.name());
        // The copy has already left the pool by now, so it is handed back before the failure is
        // reported as null.
        Tallowpine::Pooling::PoolFactory::Despawn(object);
        return nullptr;
    }
    monster->SetEnableAI(true);
    // Nothing checks statCount against the table, so it must not exceed the table's 22 rows.
    for (int i = 0; i < statCount; ++i) {
        const MonsterBaseStat& stat = kMonsterBaseStats[i];
        monster->Stats().AddStat(stat.name, stat.base, stat.min, stat.max);
    }
    return monster;
}

// A template because one factory passes a span of tags and the other a vector.
template <class Tags>
void AddMonsterTags(AI::NpcActor& monster, const Tags& tags) {
    for (const std::string& tag : tags) monster.Tagger().AddTag(tag);
}

}  // namespace

// ---- first generation ----

AI::NpcActor* MonsterFactory::CreateBaseMonster(Host::GameObject& monsterTemplate, std::span<const std::string> tags,
                                                Host::Vector3 position) {
    // The 22 is the full length of kMonsterBaseStats and has to change along with it.
    AI::NpcActor* monster = SpawnBareMonster(monsterTemplate, &position, 22);
    if (monster) AddMonsterTags(*monster, tags);
    return monster;
}

// Overwrites nine of the 22 default stats; the others, such as HurtChance and MovingChance, are
// left as the spawn step set them up. Affixes come last, so they are equipped on a group that
// already holds this monster's own base values.
AI::NpcActor* MonsterFactory::CreateMonster(const MonsterData& data, Host::GameObject& monsterTemplate, int monsterLevel,
                                            MonsterRarity monsterRarity, Host::Vector3 position) {
    AI::NpcActor* monster = CreateBaseMonster(monsterTemplate, data.Tags, position);
    if (!monster) return nullptr;
    monster->SetMonsterRarity(monsterRarity);
    monster->SetMonsterLevel(monsterLevel);

    Attributes::IStatGroup& stats = monster->Stats();
    stats.SetBaseValue(Hp, data.HpAt(monsterLevel))
        .SetBaseValue(Damage, data.DamageAt(monsterLevel))
        .SetBaseValue(Armor, data.ArmorAt(monsterLevel))
        .SetBaseValue(CritChance, data.CriticalChance)
        .SetBaseValue(CritDamageMul, data.CriticalMul)
        .SetBaseValue(Evasion, data.Evasion)
        .SetBaseValue(MoveSpeed, JitteredMoveSpeed(data.Speed));
    const MonsterExpData& experience = _monsterDatabase.GetMonsterExpData(monsterLevel);
    stats.SetBaseValue("MonCharExpGain", experience.PlayerExp).SetBaseValue("MonMasExpGain", experience.MasteryExp);

    // Every fitting affix of the grade, not a pick among them.
    if (monsterRarity >= MonsterRarity::Magic) {
        for (const auto& row : _monsterDatabase.GetAvailableMonsterAffixData(data.Id, monsterRarity)) {
            // An affix that cannot be created comes back null and is skipped; the remaining rows
            // still apply.
            if (Items::AffixPtr affix = _affixFactory.CreateAffixInstance(row->Id, row->Params, nullptr, 1))
                affix->OnEquip(stats);
        }
    }
    return monster;
}

// The row is looked up before anything is spawned, so an unknown id returns null without taking a
// copy from the pool.
AI::NpcActor* MonsterFactory::CreateMonster(const std::string& id, Host::GameObject& monsterTemplate, int monsterLevel,
                                            MonsterRarity monsterRarity, Host::Vector3 position) {
    std::shared_ptr<MonsterData> data = _monsterDatabase.GetMonsterData(id);
    return data ? CreateMonster(*data, monsterTemplate, monsterLevel, monsterRarity, position) : nullptr;
}

// Picks one random row among those matching the tags, or returns null when none match. Only the
// row's id is passed on, so the id overload looks the data up again.
AI::NpcActor* MonsterFactory::CreateMonster(std::span<const std::string> tags, Host::GameObject& monsterTemplate,
                                            int monsterLevel, MonsterRarity monsterRarity, Host::Vector3 position) {
    std::vector<std::shared_ptr<MonsterData>> rows = _monsterDatabase.GetMonsterData(tags);
    if (rows.empty()) return nullptr;
    const MonsterData& row = *rows[static_cast<std::size_t>(Host::Random::Range(0, static_cast<int>(rows.size())))];
    return CreateMonster(row.Id, monsterTemplate, monsterLevel, monsterRarity, position);
}

// ---- second generation ----

AI::NpcActor* NewMonsterFactory::CreateBaseMonster(Host::GameObject& monsterTemplate, const std::vector<std::string>* tags) {
    // A null tag list is allowed and adds no tags.
    AI::NpcActor* monster = SpawnBareMonster(monsterTemplate, nullptr, kNewMonsterBaseStatCount);
    if (monster && tags) AddMonsterTags(*monster, *tags);
    return monster;
}

// A non-null result does not mean the stats were filled in. If any of the three rows is missing,
// the error is logged and the bare monster is still returned, with its AI on but without a level,
// elite id or computed stats from this call.
AI::NpcActor* NewMonsterFactory::CreateMonster(Host::GameObject& monsterTemplate, const NewData::NewMonsterData* monsterData,
                                               const NewData::EliteSettingData* eliteData,
                                               const NewData::DifficultyModifierData* difMod) {
    AI::NpcActor* monster = CreateBaseMonster(monsterTemplate);
    if (!monster) return nullptr;
    if (!monsterData || !eliteData || !difMod) {
        Host::Log::Error("Failed to create monster " + monsterTemplate.name());
        return monster;
    }
    monster->SetMonsterLevel(monsterData->Level);
    monster->SetEliteId(eliteData->IDElite);
    // Multiplies the same column of all three rows, which works because they share
    // MonsterStatColumns. With HP 100, an elite factor of 2 and a difficulty factor of 1.5, the
    // monster gets 300. A neutral factor is therefore 1, and a 0 in any row makes the stat 0.
    const auto product = [&](float NewData::MonsterStatColumns::*column) {
        return monsterData->*column * eliteData->*column * difMod->*column;
    };
    using Columns = NewData::MonsterStatColumns;
    monster->Stats()
        .SetBaseValue(Hp, product(&Columns::HP))
        .SetBaseValue(Damage, product(&Columns::ATK))
        .SetBaseValue(Armor, product(&Columns::DEF))
        .SetBaseValue(CritChance, product(&Columns::CritChance))
        .SetBaseValue(CritDamageMul, product(&Columns::CritDamage))
        .SetBaseValue(AttackSpeed, product(&Columns::ATKSpeed))
        .SetBaseValue(MoveSpeed, JitteredMoveSpeed(product(&Columns::MoveSpeed)));
    return monster;
}

AI::NpcActor* NewMonsterFactory::CreateMonster(Host::GameObject& monsterTemplate, const std::string& monsterId,
                                               int monsterLevel, const std::string& difficultyId, int eliteId) {
    // The three results stay in locals while the call below uses bare pointers to them. A failed
    // lookup is not handled here; the null is passed on and the overload above deals with it.
    const auto level = _monsterDatabase.GetMonsterData(monsterId, monsterLevel);
    const auto elite = _monsterDatabase.GetEliteSettingData(eliteId);
    const auto difficulty = _monsterDatabase.GetDifficultyMod(difficultyId);
    return CreateMonster(monsterTemplate, level.get(), elite.get(), difficulty.get());
}

}  // namespace Framework::Monsters
