// The bow's volleys and the pinball: where a rain falls and what it sounds, the spray's and the
// retreat's guards and buff, the pinball's window and cooldown, and what its balls do to each
// other and to what they touch.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/pooling/PoolFactory.h"
#include "game/battle/moves/PinballMove.h"
#include "game/battle/moves/VolleyMoves.h"
#include "game/data/tables/EnumCollection.h"
#include "host/core/Objects.h"
#include "host/physics/Contact2D.h"
#include "host/skeleton/SkeletonAnimation.h"
#include "tests/game/battle/moves/NamedMoveKit.h"
#include "tests/game/battle/moves/SummonKit.h"

namespace {

using namespace HeroStateKit;
using nlohmann::json;

class VolleyMovesTest : public NamedMoveTest {
protected:
    // The rain has a skeleton of its own, so its hits follow its own animation and can go on after
    // the hero's move has ended.
    void SetUp() override {
        NamedMoveTest::SetUp();
        Host::TemplateRegistry::Register("test/Rain", [](Host::GameObject& root) {
            root.AddComponent<Host::Skeleton::SkeletonAnimation>().skeletonDataKey = "effects/arrow-rain";
        });
    }
    void TearDown() override {
        // Static state shared by all tests of the program; the arena tests here do not turn it off
        // themselves.
        Framework::Data::Constant::IsArenaMode = false;
        NamedMoveTest::TearDown();
    }
    // Keeps the order in which the sounds were played, so neighbouring entries can be subtracted
    // to get the delay between them.
    std::vector<double> PlayTimes(const std::string& group) const {
        std::vector<double> times;
        for (const auto& play : audio->played())
            if (play.group == group) times.push_back(play.time);
        return times;
    }
};

TEST_F(VolleyMovesTest, ARainFallsOnTheSideFacedAtItsMomentAndSoundsItsHitOncePerCast) {
    DefineSounds({"rain-hit"});
    Hero hero = MakeAttacker(Weapons::Bow);
    // The bow's skill-2: "sound" at 6, "attack" at 20; the rain then hits three times.
    AddAttack<IFirstSkill, RainOfArrows>(
        hero, {{"_animation", "skill-2"}, {"_attackSound", "rain-hit"}, {"_bulletAnimation", "test/Rain"}, {"_areaSize", {4, 3}}});
    // The two dummies mirror each other about the hero, so the side the rain falls on is the only
    // thing that can make their results differ.
    Actor& ahead = Dummy(2.f, 0.5f, {0.2f, 0.2f});
    Actor& behind = Dummy(-2.f, 0.5f, {0.2f, 0.2f});
    HitLog aheadHits(ahead);
    ToIdle(hero);
    Cast(hero);
    Frames(21);  // past the hero's "attack" at frame 20
    hero.movement->FlipFacingDirection();  // after the hero's "attack": the rain keeps its side
    ASSERT_TRUE(RunOut(hero));
    // The rain outlasts the hero's state, so another 1.5 s is stepped to let its remaining hits
    // land before they are counted.
    Frames(90);
    EXPECT_EQ(aheadHits.values.size(), 3u);
    EXPECT_FALSE(WasHit(behind));
    EXPECT_EQ(Plays("rain-hit"), 1);
    ToIdle(hero);
    Cast(hero);
    ASSERT_TRUE(RunOut(hero));
    Frames(90);
    // The count runs on from the first cast. A total of 2 means the guard that keeps three hits to
    // one sound is cleared between casts.
    EXPECT_EQ(Plays("rain-hit"), 2) << "a new cast sounds it again";
}

TEST_F(VolleyMovesTest, TheRainsWhistlesRepeatAtTheirDelay) {
    DefineSounds({"whistle"});
    Hero hero = MakeAttacker(Weapons::Bow);
    AddAttack<IFirstSkill, RainOfArrows>(hero, {{"_animation", "skill-2"}, {"_arrowSound", "whistle"}, {"_repeatArrowSound", 3},
                                                {"_delayRepeatArrowSound", 0.2}});
    ToIdle(hero);
    Cast(hero);
    ASSERT_TRUE(RunOut(hero));
    // Three whistles at 0.2 s span 0.4 s, and these 30 frames give 0.5 s even if the first one
    // comes as the move ends.
    Frames(30);
    const std::vector<double> times = PlayTimes("whistle");
    // An ASSERT, because the lines below index up to times[2].
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[1] - times[0], 0.2, 1.0 / 60 + 1e-6);
    // Measured from the first whistle with the same one-frame tolerance, so a delay that slips a
    // frame at every repeat would exceed it over many repeats instead of being hidden in each gap.
    EXPECT_NEAR(times[2] - times[0], 0.4, 1.0 / 60 + 1e-6);
}

TEST_F(VolleyMovesTest, InTheArenaTheSprayIsInvincibleOnlyUntilItsHitMoment) {
    Framework::Data::Constant::IsArenaMode = true;
    Hero hero = MakeAttacker(Weapons::Bow);
    AddAttack<IFirstSkill, ArrowSpray>(hero, {{"_animation", "skill-1"}, {"_areaSize", {3, 2}}});
    Actor& target = Dummy(1.5f);
    ToIdle(hero);
    Cast(hero);
    EXPECT_TRUE(hero->Health().Invincible());
    // Stepping stops as soon as the target is hit, so the next check sees the guard at the hit
    // moment and not at the end of the move.
    ASSERT_TRUE(StepUntil([&] { return WasHit(target); }, 40));
    EXPECT_FALSE(hero->Health().Invincible()) << "vulnerable from the hit moment";
    ASSERT_TRUE(RunOut(hero));
    EXPECT_FALSE(hero->Health().Invincible());
}

TEST_F(VolleyMovesTest, AnExplosiveArrowShootsOncePerCastAtItsHitMoment) {
    Framework::Data::Constant::IsArenaMode = true;
    int shots = 0;
    auto spawned = Tallowpine::Pooling::PoolManager::OnSpawnEvent.Subscribe([&](Host::GameObject& go) {
        if (go.GetComponent<Tallowpine::Bullet2D::Bullet2D>()) ++shots;
    });
    Host::TemplateRegistry::Register("test/Arrow", [](Host::GameObject& root) { root.AddComponent<Tallowpine::Bullet2D::Bullet2D>(); });
    Hero hero = MakeAttacker(Weapons::Bow);
    Host::GameObject::Create("Muzzle", &hero->transform()).transform().SetLocalPosition({1.f, 1.f, 0.f});
    AddAttack<IFirstSkill, ExplosiveArrow>(hero, {{"_animation", "skill-1"}, {"_bulletTemplate", "test/Arrow"}, {"_firePoint", "Muzzle"}});
    ToIdle(hero);
    Cast(hero);
    // Nothing may leave the bow on entry; the shot belongs to the hit moment, which the next wait
    // steps up to.
    EXPECT_EQ(shots, 0);
    ASSERT_TRUE(StepUntil([&] { return shots > 0; }, 40));
    EXPECT_FALSE(hero->Health().Invincible()) << "vulnerable from the shot on";
    ASSERT_TRUE(RunOut(hero));
    // Counted after the move has run out, so a second shot later in the animation would be caught.
    EXPECT_EQ(shots, 1);
}

TEST_F(VolleyMovesTest, TheRetreatsBuffIsOnTheHeroRightAfterEntry) {
    RegisterStatus("test/Buff");
    Hero hero = MakeAttacker(Weapons::Bow);
    AddAttack<IFirstSkill, TacticalRetreat>(hero, {{"_animation", "skill-3"}, {"_buffStatus", "test/Buff"}});
    ToIdle(hero);
    Cast(hero);
    // The lock and the buff have to hold together: the move's guard against statuses must not keep
    // out the status the move itself gives.
    EXPECT_TRUE(hero->StatusEngine().IsLocked());
    EXPECT_TRUE(hero->StatusEngine().HasStatus<StatusTest::RecordingStatus>());
}

TEST_F(VolleyMovesTest, ABarrageWithoutNoiseShootsFlatFromTheMuzzlesHeight) {
    std::vector<Host::GameObject*> shots;
    auto spawned = Tallowpine::Pooling::PoolManager::OnSpawnEvent.Subscribe([&](Host::GameObject& go) {
        if (go.GetComponent<Tallowpine::Bullet2D::Bullet2D>()) shots.push_back(&go);
    });
    Host::TemplateRegistry::Register("test/Arrow", [](Host::GameObject& root) { root.AddComponent<Tallowpine::Bullet2D::Bullet2D>(); });
    // Standing at y 2 keeps the hero's height apart from the muzzle's local height of 1, so a shot
    // placed without the hero's own position would not give the expected 1.
    Hero hero = MakeAttacker(Weapons::Bow, {0.f, 2.f, 0.f});
    Host::GameObject::Create("Muzzle", &hero->transform()).transform().SetLocalPosition({1.f, 1.f, 0.f});
    // The bow's skill-6 raises three "attack" events.
    AddAttack<IFirstSkill, Barrage>(hero, {{"_animation", "skill-6"}, {"_bulletTemplate", "test/Arrow"}, {"_firePoint", "Muzzle"},
                                           {"_angleNoiseRange", {0, 0}}, {"_yNoiseRange", {0, 0}}});
    ToIdle(hero);
    Cast(hero);
    std::vector<float> heights, angles;
    // Each shot is read in the step it appears, before flight can change its position or rotation.
    // The reading comes before the state check, so shots of the last step are counted too.
    ASSERT_TRUE(StepUntil([&] {
        for (Host::GameObject* shot : shots) {
            heights.push_back(shot->transform().position().y - hero.Y());
            angles.push_back(shot->transform().rotation().z);
        }
        // Without this, a shot would be read again on every later step and the lists would grow
        // past three entries.
        shots.clear();
        return !InA<IFirstSkill>(hero);
    }));
    EXPECT_EQ(heights, (std::vector<float>{1.f, 1.f, 1.f}));
    EXPECT_EQ(angles, (std::vector<float>{0.f, 0.f, 0.f}));
}

// ---- the pinball ----

class PinballTest : public VolleyMovesTest {
protected:
    void SetUp() override {
        VolleyMovesTest::SetUp();
        RegisterStatus("test/FirstHit");
        // Both balls get the same values, so the template name is what tells a first ball from a
        // second.
        for (const char* key : {"test/Ball1", "test/Ball2"})
            Host::TemplateRegistry::Register(key, [](Host::GameObject& root) {
                // The layer is carried into the contact made by Touch, so a ball needs it to be
                // met as a ball and not as something else.
                root.SetLayer(PinballBullet::kLayer);
                auto& ball = root.AddComponent<PinballBullet>();
                // The fields are set by name through the type registry, as authored data would be,
                // so renaming one in PinballBullet means changing it here as well. A speed of 2
                // and a factor of 1.5 give 3 after one collision.
                Host::TypeRegistry::FindField(typeid(PinballBullet), "_speedMulPerCollision")->set(ball, 1.5, Host::FieldContext{&root});
                Host::TypeRegistry::FindField(typeid(PinballBullet), "_originalSpeed")->set(ball, 2, Host::FieldContext{&root});
                Host::TypeRegistry::FindField(typeid(PinballBullet), "_collisionMaxNumber")->set(ball, 6, Host::FieldContext{&root});
                Host::TypeRegistry::FindField(typeid(PinballBullet), "_firstHitStatus")->set(ball, "test/FirstHit", Host::FieldContext{&root});
            });
        std::vector<PinballBullet*>* out = &balls;
        spawns = Tallowpine::Pooling::PoolManager::OnSpawnEvent.Subscribe([out](Host::GameObject& go) {
            if (auto* ball = go.GetComponent<PinballBullet>()) out->push_back(ball);
        });
    }
    void TearDown() override {
        // The subscription is dropped before the base tears the scene down, so nothing is added to
        // the list from then on.
        spawns = {};
        VolleyMovesTest::TearDown();
    }
    // The recast window is 1 s and the cooldown 5 s, far enough apart for a test to tell which of
    // them is running. The muzzle is made first because the move refers to it by name.
    Pinball& AddPinball(Hero& hero) {
        Host::GameObject::Create("Muzzle", &hero->transform()).transform().SetLocalPosition({1.f, 1.f, 0.f});
        auto& move = AddAttack<IFirstSkill, Pinball>(hero, {{"_animation", "skill-1"}, {"_allowSecondCastDuration", 1},
                                                            {"_firstBullet", "test/Ball1"}, {"_secondBullet", "test/Ball2"},
                                                            {"_firePoint", "Muzzle"}});
        move.SetCooldown(5.f);
        return move;
    }
    // Spawned copies carry a suffix that begins with a bracket, and cutting there leaves the
    // template's key. A name without a bracket comes back whole, since substr accepts npos as a
    // length.
    static std::string TemplateOf(const PinballBullet* ball) {
        const std::string& name = ball->gameObject().name();
        return name.substr(0, name.find('('));
    }
    // One ball of `owner` at x, rolling along `direction`, launched as a move launches it.
    PinballBullet& Ball(Actor& owner, float x, float direction) {
        auto& go = Host::Instantiate(*Host::TemplateRegistry::Get("test/Ball1"), {x, 0.5f, 0.f}, Host::Rotation::identity());
        auto& ball = *go.GetComponent<PinballBullet>();
        // The ball receives the owner's own movement bound and the fixture's dealer. Tests in
        // which it strikes something initialise the dealer first and release it at the end.
        ball.Fire(owner, {direction, 0.f, 0.f}, owner.MovementEngine().MovementBound(), dealer);
        return ball;
    }
    // Calls the handler of one ball with a hand-made contact. The other object hears nothing of
    // it, so a meeting of two balls takes two calls, one for each side.
    static void Touch(PinballBullet& ball, Host::GameObject& other) {
        Host::Physics::Contact2D contact;
        contact.otherGameObject = Host::Handle<Host::GameObject>(other);
        contact.otherLayer = other.layer();
        ball.OnTriggerEnter2D(contact);
    }

    std::vector<PinballBullet*> balls;
    // Its callback writes to the list above through a pointer. Being declared after the list, it
    // is also destroyed before it.
    Host::EventSubscription spawns;
    Framework::Damage::DamageDealer dealer;
};

TEST_F(PinballTest, WithoutARecastTheCooldownStartsWhenTheWindowEndsAndTheFirstBallComesAgain) {
    Hero hero = MakeAttacker(Weapons::Bow);
    Pinball& move = AddPinball(hero);
    ToIdle(hero);
    Cast(hero);
    ASSERT_TRUE(StepUntil([&] { return move.IsRecastCooldowning(); }, 40));
    EXPECT_FALSE(move.IsCooldowning) << "castable again while the window is open";
    // The window lasts 60 frames, and 70 leaves room for it to close.
    ASSERT_TRUE(StepUntil([&] { return !move.IsRecastCooldowning(); }, 70));
    EXPECT_TRUE(move.IsCooldowning);
    // The count has to return to 0 here, or the next cast would be taken for the recast and launch
    // the second ball.
    EXPECT_EQ(move.CastCount(), 0);
    // The 5 s cooldown is already running. Setting the base to 0 and starting it again replaces it
    // with one that ends within the two frames stepped below.
    move.Cooldown().SetBaseValue(0.f);
    move.StartCooldowning();
    Frames(2);
    ToIdle(hero);
    Cast(hero);
    ASSERT_TRUE(RunOut(hero));
    ASSERT_EQ(balls.size(), 2u);
    EXPECT_EQ(TemplateOf(balls[1]), "test/Ball1");
}

TEST_F(PinballTest, ARecastEnteredLateInTheWindowStillLaunchesTheSecondBallAndStartsTheCooldown) {
    Hero hero = MakeAttacker(Weapons::Bow);
    Pinball& move = AddPinball(hero);
    ToIdle(hero);
    Cast(hero);
    ASSERT_TRUE(StepUntil([&] { return move.IsRecastCooldowning(); }, 40));
    Frames(53);  // 0.9 of the window has run
    ASSERT_TRUE(move.IsRecastCooldowning());
    // About 0.88 s of the window is gone, so some 7 frames remain. The second ball leaves only at
    // the move's hit moment, and the entry must keep the window open until then.
    hero->ChangeState(typeid(IFirstSkill));
    ASSERT_TRUE(StepUntil([&] { return balls.size() == 2u; }, 40)) << "the entry restarted the window's count";
    EXPECT_EQ(TemplateOf(balls[1]), "test/Ball2");
    // The second launch closes the window and starts the cooldown together, without waiting for
    // the window to run out.
    EXPECT_FALSE(move.IsRecastCooldowning());
    EXPECT_TRUE(move.IsCooldowning);
}

TEST_F(PinballTest, BallsOfOneHeroTurnEachOtherWhileAnotherHerosBallRollsThrough) {
    Hero hero = MakeAttacker(Weapons::Bow);
    Hero other = MakeAttacker(Weapons::Bow, {0.f, 5.f, 0.f});
    dealer.Initialize(hero->Stats());
    PinballBullet& left = Ball(*hero, 0.f, 1.f);
    PinballBullet& right = Ball(*hero, 0.5f, -1.f);
    // Same place and direction as the ball before it, so the owner is the only thing that sets it
    // apart.
    PinballBullet& stranger = Ball(*other, 0.5f, -1.f);
    Touch(left, right.gameObject());
    Touch(right, left.gameObject());
    Touch(left, stranger.gameObject());
    // The touch with the stranger came after the turn, so a direction still at -1 and a count
    // still at 1 show that it was ignored.
    EXPECT_EQ(left.Direction(), (Host::Vector3{-1.f, 0.f, 0.f}));
    EXPECT_EQ(right.Direction(), (Host::Vector3{1.f, 0.f, 0.f}));
    for (const PinballBullet* ball : {&left, &right}) {
        EXPECT_EQ(ball->CollideCount(), 1);
        EXPECT_FLOAT_EQ(ball->Speed(), 3.f);
    }
    Touch(stranger, left.gameObject());
    EXPECT_EQ(stranger.CollideCount(), 0);
    EXPECT_EQ(stranger.Direction(), (Host::Vector3{-1.f, 0.f, 0.f}));
    // Level balls both turn left.
    PinballBullet& a = Ball(*hero, 2.f, 1.f);
    // Both stand at x 2, so neither is on the left. The second already rolls left and must stay
    // so: the new direction comes from where the balls stand, and simply reversing it would send
    // this one right.
    PinballBullet& b = Ball(*hero, 2.f, -1.f);
    Touch(a, b.gameObject());
    Touch(b, a.gameObject());
    EXPECT_EQ(a.Direction(), (Host::Vector3{-1.f, 0.f, 0.f}));
    EXPECT_EQ(b.Direction(), (Host::Vector3{-1.f, 0.f, 0.f}));
    dealer.Release(hero->Stats());
}

TEST_F(PinballTest, ATargetTouchedThreeTimesTakesThreeHitsButOneStatus) {
    Hero hero = MakeAttacker(Weapons::Bow);
    dealer.Initialize(hero->Stats());
    Actor& target = Dummy(3.f);
    HitLog hits(target);
    int statuses = 0;
    Tallowpine::EventSystem::Subscription added(
        "ast", Framework::Status::AddStatusCallback::Lambda(this, 0, [&](Actor*, Actor* on, Framework::Status::BaseStatus*) {
            // The comparison adds 1 for the target and 0 for anyone else.
            statuses += on == &target;
        }));
    PinballBullet& ball = Ball(*hero, 0.f, 1.f);
    // The same ball meets the same target each time, so damage can repeat while the first-hit
    // status must be remembered as given.
    for (int i = 0; i < 3; ++i) Touch(ball, target.gameObject());
    EXPECT_EQ(hits.values.size(), 3u);
    EXPECT_EQ(statuses, 1);
    EXPECT_FLOAT_EQ(meter->ChargeAmount(), 0.f) << "no charge was authored";
    dealer.Release(hero->Stats());
}

TEST_F(PinballTest, ABallTurnsAtTheLiveWallsAndEndsAtItsLimit) {
    Hero hero = MakeAttacker(Weapons::Bow);
    dealer.Initialize(hero->Stats());
    // The arguments are the left and right walls, then the lower and upper ones.
    hero.movement->MovementBound().Set(-2.f, 2.f, -1.f, 20.f);
    PinballBullet& ball = Ball(*hero, 2.f, 1.f);  // launched on the wall: it turns on its first frame
    Frames(1);
    EXPECT_EQ(ball.CollideCount(), 1);
    EXPECT_EQ(ball.Direction(), (Host::Vector3{-1.f, 0.f, 0.f}));
    // The ball was launched with the left wall at -2. Turning at -1 shows that it follows the
    // hero's bound as it is now, not as it was at launch.
    hero.movement->MovementBound().Set(-1.f, 2.f, -1.f, 20.f);  // the wall moves during the flight
    ASSERT_TRUE(StepUntil([&] { return ball.CollideCount() == 2; }, 120));
    EXPECT_NEAR(ball.transform().position().x, -1.f, 0.05f);
    // A handle, since the ball may be destroyed or merely switched off when it ends. The wait
    // below accepts either and does not touch a dead object.
    const Host::Handle<Host::GameObject> go(ball.gameObject());
    ASSERT_TRUE(StepUntil([&] { return !go.get() || !go->activeSelf(); }, 600)) << "the sixth turn ends it";
    dealer.Release(hero->Stats());
}

TEST_F(PinballTest, ABallWhoseHeroIsGoneGoesBackToItsPool) {
    Hero hero = MakeAttacker(Weapons::Bow);
    // Spawned through the pool, unlike the balls made by the Ball helper, because this test is
    // about going back to it.
    auto& ball = *Tallowpine::Pooling::PoolFactory::Spawn(*Host::TemplateRegistry::Get("test/Ball1"), {0.f, 0.5f, 0.f},
                                                          Host::Rotation::identity())
                      ->GetComponent<PinballBullet>();
    ball.Fire(*hero, {1.f, 0.f, 0.f}, hero->MovementEngine().MovementBound(), dealer);
    const Host::Handle<Host::GameObject> go(ball.gameObject());
    Frames(2);
    // Shows that the ball keeps rolling while its hero lives, so its end below can be put down to
    // the hero's removal.
    ASSERT_TRUE(go->activeSelf());
    Host::Destroy(hero->gameObject());
    Frames(2);
    EXPECT_TRUE(!go.get() || !go->activeSelf()) << "no frozen ball left in the scene";
}

}  // namespace
