#pragma once
// Rows that describe monsters: the classic table with per-level growth ("Core" tab "Monster"),
// monster affixes, kill experience, the behaviour trees of AI-driven actors, and the new-generation
// tables of the "Monster" and "Adventure" sheets (level tables, elite and difficulty multipliers,
// wave-map spawn lists).

#include <string>
#include <vector>

#include "game/data/rows/RowEnums.h"
#include "game/data/sheets/RowSchema.h"

namespace Framework {

struct MonsterData {
    std::string Id;
    std::string PrefabPath;
    std::string NameKey;
    std::vector<std::string> Tags;
    float iHp = 0.f, iDamage = 0.f, iArmor = 0.f;
    float Hp = 0.f, Damage = 0.f, Armor = 0.f;
    float Speed = 0.f;
    float CriticalChance = 0.f;
    float CriticalMul = 0.f;
    float Evasion = 0.f;

    bool HasTag(const std::string& tag) const;
    // Level-L base values: the level-1 value grown by max(1, growth^(L-1)).
    float HpAt(int level) const { return Grown(Hp, iHp, level); }
    float DamageAt(int level) const { return Grown(Damage, iDamage, level); }
    float ArmorAt(int level) const { return Grown(Armor, iArmor, level); }
    static float Grown(float base, float growth, int level);
    static Data::RowSchema<MonsterData> Describe();
};

struct MonsterAffixData {
    std::string Id;
    bool Spawnable = false;
    int StartLvl = 0, EndLvl = 0;
    Framework::MonsterRarity MonsterRarity = Framework::MonsterRarity::Normal;
    std::vector<std::string> MonsterTags;  // all must be on the monster; empty matches every monster
    std::vector<std::string> Params;

    template <class Tags>
    bool AppliesTo(Framework::MonsterRarity rarity, const Tags& monsterTags) const {
        if (rarity != MonsterRarity) return false;
        for (const auto& need : MonsterTags) {
            bool found = false;
            for (const auto& have : monsterTags) found = found || have == need;
            if (!found) return false;
        }
        return true;
    }
    static Data::RowSchema<MonsterAffixData> Describe();
};

// The experience a monster of one level gives; row n serves level n.
struct MonsterExpData {
    std::string Id;
    float PlayerExp = 0.f;
    float MasteryExp = 0.f;
    // The row of a level that has none: no experience.
    static const MonsterExpData& NullInstance();
    static Data::RowSchema<MonsterExpData> Describe();
};

struct AIBehaviorData {
    std::string Id;
    Data::ItemType ItemType = Data::ItemType::Helm;
    Framework::BehaviorType BehaviorType = Framework::BehaviorType::None;
    int SkillId = 0;
    std::string BehaviorPath;
    std::string CounterBehaviorPath;
    static Data::RowSchema<AIBehaviorData> Describe();
};

namespace NewData {

struct MonsterPrefabData {
    std::string Id;  // also the name of the monster's level tab
    std::string Prefab;
    std::string Prefab_MiniElite;
    std::string Prefab_Elite;
    // The template of a spawn entry's elite grade: 2 elite, 1 mini-elite, any other the normal one.
    const std::string& PrefabFor(int eliteGrade) const;
    static Data::RowSchema<MonsterPrefabData> Describe();
};

// The stat columns the level, elite and difficulty tables share.
struct MonsterStatColumns {
    float ATK = 0.f, DEF = 0.f, HP = 0.f, CritChance = 0.f, CritDamage = 0.f, ATKSpeed = 0.f, MoveSpeed = 0.f;
};

// One level of one monster; one tab per monster, named by its MonsterPrefabData id.
struct NewMonsterData : MonsterStatColumns {
    int Level = 0;
    static Data::RowSchema<NewMonsterData> Describe();
};

struct EliteSettingData : MonsterStatColumns {
    int IDElite = 0;
    static Data::RowSchema<EliteSettingData> Describe();
};

struct DifficultyModifierData : MonsterStatColumns {
    std::string DifficultyId;
    static Data::RowSchema<DifficultyModifierData> Describe();
};

// One spawn entry of a wave map; one tab per map, named by its MapName.
struct MonsterMapData {
    int SpawnPoint = 0;
    int Wave = 0;
    int Turn = 0;
    std::string EnemyId;
    int EliteId = 0;
    int Level = 0;
    bool IsBoss() const { return EnemyId.find("boss") != std::string::npos; }
    static Data::RowSchema<MonsterMapData> Describe();
};

}  // namespace NewData
}  // namespace Framework
