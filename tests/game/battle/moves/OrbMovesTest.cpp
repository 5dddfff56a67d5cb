// The orb's summoning and field moves and their attackers' steps: where the beam puts its blast
// and tower, what damage the tower and the trident carry, the tower's chain, the field's statuses
// and slows, and the bolts of the periodic lightning.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/pooling/PoolManager.h"
#include "game/battle/combat/projectiles/BulletMovements.h"
#include "game/battle/moves/LightningSteps.h"
#include "game/battle/moves/OrbMoves.h"
#include "game/battle/moves/OrbSkills.h"
#include "game/battle/moves/SummonedAttackers.h"
#include "game/battle/status/StatStatuses.h"
#include "host/core/Objects.h"
#include "host/effects/Effects.h"
#include "host/physics/Contact2D.h"
#include "tests/game/battle/moves/NamedMoveKit.h"
#include "tests/game/battle/moves/SummonKit.h"

namespace {

using namespace HeroStateKit;
using nlohmann::json;
namespace Keys = Framework::Attributes::StatKeys;
using Framework::Skills::ChainLightningTask;
using Framework::Skills::GravityAncessionTask;
using Framework::Skills::OrbTurretAttack;

// Drives the orb's moves and their summoned attackers through whole casts or single steps, then
// checks what appeared, where, and what the hits were worth. The fixture listens to the pool's
// spawn event and logs name, place and handle, so a test reads the log after the cast instead of
// searching the scene. Its team model gives summoned attackers a side and holds the enemy list the
// tower's chain walks in order. The field and periodic lightning tests run their steps by hand:
// caster, awake, begin, then contacts built in code.
class OrbMovesTest : public NamedMoveTest {
protected:
    void SetUp() override {
        NamedMoveTest::SetUp();
        Host::TemplateRegistry::Register("test/Explosion", [](Host::GameObject&) {});
        Host::TemplateRegistry::Register("test/Bolt", [](Host::GameObject& root) { root.AddComponent<Host::Effects::LightningBoltPath>(); });
        // The name is cut at its first bracket so that a spawned object matches its template key
        // whatever suffix it carries; with no bracket, find returns npos and the whole name is
        // kept.
        spawns = Tallowpine::Pooling::PoolManager::OnSpawnEvent.Subscribe([this](Host::GameObject& go) {
            const std::string name = go.name().substr(0, go.name().find('('));
            spawned.push_back({name, go.transform().position(), Host::Handle<Host::GameObject>(go)});
        });
        teams = Framework::Combat::TeamManager::MakeGameplayTeams();
    }
    void TearDown() override {
        // The subscription goes first because its callback writes into this fixture; nothing
        // spawned during the rest of the tear-down is logged.
        spawns = {};
        teams.reset();
        NamedMoveTest::TearDown();
    }
    // One logged spawn. The position is the one at the moment of the event and does not follow the
    // object afterwards; the handle is the way to the object itself.
    struct Spawn {
        std::string name;
        Host::Vector3 at;
        Host::Handle<Host::GameObject> object;
    };
    // Returns the matching spawns in spawn order. The pointers lead into the `spawned` vector,
    // which may move its elements when it grows, so they hold only until the next spawn: take the
    // object out before stepping further.
    std::vector<const Spawn*> Spawned(const std::string& name) const {
        std::vector<const Spawn*> out;
        for (const Spawn& s : spawned)
            if (s.name == name) out.push_back(&s);
        return out;
    }
    // A dummy listed among team 0's enemies, in the order made.
    Actor& Enemy(float x) {
        Actor& dummy = Dummy(x);
        teams->GetTeamModel(0)->AddEnemy(dummy);
        return dummy;
    }
    // A tower of team 0 at x with the hero's damage of `damage`, casting its step at once.
    Actor& Tower(float x, float damage = 10.f) {
        // "test/Tower" has to be registered by the test beforehand, since the lookup result is
        // dereferenced directly.
        Actor* tower = SpawnAttacker(*Host::TemplateRegistry::Get("test/Tower"), {x, 0.f, 0.f}, damage, teams->GetTeamModel(0), true);
        // The cast is forced, so the tests count frames from here and do not depend on when the
        // attacker's own states would choose the skill.
        tower->SkillEngine().ForceCastSkillById(0);
        return *tower;
    }

    // SetUp does not empty this list, so a test that calls SetUp again still sees the spawns of
    // its first half.
    std::vector<Spawn> spawned;
    Host::EventSubscription spawns;
    std::shared_ptr<Framework::Combat::TeamManager> teams;
};

TEST_F(OrbMovesTest, TheBeamFacingLeftPutsItsBlastAndTowerAheadOnTheGround) {
    RegisterTower<OrbTurretAttack>("test/Tower", {{"_chainAttackPeriod", 1}, {"_range", 5}});
    Hero hero = MakeAttacker(Weapons::Orb, {1.f, 2.f, 0.f});
    hero.movement->FlipFacingDirection();
    hero->SetTeamModel(teams->GetTeamModel(0));
    // The orb's skill-4: "Summon_Turret" at 14, "attack" at 20.
    auto& beam = AddAttack<IFirstSkill, LazeBeam>(hero, {{"_animation", "skill-4"}, {"_tower", "test/Tower"}, {"_explosion", "test/Explosion"}});
    // Upgrade values are percentages: 150 turns the hero's damage of 10 into the 15 expected of
    // the tower below.
    beam.SetUpgradeValue(150.f);
    ToIdle(hero);
    // Read after the hero has settled and before the cast, because the move's own step shifts it.
    // Facing left, "ahead" means smaller x, hence the minus signs in the expected places.
    const float x = hero.X();
    Cast(hero);
    ASSERT_TRUE(RunOut(hero));
    const auto explosions = Spawned("test/Explosion");
    const auto towers = Spawned("test/Tower");
    ASSERT_EQ(explosions.size(), 1u);
    ASSERT_EQ(towers.size(), 1u);
    EXPECT_NEAR(explosions[0]->at.x, x - 0.8f, 1e-4f);
    // The hero was made at height 2, so a height of 0 shows that the blast is put on the ground
    // and not at the hero's height.
    EXPECT_FLOAT_EQ(explosions[0]->at.y, 0.f);
    EXPECT_NEAR(towers[0]->at.x, x - 2.2f, 0.1f) << "the hero's step moved it a little before the summon";
    EXPECT_FLOAT_EQ(towers[0]->at.y, 0.f);
    Actor* tower = towers[0]->object->GetComponent<Actor>();
    EXPECT_FLOAT_EQ(tower->Stats().GetValue(Keys::Damage, 0.f), 15.f) << "1.5 times the hero's damage";
    EXPECT_EQ(tower->TeamModel(), teams->GetTeamModel(0));
}

TEST_F(OrbMovesTest, TheTridentKeepsTheHerosPlainDamageAndStrikesWithTheUpgradedOne) {
    RegisterCreature<Framework::Skills::OrbTridentSkill>("test/Trident", 3.f);
    Hero hero = MakeAttacker(Weapons::Orb);
    hero->SetTeamModel(teams->GetTeamModel(0));
    auto& blizzard = AddAttack<IFirstSkill, Blizzard>(hero, {{"_animation", "skill-1"}, {"_trident", "test/Trident"}});
    blizzard.SetUpgradeValue(150.f);
    Actor& target = Dummy(1.f);
    // The log has to exist before the cast, as it only hears hits dealt while it is subscribed.
    HitLog hits(target);
    ToIdle(hero);
    Cast(hero);
    // Cast has stepped a single frame by now, so the trident must appear at the very start of the
    // move.
    const auto tridents = Spawned("test/Trident");
    ASSERT_EQ(tridents.size(), 1u);
    Actor* trident = tridents[0]->object->GetComponent<Actor>();
    // The stat stays at 10 while the blow logged below is worth 15, so the 150 percent is applied
    // once, in the strike. Were it in the stat as well, the hit would come to 22.5.
    EXPECT_FLOAT_EQ(trident->Stats().GetValue(Keys::Damage, 0.f), 10.f);
    // AttackerBody turns off despawning on death, so the trident can still be asked for its state
    // once it has died. Waiting for its death also leaves time for a second blow, which the
    // one-entry log would show.
    ASSERT_TRUE(StepUntil([&] { return trident->IsCurrentState(typeid(DeathState)); }, 200));
    EXPECT_EQ(hits.values, (std::vector<float>{15.f}));
}

TEST_F(OrbMovesTest, TheTowersChainWeakensLinkByLinkAndWalksListPositionsWhateverTheFirstTargetsPlace) {
    RegisterTower<OrbTurretAttack>("test/Tower", {{"_chainAttackPeriod", 1}, {"_chainTargetNumber", 2},
                                                  {"_damagePercentageReductionPerChain", 0.2}, {"_range", 5}, {"_lightning", "test/Bolt"}});
    {
        Actor& a = Enemy(1.f);
        Actor& b = Enemy(2.f);
        Actor& c = Enemy(3.f);
        HitLog ha(a), hb(b), hc(c);
        Tower(0.f);
        ASSERT_TRUE(StepUntil([&] { return !hc.values.empty(); }, 10));
        // The loss per link is taken from the first damage, not from the link before: 10, then 10
        // * (1 - 0.2) = 8, then 10 * (1 - 0.4) = 6. Compounding would give 6.4 for the last.
        EXPECT_EQ(ha.values, (std::vector<float>{10.f}));
        EXPECT_EQ(hb.values, (std::vector<float>{8.f}));
        EXPECT_EQ(hc.values, (std::vector<float>{6.f}));
        const auto bolts = Spawned("test/Bolt");
        ASSERT_EQ(bolts.size(), 1u) << "one bolt through the chain";
        EXPECT_EQ(bolts[0]->object->GetComponent<Host::Effects::LightningBoltPath>()->PathPoints().size(), 3u)
            << "the first target and the two links; the tower has no fire point here";
    }
    // The block above has closed, so its hit logs and their subscriptions are gone before the
    // engine is reset. SetUp then registers the templates and makes the teams again for the second
    // half.
    Host::Engine::Reset();
    SetUp();
    RegisterTower<OrbTurretAttack>("test/Tower", {{"_chainAttackPeriod", 1}, {"_chainTargetNumber", 2},
                                                  {"_damagePercentageReductionPerChain", 0.2}, {"_range", 5}});
    // List positions count from 0: the enemy at 9 is 0, the one at 8 is 1 and the near one is 2.
    // Only the near one is within the range of 5, so it must be the first target although it
    // stands last in the list.
    Enemy(9.f);
    Enemy(8.f);
    Actor& near = Enemy(2.f);
    HitLog hits(near);
    Tower(0.f);
    ASSERT_TRUE(StepUntil([&] { return hits.values.size() == 2u; }, 10));
    // The 8 of the first link is absent because that link goes to position 1, the enemy at 8. The
    // second link goes to position 2, which is the first target again, with 6.
    EXPECT_EQ(hits.values, (std::vector<float>{10.f, 6.f})) << "struck first, then again as list position 2";
}

TEST_F(OrbMovesTest, WithNoEnemyInRangeTheTowerStillWaitsAWholePeriodBeforeItsNextTry) {
    RegisterTower<OrbTurretAttack>("test/Tower", {{"_chainAttackPeriod", 1}, {"_range", 3}});
    Actor& enemy = Enemy(8.f);
    HitLog hits(enemy);
    Tower(0.f);
    Frames(30);  // the first try found no one
    // Now within the range of 3. A tower that tried again on every frame after a miss would strike
    // almost at once.
    enemy.transform().SetPosition({1.f, 0.5f, 0.f});
    Frames(20);
    // 50 frames have passed since the cast, 20 of them with the enemy in range. The strike must
    // then come within 20 more, when the full period counted from the empty try is over.
    EXPECT_TRUE(hits.values.empty()) << "the timer started over at the empty try";
    ASSERT_TRUE(StepUntil([&] { return !hits.values.empty(); }, 20));
}

TEST_F(OrbMovesTest, TheDemonHandSweepsFromHalfItsReachAheadAndLeavingStopsItsStep) {
    Hero hero = MakeAttacker(Weapons::Orb);
    // The orb's skill-3: a "move" of 0.8 at 4 over 10 frames, then "attack" at 20, so the sweep
    // starts at x 3.8 and reaches back to 1.8.
    AddAttack<IFirstSkill, DemonHand>(hero, {{"_animation", "skill-3"}, {"_range", 6}});
    // The start of 3.8 is the step of 0.8 plus half the range of 6, and the radius is the 2
    // between 3.8 and 1.8. A target at 1.3 is therefore missed and one at 2.3 is hit. The circle
    // at its start ends at 5.8, so the target at 10.5 can only be hit by the sweep travelling on.
    Actor& touching = Dummy(1.3f, 1.f, {0.1f, 0.1f});
    Actor& inReach = Dummy(2.3f, 1.f, {0.1f, 0.1f});
    Actor& atTheEnd = Dummy(10.5f, 1.f, {0.1f, 0.1f});
    ToIdle(hero);
    Cast(hero);
    ASSERT_TRUE(RunOut(hero));
    EXPECT_FALSE(WasHit(touching)) << "behind the sweep's start, beyond its radius";
    EXPECT_TRUE(WasHit(inReach));
    EXPECT_TRUE(WasHit(atTheEnd));
    // Left during its step, the hero stops where it is.
    ToIdle(hero);
    // A zero cooldown, started afresh, replaces the one left by the first cast, so the second cast
    // is not held back by it.
    hero.State<DemonHand>().Cooldown().SetBaseValue(0.f);
    hero.State<DemonHand>().StartCooldowning();
    Frames(2);
    Cast(hero);
    Frames(6);
    hero->ChangeState(typeid(IdleState));
    Frames(1);
    const float x = hero.X();
    // Twelve frames are longer than the whole ten-frame step, so a motion still running after the
    // exit would show in x.
    Frames(12);
    EXPECT_FLOAT_EQ(hero.X(), x);
}

class GravityFieldTest : public OrbMovesTest {
protected:
    // Calls the field's trigger handlers directly with a contact made by hand, so neither
    // colliders nor frames are needed to enter or leave.
    static void Touch(GravityAncessionTask& field, Host::GameObject& other, bool enter) {
        Host::Physics::Contact2D contact;
        contact.otherGameObject = Host::Handle<Host::GameObject>(other);
        contact.otherLayer = other.layer();
        if (enter) field.OnTriggerEnter2D(contact);
        else field.OnTriggerExit2D(contact);
    }
    // A shot of `owner` on layer 10 moving straight on.
    static Tallowpine::Bullet2D::MoveStraightForward& Shot(Actor& owner) {
        auto& go = Host::GameObject::Create("Shot");
        go.SetLayer(10);
        auto& bullet = go.AddComponent<Tallowpine::Bullet2D::Bullet2D>();
        auto& movement = go.AddComponent<Tallowpine::Bullet2D::MoveStraightForward>();
        movement.SetSpeed(10.f);
        bullet.SetOwner(&owner);
        return movement;
    }
};

TEST_F(GravityFieldTest, AnEnemyLeavingLosesTheFieldsStatusesAtOnceAndTheCastersOwnShotsAndDashAreNeverSlowed) {
    RegisterStatus("test/Heavy", 30.f);
    Hero hero = MakeAttacker(Weapons::Orb);
    hero->gameObject().SetLayer(8);
    Hero stranger = MakeAttacker(Weapons::Orb, {0.f, 5.f, 0.f});
    auto& fieldObject = Host::GameObject::Create("Field");
    auto& field = fieldObject.AddComponent<GravityAncessionTask>();
    AttackTest::SetFields(field, {{"_statuses", {"test/Heavy"}}, {"_speedModifier", {{"_value", -0.5}, {"_type", "PercentAdd"}}},
                                  {"_duration", 5}});
    // No task runner owns this step, so the test makes the calls itself, with the fields and the
    // caster in place before the step begins.
    field.SetCaster(hero.actor);
    field.StagehostAwake();
    field.Begin();
    Actor& enemy = Dummy(1.f);
    Touch(field, enemy.gameObject(), true);
    auto heavy = enemy.StatusEngine().GetStatus<StatusTest::RecordingStatus>();
    ASSERT_TRUE(heavy);
    // The status would last 30 and no frame passes between the two touches, so only the exit can
    // have ended it.
    Touch(field, enemy.gameObject(), false);
    EXPECT_EQ(heavy->ends, 1) << "ended as it leaves";

    auto& own = Shot(*hero);
    auto& theirs = Shot(*stranger);
    Touch(field, own.gameObject(), true);
    Touch(field, theirs.gameObject(), true);
    Touch(field, hero->gameObject(), true);
    EXPECT_FLOAT_EQ(own.SpeedStat().Value(), 10.f);
    // The slow is -0.5 as a percentage: 10 * (1 - 0.5) = 5. The caster's own shot beside it keeps
    // its 10.
    EXPECT_FLOAT_EQ(theirs.SpeedStat().Value(), 5.f);
    EXPECT_FLOAT_EQ(hero.State<DashState>().SpeedStat().Value(), hero.State<DashState>().SpeedStat().BaseValue());
    field.End();
    EXPECT_FLOAT_EQ(theirs.SpeedStat().Value(), 10.f) << "the field's end takes its slows back";
}

TEST_F(GravityFieldTest, TheFieldsStatusesCarryTheTagOnceAndTheUpgradeReachesEveryStatusItCreates) {
    Host::TemplateRegistry::Register("test/Vulnerable", [](Host::GameObject& root) {
        auto& status = root.AddComponent<Framework::Status::StatStatus>();
        status.SetDuration(30.f);
        // The modifier starts at 0, so a value found later on a created status comes from the
        // upgrade alone.
        AttackTest::SetFields(status, {{"_modifierData", {{"_attributeName", "DmgReduction"}, {"_modifier", {{"_value", 0}, {"_type", "PercentAdd"}}}}}});
    });
    Hero hero = MakeAttacker(Weapons::Orb);
    auto& move = AddAttack<IFirstSkill, GravityAncession>(hero, {{"_animation", "skill-2"}, {"_vulnerableStatus", "test/Vulnerable"}});
    move.SetUpgradeValue(20.f);
    auto& fieldObject = Host::GameObject::Create("Field");
    auto& field = fieldObject.AddComponent<GravityAncessionTask>();
    // The field is never linked to the move; they share only the template key. The upgrade can
    // reach the field's statuses only through that registered template.
    AttackTest::SetFields(field, {{"_statuses", {"test/Vulnerable"}}});
    field.SetCaster(hero.actor);
    field.StagehostAwake();
    field.Begin();
    Actor& enemy = Dummy(1.f);
    Touch(field, enemy.gameObject(), true);
    auto status = enemy.StatusEngine().GetStatus(typeid(Framework::Status::StatStatus));
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->Tags().HasTag(GravityAncessionTask::kTag));
    auto* stat = static_cast<Framework::Status::StatStatus*>(status.get());
    // An upgrade of 20 is written as a negative percentage: -20 / 100 = -0.2.
    EXPECT_FLOAT_EQ(stat->ModifierData().Modifier()->Value(), -0.2f);
    // Setting the upgrade back to 0 rewrites the registered template too, so the -0.2 does not
    // linger there for statuses created later.
    move.SetUpgradeValue(0.f);
    EXPECT_FLOAT_EQ(Host::TemplateRegistry::Get("test/Vulnerable")->GetComponent<Framework::Status::StatStatus>()->ModifierData().Modifier()->Value(), 0.f);
}

TEST_F(OrbMovesTest, PeriodicLightningStrikesEveryEnemyInsideWithItsOwnBolt) {
    Hero hero = MakeAttacker(Weapons::Orb);
    auto& stepObject = Host::GameObject::Create("Lightning");
    auto& step = stepObject.AddComponent<ChainLightningTask>();
    AttackTest::SetFields(step, {{"_chainAttackPeriod", 0.5}, {"_lightning", "test/Bolt"}});
    step.SetCaster(hero.actor);
    step.StagehostAwake();
    step.Begin();
    Actor& a = Dummy(1.f);
    Actor& b = Dummy(2.f);
    Actor& outsider = Dummy(3.f);
    // Only these two are announced to the step. The outsider exists but never makes contact, so
    // being struck depends on the trigger and not on being near.
    for (Actor* inside : {&a, &b}) {
        Host::Physics::Contact2D contact;
        contact.otherGameObject = Host::Handle<Host::GameObject>(inside->gameObject());
        contact.otherLayer = inside->gameObject().layer();
        step.OnTriggerEnter2D(contact);
    }
    HitLog ha(a), hb(b), ho(outsider);
    step.Run();  // the first run strikes
    EXPECT_EQ(ha.values.size(), 1u);
    EXPECT_EQ(hb.values.size(), 1u);
    EXPECT_TRUE(ho.values.empty());
    const auto bolts = Spawned("test/Bolt");
    ASSERT_EQ(bolts.size(), 2u);
    // Two points make a single stretch, so each bolt serves one enemy, unlike the tower's single
    // bolt with a point for every target.
    for (const Spawn* bolt : bolts) EXPECT_EQ(bolt->object->GetComponent<Host::Effects::LightningBoltPath>()->PathPoints().size(), 2u);
    step.End();
}

}  // namespace
