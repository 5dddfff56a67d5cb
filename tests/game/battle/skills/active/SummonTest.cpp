// Summons on a monster caster of the monster team: what one cast spawns and lists, casts timed by
// the casting animation's event, the kill at cast, the death handling, the caster held until a
// stun ends, the attribute setters and the chain steps.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/battle/actors/Teams.h"
#include "game/battle/skills/active/Minion.h"
#include "game/battle/skills/active/Summon.h"
#include "game/battle/status/ControlStatuses.h"
#include "game/data/rows/MonsterRows.h"
#include "framework/pooling/PoolFactory.h"
#include "game/battle/actors/npc/MonsterDatabase.h"
#include "game/battle/actors/npc/MonsterSpawners.h"
#include "host/core/TypeFields.h"
#include "host/log/Log.h"
#include "host/templates/TemplateRegistry.h"
#include "tests/game/battle/status/StatusActorKit.h"

namespace {

using namespace StatusActorKit;
using Framework::Combat::MonsterTeamId;
using Framework::Combat::TeamManager;
using Framework::Skills::DestroyMinionsTask;
using Framework::Skills::Minion;
using Framework::Skills::MinionAttributePercentage;
using Framework::Skills::Summon;
using Framework::Skills::SummonById;
using Framework::Skills::SummonTask;
namespace Keys = Framework::Attributes::StatKeys;

// "cast" carries the summon event twice.
std::shared_ptr<const Sk::SkeletonData> SummonerSkeleton() {
    // The two events sit at 0.1 and 0.3 seconds of a half-second animation, so both fire well
    // before the cast ends and a test can tell a spawn from the end of the cast.
    return AnimationTestKit::Parse(R"({"bones": [{"name": "root"}], "slots": [], "events": [{"name": "summon"}],
        "animations": [{"name": "idle", "duration": 1}, {"name": "run", "duration": 1}, {"name": "stun", "duration": 1},
                       {"name": "cast", "duration": 0.5, "events": [{"time": 0.1, "name": "summon"}, {"time": 0.3, "name": "summon"}]}]})",
                                   "summoner");
}

// Writes fields by name through the type registry, which reaches members that have no setter.
// Paths in the values are resolved from the component's own object. A failed ASSERT returns from
// this helper only, so the calling test goes on with the remaining fields unset.
template <class T>
void SetFields(T& component, const nlohmann::json& fields) {
    for (const auto& [name, value] : fields.items()) {
        const Host::FieldInfo* field = Host::TypeRegistry::FindField(typeid(T), name);
        ASSERT_NE(field, nullptr) << name;
        field->set(component, value, Host::FieldContext{&component.gameObject()});
    }
}

// Builds real casters and minions on top of the status fixture. Tests take a caster from Summoner,
// attach the component under test with AddTo, and then cast or begin it by hand, stepping the
// engine where animation or movement matters.
class SummonTest : public StatusActorTest {
protected:
    void SetUp() override {
        StatusActorTest::SetUp();
        teams = TeamManager::MakeGameplayTeams();
        // Summon entries name their templates by key, so both keys must be registered before a
        // test casts.
        for (const char* key : {"test/Wolf", "test/Bat"}) Host::TemplateRegistry::Register(key, BuildMinion);
    }

    // A marked minion: a monster with "Hp" 100 (its health follows) and "Damage" 10.
    static void BuildMinion(Host::GameObject& go) {
        go.AddComponent<Health>();
        go.AddComponent<SimpleMovementEngine>();
        go.AddComponent<Minion>();
        auto& actor = go.AddComponent<Framework::AI::NpcActor>();
        actor.Stats().AddStat(Keys::Hp, 100.f, 0.f, 1e9f);
        actor.Stats().AddStat(Keys::Damage, 10.f, 0.f, 1e9f);
    }
    // A minion made directly, not copied from a template, so it keeps the stats BuildMinion gives
    // it. The setter tests rely on that to have values to compare.
    static Host::GameObject& MinionPrefab(const char* name) {
        Host::GameObject& go = Host::GameObject::Create(name);
        BuildMinion(go);
        return go;
    }
    // `amount` of a minion template registered under `key`; a copy starts without stats, so the
    // entry's setter (the child "Setter" of the summoning object) gives it its master's.
    static nlohmann::json Entry(const std::string& key, int amount) {
        return {{"_template", key}, {"_amount", amount}, {"_attributeSetter", "Setter"}};
    }
    // The child has to be called "Setter" and sit directly under the summoning object, because
    // Entry refers to it by that relative name.
    static void AddSetter(Host::GameObject& summoner) {
        Host::GameObject::Create("Setter", &summoner.transform()).AddComponent<MinionAttributePercentage>();
    }

    // A monster of the monster team carrying `T` as skill 3 (or on a chain step object under it).
    template <class T>
    T& AddTo(Monster& m, const nlohmann::json& fields) {
        Host::GameObject& skill = Host::GameObject::Create("Skill3", &m->transform());
        T* component = nullptr;
        if constexpr (std::is_base_of_v<Framework::Skills::BaseSkill, T>) {
            component = &skill.AddComponent<T>();
            // The fixed id 3 is what tests later expect as the minion's SummonSkillId.
            component->SetId(3);
        } else {
            // A step is no skill itself, so it gets a plain skill as its parent to supply the id.
            skill.AddComponent<Framework::Skills::BaseSkill>().SetId(3);
            component = &Host::GameObject::Create("Step", &skill.transform()).AddComponent<T>();
        }
        // The setter child is made before the fields are written, because `_attributeSetter`
        // refers to it by name.
        AddSetter(component->gameObject());
        SetFields(*component, fields);
        // Made in the null team: its life closes and a new one opens in the monster team.
        m.skills->StagehostDisable();
        teams->AddActor(MonsterTeamId, *m);
        m->InitializeActor(teams->GetTeamModel(MonsterTeamId));
        Host::Engine::Step(kFrame);  // the skills' start
        return *component;
    }
    Monster Summoner() {
        Monster m = MakeMonster({}, "Summoner", SummonerSkeleton());
        // The vertical range is zero, which pins the caster and whatever is clamped to its bound
        // to the ground line.
        m.movement->MovementBound().Set(-5.f, 5.f, 0.f, 0.f);
        return m;
    }
    // Death is caused by health reaching zero, so the normal death events run within this call.
    static void Kill(Actor& actor) { actor.Health().SetCurrentHealth(0.f); }
    // The layer is compared as well as the team id, since a minion could carry the right team and
    // still sit on another layer.
    static bool OnCasterTeam(const Actor& minion, const Actor& caster) {
        return minion.IsActorInitialized() && minion.TeamId() == caster.TeamId() &&
               minion.gameObject().layer() == caster.gameObject().layer();
    }

    static constexpr float kFrame = 1.f / 60.f;
    std::shared_ptr<TeamManager> teams;
};

TEST_F(SummonTest, TwoEntriesOfThreeSpawnSixMinionsInsideTheCastersBoundOnItsTeam) {
    Monster caster = Summoner();
    // Three of each template make six, and the limit of 1 does not cut the set short within a
    // single cast. The local bound reaches past the caster's -5 to 5 and lies above the ground, so
    // positions have to be clamped on both axes.
    auto& summon = AddTo<Summon>(caster, {{"_monsterTemplates", {Entry("test/Wolf", 3), Entry("test/Bat", 3)}},
                                          {"_limitMinionNumber", 1},
                                          {"_localBound", {-9.f, 9.f, 1.f, 2.f}}});
    std::vector<Actor*> heard;
    // Spawning happens inside Cast when there is no casting animation, so the listener must be in
    // place before it.
    Host::EventSubscription onSpawn = summon.OnSummonMinionEvent().Subscribe([&](Actor& m) { heard.push_back(&m); });
    summon.Cast();
    ASSERT_EQ(summon.Minions().size(), 6u);
    EXPECT_EQ(heard.size(), 6u);
    for (const auto& handle : summon.Minions()) {
        Actor* minion = handle.get();
        ASSERT_NE(minion, nullptr);
        EXPECT_TRUE(OnCasterTeam(*minion, *caster));
        const Host::Vector3 at = minion->transform().position();
        EXPECT_GE(at.x, -5.f);
        EXPECT_LE(at.x, 5.f);
        EXPECT_EQ(at.y, 0.f);  // clamped into the caster's bound, which is the ground line
        EXPECT_EQ(minion->GetComponent<Minion>()->Master.get(), caster.actor);
        EXPECT_EQ(minion->GetComponent<Minion>()->SummonSkillId, 3);
        // The minion takes over the caster's own movement bound, not the wider local one it was
        // spawned in.
        EXPECT_EQ(minion->MovementEngine().MovementBound().XHigh, 5.f);
    }
    // Listed on the caster's side: its allies see them.
    int allies = 0;
    // Adds 1 for a live ally other than the caster itself, so the sum is the number of minions
    // seen.
    for (const auto& ally : caster->TargetFinder().Allies()) allies += ally.get() && ally.get() != caster.actor;
    EXPECT_EQ(allies, 6);
    // Without a casting animation the cast is over in its own frame.
    EXPECT_FALSE(summon.IsExecuting());
    EXPECT_EQ(caster->AnimationEngine().CurrentAnimationName(), "idle");
}

TEST_F(SummonTest, ACastingAnimationWithTheEventTwiceSpawnsTwoSetsAndEndsWithTheAnimation) {
    Monster caster = Summoner();
    auto& summon = AddTo<Summon>(caster, {{"_monsterTemplates", {Entry("test/Wolf", 2)}}, {"_eventName", "summon"}});
    summon.SetCastingAnimation("cast");
    summon.Cast();
    // With a casting animation and an event name, the cast itself spawns nothing; the set waits
    // for the event.
    EXPECT_TRUE(summon.Minions().empty());
    int frames = 0;
    // The frame cap keeps a cast that never ends from hanging the test.
    while (summon.IsExecuting() && frames < 120) {
        Host::Engine::Step(kFrame);
        ++frames;
    }
    // Two minions for each of the two events make four: a second event in the same cast adds a
    // whole new set.
    EXPECT_EQ(summon.Minions().size(), 4u);
    // Half a second at 60 frames a second is 30 frames, plus one to notice the end; the margin of
    // 2 absorbs rounding in the summed frame times.
    EXPECT_NEAR(frames, 31, 2);  // the half-second animation
    EXPECT_EQ(caster->AnimationEngine().CurrentAnimationName(), "idle");
}

TEST_F(SummonTest, AnEventNameTheAnimationLacksSummonsNothingAndTheCastEndsWithTheAnimation) {
    Monster caster = Summoner();
    auto& summon = AddTo<Summon>(caster, {{"_monsterTemplates", {Entry("test/Wolf", 2)}}, {"_eventName", "nosuch"}});
    summon.SetCastingAnimation("cast");
    summon.Cast();
    // Sixty frames are twice the length of the animation, so the loop ends early unless the cast
    // hangs for want of its event.
    for (int i = 0; i < 60 && summon.IsExecuting(); ++i) Host::Engine::Step(kFrame);
    EXPECT_FALSE(summon.IsExecuting());
    EXPECT_TRUE(summon.Minions().empty());
}

TEST_F(SummonTest, AKillAtCastReportsAndKillsTheListedMinionsBeforeTheNewSet) {
    Monster caster = Summoner();
    auto& summon = AddTo<Summon>(caster, {{"_monsterTemplates", {Entry("test/Wolf", 3)}}, {"_killExistingMinions", true}});
    summon.Cast();
    std::vector<Actor*> first;
    // The actors are copied out because the next cast empties and refills the list.
    for (const auto& h : summon.Minions()) first.push_back(h.get());
    // Without this the second cast would still be cooling down.
    summon.ResetCooldown();
    std::vector<Actor*> reported;
    // Starts at a value no summon here could produce, so a later 0 proves that a report really
    // came in.
    std::size_t listedAtReport = 99;
    Host::EventSubscription onDie = summon.OnMinionDieEvent().Subscribe([&](Actor& m) {
        reported.push_back(&m);
        listedAtReport = summon.Minions().size();
    });
    summon.Cast();
    EXPECT_EQ(reported, (std::vector<Actor*>{first[2], first[1], first[0]}));  // last first, once each
    // The list is already empty when listeners are told of a death, so they must not look the
    // dying minion up in it.
    EXPECT_EQ(listedAtReport, 0u);
    // The killed actors can still be read through the old pointers: a death leaves the object in
    // place.
    for (Actor* old : first) EXPECT_EQ(old->Health().CurrentHealth(), 0.f);
    ASSERT_EQ(summon.Minions().size(), 3u);
    for (const auto& h : summon.Minions()) EXPECT_GT(h->Health().CurrentHealth(), 0.f);
}

TEST_F(SummonTest, TheLastDeathFiresAllDeadOnceAndTheCastersDeathKillsTheRest) {
    Monster caster = Summoner();
    auto& summon = AddTo<Summon>(caster, {{"_monsterTemplates", {Entry("test/Wolf", 3)}}, {"_killMinionOnCasterDie", true}});
    summon.Cast();
    int allDead = 0, died = 0;
    Host::EventSubscription onAll = summon.OnAllMinionDie().Subscribe([&] { ++allDead; });
    Host::EventSubscription onDie = summon.OnMinionDieEvent().Subscribe([&](Actor&) { ++died; });
    std::vector<Actor*> minions;
    // Raw pointers are kept because a death removes its entry from the list, which would shift the
    // indexes used below.
    for (const auto& h : summon.Minions()) minions.push_back(h.get());
    // One goes back to its pool (inactive) while another dies: the sweep reports it too.
    minions[0]->gameObject().SetActive(false);
    Kill(*minions[1]);
    // One death reports two minions, the killed one and the inactive one. Three minus two leaves
    // one, so the all-dead event has to wait.
    EXPECT_EQ(died, 2);
    EXPECT_EQ(summon.Minions().size(), 1u);
    EXPECT_EQ(allDead, 0);
    // The last listed minion dies, the list becomes empty and the all-dead event fires.
    Kill(*minions[2]);
    EXPECT_EQ(allDead, 1);
    Kill(*minions[2]);  // already at zero: nothing more
    EXPECT_EQ(allDead, 1);

    summon.ResetCooldown();
    summon.Cast();
    std::vector<Actor*> second;
    for (const auto& h : summon.Minions()) second.push_back(h.get());
    // The caster's death kills the whole second set. The list empties once more, which raises the
    // all-dead count from 1 to 2 and not by one for each minion.
    Kill(*caster);
    for (Actor* m : second) EXPECT_EQ(m->Health().CurrentHealth(), 0.f);
    EXPECT_TRUE(summon.Minions().empty());
    EXPECT_EQ(allDead, 2);
}

TEST_F(SummonTest, TheCasterIsHeldOnlyWhileTheSummonExecutes) {
    Monster caster = Summoner();
    auto& summon = AddTo<Summon>(caster, {{"_monsterTemplates", {Entry("test/Wolf", 1)}}, {"_eventName", "summon"}});
    // Without a casting animation the summon is over within its cast.
    summon.Cast();
    EXPECT_FALSE(summon.IsExecuting());
    EXPECT_FALSE(caster->MovementEngine().LockMovement());
    EXPECT_FALSE(summon.HoldsCasterMovement());
    // With one, the caster stands for the animation and walks again when it ends.
    summon.SetCastingAnimation("cast");
    summon.ResetCooldown();
    summon.Cast();
    // Ten frames are about 0.17 seconds, past the first event at 0.1 and short of the end at 0.5.
    // The caster is therefore still held after minions have appeared.
    Host::Engine::StepFrames(10, kFrame);
    ASSERT_TRUE(summon.IsExecuting());
    EXPECT_TRUE(caster->MovementEngine().LockMovement());
    for (int i = 0; i < 120 && summon.IsExecuting(); ++i) Host::Engine::Step(kFrame);
    EXPECT_FALSE(summon.IsExecuting());
    EXPECT_FALSE(caster->MovementEngine().LockMovement());
    // A stop lets go as well.
    summon.ResetCooldown();
    summon.Cast();
    // The lock is taken within Cast, before a frame has passed.
    EXPECT_TRUE(caster->MovementEngine().LockMovement());
    summon.Stop();
    EXPECT_FALSE(caster->MovementEngine().LockMovement());
}

TEST_F(SummonTest, APercentageSetterScalesBaseValuesAndSharesFinalOnes) {
    Monster master = Summoner();
    master->Stats().SetBaseValue(Keys::Hp, 200.f);
    master->Stats().AddStat(Keys::Damage, 40.f, 0.f, 1e9f);
    Actor& minion = *MinionPrefab("Wolf").GetComponent<Actor>();
    Host::GameObject& holder = Host::GameObject::Create("Setter");
    auto& setter = holder.AddComponent<MinionAttributePercentage>();
    // The global share gives 200 x 0.5 = 100 health, while damage has its own entry and gives 40 x
    // 0.25 = 10 instead of half. Entries name a stat with the "Stats/" prefix.
    SetFields(setter, {{"_globalPercentage", 0.5f}, {"_mods", {{{"ModifierName", "Stats/Damage"}, {"Percentage", 0.25f}}}}});
    setter.SetAttributes(minion, *master);
    EXPECT_FLOAT_EQ(minion.Stats().GetBaseValue(Keys::Hp, 0.f), 100.f);
    EXPECT_FLOAT_EQ(minion.Stats().GetBaseValue(Keys::Damage, 0.f), 10.f);
    // A master stat the minion lacks is added at the master's own base value, and ignored keys
    // are left alone.
    master->Stats().AddStat(Keys::Armor, 30.f, 0.f, 1e9f);
    setter.SetAttributes(minion, *master);
    // The added stat arrives at the full 30, not at the global half of 15.
    EXPECT_FLOAT_EQ(minion.Stats().GetBaseValue(Keys::Armor, 0.f), 30.f);
    SetFields(setter, {{"_ignoreKeys", {"Stats/Hp"}}});
    // The value 7 matches no share of the master's 200, so finding it again proves that the setter
    // skipped health.
    minion.Stats().SetBaseValue(Keys::Hp, 7.f);
    setter.SetAttributes(minion, *master);
    EXPECT_FLOAT_EQ(minion.Stats().GetBaseValue(Keys::Hp, 0.f), 7.f);
    // The list holds prefixed names, but the question is asked with the bare stat key; a prefixed
    // name does not match.
    EXPECT_TRUE(setter.IsIgnore("Hp"));
    EXPECT_FALSE(setter.IsIgnore("Stats/Hp"));
}

TEST_F(SummonTest, AnOverrideSetterWithoutAListLeavesTheMinionAsItWas) {
    Monster master = Summoner();
    master->Stats().SetBaseValue(Keys::Hp, 200.f);
    Actor& minion = *MinionPrefab("Wolf").GetComponent<Actor>();
    auto& setter = Host::GameObject::Create("Setter").AddComponent<Framework::Skills::MinionAttributeOverride>();
    // The master has 200 health, yet without a list nothing is copied and the minion keeps its own
    // 100.
    setter.SetAttributes(minion, *master);
    EXPECT_FLOAT_EQ(minion.Stats().GetBaseValue(Keys::Hp, 0.f), 100.f);
    // Once a list exists, health, which it does not name, is taken from the master in full as 200,
    // while damage is set to the listed 3. Names here carry no "Stats/" prefix.
    SetFields(setter, {{"_overrideAttributes", {{{"Name", "Damage"}, {"Value", 3.f}}}}});
    setter.SetAttributes(minion, *master);
    EXPECT_FLOAT_EQ(minion.Stats().GetBaseValue(Keys::Hp, 0.f), 200.f);
    EXPECT_FLOAT_EQ(minion.Stats().GetBaseValue(Keys::Damage, 0.f), 3.f);
}

TEST_F(SummonTest, ASkilllessSummonTaskLeavesTheSummonIdAndDestroyMinionsKillsItsList) {
    Monster caster = Summoner();
    // The chain hangs under the caster but under no skill, which is the case tested: a master can
    // be found, a skill id cannot.
    Host::GameObject& chain = Host::GameObject::Create("Chain", &caster->transform());
    auto& task = Host::GameObject::Create("Summon", &chain.transform()).AddComponent<SummonTask>();
    AddSetter(task.gameObject());
    SetFields(task, {{"_monsterTemplates", {Entry("test/Wolf", 2)}}});
    // Waking and enabling are called by hand because the test begins the task without stepping the
    // engine.
    task.StagehostAwake();
    task.StagehostEnable();
    int allDead = 0;
    Host::EventSubscription onAll = task.OnAllMinionDie().Subscribe([&] { ++allDead; });
    task.Begin();
    // A task without a casting animation completes within Begin.
    EXPECT_TRUE(task.IsCompleted());
    ASSERT_EQ(task.Minions().size(), 2u);
    // With no skill above the task, the minion gets the constant that stands for no summoning
    // skill, so it cannot be confused with a real id.
    EXPECT_EQ(task.Minions()[0]->GetComponent<Minion>()->SummonSkillId, Framework::Skills::kNoSummonSkillId);
    EXPECT_EQ(task.Minions()[0]->GetComponent<Minion>()->Master.get(), caster.actor);

    auto& destroy = Host::GameObject::Create("Destroy").AddComponent<DestroyMinionsTask>();
    // An empty object writes no field, so this task keeps its default of no summon object.
    SetFields(destroy, nlohmann::json::object());
    destroy.StagehostAwake();  // no summon object: nothing to kill
    destroy.Begin();
    EXPECT_EQ(task.Minions().size(), 2u);
    auto& killer = task.gameObject().AddComponent<DestroyMinionsTask>();
    // Set directly and not through SetFields, because the name "Summon" must be resolved from the
    // chain, while SetFields would look below the task's own object.
    Host::TypeRegistry::FindField(typeid(DestroyMinionsTask), "_summonSkillGO")->set(killer, "Summon", Host::FieldContext{&chain});
    killer.StagehostAwake();
    killer.Begin();
    EXPECT_TRUE(task.Minions().empty());
    // Minions killed by another task still go through the summon's own death handling, so the
    // all-dead event fires.
    EXPECT_EQ(allDead, 1);
}

// What a spawner asks of its factory, at its least: a pooled copy of the template at the point,
// with its row's health at the level (a copy starts without stats).
class PooledMonsterFactory : public Framework::AI::IMonsterFactory {
public:
    Framework::AI::NpcActor* CreateMonster(const Framework::MonsterData& data, Host::GameObject& monsterTemplate, int level,
                                           Framework::MonsterRarity, Host::Vector3 position) override {
        // Spawn hands back a handle, and either it or the NpcActor lookup may come up empty; the
        // stat is added only when both succeed, and otherwise the caller receives null.
        Host::GameObject* copy = Tallowpine::Pooling::PoolFactory::Spawn(monsterTemplate, position, Host::Rotation::identity()).get();
        auto* monster = copy ? copy->GetComponent<Framework::AI::NpcActor>() : nullptr;
        if (monster) monster->Stats().AddStat(Keys::Hp, data.HpAt(level), 0.f, 1e9f);
        return monster;
    }
    Framework::AI::NpcActor* CreateMonster(const std::string&, Host::GameObject&, int, Framework::MonsterRarity,
                                           Host::Vector3) override {
        // This factory creates from a table row alone, so the overload taking a string yields no
        // monster.
        return nullptr;
    }
};

// A spawner with no waves of its own that keeps what it registered.
class CountingSpawner : public Framework::AI::BaseMonsterSpawner {
public:
    CountingSpawner(std::shared_ptr<Framework::Combat::TeamManager> teams, Framework::AI::IMonsterFactory& factory, const Host::Bound2D& room)
        : BaseMonsterSpawner(std::move(teams), factory, room, 1) {}
    bool IsStageClear() const override { return false; }
    // Stores the pointer without owning the actor. The list only grows, so its size counts
    // registrations and not living monsters.
    void AddToSpawnedActor(Actor& actor) override { spawned.push_back(&actor); }
    std::vector<Actor*> spawned;

protected:
    // The coroutine ends at once, so whatever is registered comes from the summon step and not
    // from a wave.
    Host::Task<void> _Spawn(float) override { co_return; }
};

TEST_F(SummonTest, SummonByIdSpawnsTableMonstersThroughTheSpawnerAndResetsItsLastSet) {
    auto wolf = std::make_shared<Framework::MonsterData>();
    wolf->Id = "m_wolf";
    wolf->Hp = 50.f;
    // A single row is known, which makes "m_none" below an id without data.
    Framework::Monsters::MonsterDatabase database({wolf}, {}, {});
    PooledMonsterFactory factory;
    Host::Bound2D room;
    room.Set(-8.f, 8.f, 0.f, 0.f);
    auto spawner = std::make_shared<CountingSpawner>(teams, factory, room);
    spawner->SetMonsterDatabase(&database);
    Monster caster = Summoner();
    caster.actor->SetSpawner(spawner.get());
    // The caster is given the spawner and the database separately, and the spawner has its own
    // pointer to the same database.
    caster.actor->SetMonsterDatabase(&database);
    Host::TemplateRegistry::Register("test/WolfBody", [](Host::GameObject& prefab) {
        auto& health = prefab.AddComponent<Health>();
        health.SetMaxHealth(50.f);
        health.SetCurrentHealth(50.f);
        prefab.AddComponent<SimpleMovementEngine>();
        prefab.AddComponent<Framework::AI::NpcActor>().Stats().AddStat(Keys::Hp, 1.f, 0.f, 1e9f);
    });

    // The first entry yields two monsters. The second has no row, so it is logged and skipped
    // without stopping the step.
    auto& step = AddTo<SummonById>(caster, {{"_monsterTemplates", {{{"_monsterId", "m_wolf"}, {"_template", "test/WolfBody"}, {"_amount", 2}},
                                                                   {{"_monsterId", "m_none"}, {"_template", "test/WolfBody"}}}},
                                            {"_resetMinion", true}});
    step.StagehostAwake();
    Host::LogCapture log;
    step.Begin();
    EXPECT_TRUE(log.Contains("Monster Id does not exist m_none"));
    ASSERT_EQ(step.Minions().size(), 2u);
    EXPECT_EQ(spawner->spawned.size(), 2u);
    // Taken before the second Begin, which replaces the list these pointers come from.
    std::vector<Actor*> first{step.Minions()[0].get(), step.Minions()[1].get()};
    for (Actor* m : first) {
        EXPECT_EQ(m->TeamId(), MonsterTeamId);
        // Monsters made through the spawner belong to the caster's team but carry no Minion
        // component, so code looking for a master will not find one on them.
        EXPECT_EQ(m->GetComponent<Minion>(), nullptr);
    }
    step.Begin();  // running: the reset kills the last set, whose deaths empty the list first
    for (Actor* m : first) EXPECT_EQ(m->Health().CurrentHealth(), 0.f);
    EXPECT_EQ(step.Minions().size(), 2u);
    // The new set consists of other objects: the monsters just killed are not handed out again
    // within the same call.
    EXPECT_NE(step.Minions()[0].get(), first[0]);

    // A caster that is no monster spawns nothing and says so once.
    Host::GameObject& heroLike = Host::GameObject::Create("NotAMonster");
    // A plain Actor is not an NpcActor, which is what makes this caster unsuitable.
    heroLike.AddComponent<Actor>();
    auto& lost = Host::GameObject::Create("Step", &heroLike.transform()).AddComponent<SummonById>();
    lost.StagehostAwake();
    Host::LogCapture lostLog;
    lost.Begin();
    // Begun twice on purpose: the second failure adds no further warning.
    lost.Begin();
    EXPECT_EQ(lostLog.texts(Host::LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(lost.Minions().empty());
}

// The enhancement hears each spawn before the setter runs, so it reaches the stats a minion has
// at that moment.
TEST_F(SummonTest, AnEnhancementBuffsEachSpawnedMinionAsTheModifiersSource) {
    Monster caster = Summoner();
    Host::GameObject& enhancer = Host::GameObject::Create("Enhance", &caster->transform());
    auto& enhance = enhancer.AddComponent<Framework::Skills::EnhanceSummon>();
    enhance.SetId(4);
    // The summon must exist before the next statement, which refers to its object "Skill3" by name
    // from the caster.
    auto& summon = AddTo<Summon>(caster, {{"_monsterTemplates", {Entry("test/Wolf", 2)}}});
    Host::TypeRegistry::FindField(typeid(Framework::Skills::EnhanceSummon), "_summonSkill")
        ->set(enhance, "Skill3", Host::FieldContext{&caster->gameObject()});
    SetFields(enhance, {{"_minionBuff", {{{"_attributeName", "Damage"}, {"_modifier", {{"_value", 5.f}, {"_type", "Flat"}}}}}}});
    // The fields were written after the component was made, so it is switched off and on again to
    // start over with the summon and the buff now set.
    enhance.StagehostDisable();
    enhance.StagehostEnable();
    std::vector<Actor*> heard;
    Host::EventSubscription count = summon.OnSummonMinionEvent().Subscribe([&](Actor& m) { heard.push_back(&m); });
    summon.Cast();
    ASSERT_EQ(heard.size(), 2u);
    // A fresh copy carries no stats when it is heard; one that has them takes the buff.
    Actor& other = *MinionPrefab("Loose").GetComponent<Actor>();
    // Calls the handler directly with a minion that already has stats, since the copies spawned
    // above have none when they are heard.
    enhance.OnSummon(other);
    // The enhancement's own address is the modifier's source, so the buff can be counted, or told
    // apart from others, by it.
    EXPECT_EQ(other.Stats().CountModifierFromSource(Keys::Damage, &enhance), 1);
    // The flat 5 is added to the base damage of 10.
    EXPECT_FLOAT_EQ(other.Stats().GetValue(Keys::Damage, 0.f), 15.f);
}

TEST_F(SummonTest, AMinionWalksIntoItsMastersNewBoundAndGoesBackToDefaultAfterAWhileThere) {
    Monster master = Summoner();
    Host::TemplateRegistry::Register("test/Follower", [](Host::GameObject& go) {
        BuildMinion(go);
        go.AddComponent<Framework::AI::ActorIdleState>();
        go.AddComponent<Framework::Skills::MinionMoveNextWaveState>();
        // Idle is the starting state, so the later return to idle is a return to the default.
        go.GetComponent<Framework::AI::NpcActor>()->SetStartingStateType(typeid(Framework::AI::ActorIdleState));
    });
    auto& summon = AddTo<Summon>(master, {{"_monsterTemplates", {Entry("test/Follower", 1)}}, {"_localBound", {0.f, 0.f, 0.f, 0.f}}});
    summon.Cast();
    Actor& minion = *summon.Minions()[0].get();
    minion.MovementEngine().SetSpeed(20.f);
    auto* walk = minion.GetComponent<Framework::Skills::MinionMoveNextWaveState>();
    Monster stranger = MakeMonster({}, "Stranger");
    // A call naming an actor other than the minion's master is ignored.
    walk->OnStartMovingNextWave(stranger.actor);
    EXPECT_FALSE(walk->IsMovingNextWave());
    master.movement->MovementBound().Set(20.f, 30.f, 0.f, 0.f);  // the next room
    walk->OnStartMovingNextWave(master.actor);
    ASSERT_TRUE(walk->IsMovingNextWave());
    // The destination is the middle of the master's new bound: (20 + 30) / 2 = 25.
    EXPECT_EQ(walk->Destination(), (Host::Vector3{25.f, 0.f, 0.f}));
    // The earlier call only marks the walk and sets its destination; the movement needs the state
    // to be entered.
    minion.ChangeState(typeid(Framework::Skills::MinionMoveNextWaveState));  // the brain's switch
    // From about 0 to 25 at speed 20 takes some 1.25 seconds, or 75 frames. After 90 the minion is
    // inside the room but has not yet stayed long enough for the walk to count as over.
    Host::Engine::StepFrames(90, kFrame);
    EXPECT_GE(minion.transform().position().x, 20.f);
    EXPECT_TRUE(walk->IsMovingNextWave());
    // Two more seconds cover the wait inside the bound, after which the state clears its mark and
    // hands back to idle by itself.
    Host::Engine::StepFrames(120, kFrame);
    EXPECT_FALSE(walk->IsMovingNextWave());
    EXPECT_TRUE(minion.IsCurrentState(typeid(Framework::AI::ActorIdleState)));
}

}  // namespace
