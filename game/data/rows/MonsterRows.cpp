/*
 * Ties the columns of the monster tables to struct members and holds the tag, growth and prefab
 * lookups that work on a loaded row. Each Describe builds a schema by value, one chained call per
 * column, pairing the column's name with the member it fills. The older tables bind with Property
 * and the NewData tables with Field. The level, elite and difficulty schemas each add their own
 * key column first, then pass through StatColumns for the stats they share.
 */
#include "game/data/rows/MonsterRows.h"

#include <algorithm>
#include <cmath>

namespace Framework {

using Data::RowSchema;

// Compares whole strings, case included, so "Boss" does not match "boss"; a row with no tags
// answers false.
bool MonsterData::HasTag(const std::string& tag) const {
    return std::find(Tags.begin(), Tags.end(), tag) != Tags.end();
}

// The factor is held at 1 or more, so a growth below 1, such as a cell left at 0, keeps a monster
// at its base value on higher levels instead of shrinking it.
float MonsterData::Grown(float base, float growth, int level) {
    // Base 100 with growth 1.1 at level 3 gives 100 x 1.1^2 = 121; at level 1 the power is 1 and
    // the base comes back unchanged.
    return base * std::max(1.f, std::pow(growth, static_cast<float>(level - 1)));
}

RowSchema<MonsterData> MonsterData::Describe() {
    using T = MonsterData;
    // HpAt, DamageAt and ArmorAt take Hp, Damage and Armor as level-1 bases and iHp, iDamage and
    // iArmor as growth factors. All six are floats, so a swapped pair would still compile.
    return RowSchema<T>("Framework.MonsterData")
        .Property("Id", &T::Id)
        .Property("PrefabPath", &T::PrefabPath)
        .Property("NameKey", &T::NameKey)
        .Property("Tags", &T::Tags)
        .Property("iHp", &T::iHp)
        .Property("iDamage", &T::iDamage)
        .Property("iArmor", &T::iArmor)
        .Property("Hp", &T::Hp)
        .Property("Damage", &T::Damage)
        .Property("Armor", &T::Armor)
        .Property("Speed", &T::Speed)
        .Property("CriticalChance", &T::CriticalChance)
        .Property("CriticalMul", &T::CriticalMul)
        .Property("Evasion", &T::Evasion);
}

RowSchema<MonsterAffixData> MonsterAffixData::Describe() {
    using T = MonsterAffixData;
    // AppliesTo looks at MonsterRarity and MonsterTags alone; a caller that cares about Spawnable
    // or the StartLvl to EndLvl range has to test them itself.
    return RowSchema<T>("Framework.MonsterAffixData")
        .Property("Id", &T::Id)
        .Property("Spawnable", &T::Spawnable)
        .Property("StartLvl", &T::StartLvl)
        .Property("EndLvl", &T::EndLvl)
        .Property("MonsterRarity", &T::MonsterRarity)
        .Property("MonsterTags", &T::MonsterTags)
        .Property("Params", &T::Params);
}

// The shared row is built on the first call and lives until the program ends, so the reference
// stays valid and its zeros can be added like those of a real row.
const MonsterExpData& MonsterExpData::NullInstance() {
    static const MonsterExpData value;
    return value;
}

RowSchema<MonsterExpData> MonsterExpData::Describe() {
    using T = MonsterExpData;
    return RowSchema<T>("Framework.MonsterExpData")
        .Property("Id", &T::Id)
        .Property("PlayerExp", &T::PlayerExp)
        .Property("MasteryExp", &T::MasteryExp);
}

RowSchema<AIBehaviorData> AIBehaviorData::Describe() {
    using T = AIBehaviorData;
    return RowSchema<T>("Framework.AIBehaviorData")
        .Property("Id", &T::Id)
        .Property("ItemType", &T::ItemType)
        .Property("BehaviorType", &T::BehaviorType)
        .Property("SkillId", &T::SkillId)
        .Property("BehaviorPath", &T::BehaviorPath)
        .Property("CounterBehaviorPath", &T::CounterBehaviorPath);
}

namespace NewData {

// Returns a reference into this row, valid only as long as the row is. An empty elite or
// mini-elite path is returned as it is, without falling back to Prefab.
const std::string& MonsterPrefabData::PrefabFor(int eliteGrade) const {
    if (eliteGrade == static_cast<int>(EliteId::Elite)) return Prefab_Elite;
    if (eliteGrade == static_cast<int>(EliteId::Wild)) return Prefab_MiniElite;
    return Prefab;
}

RowSchema<MonsterPrefabData> MonsterPrefabData::Describe() {
    using T = MonsterPrefabData;
    return RowSchema<T>("Framework.NewData.MonsterPrefabData")
        .Field("Id", &T::Id)
        .Field("Prefab", &T::Prefab)
        .Field("Prefab_MiniElite", &T::Prefab_MiniElite)
        .Field("Prefab_Elite", &T::Prefab_Elite);
}

namespace {
// A template because the schema type differs per row; T needs only members of these seven names,
// which the three callers inherit from MonsterStatColumns.
template <class T>
RowSchema<T>& StatColumns(RowSchema<T>& s) {
    return s.Field("ATK", &T::ATK)
        .Field("DEF", &T::DEF)
        .Field("HP", &T::HP)
        .Field("CritChance", &T::CritChance)
        .Field("CritDamage", &T::CritDamage)
        .Field("ATKSpeed", &T::ATKSpeed)
        .Field("MoveSpeed", &T::MoveSpeed);
}
}  // namespace

RowSchema<NewMonsterData> NewMonsterData::Describe() {
    // The schema needs a name here: StatColumns takes a non-const reference, which cannot bind to
    // a temporary.
    RowSchema<NewMonsterData> s("Framework.NewData.NewMonsterData");
    s.Field("Level", &NewMonsterData::Level);
    // StatColumns hands back a reference, but the by-value return type copies the schema out
    // before the local s goes away.
    return StatColumns(s);
}

RowSchema<EliteSettingData> EliteSettingData::Describe() {
    RowSchema<EliteSettingData> s("Framework.NewData.EliteSettingData");
    s.Field("IDElite", &EliteSettingData::IDElite);
    return StatColumns(s);
}

RowSchema<DifficultyModifierData> DifficultyModifierData::Describe() {
    RowSchema<DifficultyModifierData> s("Framework.NewData.DifficultyModifierData");
    s.Field("DifficultyId", &DifficultyModifierData::DifficultyId);
    return StatColumns(s);
}

RowSchema<MonsterMapData> MonsterMapData::Describe() {
    using T = MonsterMapData;
    return RowSchema<T>("Framework.NewData.MonsterMapData")
        .Field("SpawnPoint", &T::SpawnPoint)
        .Field("Wave", &T::Wave)
        .Field("Turn", &T::Turn)
        .Field("EnemyId", &T::EnemyId)
        .Field("EliteId", &T::EliteId)
        .Field("Level", &T::Level);
}

}  // namespace NewData
}  // namespace Framework
