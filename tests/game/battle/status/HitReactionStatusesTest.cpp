/*
 * Checks the statuses that react to hits, deaths and their own expiry: flinches, delayed blasts,
 * retaliation, contagion, death marks and cooldown holds. The fixture listens to the pool's spawn
 * event and to damage results and keeps the names, so a test can compare which effects appeared
 * and who was struck. Combat events are mostly sent by hand, without a real attack, and their
 * effect is read straight after the call. Tests with several cases call SetUp again for each one
 * to start from a new world.
 */
#include "game/battle/status/HitReactionStatuses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/events/Subscription.h"
#include "framework/pooling/PoolFactory.h"
#include "framework/pooling/PoolManager.h"
#include "game/battle/skills/BaseSkill.h"
#include "game/core/CombatEvents.h"
#include "host/core/LifeHandle.h"
#include "host/core/Objects.h"
#include "host/skeleton/AnimationState.h"
#include "host/skeleton/SkeletonData.h"
#include "tests/game/battle/status/StatusActorKit.h"

namespace {

using namespace StatusActorKit;
using namespace Framework::Status;
using Framework::AI::ActorIdleState;
using Tallowpine::EventSystem::Subscription;
using Tallowpine::Pooling::PoolManager;

// The two logs are not cleared by SetUp. A test that calls SetUp once per case and also reads them
// would find entries from the earlier cases.
class HitReactionTest : public StatusActorTest {
protected:
    void SetUp() override {
        StatusActorTest::SetUp();
        // Keeps just the objects whose name begins with "Fx", so other pooled spawns do not
        // disturb the expected lists. The name is cut at the first bracket, which turns an
        // instance's name back into its template's; without a bracket, find gives npos and the
        // whole name is kept.
        spawns = PoolManager::OnSpawnEvent.Subscribe([this](Host::GameObject& go) {
            if (go.name().starts_with("Fx")) spawned.push_back(go.name().substr(0, go.name().find('(')));
        });
        hits = Subscription(Framework::Damage::Events::DamageResult,
                            Framework::Damage::DamageResultCallback::Lambda(
                                this, 0, [this](Actor*, Actor* defender, Framework::Damage::DamageSource&,
                                                Framework::Damage::HitResult result) {
                                    // Results that are not a success are left out, so an empty
                                    // list means that nobody was hit, not that nothing was sent.
                                    if (result.Success()) struck.push_back(defender->gameObject().name());
                                }));
    }
    // Makes an inactive template and warms a pool for it with two instances, so that showing the
    // effect goes through the pool and is seen by the spawn listener. The name has to start with
    // "Fx" to be recorded.
    Host::GameObject& Effect(const char* name) {
        auto& go = Host::GameObject::Create(name);
        go.SetActive(false);
        Tallowpine::Pooling::PoolFactory::WarmPool(go, 2);
        return go;
    }
    static float Facing(const Monster& m) { return m.movement->FacingDirection().x; }
    // A status's life is over: stopped, or already given back by the late pass.
    template <class T>
    static bool Over(const Host::LifeHandle<T>& status) {
        return !status.get() || !status->IsRunning();
    }
    template <class T>
    static Host::LifeHandle<T> Hold(T* status) {
        // To be taken while the status is still alive; the raw pointer may no longer be used once
        // the late pass has given the status back.
        return Host::LifeHandle<T>(status);
    }

    std::vector<std::string> spawned;
    std::vector<std::string> struck;
    Host::EventSubscription spawns;
    Subscription hits;
};

// ---- Hurt

TEST_F(HitReactionTest, HurtTurnsTowardItsSourceOnlyFromBeyondTheTargetsWidth) {
    // In the last two cases position and result disagree on purpose: a source at 0.5 stands to the
    // right, yet the target turns left because the attacker faces right. A rule based on position
    // alone would fail there.
    struct Case {
        float sourceX;
        bool sourceFacesRight;
        float facing;
    };
    // Inside the width the attacker's own facing decides, reversed.
    for (const Case c : {Case{-3.f, true, -1.f}, Case{3.f, false, 1.f}, Case{0.5f, true, -1.f}, Case{-0.5f, false, 1.f}}) {
        SetUp();  // a fresh world per case
        Monster m = MakeMonster();
        Hero hero = MakeHero({c.sourceX, 0.f, 0.f});
        hero.movement->SyncGraphicRotation({c.sourceFacesRight ? 1.f : -1.f, 0.f, 0.f});
        auto& hurt = MakeStatus<Hurt>("Hurt", 2.f);
        ASSERT_NE(Add(*m, hurt, hero.actor), nullptr);
        EXPECT_EQ(Facing(m), c.facing) << "source at " << c.sourceX;
    }
}

TEST_F(HitReactionTest, HurtInTheAirPlaysHitOnAirWithoutMoveBack) {
    Monster m = MakeMonster({0.f, 0.3f, 0.f});
    Hero hero = MakeHero({-3.f, 0.f, 0.f});
    auto* hurt = Add(*m, MakeStatus<Hurt>("Hurt", 3.f), hero.actor);
    ASSERT_NE(hurt, nullptr);
    // The animation is chosen when the status starts, from the target's height at that moment; 0.3
    // counts as in the air.
    EXPECT_EQ(hurt->Animation(), "hit-on-air");
    Frames(2);
    EXPECT_TRUE(m.animation->IsPlaying("hit-on-air"));
    EXPECT_TRUE(m->IsHurt());
    // It lasts as long as its animation, well inside its duration.
    const auto held = Hold(hurt);
    int frames = 0;
    // The comma expression counts a frame each time the status is found still running and then
    // yields false, so the stepping goes on.
    ASSERT_TRUE(StepUntil([&] { return Over(held) || (++frames, false); }, 120));
    EXPECT_LT(frames * kDt, 3.f);
    // The source stands to the left, so a shove in either direction would show here.
    EXPECT_FLOAT_EQ(m.X(), 0.f);
}

TEST_F(HitReactionTest, HurtOnTheGroundShovesOneUnitAlongFacingOverTheEventsFrames) {
    Monster m = MakeMonster();
    Hero hero = MakeHero({-3.f, 0.f, 0.f});
    // Where the target stood when the "move" event fired, and when.
    float startX = NAN;
    m.animation->SubscribeEvent(AnimationEventCallback::Lambda(
        this, 1, [&](Host::Skeleton::TrackEntry&, const Host::Skeleton::Event& e) {
            if (e.data->name == "move" && std::isnan(startX)) {
                startX = m.X();
                EXPECT_EQ(e.intValue, 6);
                EXPECT_FLOAT_EQ(e.floatValue, 75.f);
            }
        }));
    auto* hurt = Add(*m, MakeStatus<Hurt>("Hurt", 5.f), hero.actor);
    ASSERT_NE(hurt, nullptr);
    EXPECT_EQ(hurt->Animation(), "hit");
    ASSERT_TRUE(StepUntil([&] { return !std::isnan(startX); }, 120)) << "no move event on \"hit\"";
    EXPECT_TRUE(m.animation->IsPlaying("hit"));
    // Frames of the animation are turned into seconds and then into whole engine steps, rounded
    // up. The extra step covers a shove that starts one step after its event.
    const float seconds = m.animation->FrameToSeconds(6);
    const int frames = static_cast<int>(std::ceil(seconds / kDt));
    Frames(frames + 1);
    // The goblin faces the hero on its left, so Facing is -1 and it ends one unit to the left of
    // where the event found it.
    EXPECT_NEAR(m.X(), startX + Facing(m) * 1.f, 1e-3f);
    EXPECT_TRUE(m->IsInEmptyState());
    // The shove is over before the flinch is, so both the empty state and the hurt flag must still
    // hold.
    EXPECT_TRUE(m->IsHurt());
}

TEST_F(HitReactionTest, HurtWithoutMoveBackStaysPut) {
    Monster m = MakeMonster();
    Hero hero = MakeHero({-3.f, 0.f, 0.f});
    auto& hurt = MakeStatus<Hurt>("Hurt", 5.f);
    // Set on the template before Add, so the status that gets applied starts with it.
    hurt.allowMoveBack = false;
    Add(*m, hurt, hero.actor);
    Frames(60);
    EXPECT_FLOAT_EQ(m.X(), 0.f);
}

TEST_F(HitReactionTest, HurtIsRefusedWhileTheTargetLiesOnTheGround) {
    Monster m = MakeMonster();
    m->Tagger().AddTag("OnGrounded");
    EXPECT_EQ(Add(*m, MakeStatus<Hurt>()), nullptr);
    m->Tagger().RemoveTag("OnGrounded");
    // The same actor accepts the status as soon as the tag is gone, so the tag was the reason for
    // the refusal.
    EXPECT_NE(Add(*m, MakeStatus<Hurt>()), nullptr);
}

TEST_F(HitReactionTest, HurtEndsInTheFallOnlyAboveTheFallHeight) {
    struct Case {
        float height;
        bool falls;
    };
    // The two heights lie closely on either side of the limit, so a small change to it makes one
    // of the cases fail.
    for (const Case c : {Case{0.04f, false}, Case{0.06f, true}}) {
        SetUp();  // a fresh world per case
        Monster m = MakeMonster({0.f, c.height, 0.f});
        Hero hero = MakeHero({-3.f, 0.f, 0.f});
        auto* hurt = Add(*m, MakeStatus<Hurt>("Hurt", 0.1f), hero.actor);
        ASSERT_NE(hurt, nullptr);
        const auto held = Hold(hurt);
        ASSERT_TRUE(StepUntil([&] { return Over(held); }, 30));
        EXPECT_FALSE(m->IsHurt());
        // The state to come is read in the frame the status ends, while the change is still
        // pending. Asserting that it is not null protects the typeid below, which dereferences it.
        ASSERT_NE(m->NextState(), nullptr) << c.height;
        if (c.falls)
            EXPECT_EQ(typeid(*m->NextState()), typeid(FallingState)) << c.height;
        else
            EXPECT_EQ(typeid(*m->NextState()), typeid(ActorIdleState)) << c.height;
    }
}

TEST_F(HitReactionTest, HurtRefreshedByAnotherAttackerTurnsToItAndReplaysTheHit) {
    Monster m = MakeMonster();
    Hero left = MakeHero({-3.f, 0.f, 0.f});
    Hero right = MakeHero({3.f, 0.f, 0.f});
    auto& hurt = MakeStatus<Hurt>("Hurt", 5.f);
    auto* running = Add(*m, hurt, left.actor);
    Frames(5);
    ASSERT_EQ(Facing(m), -1.f);
    EXPECT_EQ(Add(*m, hurt, right.actor), nullptr);  // refreshed, not a new one
    // The instance stays the same, so the refresh has to change the attacker, the facing and the
    // animation on the running status.
    EXPECT_EQ(Running<Hurt>(*m), running);
    EXPECT_EQ(Facing(m), 1.f);
    // The replay first goes back to "idle" and starts "hit" in the next frame. The turn to the new
    // attacker, by contrast, is already done within the call.
    EXPECT_EQ(m.animation->CurrentAnimationName(), "idle");
    Frames(1);
    EXPECT_TRUE(m.animation->IsPlaying("hit"));
}

TEST_F(HitReactionTest, AHurtTargetThatDiesGoesToItsDeathAndStaysThere) {
    // Killed while flinching, or sent to its death by someone else while the hurt still runs.
    for (const bool deathFirst : {false, true}) {
        SetUp();  // a fresh world per case
        Monster m = MakeMonster();
        Hero hero = MakeHero({-3.f, 0.f, 0.f});
        const auto hurt = Hold(Add(*m, MakeStatus<Hurt>("Hurt", 5.f), hero.actor));
        Frames(3);
        m->SetIsDead(true);
        // In this case the actor is in DeathState before the hurt ends, so the end must not send
        // it on to idle or to the fall as it does for a living target.
        if (deathFirst) m->ChangeState<DeathState>();
        Frames(3);
        EXPECT_TRUE(Over(hurt)) << deathFirst;
        EXPECT_TRUE(m.In<DeathState>()) << deathFirst;
        EXPECT_FALSE(m->IsHurt()) << deathFirst;
    }
}

// ---- DelayExplode

class DelayExplodeTest : public HitReactionTest {
protected:
    void SetUp() override {
        HitReactionTest::SetUp();
        monster = MakeMonster();
        monster.health->SetMaxHealth(100.f);
        monster.health->SetCurrentHealth(100.f);
        hero = MakeHero({-3.f, 0.f, 0.f});
        hero->Stats().AddStat(Framework::Attributes::StatKeys::Damage, 20.f, 0.f, 1e9f);
        // The mask has one bit for each layer, so a monster on layer 3 would give 8. It marks the
        // monster's layer as hostile to the hero, in whose name the bomb strikes.
        hero->SetEnemyLayerMask(1u << monster->gameObject().layer());
        // Points at the template, which the tests pass to Add; the status that runs on the monster
        // is the pointer or handle they get back.
        bomb = &MakeStatus<DelayExplode>("Bomb", 0.2f);
        bomb->radius = 2.f;
        bomb->explodeEffect = Host::Handle<Host::GameObject>(Effect("FxBoom"));
        bomb->hitEffect = Host::Handle<Host::GameObject>(Effect("FxHit"));
        // Counts the callback separately from damage and effects, because the blast is announced
        // even when it hurts nobody.
        bomb->onExplode.push_back([this] { ++explosions; });
    }
    Monster monster;
    Hero hero;
    DelayExplode* bomb = nullptr;
    int explosions = 0;
};

TEST_F(DelayExplodeTest, ExplodesOnceAtItsEndWhileItsSourceLives) {
    auto* running = Add(*monster, *bomb, hero.actor);
    ASSERT_NE(running, nullptr);
    const auto held = Hold(running);
    ASSERT_TRUE(StepUntil([&] { return Over(held); }, 30));
    // A stop that is repeated must not set the bomb off again, so the counts below are taken after
    // these extra frames.
    Frames(3);  // the late pass stops it again
    EXPECT_EQ(struck, std::vector<std::string>{"Goblin"});
    EXPECT_LT(monster.health->CurrentHealth(), 100.f);
    // The order matters: the blast effect comes first, then the effect on the target that was hit.
    EXPECT_EQ(spawned, (std::vector<std::string>{"FxBoom", "FxHit"}));
    EXPECT_EQ(explosions, 1);
}

TEST_F(DelayExplodeTest, ASourceThatDiedStopsItWithoutDamageButTheBlastStillShows) {
    const auto running = Hold(Add(*monster, *bomb, hero.actor));
    Host::Destroy(hero->gameObject());
    Frames(1);  // the hero goes at the end of this frame
    // The first frame removes the hero, the second gives the bomb the chance to find its source
    // missing and stop.
    Frames(1);
    EXPECT_TRUE(Over(running));
    EXPECT_TRUE(struck.empty());
    EXPECT_FLOAT_EQ(monster.health->CurrentHealth(), 100.f);
    // "FxHit" is absent because nobody was struck, while the blast effect and the callback still
    // happen once.
    EXPECT_EQ(spawned, std::vector<std::string>{"FxBoom"});
    EXPECT_EQ(explosions, 1);
}

// ---- CauseStatusOnHit

TEST_F(HitReactionTest, CauseStatusOnHitStrikesBackOnlyAtTheHitsItCounts) {
    struct Case {
        bool onlyNormal;
        float radius;
        float attackerX;
        int skillId;
        bool strikes;
    };
    // The first five rows differ in the skill id alone: with onlyNormal set, the basic attack is
    // the one id that counts, and even NoSkillId is refused. The last three turn to distance: a
    // radius of 0 sets no limit, and a radius of 2 lets in an attacker 1.5 away but not one 2.5
    // away.
    const Case cases[] = {
        {true, 0.f, -1.f, Framework::Skills::BasicAttackId, true},
        {true, 0.f, -1.f, 0, false},
        {true, 0.f, -1.f, 1, false},
        {true, 0.f, -1.f, 2, false},
        {true, 0.f, -1.f, Framework::Skills::NoSkillId, false},
        {false, 0.f, -1.f, 2, true},
        {false, 2.f, -1.5f, 2, true},
        {false, 2.f, -2.5f, 2, false},
    };
    for (const Case& c : cases) {
        SetUp();  // a fresh world per case
        auto& silenceT = MakeStatus<Silence>("Silence", 5.f);
        Monster m = MakeMonster();
        Hero hero = MakeHero({c.attackerX, 0.f, 0.f});
        auto& thorns = MakeStatus<CauseStatusOnHit>("Thorns", 5.f);
        thorns.status = Host::Handle<Host::GameObject>(silenceT.gameObject());
        thorns.onlyNormalAttack = c.onlyNormal;
        thorns.radius = c.radius;
        // The goblin is its own source here, and it is the attacker, not the goblin, that must end
        // up with the Silence.
        ASSERT_NE(Add(*m, thorns, m.actor), nullptr);
        Framework::Skills::SendHitTag(hero.actor, m.actor, c.skillId);
        // No frame is stepped in between, so the status has to answer the hit while the event is
        // being sent.
        EXPECT_EQ(hero->StatusEngine().HasStatus<Silence>(), c.strikes)
            << "skill " << c.skillId << " from " << c.attackerX << " radius " << c.radius;
        // Only hits on its own actor count.
        EXPECT_FALSE(m->StatusEngine().HasStatus<Silence>());
    }
}

TEST_F(HitReactionTest, CauseStatusOnHitSitsAboveTheHeadAndForgetsItsActorAtItsEnd) {
    auto& silence = MakeStatus<Silence>("Silence", 5.f);
    Monster m = MakeMonster();
    m->SetHeight(1.5f);
    Hero hero = MakeHero({-1.f, 0.f, 0.f});
    auto& thorns = MakeStatus<CauseStatusOnHit>("Thorns", 5.f);
    thorns.status = Host::Handle<Host::GameObject>(silence.gameObject());
    auto* running = Add(*m, thorns, m.actor);
    // The goblin stands at height 0, so its own height of 1.5 is where the marker must sit.
    EXPECT_FLOAT_EQ(running->CachedTransform().position().y, 1.5f);
    running->Stop();
    // The same kind of hit after the end must have no effect; a listener left behind would still
    // silence the hero.
    Framework::Skills::SendHitTag(hero.actor, m.actor, -1);
    EXPECT_FALSE(hero->StatusEngine().HasStatus<Silence>());
}

// ---- EndOfLife, Disarm

TEST_F(HitReactionTest, EndOfLifeKillsAnInvincibleActorAtItsEnd) {
    Monster m = MakeMonster();
    m.health->SetMaxHealth(100.f);
    m.health->SetCurrentHealth(100.f);
    m.health->SetInvincible(true);
    auto* running = Add(*m, MakeStatus<EndOfLife>("Doom", 0.1f));
    Frames(2);
    // Health is untouched while the status runs; the kill comes at its end and not at its start.
    EXPECT_FLOAT_EQ(m.health->CurrentHealth(), 100.f);
    const auto held = Hold(running);
    ASSERT_TRUE(StepUntil([&] { return Over(held); }, 30));
    // Invincibility has to be taken away for the kill to work, and it stays off afterwards.
    EXPECT_FALSE(m.health->Invincible());
    EXPECT_FLOAT_EQ(m.health->CurrentHealth(), 0.f);
}

TEST_F(HitReactionTest, DisarmLocksTheBasicAttackForItsDuration) {
    Monster m = MakeMonster();
    auto* running = Add(*m, MakeStatus<Disarm>("Disarm", 0.5f));
    EXPECT_TRUE(m.Skill(-1)->IsLocked());
    EXPECT_FALSE(m.Skill(0)->IsLocked());
    running->Stop();
    // Read directly after Stop, so the lock is released by the stop itself and not by a later
    // frame.
    EXPECT_FALSE(m.Skill(-1)->IsLocked());
}

// ---- Contagion, DeathMark

TEST_F(HitReactionTest, ContagionSpreadsOnlyOnAFinishingBlowOfItsActor) {
    auto& plague = MakeStatus<Silence>("Plague", 5.f);
    Hero hero = MakeHero({-1.f, 0.f, 0.f});
    Monster victim = MakeMonster();
    victim.health->SetMaxHealth(100.f);
    victim.health->SetCurrentHealth(100.f);
    auto& contagion = MakeStatus<Contagion>("Contagion", 5.f);
    contagion.status = Host::Handle<Host::GameObject>(plague.gameObject());
    ASSERT_NE(Add(*hero, contagion, hero.actor), nullptr);
    using Framework::Damage::DamageSource;
    using Framework::Damage::HitResult;
    // Health is taken first and the result sent second, because the contagion judges whether a
    // blow was final by the health the victim has when the event arrives. The other way round, the
    // last blow would look as if it left the victim standing.
    auto send = [&](Actor* attacker, float damage) {
        DamageSource source;
        victim.health->Damage(damage, Framework::Damage::DamageType::PHYSICAL);
        Framework::Damage::SendDamageResult(*attacker, *victim.actor, source,
                                            HitResult(true, false, false, false, false, false, false, damage,
                                                      Framework::Damage::DamageType::PHYSICAL));
    };
    send(hero.actor, 60.f);  // 40 left: the blow did not finish it
    EXPECT_FALSE(victim->StatusEngine().HasStatus<Silence>());
    Monster other = MakeMonster({2.f, 0.f, 0.f}, "Other");
    send(other.actor, 40.f);  // finished, but not by the contagion's actor
    EXPECT_FALSE(victim->StatusEngine().HasStatus<Silence>());
    // The other monster's blow brought the health down to 0, so it is raised again to let the hero
    // land a finishing blow of his own.
    victim.health->SetCurrentHealth(30.f);
    send(hero.actor, 30.f);
    EXPECT_TRUE(victim->StatusEngine().HasStatus<Silence>());
}

TEST_F(HitReactionTest, DeathMarkFiresOnTheKillOfItsSourceAndLeavesWhenTheSourceDies) {
    Hero hero = MakeHero({-1.f, 0.f, 0.f});
    Monster m = MakeMonster();
    auto& death = *m->gameObject().GetComponent<DeathState>();
    auto& mark = MakeStatus<DeathMark>("Mark", 5.f);
    mark.deathEffect = Host::Handle<Host::GameObject>(Effect("FxSkull"));
    int activations = 0;
    mark.onActivateMark.push_back([&] { ++activations; });
    auto* running = Add(*m, mark, hero.actor);
    EXPECT_TRUE(death.IgnoreDeathAnimation());

    using Framework::Damage::DamageSource;
    using Framework::Damage::HitResult;
    DamageSource source;
    // Sends the event alone and harms nobody, so the same actors can be killed several times over
    // in one test.
    auto killby = [&](Actor* attacker, Actor* defender) {
        Framework::Damage::SendKilledBy(*attacker, *defender, source, HitResult());
    };
    Monster other = MakeMonster({2.f, 0.f, 0.f}, "Other");
    // First the right victim with the wrong killer, then the right killer with the wrong victim.
    // The mark needs both to match, so the count stays at 0 until the third call.
    killby(other.actor, m.actor);
    killby(hero.actor, other.actor);
    EXPECT_EQ(activations, 0);
    killby(hero.actor, m.actor);
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(spawned, std::vector<std::string>{"FxSkull"});

    // The message carries the instance id of the actor it is about. An id other than the source's
    // must leave the mark running; the hero's id ends it within the broadcast.
    Tallowpine::EventSystem::Messenger::Broadcast<int>("hzero", other->gameObject().GetInstanceID());
    EXPECT_TRUE(running->IsRunning());
    Tallowpine::EventSystem::Messenger::Broadcast<int>("hzero", hero->gameObject().GetInstanceID());
    EXPECT_FALSE(running->IsRunning());
    // The mark switches the death animation off while it runs, so it must give that back when it
    // leaves.
    EXPECT_FALSE(death.IgnoreDeathAnimation());
}

// ---- Break

TEST_F(HitReactionTest, BreakHandsOutItsStatusesAndHoldsTheRunningCooldownsForItsDuration) {
    Monster m = MakeMonster();
    for (int id : {0, 2}) {
        m.Skill(id)->SetCooldown(10.f);
        m.Skill(id)->StartCooldown();
    }
    // Stopped before the break begins, so that the end of the break can be checked against a timer
    // it did not stop itself.
    m.Skill(2)->SetActiveCooldownTimer(false);  // held by someone else
    Frames(6);
    // The timer counts upwards, so a value above 0 proves that it was running before the break,
    // and a larger one later proves that it runs again.
    const float cooled = m.Skill(0)->CooldownTimer();
    ASSERT_GT(cooled, 0.f);

    auto& silence = MakeStatus<Silence>("Silence", 5.f);
    auto& brk = MakeStatus<Break>("Break", 0.5f);
    brk.statusPrefabs.emplace_back(silence.gameObject());
    auto* running = Add(*m, brk, m.actor);
    EXPECT_TRUE(m->StatusEngine().HasStatus<Silence>());
    Frames(10);
    EXPECT_TRUE(running->IsRunning());
    // Ten frames have passed and the value is the same as before the break, so the timer has not
    // ticked once since.
    EXPECT_FLOAT_EQ(m.Skill(0)->CooldownTimer(), cooled);

    const auto held = Hold(running);
    ASSERT_TRUE(StepUntil([&] { return Over(held); }, 60));
    Frames(6);
    EXPECT_GT(m.Skill(0)->CooldownTimer(), cooled);
    EXPECT_TRUE(m.Skill(0)->IsCooldownTimerRunning());
    // The break may restart just the timers it stopped. Releasing them all would also start this
    // one, which somebody else is still holding.
    EXPECT_FALSE(m.Skill(2)->IsCooldownTimerRunning());
}

// ---- markers

TEST_F(HitReactionTest, ShockSitsAboveTheHead) {
    Monster m = MakeMonster({1.f, 0.f, 0.f});
    m->SetHeight(2.f);
    auto* running = Add(*m, MakeStatus<Shock>("Shock", 1.f));
    // The goblin stands at height 0 and is 2 high, so the marker belongs at 2.
    EXPECT_FLOAT_EQ(running->CachedTransform().position().y, 2.f);
}

}  // namespace
