// The two monster factories on the built-in goblin: growth by level, clamps, the speed jitter,
// kill experience, the affixes of a grade, the second generation's products and its failure, and
// a pooled monster's next life starting without the last one's affixes.
#include "game/features/monsters/MonsterFactories.h"

#include <gtest/gtest.h>

#include <set>

#include "game/data/sheets/RSDAsset.h"
#include "tests/game/data/rows/SheetTestSupport.h"
#include "tests/game/features/monsters/MonsterKit.h"

namespace {

using namespace MonsterKit;

// Spawns goblins through both monster factories and compares their stats with values worked out by
// hand. The first generation is built in each test from a few rows and affixes, where Row takes an
// id, the hit points, the growth factor and tags. The second reads its numbers from a small sheet
// asset set up by its own fixture, and a bare spawner is then run on top of it. Base reads a stat
// before modifiers and Value reads it after them, so a check on Value covers affixes and clamps as
// well.
class MonsterFactoryTest : public MonsterTest {};

TEST_F(MonsterFactoryTest, StatsGrowGeometricallyFromLevelOneAndNeverShrink) {
    struct Case { float growth; int level; float hp; };
    // The stat is base * growth^(level - 1): 100 * 1.1^2 = 121 at level 3. Level 0 counts as level
    // 1, and a growth of 0.9 at level 10 would come to about 38.7 but is held at 100.
    for (Case c : {Case{1.1f, 3, 121.f}, Case{1.1f, 1, 100.f}, Case{1.1f, 0, 100.f}, Case{0.9f, 10, 100.f}}) {
        MonsterFactory& f = Factory({Row("goblin", 100.f, c.growth)});
        NpcActor* m = f.CreateMonster("goblin", Goblin(), c.level, MonsterRarity::Normal, {3.f, 0.f, 0.f});
        ASSERT_NE(m, nullptr);
        EXPECT_NEAR(Base(*m, Keys::Hp), c.hp, 1e-3f) << c.growth << " at " << c.level;
        // The row sets damage to a tenth and armor to a fiftieth of the hit points, so one case
        // checks that all three grow by the same factor: 121, 12.1 and 2.42.
        EXPECT_NEAR(Base(*m, Keys::Damage), c.hp / 10.f, 1e-3f);
        EXPECT_NEAR(Base(*m, Keys::Armor), c.hp / 50.f, 1e-3f);
        // The monster keeps the level it was asked for, even the 0 that its stats treat as 1.
        EXPECT_EQ(m->MonsterLevel(), c.level);
    }
}

TEST_F(MonsterFactoryTest, AFreshMonsterCarriesTheBaseStatsTagsGradeAndTheExperienceOfItsLevel) {
    // A growth of 1 keeps the level out of the stats, so at level 2 only the experience depends on
    // it.
    MonsterFactory& f = Factory({Row("goblin", 100.f, 1.f, {"Monster", "Melee"})});
    NpcActor& m = *f.CreateMonster("goblin", Goblin(), 2, MonsterRarity::Magic, {3.f, 0.f, 0.f});
    EXPECT_EQ(m.transform().position(), (Host::Vector3{3.f, 0.f, 0.f}));
    EXPECT_EQ(m.Stats().StatNames().size(), 22u);
    // Each stat must take its limits from the shared table as well as exist, since the clamps
    // depend on those limits.
    for (const auto& stat : Framework::Monsters::kMonsterBaseStats) {
        EXPECT_TRUE(m.Stats().HasStat(stat.name)) << stat.name;
        EXPECT_EQ(m.Stats().GetMinConstraint(stat.name), stat.min) << stat.name;
        EXPECT_EQ(m.Stats().GetMaxConstraint(stat.name), stat.max) << stat.name;
    }
    EXPECT_EQ(Base(m, "MovingChance"), 0.3f);
    EXPECT_EQ(Base(m, "BleedingDuration"), 5.f);
    EXPECT_EQ(Base(m, "MonCharExpGain"), 102.f);
    EXPECT_EQ(Base(m, "MonMasExpGain"), 12.f);
    EXPECT_EQ(Base(m, Keys::CritChance), 0.1f);
    EXPECT_EQ(Base(m, Keys::CritDamageMul), 1.5f);
    EXPECT_TRUE(m.Tags().HasTag("Monster"));
    EXPECT_TRUE(m.Tags().HasTag("Melee"));
    EXPECT_EQ(m.MonsterRarity(), MonsterRarity::Magic);

    // A level beyond the experience rows still makes a monster; it is just worth nothing when
    // killed.
    NpcActor& past = *f.CreateMonster("goblin", Goblin(), 5, MonsterRarity::Normal, {});
    EXPECT_EQ(Base(past, "MonCharExpGain"), 0.f);  // past the experience tab
    EXPECT_EQ(Base(past, "MonMasExpGain"), 0.f);
}

// The jitter goes into the base value itself, which is why Base is read here. Around a speed of 2
// a tenth either way gives 1.8 to 2.2.
TEST_F(MonsterFactoryTest, MoveSpeedIsJitteredForEveryMonsterWithinATenth) {
    MonsterFactory& f = Factory({Row("goblin", 100.f, 1.f)});
    std::set<float> speeds;
    for (int i = 0; i < 20; ++i) {
        const float speed = Base(*f.CreateMonster("goblin", Goblin(), 1, MonsterRarity::Normal, {}), Keys::MoveSpeed);
        EXPECT_GE(speed, 1.8f);
        EXPECT_LE(speed, 2.2f);
        speeds.insert(speed);
    }
    // More than ten different values in twenty show that the speed is drawn for each monster and
    // not once for the factory, with room left for a few repeats.
    EXPECT_GT(speeds.size(), 10u);
}

TEST_F(MonsterFactoryTest, ClampsHoldEvasionAndDamageReduction) {
    auto row = Row("goblin", 100.f, 1.f);
    // Set before the factory is built from the row, and above the limit of 0.75 on purpose.
    row->Evasion = 0.9f;
    // Two affixes of 0.5 add up to a full 1.0, which the limit holds at 0.9.
    MonsterFactory& f = Factory({row}, {StatAffixRow("MA_Wall1", MonsterRarity::Rare, "DmgReduction", 0.5f),
                                        StatAffixRow("MA_Wall2", MonsterRarity::Rare, "DmgReduction", 0.5f)});
    NpcActor& m = *f.CreateMonster("goblin", Goblin(), 1, MonsterRarity::Rare, {});
    EXPECT_FLOAT_EQ(Value(m, Keys::Evasion), 0.75f);
    EXPECT_FLOAT_EQ(Value(m, "DmgReduction"), 0.9f);
}

TEST_F(MonsterFactoryTest, EveryFittingAffixOfTheGradeIsEquippedAndNormalMonstersGetNone) {
    // The chief has the Boss tag and the goblin does not, so the tagged affix separates them
    // within the same grade.
    MonsterFactory& f = Factory({Row("chief", 100.f, 1.f, {"Monster", "Boss"}), Row("goblin", 100.f, 1.f)},
                                {StatAffixRow("MA_Rare_Hp", MonsterRarity::Rare, "Hp", 50.f),
                                 StatAffixRow("MA_Rare_Boss", MonsterRarity::Rare, "Damage", 5.f, {"Boss"}),
                                 StatAffixRow("MA_Magic_Hp", MonsterRarity::Magic, "Hp", 7.f)});
    NpcActor& chief = *f.CreateMonster("chief", Goblin(), 1, MonsterRarity::Rare, {});
    // 100 + 50 from the rare affix. The magic one would make it 157, so affixes of another grade
    // stay off.
    EXPECT_EQ(Value(chief, Keys::Hp), 150.f);
    EXPECT_EQ(Value(chief, Keys::Damage), 15.f);
    NpcActor& goblin = *f.CreateMonster("goblin", Goblin(), 1, MonsterRarity::Rare, {});
    EXPECT_EQ(Value(goblin, Keys::Hp), 150.f);
    // Without the Boss tag the damage stays at its base of 10, where the chief reaches 15.
    EXPECT_EQ(Value(goblin, Keys::Damage), 10.f);
    // The chief again, tag included, so only the Normal grade can be what keeps the affixes away.
    NpcActor& plain = *f.CreateMonster("chief", Goblin(), 1, MonsterRarity::Normal, {});
    EXPECT_TRUE(plain.Stats().GetModifiers(Keys::Hp).empty());
    EXPECT_TRUE(plain.Stats().GetModifiers(Keys::Damage).empty());
}

TEST_F(MonsterFactoryTest, AMonsterBackFromThePoolCarriesOnlyItsNewLifesAffixes) {
    MonsterFactory& f = Factory({Row("goblin", 100.f, 1.f)}, {StatAffixRow("MA_Rare_Hp", MonsterRarity::Rare, "Hp", 50.f),
                                                              StatAffixRow("MA_Magic_Hp", MonsterRarity::Magic, "Hp", 7.f)});
    // With one copy in the pool, the spawn after the despawn has to hand back the same object, and
    // the test relies on that.
    Tallowpine::Pooling::PoolFactory::WarmPool(Goblin(), 1);
    NpcActor* first = f.CreateMonster("goblin", Goblin(), 1, MonsterRarity::Rare, {});
    EXPECT_EQ(Value(*first, Keys::Hp), 150.f);
    // Marked dead before it goes back, so the next life has to start from a used monster and not a
    // fresh one.
    first->SetIsDead(true);
    Tallowpine::Pooling::PoolFactory::Despawn(&first->gameObject());
    NpcActor* again = f.CreateMonster("goblin", Goblin(), 1, MonsterRarity::Magic, {});
    ASSERT_EQ(again, first);  // the same pooled copy
    // 100 + 7. A rare affix left over from the first life would give 157.
    EXPECT_EQ(Value(*again, Keys::Hp), 107.f);
    EXPECT_EQ(again->Stats().GetModifiers(Keys::Hp).size(), 1u);
}

TEST_F(MonsterFactoryTest, MissingRowsAndTagQueriesMakeNoMonster) {
    MonsterFactory& f = Factory({Row("goblin", 100.f, 1.f), Row("chief", 100.f, 1.f, {"Monster", "Boss"})});
    EXPECT_EQ(f.CreateMonster("ghost", Goblin(), 1, MonsterRarity::Normal, {}), nullptr);
    EXPECT_TRUE(log.Contains("Monster Id does not exist ghost"));
    const std::vector<std::string> elite{"Elite"}, boss{"Boss"};
    // The span picks the overload that searches by tags instead of by id. No row carries this tag,
    // so the result is null.
    EXPECT_EQ(f.CreateMonster(std::span<const std::string>(elite), Goblin(), 1, MonsterRarity::Normal, {}), nullptr);
    // Only the chief has this tag, so the pick has a single candidate.
    NpcActor* picked = f.CreateMonster(std::span<const std::string>(boss), Goblin(), 1, MonsterRarity::Normal, {});
    ASSERT_NE(picked, nullptr);
    EXPECT_TRUE(picked->Tags().HasTag("Boss"));
}

// Builds the second generation from sheets written inline. The asset has to be initialized before
// the database is made from it, and the members are declared in that order so that they are
// destroyed in reverse: factory, database, asset.
class NewMonsterFactoryTest : public MonsterTest {
protected:
    void SetUp() override {
        MonsterTest::SetUp();
        using Framework::Data::RSDSheetDesc;
        // The tab named after the monster holds its stats by level, while the elite and difficulty
        // tabs hold factors. Elite 0 and difficulty 0 are all ones and leave the stats unchanged;
        // there is no elite 1, which the missing row test relies on.
        asset = Framework::Data::RSDAsset(
            "Monster",
            {RSDSheetDesc("MonsterPrefabData", "Framework.NewData.MonsterPrefabData"),
             RSDSheetDesc("m1_mob", "Framework.NewData.NewMonsterData"),
             RSDSheetDesc("EliteSettingData", "Framework.NewData.EliteSettingData"),
             RSDSheetDesc("DifficultyModifierData", "Framework.NewData.DifficultyModifierData")},
            R"({"MonsterPrefabData": [{"Id": "m1_mob", "Prefab": "monsters/MeleeGoblin"}],
                "m1_mob": [{"Level": "4", "ATK": "10", "DEF": "3", "HP": "200", "CritChance": "0.1", "CritDamage": "1.5",
                            "ATKSpeed": "1", "MoveSpeed": "2"}],
                "EliteSettingData": [{"IDElite": "0", "ATK": "1", "DEF": "1", "HP": "1", "CritChance": "1", "CritDamage": "1",
                                      "ATKSpeed": "1", "MoveSpeed": "1"},
                                     {"IDElite": "2", "ATK": "2", "DEF": "2", "HP": "3", "CritChance": "2", "CritDamage": "1",
                                      "ATKSpeed": "1.5", "MoveSpeed": "1"}],
                "DifficultyModifierData": [{"DifficultyId": "0", "ATK": "1", "DEF": "1", "HP": "1", "CritChance": "1",
                                            "CritDamage": "1", "ATKSpeed": "1", "MoveSpeed": "1"},
                                           {"DifficultyId": "Hard", "ATK": "1.5", "DEF": "1", "HP": "2", "CritChance": "1",
                                            "CritDamage": "2", "ATKSpeed": "1", "MoveSpeed": "0.5"}]})");
        asset.Init(RowsTest::MakeSerializer());
        database = std::make_unique<Framework::Monsters::NewMonsterDatabase>(asset);
        newFactory = std::make_unique<Framework::Monsters::NewMonsterFactory>(*database, affixes);
    }
    Framework::Data::RSDAsset asset;
    std::unique_ptr<Framework::Monsters::NewMonsterDatabase> database;
    std::unique_ptr<Framework::Monsters::NewMonsterFactory> newFactory;
};

TEST_F(NewMonsterFactoryTest, StatsAreTheProductOfLevelEliteAndDifficulty) {
    // All factors are one here, so the level row shows through as it is: 200 hit points and 10
    // damage.
    NpcActor& plain = *newFactory->CreateNormalMonster(Goblin(), "m1_mob", 4, "0");
    EXPECT_EQ(plain.Stats().StatNames().size(), 18u);
    // This generation has no experience stats; its monsters carry 18 stats where the first
    // generation's carry 22.
    EXPECT_FALSE(plain.Stats().HasStat("MonCharExpGain"));
    EXPECT_EQ(Base(plain, Keys::Hp), 200.f);
    EXPECT_EQ(Base(plain, Keys::Damage), 10.f);
    EXPECT_EQ(plain.MonsterLevel(), 4);
    EXPECT_GE(Base(plain, Keys::MoveSpeed), 1.8f);
    EXPECT_LE(Base(plain, Keys::MoveSpeed), 2.2f);

    NpcActor& elite = *newFactory->CreateMonster(Goblin(), "m1_mob", 4, "Hard", 2);
    EXPECT_EQ(elite.EliteId(), 2);
    // Level row times elite times difficulty: 200 * 3 * 2 = 1200. Damage is 10 * 2 * 1.5 = 30 and
    // armor 3 * 2 * 1 = 6.
    EXPECT_EQ(Base(elite, Keys::Hp), 1200.f);
    EXPECT_EQ(Base(elite, Keys::Damage), 30.f);
    EXPECT_EQ(Base(elite, Keys::Armor), 6.f);
    EXPECT_FLOAT_EQ(Base(elite, Keys::CritChance), 0.2f);
    // The elite factor is 1 and Hard doubles it: 1.5 * 1 * 2 = 3.
    EXPECT_EQ(Base(elite, Keys::CritDamageMul), 3.f);
    EXPECT_EQ(Base(elite, Keys::AttackSpeed), 1.5f);
    // 2 * 1 * 0.5 = 1, then the jitter of a tenth either way.
    EXPECT_GE(Base(elite, Keys::MoveSpeed), 0.9f);
    EXPECT_LE(Base(elite, Keys::MoveSpeed), 1.1f);
}

TEST_F(NewMonsterFactoryTest, AMissingRowLogsTheFailureAndLeavesTheBaseStats) {
    // A failed lookup still returns a monster, so callers get one with hit points of 1, no damage
    // and elite id 0 instead of the 1 they asked for.
    NpcActor& m = *newFactory->CreateMonster(Goblin(), "m1_mob", 4, "0", 1);
    EXPECT_TRUE(log.Contains("Failed to create monster MeleeGoblin"));
    EXPECT_TRUE(log.Contains("Missing EliteSettingData Id: 1"));
    EXPECT_EQ(Base(m, Keys::Hp), 1.f);
    EXPECT_EQ(Base(m, Keys::Damage), 0.f);
    EXPECT_EQ(m.EliteId(), 0);
}

}  // namespace

namespace {

// The second generation's base with a loop of nothing: what the base does on its own.
class BareNewSpawner : public Framework::AI::NewBaseMonsterSpawner {
public:
    using NewBaseMonsterSpawner::NewBaseMonsterSpawner;
    void StartSpawn(float) override {}
};

TEST_F(NewMonsterFactoryTest, TheSecondGenerationsSpawnerPlacesBoundsEnlistsAndForgetsItsMonsters) {
    Host::Bound2D room;
    // The low and high ends of x come first, then those of y.
    room.Set(4.f, 14.f, 0.f, 10.f);
    auto spawner = std::make_shared<BareNewSpawner>(teams, *newFactory, room, "Hard");
    spawner->AddMonsterTemplate("m1_mob", Goblin());
    NpcActor* m = nullptr;
    // An id without a template returns false and leaves the out pointer untouched, so it is still
    // null.
    EXPECT_FALSE(spawner->TrySpawnMonster({6.f, 0.f, 0.f}, "m1_boss", 4, 0, m));
    EXPECT_EQ(m, nullptr);
    EXPECT_TRUE(log.Contains("Monster id not found m1_boss"));
    ASSERT_TRUE(spawner->TrySpawnMonster({6.f, 0.f, 0.f}, "m1_mob", 4, 0, m));
    EXPECT_EQ(m->transform().position(), (Host::Vector3{6.f, 0.f, 0.f}));
    // 200 from the level row times 2 for Hard. The difficulty comes from the spawner's constructor
    // and not from the call.
    EXPECT_EQ(Base(*m, Keys::Hp), 400.f);  // the map's difficulty
    const Host::Bound2D& b = m->MovementEngine().MovementBound();
    // The monster takes the room's width, but its y range is flattened to 0 although the room is
    // 10 high.
    EXPECT_EQ((std::vector<float>{b.XLow, b.XHigh, b.YLow, b.YHigh}), (std::vector<float>{4.f, 14.f, 0.f, 0.f}));
    EXPECT_EQ(m->TeamModel(), teams->GetTeamModel(1));
    ASSERT_EQ(spawner->ActiveMonsters().size(), 1u);
    spawner->PauseSpawn();
    EXPECT_TRUE(spawner->IsPaused());
    // Takes a plain pointer, yet the monster must not keep the spawner alive; the last lines check
    // that.
    m->SetNewSpawner(spawner.get());
    EXPECT_EQ(m->NewSpawner(), spawner.get());
    // The type is spelled out because m is an NpcActor pointer, and deduction would broadcast that
    // type instead of the Actor pointer named here. Hearing of the death takes the monster off the
    // active list.
    Tallowpine::EventSystem::Messenger::Broadcast<Framework::Character::Actor*>("acdie", m);
    EXPECT_TRUE(spawner->ActiveMonsters().empty());
    // The test held the last owning reference, so the spawner is gone here and the monster must
    // report null instead of a dangling pointer.
    spawner.reset();
    EXPECT_EQ(m->NewSpawner(), nullptr);  // held weakly
}

}  // namespace
