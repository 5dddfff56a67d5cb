// The ultimates: what the meter turns into, who is invincible in the arena, the backdrop, the
// blade's single sound, the creature's one strike, the arena's starting cooldown, the earthquake's
// box and its last blow, and the dive's refill.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/events/Subscription.h"
#include "framework/pooling/PoolManager.h"
#include "game/battle/combat/effects/DamageEffects.h"
#include "game/battle/moves/OrbSkills.h"
#include "game/battle/moves/UltimateMoves.h"
#include "game/core/ICameraManager.h"
#include "game/core/ServiceLocator.h"
#include "game/data/tables/EnumCollection.h"
#include "host/ui/Renderer.h"
#include "tests/game/battle/moves/NamedMoveKit.h"
#include "tests/game/battle/moves/SummonKit.h"

namespace {

using namespace HeroStateKit;
using nlohmann::json;
using Tallowpine::Bullet2D::Bullet2D;
namespace Keys = Framework::Attributes::StatKeys;

// A camera that only answers where its view is centred.
class ViewCentreCamera : public Framework::ICameraManager {
public:
    // The z of -10 differs from the backdrop's expected z of 0, so the backdrop test can tell a
    // position that takes x and y from the view from one that copies the whole vector.
    Host::Vector3 centre{3.f, 4.f, -10.f};
    Host::Vector3 CameraViewCenterPosition() const override { return centre; }
    void Shake(int) override {}
    void Shake(const Host::CameraKit::ShakePreset&) override {}
    void AddFollowTarget(Host::Transform&, float, float, float, Host::Vector2) override {}
    void RemoveFollowTarget(Host::Transform&, float) override {}
    void EnterRoom(int, bool) override {}
    Host::Rect GetRoomRect(int) const override { return {}; }
    void SetActiveRoom(bool) override {}
    void CalculateRoomBound(int, Host::Bound2D&) const override {}
    void Zoom(float, float) override {}
};

class UltimateMovesTest : public NamedMoveTest {
protected:
    // Restart calls this again in the middle of a test, so it has to work when run several times
    // over. The base set-up comes first, and the templates are registered on top of it.
    void SetUp() override {
        NamedMoveTest::SetUp();
        Host::TemplateRegistry::Register("test/Backdrop", [](Host::GameObject& root) { root.AddComponent<Host::SpriteRenderer>(); });
        RegisterCreature<Framework::Skills::OrbSummonSkill>("test/Creature", 3.f);
    }
    void TearDown() override {
        // The flag is static and outlives the fixture, so a test that turned it on would otherwise
        // leave arena rules on for the next one. Restart does not pass through here, so the flag
        // stays as it is between the passes of a loop.
        Framework::Data::Constant::IsArenaMode = false;
        NamedMoveTest::TearDown();
    }
    template <class Move>
    static Move& AddUltimate(Hero& hero, json fields) {
        // The fields arrive by value, so these two entries go into a copy. They replace a caller's
        // own values for the same keys.
        fields["_foreGround"] = "test/Backdrop";
        fields["_zoomInDuration"] = 0.5;
        return AddAttack<IFourthSkill, Move>(hero, fields);
    }
    // Enters the state directly and steps one frame, so callers look at the move just after its
    // entry. A failed ASSERT leaves only this helper, and the calling test runs on.
    static void CastUltimate(const Hero& hero) {
        hero->ChangeState(typeid(IFourthSkill));
        Frames(1);
        ASSERT_TRUE(InA<IFourthSkill>(hero));
    }
    // Returns false if the hero is still in the ultimate when the step limit is reached, so
    // callers wrap it in ASSERT_TRUE instead of going on with a move in progress.
    static bool RunOutUltimate(const Hero& hero) {
        return StepUntil([&] { return !InA<IFourthSkill>(hero); }, 600);
    }
    // Each 6.119 ultimate on the great sword's skill-6 (three "attack" events).
    enum class Kind { Bladefall, AbyssalCry, FallingForEvil };
    // Hands back the common base, which lets one loop check the bonus of three different moves.
    // FallingForEvil breaks out to the return after the switch, so every path returns a move.
    static ChargeSpendingUltimate& AddSpender(Hero& hero, Kind kind) {
        switch (kind) {
            case Kind::Bladefall: return AddUltimate<Bladefall>(hero, {{"_animation", "skill-6"}, {"_attackSound", "blade"}, {"_areaSize", {4, 3}}});
            case Kind::AbyssalCry: return AddUltimate<AbyssalCry>(hero, {{"_animation", "skill-6"}, {"_roarSound", "roar"}, {"_radius", 3}});
            case Kind::FallingForEvil: break;
        }
        return AddUltimate<FallingForEvil>(hero, {{"_animation", "skill-6"}, {"_attackSound", "evil"}, {"_summonPrefab", "test/Creature"}});
    }
    static const char* Name(Kind kind) {
        // The last branch takes whatever is neither of the first two, so a new Kind needs a branch
        // here or its failures are reported under the wrong name.
        return kind == Kind::Bladefall ? "Bladefall" : kind == Kind::AbyssalCry ? "AbyssalCry" : "FallingForEvil";
    }
    // Starts a fresh scene for the next pass of a loop without TearDown. Call it last in the loop
    // body and treat heroes, moves and nodes obtained before it as gone.
    void Restart() {
        Host::Engine::Reset();
        SetUp();
    }
};

TEST_F(UltimateMovesTest, TheMetersShareIsADamageBonusUntilTheMoveEndsAndTheMeterIsEmptied) {
    for (Kind kind : {Kind::Bladefall, Kind::AbyssalCry, Kind::FallingForEvil}) {
        // The 60 pass expects a bonus of 0.6 and damage of 10 * 1.6 = 16. The 0 pass shows that an
        // empty meter still allows the cast and leaves the damage at 10.
        for (const float charge : {60.f, 0.f}) {
            Hero hero = MakeAttacker();
            // A threshold of 0.3 is passed by a charge of 60, so finding the node inactive after
            // the cast shows that emptying the meter took it down. In the 0 pass the node is not
            // reached at all.
            auto node = std::make_shared<Framework::ChargeNode>(Framework::Data::ChargeLevel::Level1, 0.3f);
            meter->AddNodePercentageThreshold(node);
            meter->GainCharge(charge);
            ChargeSpendingUltimate& move = AddSpender(hero, kind);
            ToIdle(hero);
            CastUltimate(hero);
            // The meter already reads 0 at this point, as checked below, so the share must be
            // taken before the meter is emptied and kept by the move.
            EXPECT_FLOAT_EQ(move.ChargeBonus(), charge / 100.f) << Name(kind);
            EXPECT_FLOAT_EQ(hero->Stats().GetValue(Keys::Damage, 0.f), 10.f * (1.f + charge / 100.f)) << Name(kind);
            EXPECT_FLOAT_EQ(meter->ChargeAmount(), 0.f);
            EXPECT_FALSE(node->Active());
            ASSERT_TRUE(RunOutUltimate(hero)) << Name(kind);
            // The bonus has to come off the stat when the state ends, or a second cast would build
            // on the first one's raised damage.
            EXPECT_FLOAT_EQ(hero->Stats().GetValue(Keys::Damage, 0.f), 10.f) << Name(kind);
            Restart();
        }
    }
}

TEST_F(UltimateMovesTest, InTheArenaTheHeroIsInvincibleThroughEveryUltimateButTheDive) {
    struct Case {
        const char* name;
        bool invincible;
    };
    // The dive is the odd one out: it locks the status engine like the others but leaves the hero
    // open to damage, so the two guards are checked separately.
    for (const Case& c : {Case{"Bladefall", true}, Case{"AbyssalCry", true}, Case{"FallingForEvil", true},
                          Case{"FighterEarthQuake", true}, Case{"PhoenixDive", false}}) {
        Framework::Data::Constant::IsArenaMode = true;
        const std::string name = c.name;
        // The earthquake plays the Fighter's skill-3, while the other four play the great sword's
        // skill-6, so the weapon has to match the animation.
        Hero hero = MakeAttacker(name == "FighterEarthQuake" ? Weapons::Fighter : Weapons::GreatSword);
        if (name == "Bladefall") AddSpender(hero, Kind::Bladefall);
        if (name == "AbyssalCry") AddSpender(hero, Kind::AbyssalCry);
        if (name == "FallingForEvil") AddSpender(hero, Kind::FallingForEvil);
        if (name == "FighterEarthQuake") AddUltimate<FighterEarthQuake>(hero, {{"_animation", "skill-3"}});
        if (name == "PhoenixDive") AddUltimate<PhoenixDive>(hero, {{"_animation", "skill-6"}});
        ToIdle(hero);
        CastUltimate(hero);
        EXPECT_EQ(hero->Health().Invincible(), c.invincible) << c.name;
        EXPECT_TRUE(hero->StatusEngine().IsLocked()) << c.name;
        ASSERT_TRUE(RunOutUltimate(hero));
        // Both guards must be lifted on the way out of the state, or the hero would stay
        // invincible or closed to statuses after the move.
        EXPECT_FALSE(hero->Health().Invincible()) << c.name;
        EXPECT_FALSE(hero->StatusEngine().IsLocked()) << c.name;
        Restart();
    }
}

TEST_F(UltimateMovesTest, TheBackdropShowsOnTheViewCentreFadesOutAfterTheMoveAndServesTheNextCast) {
    auto camera = std::make_shared<ViewCentreCamera>();
    // The locator and its camera are in place before the cast, since the move asks for the view
    // centre when it shows the backdrop.
    Host::GameObject::Create("Services").AddComponent<Framework::ServiceLocator>();
    Framework::ServiceLocator::RegisterCameraManager(camera);
    Hero hero = MakeAttacker();
    auto& move = AddSpender(hero, Kind::Bladefall);
    ToIdle(hero);
    CastUltimate(hero);
    // Kept across both casts, so that the second can be compared with the same renderer by
    // address.
    Host::SpriteRenderer* backdrop = move.Backdrop().Renderer();
    ASSERT_NE(backdrop, nullptr);
    EXPECT_FLOAT_EQ(backdrop->color.a, 0.7f);
    EXPECT_EQ(backdrop->transform().position(), (Host::Vector3{3.f, 4.f, 0.f}));
    ASSERT_TRUE(RunOutUltimate(hero));
    // At 60 frames a second the fade takes 30 frames, and 35 leaves a small margin.
    Frames(35);  // the fade lasts 0.5 s
    EXPECT_FLOAT_EQ(backdrop->color.a, 0.f);
    // Moving the view between the casts shows that the position is read again for each cast, not
    // kept from the first.
    camera->centre = {-2.f, 1.f, -10.f};
    ToIdle(hero);
    // With a base value of 0 the first cast's cooldown does not stand in the way of the second.
    move.Cooldown().SetBaseValue(0.f);
    CastUltimate(hero);
    EXPECT_EQ(move.Backdrop().Renderer(), backdrop) << "one backdrop for every cast";
    EXPECT_FLOAT_EQ(backdrop->color.a, 0.7f);
    EXPECT_EQ(backdrop->transform().position(), (Host::Vector3{-2.f, 1.f, 0.f}));
}

TEST_F(UltimateMovesTest, BladefallSoundsOncePerCastAndHitsOnEveryAttackOfItsBox) {
    DefineSounds({"blade"});
    Hero hero = MakeAttacker();
    AddSpender(hero, Kind::Bladefall);
    // The box stands on the hero's feet: 3 high, 4 wide.
    Actor& inside = Dummy(1.9f, 2.9f, {0.1f, 0.1f});
    // The box spans x -2 to 2 and y 0 to 3. This dummy is 0.2 over its top and the next 0.2 past
    // its right side, while the first is 0.1 inside both edges.
    Actor& above = Dummy(0.f, 3.2f, {0.1f, 0.1f});
    Actor& aside = Dummy(2.2f, 0.5f, {0.1f, 0.1f});
    HitLog hits(inside);
    ToIdle(hero);
    CastUltimate(hero);
    ASSERT_TRUE(RunOutUltimate(hero));
    EXPECT_EQ(Plays("blade"), 1);
    // The meter was left empty, so no charge bonus is added to the hero's 10.
    EXPECT_EQ(hits.values, (std::vector<float>{10.f, 10.f, 10.f})) << "three blows of the hero's damage";
    EXPECT_FALSE(WasHit(above));
    EXPECT_FALSE(WasHit(aside));
}

TEST_F(UltimateMovesTest, TheCryRoarsOnEveryAttackAndHammersOnEverySound) {
    DefineSounds({"roar", "hammer"});
    Hero hero = MakeAttacker(Weapons::Hammer);  // the hammer's ultimate: three "attack" events and one "sound"
    AddUltimate<AbyssalCry>(hero, {{"_animation", "ultimate"}, {"_roarSound", "roar"}, {"_hammerSound", "hammer"}, {"_radius", 3}});
    // The hero faces right, so this dummy is at its back. Its distance from the feet is about 2.7,
    // the root of 2.5 squared plus 1 squared, which is within the radius of 3.
    Actor& behind = Dummy(-2.5f, 1.f, {0.1f, 0.1f});
    HitLog hits(behind);
    ToIdle(hero);
    CastUltimate(hero);
    ASSERT_TRUE(RunOutUltimate(hero));
    EXPECT_EQ(Plays("roar"), 3);
    EXPECT_EQ(Plays("hammer"), 1);
    EXPECT_EQ(hits.values.size(), 3u) << "the blast reaches all round the hero";
}

TEST_F(UltimateMovesTest, FallingForEvilSummonsACreatureAnAttackThatStrikesOnceWithTheMovesDamageAndDies) {
    std::vector<Actor*> creatures;
    // The event reports other spawned objects too, so the name is tested for the template's key at
    // its start; rfind with position 0 matches nowhere else. The returned handle is kept in a
    // local to hold the subscription for the whole test.
    auto spawned = Tallowpine::Pooling::PoolManager::OnSpawnEvent.Subscribe([&](Host::GameObject& go) {
        if (auto* actor = go.GetComponent<Actor>(); actor && go.name().rfind("test/Creature", 0) == 0) creatures.push_back(actor);
    });
    Hero hero = MakeAttacker();
    auto teams = Framework::Combat::TeamManager::MakeGameplayTeams();
    const auto& team = teams->GetTeamModel(0);
    hero->SetTeamModel(team);
    auto& move = AddSpender(hero, Kind::FallingForEvil);
    move.SetUpgradeValue(150.f);
    meter->GainCharge(20.f);
    Actor& target = Dummy(1.2f, 1.5f);
    HitLog hits(target);
    ToIdle(hero);
    CastUltimate(hero);
    ASSERT_TRUE(RunOutUltimate(hero));
    // Must be an ASSERT: with an empty list the wait below would succeed at once, and creatures[0]
    // would be out of range.
    ASSERT_EQ(creatures.size(), 3u) << "one creature an attack event";
    ASSERT_TRUE(StepUntil([&] {
        for (Actor* c : creatures)
            if (!c->IsCurrentState(typeid(DeathState))) return false;
        return true;
    }, 240)) << "each creature dies after its strike";
    // The hero's 10 raised 20 % by the charge bonus, then the upgrade's +50 % on the move: 18 a strike.
    EXPECT_EQ(hits.values, (std::vector<float>{18.f, 18.f, 18.f}));
    EXPECT_EQ(creatures[0]->TeamModel(), team);
    EXPECT_FLOAT_EQ(creatures[0]->Stats().GetValue(Keys::Hp, 0.f), 99999.f);
}

TEST_F(UltimateMovesTest, ForceStartingCooldownBlocksAnUltimateForItsWholeCooldown) {
    Hero hero = MakeAttacker();
    auto& move = AddSpender(hero, Kind::AbyssalCry);
    move.SetCooldown(1.f);
    ToIdle(hero);
    move.ForceStartingCooldown();
    EXPECT_TRUE(move.IsCooldowning);
    // 55 frames are about 0.92 s and the ten after them bring it to about 1.08 s, so the two
    // checks stand on either side of the one-second cooldown.
    Frames(55);
    EXPECT_TRUE(move.IsCooldowning) << "still cooling down before the second has run out";
    Frames(10);
    EXPECT_FALSE(move.IsCooldowning);
}

TEST_F(UltimateMovesTest, TheEarthquakeCoversItsBoxBehindTheHeroAndOnlyItsLastBlowCarriesTheEffect) {
    RegisterStatus("test/Quake", 0.03f);
    Hero hero = MakeAttacker(Weapons::Fighter, {10.f, 0.f, 0.f});
    // The offset of -1 is mirrored with the facing: from x 10 the box begins one unit behind the
    // hero at 11 and runs 6 forward to 5.
    hero.movement->FlipFacingDirection();  // facing left: the box runs from x 11 to 5
    hero.movement->MovementBound().Set(-20.f, 40.f, -1.f, 20.f);
    // The effect sits on a child of the hero, and the move's lastHitEffect field finds it by the
    // name "Effect", so the child is made before the move.
    auto& effectHolder = Host::GameObject::Create("Effect", &hero->transform());
    auto& effect = effectHolder.AddComponent<Framework::Damage::StatusDamageEffect>();
    effect._statusPrefab = Host::TemplateRegistry::Get("test/Quake");
    // The Fighter's skill-3 raises three "attack" events.
    auto& quake = AddUltimate<FighterEarthQuake>(hero, {{"_animation", "skill-3"}, {"offsetX", -1}, {"_areaSize", {6, 2}},
                                                        {"lastHitEffect", "Effect"}});
    EXPECT_EQ(quake.AttackEvents(), 3);
    // The dummies stand 0.1 inside or 0.2 outside the edges at 5, 11 and the height of 2, so a
    // wrong offset, size or mirroring shows up in at least one of them.
    Actor& nearEnd = Dummy(5.1f, 1.f, {0.1f, 0.1f});
    Actor& farEnd = Dummy(10.9f, 1.9f, {0.1f, 0.1f});
    Actor& beyond = Dummy(4.8f, 1.f, {0.1f, 0.1f});
    Actor& behind = Dummy(11.2f, 1.f, {0.1f, 0.1f});
    Actor& over = Dummy(8.f, 2.2f, {0.1f, 0.1f});
    HitLog nearHits(nearEnd), farHits(farEnd);
    std::vector<int> carrying;
    Tallowpine::EventSystem::Subscription added(
        "ast", Framework::Status::AddStatusCallback::Lambda(this, 0, [&](Actor*, Actor* on, Framework::Status::BaseStatus*) {
            // One target is enough here: counting both dummies in the box would list each carrying
            // blow twice.
            if (on == &nearEnd) carrying.push_back(quake.AttackCount);
        }));
    ToIdle(hero);
    CastUltimate(hero);
    ASSERT_TRUE(RunOutUltimate(hero));
    EXPECT_EQ(nearHits.values.size(), 3u);
    EXPECT_EQ(farHits.values.size(), 3u);
    for (Actor* missed : {&beyond, &behind, &over}) EXPECT_FALSE(WasHit(*missed));
    EXPECT_EQ(carrying, (std::vector<int>{2})) << "only the third blow (counted from 0) rolls the effect";
}

TEST_F(UltimateMovesTest, ThePhoenixDiveEmptiesTheMeterAndRefillsItFromItsShotsHits) {
    std::vector<Bullet2D*> shots;
    auto spawned = Tallowpine::Pooling::PoolManager::OnSpawnEvent.Subscribe([&](Host::GameObject& go) {
        if (auto* bullet = go.GetComponent<Bullet2D>()) shots.push_back(bullet);
    });
    Host::TemplateRegistry::Register("test/Shot", [](Host::GameObject& root) { root.AddComponent<Bullet2D>(); });
    Hero hero = MakeAttacker(Weapons::GreatSword);
    auto& muzzle = Host::GameObject::Create("Muzzle", &hero->transform());
    muzzle.transform().SetLocalPosition({1.f, 1.f, 0.f});
    AddUltimate<PhoenixDive>(hero, {{"_animation", "skill-6"}, {"_chargePointGain", 7}, {"_bulletTemplate", "test/Shot"},
                                    {"_firePoint", "Muzzle"}});
    meter->GainCharge(80.f);
    Actor& target = Dummy(3.f);
    HitLog hits(target);
    ToIdle(hero);
    CastUltimate(hero);
    EXPECT_FLOAT_EQ(meter->ChargeAmount(), 0.f);
    // Each shot reports the target once as it flies.
    std::size_t reported = 0;
    // The test raises the hit event itself instead of waiting for a collision, so the result does
    // not depend on flight paths. The counter lives outside the lambda, so a shot reported in one
    // step is not reported again in the next.
    ASSERT_TRUE(StepUntil([&] {
        for (; reported < shots.size(); ++reported) shots[reported]->OnHitTarget.Invoke(*shots[reported], target);
        return !InA<IFourthSkill>(hero);
    }));
    ASSERT_EQ(shots.size(), 3u);
    // Three hits at 7 points each make 21, counted from the meter emptied at the cast; none of the
    // earlier 80 remains.
    EXPECT_FLOAT_EQ(meter->ChargeAmount(), 21.f);
    EXPECT_EQ(hits.values.size(), 3u);
}

}  // namespace
