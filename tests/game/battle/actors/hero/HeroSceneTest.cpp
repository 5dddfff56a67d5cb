// A headless battle scene: the hero (its character states with the dash, the hero skeleton, a
// movement bound) under scripted pad events runs, turns, jumps, lands and dashes, then a dummy's
// damage dealer hits it until it dies and its death plays out. The same seed repeats the run
// exactly: frames, positions, states and events.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "framework/events/Subscription.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/battle/actors/npc/NpcActor.h"
#include "game/battle/combat/DamageCalculator.h"
#include "game/battle/combat/DamageDealer.h"
#include "host/core/TypeRegistry.h"
#include "host/random/Random.h"
#include "tests/game/battle/actors/states/HeroStateKit.h"

namespace {

using namespace HeroStateKit;

// Plays one scripted fight twice and demands that both runs leave the same list of text lines. Run
// builds the hero through MakePlayer, drives it with stick values and broadcast messages, then
// lets a dealer strike it until it is dead. Frame lines, hit lines and the two event handlers all
// append to one static list, so their order relative to each other is compared too. The list
// outlives a run; Run therefore empties it at the start and returns a copy.
struct Trace {
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }
    // A null actor is recorded as "acdie ?" and not dereferenced.
    static void Die(Actor* actor) { Lines().push_back("acdie " + (actor ? actor->gameObject().name() : "?")); }
    static void EndDie(int) { Lines().push_back("endieanim"); }
};

class HeroSceneTest : public HeroStatesTest {
protected:
    static PlayerActor& MakePlayer(const std::shared_ptr<Framework::Combat::TeamManager>& teams) {
        Host::GameObject& go = Host::GameObject::Create("Hero");
        Host::GameObject& graphic = Host::GameObject::Create("Graphic", &go.transform());
        graphic.AddComponent<Sk::SkeletonAnimation>();
        auto& animation = go.AddComponent<PlayerAnimationEngine>();
        animation._graphicTransform = Host::Handle<Host::Transform>(graphic.transform());
        animation.SetSkeletonDataAsset(Sk::SkeletonDataCache::Load("hero/GreatSword"));
        animation.CleanAnimationSet();
        animation.AddNewAnimationSet("GreatSword", "sword/");
        animation.ChangeAnimationSet("GreatSword");
        auto& movement = go.AddComponent<SimpleMovementEngine>();
        movement.SetSpeed(5.f);
        // The first two values limit x to -20 and 20. A dash cut short by an edge would miss the 4
        // units expected further down.
        movement.MovementBound().Set(-20.f, 20.f, -1.f, 20.f);
        auto& health = go.AddComponent<Health>();
        go.AddComponent<Framework::Status::StatusEngine>();
        go.AddComponent<Framework::Damage::DamageCalculator>();
        auto& body = go.AddComponent<Host::Physics::Rigidbody2D>();
        body.SetBodyType(Host::Physics::RigidbodyType2D::Kinematic);
        body.SetFreezeRotation(true);
        auto& collider = go.AddComponent<Host::Physics::BoxCollider2D>();
        AddCharacterStates(go);
        go.AddComponent<MultiInputHandler>();
        auto& pad = go.AddComponent<PlayerInput>();
        go.AddComponent<BehaviourTreeInput>();
        auto& hero = go.AddComponent<PlayerActor>();
        hero.SetStartingStateType(typeid(CharacterStartState));
        hero.SetRigidbody(&body);
        hero.SetCollider(&collider);
        // Leaves the pad in control; with the flag on, the behaviour tree input would take over
        // and the scripted stick would not steer the hero.
        hero.SetEnableAI(false);
        teams->AddActor(0, hero);
        hero.InitializeActor(teams->GetTeamModel(0));
        health.SetMaxHealth(100.f);  // after the stat bridge took its maximum from "Hp"
        health.SetCurrentHealth(100.f);
        pad.SetActive(true);
        return hero;
    }

    // One whole run; returns its trace.
    static std::vector<std::string> Run() {
        // Both runs share one process, so the engine, the random seed and the trace are put back
        // to the same start before anything is recorded. Anything carried over from the first run
        // could show up as a difference in the second.
        Host::Engine::Reset();
        auto& pools = Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
        pools.SetRoot(&Host::GameObject::Create("PoolRoot").transform());
        Host::Random::InitState(2024);
        Trace::Lines().clear();
        // Both subscriptions are locals that last until Run returns, long enough to hear the death
        // at the very end.
        Tallowpine::EventSystem::Subscription die(Framework::Character::Events::ActorDie,
                                                  Host::Callback<Actor*>::Bind<&Trace::Die>());
        Tallowpine::EventSystem::Subscription endDie(Framework::Character::Events::EndDieAnimation,
                                                     Host::Callback<int>::Bind<&Trace::EndDie>());
        auto teams = Framework::Combat::TeamManager::MakeGameplayTeams();
        PlayerActor& hero = MakePlayer(teams);
        Host::GameObject& dummyObject = Host::GameObject::Create("Dummy");
        dummyObject.transform().SetPosition({6.f, 0.f, 0.f});
        // The dummy lends its stats to the dealer and stands as the attacker. The hits come from
        // direct DealDamage calls, so it needs no attack state of its own.
        auto& dummy = dummyObject.AddComponent<Framework::AI::NpcActor>();
        teams->AddActor(1, dummy);
        dummy.InitializeActor(teams->GetTeamModel(1));
        Framework::Damage::DamageDealer dealer;
        dealer.Initialize(dummy.Stats());
        dealer.OnUpdateBaseDamage(30.f);

        int frame = 0;
        // Records a line after every engine step, with "-" for a missing state. The frame counter
        // is captured by reference and runs on across calls. Facing must stay the last field,
        // because the test looks for lines that end in " -1".
        auto step = [&](int frames) {
            for (int i = 0; i < frames; ++i, ++frame) {
                Host::Engine::Step(kDt);
                std::ostringstream line;
                const auto* state = hero.CurrentState();
                line << frame << ' ' << hero.transform().position().x << ' ' << hero.transform().position().y << ' '
                     << (state ? Host::TypeRegistry::ShortName(typeid(*state)) : "-") << ' '
                     << hero.MovementEngine().FacingDirection().x;
                Trace::Lines().push_back(line.str());
            }
        };
        auto in = [&](const std::type_info& type) { return hero.IsCurrentState(type); };
        // Checks the condition before each step, so one that already holds costs no frame. With a
        // limit of 10 it steps at most ten times and then checks once more for the result.
        auto until = [&](auto pred, int limit) {
            for (int i = 0; i < limit && !pred(); ++i) step(1);
            return pred();
        };

        EXPECT_TRUE(until([&] { return in(typeid(IdleState)); }, 120)) << "entrance";
        Stick(1.f);
        step(30);
        EXPECT_GT(hero.transform().position().x, 1.f) << "runs right";
        Stick(-1.f);
        step(40);
        // Measured 40 frames after the stick was reversed, so that the turn itself is over and
        // only the run to the left is judged.
        const float turnedAt = hero.transform().position().x;
        step(10);
        EXPECT_LT(hero.transform().position().x, turnedAt) << "turned and runs left";
        ReleaseStick();
        step(20);
        Messenger::Broadcast("injump");
        EXPECT_TRUE(until([&] { return in(typeid(JumpState)); }, 10)) << "jumps";
        EXPECT_TRUE(until([&] { return hero.transform().position().y > 2.f; }, 120)) << "rises";
        EXPECT_TRUE(until([&] { return in(typeid(IdleState)); }, 300)) << "lands";
        step(5);
        const float dashFrom = hero.transform().position().x;
        Messenger::Broadcast("indash");
        EXPECT_TRUE(until([&] { return in(typeid(DashState)); }, 10)) << "dashes";
        EXPECT_TRUE(until([&] { return !in(typeid(DashState)); }, 120)) << "dash ends";
        // The absolute value accepts a dash to either side: from x = 2 to x = -1.8 is 3.8 units
        // and passes.
        EXPECT_NEAR(std::fabs(hero.transform().position().x - dashFrom), 4.f, 0.5f) << "a dash covers 4";

        // If every hit took exactly 30 of the 100 health, the fourth would kill. The cap of 20
        // keeps a hero that does not die from looping forever and leaves the failure to the check
        // below.
        for (int hit = 0; hit < 20 && !hero.IsDead(); ++hit) {
            const auto result = dealer.DealDamage(dummy, hero);
            Trace::Lines().push_back("hit " + result.ToString());
            step(30);
        }
        EXPECT_TRUE(hero.IsDead()) << "dies";
        EXPECT_TRUE(until([&] { return std::count(Trace::Lines().begin(), Trace::Lines().end(), "endieanim") > 0; }, 600))
            << "its death plays out";
        return Trace::Lines();
    }
};

TEST_F(HeroSceneTest, TheHeroRunsTurnsJumpsDashesDiesAndTheRunRepeatsExactly) {
    const std::vector<std::string> first = Run();
    const std::vector<std::string> second = Run();
    EXPECT_EQ(std::count(first.begin(), first.end(), "acdie Hero"), 1);
    EXPECT_TRUE(std::any_of(first.begin(), first.end(), [](const std::string& line) { return line.ends_with(" -1"); }))
        << "the facing flipped";
    // Positions are compared as printed, and a stream shows six significant digits by default, so
    // a smaller difference between the runs would not be seen.
    EXPECT_EQ(first, second);
}

}  // namespace
