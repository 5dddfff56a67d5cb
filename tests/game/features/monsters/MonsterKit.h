/*
 * Builds monster, affix and experience rows in memory and a fixture that turns them into a working
 * monster factory. Tests make rows with the free helpers and pass them to the fixture's Factory
 * method, which lays a MonsterDatabase over them and a MonsterFactory over that database and the
 * fixture's affix factory. SetUp has to run first, as it points the host at the data folder and
 * registers the stat affix creator that the affix rows rely on.
 */
#pragma once
// Monsters made the way battle scenes make them: the built-in goblin template from data/, a
// "Core" monster table of the test's rows, a stat-affix factory and the gameplay teams.

#include <memory>
#include <string>
#include <vector>

#include "framework/pooling/PoolFactory.h"
#include "game/battle/actors/npc/MonsterDatabase.h"
#include "game/battle/actors/npc/NpcActor.h"
#include "game/features/items/Affixes.h"
#include "game/features/monsters/MonsterFactories.h"
#include "host/io/Files.h"
#include "host/log/Log.h"
#include "host/templates/TemplateRegistry.h"
#include "tests/game/battle/ai/AIKit.h"

namespace MonsterKit {

using Framework::MonsterAffixData;
using Framework::MonsterData;
using Framework::MonsterExpData;
using Framework::MonsterRarity;
using Framework::AI::NpcActor;
using Framework::Monsters::MonsterDatabase;
using Framework::Monsters::MonsterFactory;
namespace Keys = Framework::Attributes::StatKeys;

// One growth figure feeds health, damage and armour alike, while damage and armour start from
// fixed values. Row("A", 100, 5) starts at 100 Hp, 10 Damage and 2 Armor, each with a growth of 5;
// speed and the two critical values get no growth here.
inline std::shared_ptr<MonsterData> Row(std::string id, float hp, float growth, std::vector<std::string> tags = {"Monster"}) {
    auto row = std::make_shared<MonsterData>();
    row->Id = std::move(id);
    row->Tags = std::move(tags);
    row->Hp = hp;
    row->iHp = growth;
    row->Damage = 10.f;
    row->iDamage = growth;
    row->Armor = 2.f;
    row->iArmor = growth;
    row->Speed = 2.f;
    row->CriticalChance = 0.1f;
    row->CriticalMul = 1.5f;
    return row;
}

// An affix row adding `value` to `stat` (a Flat modifier of the "Stat" creator).
inline std::shared_ptr<MonsterAffixData> StatAffixRow(std::string id, MonsterRarity rarity, std::string stat, float value,
                                                      std::vector<std::string> tags = {}) {
    auto row = std::make_shared<MonsterAffixData>();
    row->Id = std::move(id);
    row->MonsterRarity = rarity;
    row->MonsterTags = std::move(tags);
    // Parameters are text, and std::to_string writes six decimals, so 5 becomes "5.000000" and
    // anything finer than a millionth is lost. The same text fills the last two parameters.
    const std::string v = std::to_string(value);
    row->Params = {"Stat", std::move(stat), "Flat", v, v};
    return row;
}

// Neighbouring rows differ by one, which lets a test tell which row was read: a count of 3 gives
// PlayerExp 100, 101, 102 and MasteryExp 10, 11, 12. A count of zero or less gives an empty list.
inline std::vector<std::shared_ptr<MonsterExpData>> ExperienceRows(int count) {
    std::vector<std::shared_ptr<MonsterExpData>> rows;
    for (int i = 0; i < count; ++i) {
        auto row = std::make_shared<MonsterExpData>();
        row->PlayerExp = 100.f + static_cast<float>(i);
        row->MasteryExp = 10.f + static_cast<float>(i);
        rows.push_back(row);
    }
    return rows;
}

class MonsterTest : public AIKit::AITest {
protected:
    void SetUp() override {
        AITest::SetUp();
        Host::Files::SetDataRoot(AIKit::DataDir());
        affixes.AddAffixCreator(std::make_shared<Framework::Items::StatAffixCreator>());
    }

    Host::GameObject& Goblin() const { return *Host::TemplateRegistry::Get("monsters/MeleeGoblin"); }
    // The default of -1 keeps a missing stat from looking like a stat that is really zero.
    float Base(const NpcActor& m, Framework::Attributes::StatKey key) const { return m.Stats().GetBaseValue(key, -1.f); }
    float Value(const NpcActor& m, Framework::Attributes::StatKey key) const { return m.Stats().GetValue(key, -1.f); }

    // The database and its factory over these rows.
    MonsterFactory& Factory(std::vector<std::shared_ptr<MonsterData>> monsters,
                            std::vector<std::shared_ptr<MonsterAffixData>> affixRows = {}, int experienceRows = 5) {
        // The database is built before the factory because the factory is constructed over it. A
        // second call replaces both, so a reference returned by an earlier call must not be used
        // after it.
        database = std::make_unique<MonsterDatabase>(monsters, affixRows, ExperienceRows(experienceRows));
        factory = std::make_unique<MonsterFactory>(*database, affixes);
        return *factory;
    }

    // Members are destroyed in reverse order, so the factory goes before the database and the
    // affix factory it was built on. Keep this order when adding fields.
    Framework::Items::AffixFactory affixes;
    std::unique_ptr<MonsterDatabase> database;
    std::unique_ptr<MonsterFactory> factory;
    Host::LogCapture log;
};

}  // namespace MonsterKit
