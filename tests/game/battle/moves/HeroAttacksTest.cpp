// The hero's attack states over the game's hero skeletons: the combo and its presses, what a hit
// gives, each weapon's hit shape, the shots, and the jump and landing attacks.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "framework/pooling/PoolFactory.h"
#include "game/battle/moves/MoveMechanics.h"
#include "host/core/Objects.h"
#include "host/templates/TemplateRegistry.h"
#include "tests/game/battle/moves/AttackKit.h"
#include "tests/game/battle/status/StatusFixture.h"

HOST_REGISTER_TYPE(HeroStateKit::ChargedHero, Framework::Character::Actor);

namespace {

using namespace HeroStateKit;
using nlohmann::json;
using Tallowpine::Bullet2D::Bullet2D;
using Tallowpine::Pooling::PoolManager;
namespace Keys = Framework::Attributes::StatKeys;

class HeroAttacksTest : public AttackTest {
protected:
    // The pool's spawn event feeds the three lists below. Tests that run several cases call this
    // again after Engine::Reset, which replaces the subscription but leaves the lists as they
    // were, so a test that compares a whole list clears it first.
    void SetUp() override {
        AttackTest::SetUp();
        spawns = PoolManager::OnSpawnEvent.Subscribe([this](Host::GameObject& go) {
            // Keeps the part of the name before the first bracket, which is the template key; a
            // name without a bracket is kept whole.
            spawned.push_back(go.name().substr(0, go.name().find('(')));
            // Just objects with a Bullet2D are added here, so an index into `shots` does not match
            // one into `spawned` or `spawnedAt`.
            if (auto* bullet = go.GetComponent<Bullet2D>()) shots.push_back(bullet);
            spawnedAt.push_back(go.transform().position());
        });
    }
    void TearDown() override {
        // The handler writes into this fixture, so it is dropped before the base class takes the
        // world down.
        spawns = {};
        AttackTest::TearDown();
    }
    // A template kept in the assets, built in code: a shot ("Plain", "Strong") or an effect.
    static void RegisterShot(const char* key) {
        Host::TemplateRegistry::Register(key, [](Host::GameObject& root) { root.AddComponent<Bullet2D>(); });
    }
    static void RegisterEffect(const char* key) {
        // An empty root is enough for an effect, since the tests look at its name and its place in
        // the spawn order alone.
        Host::TemplateRegistry::Register(key, [](Host::GameObject&) {});
    }
    static Host::GameObject& Child(Hero& hero, const char* path, Host::Vector3 local = {}) {
        Host::Transform* parent = &hero->transform();
        std::string rest = path;
        Host::GameObject* made = nullptr;
        // Walks down one path part at a time, leaving the last part as the name to create. For
        // "Muzzles/A" the parent becomes "Muzzles" and the rest "A". The result of Find is used
        // unchecked, so parents must be created before their children.
        for (std::size_t slash; (slash = rest.find('/')) != std::string::npos; rest = rest.substr(slash + 1))
            parent = &parent->Find(rest.substr(0, slash))->gameObject().transform();
        made = &Host::GameObject::Create(rest, parent);
        made->transform().SetLocalPosition(local);
        return *made;
    }
    // Presses attack once in each of the first `pressedVisits` combo animations; what played.
    struct ComboRun {
        // Starts with 0 because the combo event reports advances only; the animation the state
        // opens with is not announced.
        std::vector<int> played{0};
        std::vector<int> announced;
        // Checked on the frames spent in the last animation, and so stays true when a run does not
        // get that far, as with one press on a three-part combo.
        bool lastFlagOnLast = true;
    };
    // Opens the combo with one press, unless `enter` is false because the hero is already
    // attacking, and then steps until the state is left or 900 frames have passed. The opening
    // press is not counted in `pressedVisits`.
    ComboRun RunCombo(const Hero& hero, BasicAttackState& attack, int pressedVisits, bool enter = true) {
        ComboRun run;
        auto sub = attack.OnComboEvent.Subscribe([&](int index) {
            run.announced.push_back(index);
            run.played.push_back(index);
        });
        if (enter) {
            Messenger::Broadcast("inatk");
            Frames(1);
        }
        // Below the first visit number, 0, so that the first animation gets its press too.
        int pressedFor = -1;
        for (int frame = 0; frame < 900 && InA<BasicAttackState>(hero); ++frame) {
            // The number of advances so far identifies the current visit. The animation index
            // would not do, because it comes round again after a wrap.
            const int visit = static_cast<int>(run.announced.size());
            // One press for each visit: with `pressedVisits` 3, visits 0, 1 and 2 are pressed,
            // visit 3 is not, and the combo ends there.
            if (visit < pressedVisits && pressedFor < visit) {
                Messenger::Broadcast("inatk");
                pressedFor = visit;
            }
            if (attack.CurrentAnimationIndex() == static_cast<int>(attack.Animations().size()) - 1)
                run.lastFlagOnLast = run.lastFlagOnLast && attack.IsLastComboAnim();
            Frames(1);
        }
        return run;
    }

    // Template keys in spawn order, shots and effects together.
    std::vector<std::string> spawned;
    // Positions read while the spawn event runs, entry for entry beside `spawned`; later movement
    // does not change them.
    std::vector<Host::Vector3> spawnedAt;
    // Borrowed pointers: the bullets belong to their game objects and go with the world on a
    // reset.
    std::vector<Bullet2D*> shots;
    Host::EventSubscription spawns;
};

const json kSword = {{"_animations", {"attack-1", "attack-2", "attack-3"}}, {"_chargePointGain", 5}};

TEST_F(HeroAttacksTest, EachPressCarriesTheComboOnAndItWrapsAfterTheLastAnimation) {
    struct Case {
        int presses;
        std::vector<int> played, announced;
    };
    // Three presses carry 0 to 1, 1 to 2 and 2 back to 0, where the missing fourth press ends the
    // run. One press stops it after animation 1.
    for (const Case& c : {Case{3, {0, 1, 2, 0}, {1, 2, 0}}, Case{1, {0, 1}, {1}}}) {
        Hero hero = MakeAttacker();
        auto& attack = AddAttack<BasicAttackState, GreatSwordBasicAttack>(hero, kSword);
        ToIdle(hero);
        const ComboRun run = RunCombo(hero, attack, c.presses);
        EXPECT_EQ(run.played, c.played) << c.presses << " presses";
        EXPECT_EQ(run.announced, c.announced);
        EXPECT_TRUE(run.lastFlagOnLast);
        EXPECT_TRUE(hero.In<SheathWeaponToIdleState>());
        // Each case gets a new world: the reset clears the engine, and SetUp builds the fixture's
        // part again.
        Host::Engine::Reset();
        SetUp();
    }
}

TEST_F(HeroAttacksTest, APressLeftFromAnEarlierStayCarriesTheNextComboOn) {
    Hero hero = MakeAttacker();
    auto& attack = AddAttack<BasicAttackState, GreatSwordBasicAttack>(hero, kSword);
    ToIdle(hero);
    Messenger::Broadcast("inatk");
    Frames(2);
    Messenger::Broadcast("inatk");  // counts for a next animation that never comes...
    // The jump breaks the first animation off before its end, so the press just made is still
    // waiting when the state is left.
    Messenger::Broadcast("injump");
    Frames(1);
    ASSERT_TRUE(hero.In<JumpState>());
    ASSERT_TRUE(StepUntil([&] { return hero.In<IdleState>(); }));
    Frames(1);
    // ...until the next stay: its first animation's end carries the combo on without a press.
    const ComboRun run = RunCombo(hero, attack, 0);
    EXPECT_EQ(run.played, (std::vector<int>{0, 1}));
}

TEST_F(HeroAttacksTest, AHitGivesChargeAndBleedingToAllButHurtAndStaggersOnlyToNonElites) {
    using namespace StatusTest;
    auto& hurt = Host::GameObject::Create("Hurt");
    auto& bleed = Host::GameObject::Create("Bleed");
    auto& knockdown = Host::GameObject::Create("Knockdown");
    auto& knockback = Host::GameObject::Create("Knockback");
    // The carriers are switched off, so that they serve as templates for the attack and do not act
    // in the scene themselves.
    for (auto* t : {&hurt, &bleed, &knockdown, &knockback}) t->SetActive(false);
    // Each effect gets a status type of its own, so that HasStatus can tell afterwards which of
    // the four arrived. The types are just markers here: the burn probe stands for the knockdown.
    hurt.AddComponent<StunProbe>().SetDuration(1.f);
    bleed.AddComponent<BleedProbe>().SetDuration(1.f);
    knockdown.AddComponent<BurnProbe>().SetDuration(1.f);
    knockback.AddComponent<RecordingStatus>().SetDuration(1.f);

    Hero hero = MakeAttacker();
    auto& attack = AddAttack<BasicAttackState, GreatSwordBasicAttack>(hero, kSword);
    // The order is hurt, bleed, knockback, knockdown, which is not the order of creation above.
    // Swapping the last two would go unseen in these cases, as both are expected together in each.
    attack.SetStatuses(&hurt, &bleed, &knockback, &knockdown);
    // Differs from the 1 s on the carrier, so the duration checked below must come from the hero's
    // stat.
    SetStat(*hero, Keys::BleedingDuration, 7.f);
    struct Case {
        const char* tag;
        float chance;
        bool hurt, bled, knockedDown, knockedBack;
    };
    // The elite tags block hurt and both staggers even at chance 1, while bleeding still lands. At
    // chance 0 a plain target is still hurt, so hurt does not depend on the three chances.
    for (const Case& c : {Case{nullptr, 1.f, true, true, true, true}, Case{"Elite", 1.f, false, true, false, false},
                          Case{"MiniElite", 1.f, false, true, false, false}, Case{nullptr, 0.f, true, false, false, false}}) {
        for (auto key : {Keys::BleedingChance, Keys::KnockdownChance, Keys::KnockbackChance}) SetStat(*hero, key, c.chance);
        Actor& target = Dummy(3.f, 0.5f, {1.f, 1.f}, c.tag);
        // The meter keeps its charge from case to case, so the gain of one hit is measured as a
        // difference.
        const float before = meter->ChargeAmount();
        // The hit is handed over directly, without a sweep, so the dummies left at the same spot
        // by earlier cases take no part.
        attack.HitTarget(target);
        const std::string what = std::string(c.tag ? c.tag : "plain") + " at chance " + std::to_string(c.chance);
        EXPECT_FLOAT_EQ(meter->ChargeAmount() - before, 5.f) << what;
        const auto& statuses = target.StatusEngine();
        EXPECT_EQ(statuses.HasStatus<StunProbe>(), c.hurt) << what;
        EXPECT_EQ(statuses.HasStatus<BleedProbe>(), c.bled) << what;
        EXPECT_EQ(statuses.HasStatus<BurnProbe>(), c.knockedDown) << what;
        EXPECT_EQ(statuses.HasStatus<RecordingStatus>(), c.knockedBack) << what;
        if (c.bled) {
            EXPECT_FLOAT_EQ(statuses.GetStatus<BleedProbe>().get()->Duration(), 7.f);
        }
    }
}

TEST_F(HeroAttacksTest, TheHeavySweepMirrorsItsOffsetAndTheFighterRayDoesNot) {
    struct Case {
        const char* what;
        Weapon weapon;
        json fields;
        std::vector<Host::Vector3> dummies;  // x, y; the narrow dummies are 0.1 wide and 1 high
        std::vector<bool> hit;
    };
    // The dummies separate both readings of the offset. Unmirrored, the sword sweep would start at
    // +0.5 and run to about -1.1, short of -2.05. Mirrored, the fighter ray would run from -0.7 to
    // -2.2, missing the dummy at -0.4 and hitting the one at -1.95. The other two sword dummies
    // stand too high and behind the hero.
    const std::vector<Case> cases{
        // From (-0.5, 1) leftwards 1.6: the near dummy only where the offset is mirrored.
        {"GreatSword", Weapons::GreatSword,
         {{"_animations", {"attack-1"}}, {"_hitOriginOffset", {0.5, 1, 0}}, {"_radius", 0.1}, {"_ranges", {1.6}}},
         {{-2.05f, 1.f, 0.f}, {-2.05f, 2.6f, 0.f}, {1.f, 1.f, 0.f}},
         {true, false, false}},
        // From x - 0.5 + 0.2 = -0.3, 1.5 to the left: reaches -0.4, stops short of -1.95.
        {"Fighter", Weapons::Fighter,
         {{"_animations", {"attack-1"}}, {"_hitOriginOffset", {0.2, 0.5, 0}}, {"_ranges", {{0.5, 2}}}},
         {{-0.4f, 0.5f, 0.f}, {-1.95f, 0.5f, 0.f}},
         {true, false}},
    };
    for (const Case& c : cases) {
        Hero hero = MakeAttacker(c.weapon);
        // AddAttack takes the attack's type as a template argument, so the case can pick it only
        // through a branch.
        if (std::string(c.what) == "GreatSword") {
            AddAttack<BasicAttackState, GreatSwordBasicAttack>(hero, c.fields);
        } else {
            AddAttack<BasicAttackState, FighterBasicAttack>(hero, c.fields);
        }
        ToIdle(hero);
        // Facing left is what makes mirroring visible; to the right, both treatments of the offset
        // would give the same shape.
        hero.movement->SyncGraphicRotation({-1.f, 0.f, 0.f});
        LockHolds still;  // no "move" shove: the shape is measured from where the hero stands
        still.Take(hero->Lock(LockKind::Static));
        std::vector<Actor*> dummies;
        for (const auto& at : c.dummies) dummies.push_back(&Dummy(at.x, at.y, {0.1f, 1.f}));
        Messenger::Broadcast("inatk");
        Frames(1);
        ASSERT_TRUE(StepUntil([&] { return !InA<BasicAttackState>(hero); }, 300));
        for (std::size_t i = 0; i < dummies.size(); ++i) EXPECT_EQ(WasHit(*dummies[i]), c.hit[i]) << c.what << " dummy " << i;
        Host::Engine::Reset();
        SetUp();
    }
}

TEST_F(HeroAttacksTest, TheFighterCountsItsBlowsOverAWholeComboPass) {
    Hero hero = MakeAttacker(Weapons::Fighter);
    auto& attack = AddAttack<BasicAttackState, FighterBasicAttack>(hero, {{"_animations", {"attack-1", "attack-2"}}});
    std::vector<int> countsAtAdvance;
    // The count is read inside the event, so the test also fixes the order: at the wrap the reset
    // must come before the announcement, or the second entry would be 4.
    auto sub = attack.OnComboEvent.Subscribe([&](int) { countsAtAdvance.push_back(attack.AttackCount); });
    ToIdle(hero);
    // Two animations and three presses give three advances: to 1, back to 0, and to 1 again.
    RunCombo(hero, attack, 3);
    // Two jabs an animation: 2 after the first, back to 0 at the wrap (reset before the advance).
    EXPECT_EQ(countsAtAdvance, (std::vector<int>{2, 0, 2}));
    EXPECT_EQ(attack.AttackCount, 0);  // and on exit
}

TEST_F(HeroAttacksTest, TheBowShowsItsEffectsAndFiresItsStrongShotOnTheFourthAnimation) {
    for (const char* key : {"test/Plain", "test/Strong"}) RegisterShot(key);
    for (const char* key : {"test/E1", "test/E2", "test/E3", "test/E4"}) RegisterEffect(key);
    Hero hero = MakeAttacker(Weapons::Bow);
    Child(hero, "FirePoint");
    AddAttack<BasicAttackState, BowBasicAttack>(
        hero, {{"_animations", {"attack-1", "attack-2", "attack-3", "attack-4", "attack-5"}},
               {"_bulletTemplate", "test/Plain"}, {"_strongBulletTemplate", "test/Strong"}, {"_firePoint", "FirePoint"},
               {"_effectAttack1", "test/E1"}, {"_effectAttack2", "test/E2"}, {"_effectAttack3", "test/E3"},
               {"_effectAttack4", "test/E4"}});
    ToIdle(hero);
    // Drops what was spawned while the hero was being set up, since the whole list is compared
    // below.
    spawned.clear();
    // Four presses play all five animations. The first four show an effect and then a shot, strong
    // on the fourth; the fifth has no effect of its own and fires a plain shot, which makes nine
    // spawns.
    RunCombo(hero, *hero->gameObject().GetComponent<BowBasicAttack>(), 4);
    const std::vector<std::string> expected{"test/E1", "test/Plain", "test/E2", "test/Plain", "test/E3", "test/Plain",
                                            "test/E4", "test/Strong", "test/Plain"};
    std::vector<std::string> names;
    for (const auto& name : spawned) names.push_back(name);
    EXPECT_EQ(names, expected);
}

TEST_F(HeroAttacksTest, ShotsReportEvadedHitsForChargeWhileAnEvadedSweepGivesNothing) {
    RegisterShot("test/Plain");
    struct Case {
        bool shooting;
        float evasion;
        float charge;
    };
    // A fully evading target takes no damage from either weapon, yet the shot still earns its 5
    // charge while the sweep earns none. The third case shows that the same sweep does earn 5 once
    // it lands.
    for (const Case& c : {Case{true, 1.f, 5.f}, Case{false, 1.f, 0.f}, Case{false, 0.f, 5.f}}) {
        Hero hero = MakeAttacker(c.shooting ? Weapons::Orb : Weapons::GreatSword);
        Child(hero, "Muzzle1", {1.f, 1.f, 0.f});
        Child(hero, "Muzzle2", {1.f, 1.f, 0.f});
        if (c.shooting) {
            AddAttack<BasicAttackState, OrbBasicAttack>(hero, {{"_animations", {"attack-1"}}, {"_chargePointGain", 5},
                                                               {"_bulletTemplate", "test/Plain"}, {"_firePoint1", "Muzzle1"},
                                                               {"_firePoint2", "Muzzle2"}});
        } else {
            AddAttack<BasicAttackState, GreatSwordBasicAttack>(
                hero, {{"_animations", {"attack-1"}}, {"_chargePointGain", 5}, {"_radius", 0.3}, {"_ranges", {3}}});
        }
        Actor& target = Dummy(1.5f, 0.5f, {1.f, 1.f}, nullptr, c.evasion);
        ToIdle(hero);
        Messenger::Broadcast("inatk");
        Frames(1);
        if (c.shooting) {
            ASSERT_TRUE(StepUntil([&] { return !shots.empty(); }, 120));
            // The contact is passed to the bullet by hand, so the result does not depend on its
            // flight from the muzzle at height 1 to the target.
            shots[0]->OnTriggerEnter2D(Host::Physics::Contact2D{.otherGameObject = &target.gameObject(),
                                                                .otherLayer = target.gameObject().layer(),
                                                                .otherInstanceId = target.gameObject().GetInstanceID()});
        } else {
            ASSERT_TRUE(StepUntil([&] { return !InA<BasicAttackState>(hero); }, 300));
        }
        EXPECT_EQ(WasHit(target), c.evasion == 0.f);
        EXPECT_FLOAT_EQ(meter->ChargeAmount(), c.charge) << (c.shooting ? "shot" : "sweep") << " evasion " << c.evasion;
        Host::Engine::Reset();
        SetUp();
        if (c.evasion == 1.f && c.shooting) RegisterShot("test/Plain");
    }
}

TEST_F(HeroAttacksTest, TheOrbAlternatesItsFirePointsAndLeavingStartsOver) {
    RegisterShot("test/Plain");
    Hero hero = MakeAttacker(Weapons::Orb);
    Child(hero, "Muzzle1", {1.f, 1.f, 0.f});
    // The muzzles differ in height alone, so the height of a spawn tells which of them fired.
    Child(hero, "Muzzle2", {1.f, 2.f, 0.f});
    auto& attack = AddAttack<BasicAttackState, OrbBasicAttack>(
        hero, {{"_animations", {"attack-1", "attack-2", "attack-3"}}, {"_bulletTemplate", "test/Plain"},
               {"_firePoint1", "Muzzle1"}, {"_firePoint2", "Muzzle2"}});
    ToIdle(hero);
    spawnedAt.clear();
    RunCombo(hero, attack, 2);  // three shots: 1, 2, 1
    // The combo ends in the sheathing state, so the test waits for idle before it presses attack
    // again.
    ASSERT_TRUE(StepUntil([&] { return hero.In<IdleState>(); }));
    Frames(1);
    RunCombo(hero, attack, 0);  // a new stay starts from the first point
    std::vector<float> heights;
    for (const auto& at : spawnedAt) heights.push_back(at.y);
    // The first stay fires from 1, 2, 1. Had the alternation gone on across the exit, the fourth
    // shot would come from height 2; the 1 shows that leaving set it back.
    EXPECT_EQ(heights, (std::vector<float>{1.f, 2.f, 1.f, 1.f}));
}

TEST_F(HeroAttacksTest, AQueryFindingTwelveHitsTheFirstTen) {
    Hero hero = MakeAttacker();
    AddAttack<BasicAttackState, GreatSwordBasicAttack>(hero, {{"_animations", {"attack-1"}}, {"_radius", 0.3}, {"_ranges", {8}}});
    std::vector<Actor*> dummies;
    // Twelve narrow dummies from x = 1 to x = 6.5 in steps of 0.5, all within the range of 8, so
    // distance is not what leaves two of them out.
    for (int i = 0; i < 12; ++i) dummies.push_back(&Dummy(1.f + 0.5f * static_cast<float>(i), 0.5f, {0.2f, 1.f}));
    ToIdle(hero);
    Messenger::Broadcast("inatk");
    Frames(1);
    ASSERT_TRUE(StepUntil([&] { return !InA<BasicAttackState>(hero); }, 300));
    // The number of targets is checked, not which ones they are.
    EXPECT_EQ(std::count_if(dummies.begin(), dummies.end(), [](Actor* d) { return WasHit(*d); }), 10);
}

TEST(MoveMechanicsTest, TheUpgradeValueScalesTheMoveDamageAndReplacesItsEarlierOne) {
    Framework::Damage::DamageDealer dealer;
    dealer.DamageSource().SetValue(10.f);
    // Holds the modifier between calls, so that the next call can take the earlier one off before
    // it adds its own.
    Tallowpine::Stat::StatModifierPtr upgrade;
    int source = 0;
    // The value is a percentage of the base 10: 150 gives 15. Then 100 must give 10 again; if the
    // first modifier had stayed, it would still be 15.
    for (auto [value, damage] : {std::pair{150.f, 15.f}, std::pair{100.f, 10.f}, std::pair{130.f, 13.f}}) {
        ApplyUpgradeValue(dealer, upgrade, value, &source);
        EXPECT_FLOAT_EQ(dealer.DamageSource().Value(), damage) << value;
    }
}

// ---- jump and landing attacks ----

class AirAttacksTest : public HeroAttacksTest {
protected:
    // Into the jump attack from a jump, hanging still at `height` (no impulse).
    static void JumpAttackAt(const Hero& hero, float height) {
        // The jump attack is reached by input, as in play: a jump first, then an attack press in
        // the air.
        Messenger::Broadcast("injump");
        Frames(2);
        Messenger::Broadcast("inatk");
        Frames(1);
        ASSERT_TRUE(InA<BaseJumpAttackState>(hero));
        // Height and speed are set after the state is entered, so whatever the jump and the entry
        // gave the body is dropped. A caller that wants a speed of its own must set it after this
        // helper.
        hero->transform().SetPosition({0.f, height, 0.f});
        hero.body->SetVelocity({0.f, 0.f});
    }
};

TEST_F(AirAttacksTest, AMeleeJumpAttackPlungesOnlyAfterAPressAtLandingHeight) {
    // Both passes start with a press at 0.59 that is ignored. Just the first adds a press at 0.61,
    // above the limit of 0.6, and so goes on to the landing attack.
    for (const bool high : {true, false}) {
        Hero hero = MakeAttacker();
        auto& jump = AddAttack<BaseJumpAttackState, GreatSwordJumpAttackState>(hero, {{"_upForce", 0}});
        AddAttack<BaseLandingAttackState, GreatSwordLandingAttack>(hero, {{"_range", 2}});
        Actor& ahead = Dummy(1.5f);
        ToIdle(hero);
        JumpAttackAt(hero, 0.59f);
        // Called directly and not broadcast, so that the height at the moment of the press is
        // exactly the one just set.
        jump.OnAttack();
        EXPECT_FALSE(jump.LandingAttackAsked());  // below 0.6: ignored
        if (high) {
            hero->transform().SetPosition({0.f, 0.61f, 0.f});
            jump.OnAttack();
            // Back below the limit: the request is decided at the press and is not withdrawn when
            // the hero sinks afterwards.
            hero->transform().SetPosition({0.f, 0.59f, 0.f});
        }
        ASSERT_TRUE(StepUntil([&] { return !InA<BaseJumpAttackState>(hero); }, 120));
        if (!high) {
            EXPECT_TRUE(hero.In<FallingState>());
        } else {
            ASSERT_TRUE(InA<BaseLandingAttackState>(hero));
            ASSERT_TRUE(StepUntil([&] { return !InA<BaseLandingAttackState>(hero); }, 200));
            EXPECT_FLOAT_EQ(hero.Y(), 0.f);
            EXPECT_TRUE(WasHit(ahead));  // the ground strike along the facing
            EXPECT_TRUE(hero.In<SheathWeaponToIdleState>());
        }
        Host::Engine::Reset();
        SetUp();
    }
}

TEST_F(AirAttacksTest, TheBowFiresFromEveryPointOnEachEventAndTheOrbAlternates) {
    RegisterShot("test/Plain");
    {
        Hero hero = MakeAttacker(Weapons::Bow);
        Child(hero, "Muzzles");
        // "Muzzles" is created first, because Child looks the parent up by name.
        for (const char* m : {"Muzzles/A", "Muzzles/B", "Muzzles/C"}) Child(hero, m);
        AddAttack<BaseJumpAttackState, BowJumpAttackState>(
            hero, {{"_bulletTemplate", "test/Plain"}, {"_firePointRoot", "Muzzles"},
                   {"_firePoints", {"Muzzles/A", "Muzzles/B", "Muzzles/C"}}});
        ToIdle(hero);
        // Cleared so that the count below covers this one jump attack alone.
        shots.clear();
        JumpAttackAt(hero, 2.f);
        ASSERT_TRUE(StepUntil([&] { return !InA<BaseJumpAttackState>(hero); }, 120));
        EXPECT_EQ(shots.size(), 6u);  // three points, two events
        EXPECT_TRUE(hero.In<FallingState>());
    }
    Host::Engine::Reset();
    SetUp();
    RegisterShot("test/Plain");
    Hero hero = MakeAttacker(Weapons::Orb);
    Child(hero, "Root");
    Child(hero, "Root/One", {1.f, 1.f, 0.f});
    Child(hero, "Root/Two", {1.f, 2.f, 0.f});
    AddAttack<BaseJumpAttackState, OrbJumpAttack>(hero, {{"_bulletTemplate", "test/Plain"}, {"_firePointRoot", "Root"},
                                                         {"_firePoint1", "Root/One"}, {"_firePoint2", "Root/Two"}});
    ToIdle(hero);
    spawnedAt.clear();
    // The hero hangs at 2, so the muzzles at local heights 1 and 2 fire from about 3 and 4.
    JumpAttackAt(hero, 2.f);
    ASSERT_TRUE(StepUntil([&] { return !InA<BaseJumpAttackState>(hero); }, 120));
    ASSERT_EQ(spawnedAt.size(), 3u);
    // The shots are compared with each other and not with fixed heights. First minus second is 1 -
    // 2 = -1; the third returns to the first point, with some room for the hero's own movement in
    // between.
    EXPECT_NEAR(spawnedAt[0].y - spawnedAt[1].y, -1.f, 1e-3f);
    EXPECT_NEAR(spawnedAt[0].y - spawnedAt[2].y, 0.f, 0.2f);  // the first point again
}

TEST_F(AirAttacksTest, TheFighterStrikeCoversBothSidesWhileTheSwordStrikesAhead) {
    struct Case {
        const char* what;
        Weapon weapon;
        bool behindHit;
    };
    // `behindHit` also selects the attack type below, so a new case with another weapon needs its
    // own branch there.
    for (const Case& c : {Case{"Fighter", Weapons::Fighter, true}, Case{"GreatSword", Weapons::GreatSword, false}}) {
        Hero hero = MakeAttacker(c.weapon);
        if (c.behindHit) {
            AddAttack<BaseLandingAttackState, FighterLandingAttack>(hero, {{"_range", 2}});
        } else {
            AddAttack<BaseLandingAttackState, GreatSwordLandingAttack>(hero, {{"_range", 2}});
        }
        ToIdle(hero);
        hero.movement->SyncGraphicRotation({-1.f, 0.f, 0.f});  // facing left
        Actor& left = Dummy(-0.6f, 0.5f, {0.1f, 1.f});
        Actor& right = Dummy(0.6f, 0.5f, {0.1f, 1.f});
        // It stands 1.5 to the right. The sword strikes left and cannot reach it; the fighter does
        // strike to the right but still misses, so its "_range" of 2 is not the reach to each
        // side.
        Actor& far = Dummy(1.5f, 0.5f, {0.1f, 1.f});
        // The state is entered directly from idle, without a jump, because just the shape of the
        // strike is tested.
        hero->ChangeState(typeid(BaseLandingAttackState));
        ASSERT_TRUE(StepUntil([&] { return hero.In<SheathWeaponToIdleState>(); }, 200)) << c.what;
        EXPECT_TRUE(WasHit(left)) << c.what;
        EXPECT_EQ(WasHit(right), c.behindHit) << c.what;
        EXPECT_FALSE(WasHit(far)) << c.what;
        Host::Engine::Reset();
        SetUp();
    }
}

}  // namespace

namespace {

using namespace HeroStateKit;

TEST_F(AirAttacksTest, TheLandingAttackGivesTheControlsBackOnlyOnTouchingTheGround) {
    Hero hero = MakeAttacker();
    AddAttack<BaseLandingAttackState, GreatSwordLandingAttack>(hero, {{"_range", 2}});
    const auto* chamdat = hero->AnimationEngine().FindEvent("chamdat");
    // Without the event in the skeleton the wait further down could not end as meant, so the test
    // stops here.
    ASSERT_NE(chamdat, nullptr);
    bool touched = false;
    auto* skeleton = hero->GraphicTransform().gameObject().GetComponent<Sk::SkeletonAnimation>();
    // Compares event data by address with the entry found above, and `|=` keeps the flag set
    // through the events that follow.
    auto sub = skeleton->state()->onEvent.Subscribe([&](Sk::TrackEntry&, const Sk::Event& e) { touched |= e.data == chamdat; });
    ToIdle(hero);
    hero->ChangeState(typeid(BaseLandingAttackState));
    Frames(2);
    Messenger::Broadcast("injump");  // before "chamdat": no control at all
    Frames(1);
    // Makes sure that the press really came before the event; otherwise the refused jump would
    // prove nothing.
    ASSERT_FALSE(touched);
    EXPECT_TRUE(InA<BaseLandingAttackState>(hero));
    ASSERT_TRUE(StepUntil([&] { return touched; }, 60));
    // The same press as before, now after the event, leads to the jump. The pair shows that the
    // event is what gives the control back.
    Messenger::Broadcast("injump");
    Frames(1);
    EXPECT_TRUE(hero.In<JumpState>());
}

TEST_F(AirAttacksTest, AirSteeringFollowsTheStickAtTheJumpSpeedUnlessSwitchedOff) {
    for (const float mul : {1.f, 0.f}) {
        Hero hero = MakeAttacker();
        AddAttack<BaseJumpAttackState, GreatSwordJumpAttackState>(hero, {{"_upForce", 0}, {"_changeDirForceMulX", mul}});
        ToIdle(hero);
        JumpAttackAt(hero, 2.f);
        // Set after JumpAttackAt, which zeroes the velocity. The 2 points against the stick, so
        // the steered result (-3) and the untouched one (2) cannot be confused.
        hero.body->SetVelocity({2.f, 0.f});
        Stick(-1.f);
        Frames(2);
        // The kit's jump speed is 3; switched off, the body keeps the horizontal speed it had.
        EXPECT_NEAR(hero.body->velocity().x, mul > 0.f ? -3.f : 2.f, 1e-3f) << "factor " << mul;
        // Let go before the world is rebuilt, so that the next pass starts with the stick at rest.
        ReleaseStick();
        Host::Engine::Reset();
        SetUp();
    }
}

TEST_F(HeroAttacksTest, AttackSpeedDrivesTheComboOnlyWhileItRuns) {
    Hero hero = MakeAttacker();
    SetStat(*hero, Framework::Attributes::StatKeys::AttackSpeed, 1.f);
    AddAttack<BasicAttackState, GreatSwordBasicAttack>(
        hero, {{"_animations", {"attack-1"}}, {"_atkSpeedMod", {{"_value", 0.5}, {"_type", "Flat"}}}});
    ToIdle(hero);
    Messenger::Broadcast("inatk");
    Frames(2);
    ASSERT_TRUE(InA<BasicAttackState>(hero));
    // Base speed 1 plus the flat 0.5 gives 1.5. After the combo both the time scale and the stat
    // must be back at 1, which shows that the modifier is removed on exit.
    EXPECT_FLOAT_EQ(hero.animation->TimeScale(), 1.5f);
    ASSERT_TRUE(StepUntil([&] { return !InA<BasicAttackState>(hero); }, 120));
    EXPECT_FLOAT_EQ(hero.animation->TimeScale(), 1.f);
    EXPECT_FLOAT_EQ(hero->Stats().GetValue(Framework::Attributes::StatKeys::AttackSpeed, 0.f), 1.f);
}

}  // namespace

namespace {

using namespace HeroStateKit;

TEST_F(HeroAttacksTest, AListShorterThanTheComboServesItsLastEntryAndIsLoggedOnceAtSetUp) {
    Hero hero = MakeAttacker();
    Dummy(2.f, 0.5f, {0.2f, 1.f});
    // Capturing starts before the attack is added, because the messages are written during its
    // set-up.
    Host::LogCapture log;
    auto& attack = AddAttack<BasicAttackState, GreatSwordBasicAttack>(
        hero, {{"_animations", {"attack-1", "attack-2", "attack-3"}}, {"_chargePointGain", 5}, {"_hitOriginOffset", {0, 0.5, 0}},
               {"_radius", 0.2}, {"_ranges", {3}}, {"_attackSounds", json::array()}});
    // One message for each list: "_ranges" has one entry for three animations and "_attackSounds"
    // has none.
    EXPECT_EQ(log.entries().size(), 2u);  // "_ranges" and "_attackSounds"
    ToIdle(hero);
    LockHolds still;
    // Keeps the hero from being moved by the combo, so the dummy at x = 2 stays within the range
    // of 3 for all three swings.
    still.Take(hero->Lock(LockKind::Static));
    RunCombo(hero, attack, 2);
    // Two presses play three animations, and three hits of 5 make 15. A swing without a range
    // would leave the sum at 10 or 5.
    EXPECT_FLOAT_EQ(meter->ChargeAmount(), 15.f);  // every animation reached with the one range
    // Still two after the swings, so using the missing entries adds no messages.
    EXPECT_EQ(log.entries().size(), 2u);
}

}  // namespace
