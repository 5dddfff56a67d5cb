// A headless battle scene: a GreatSword and a Bow hero built by the gameplay scene's set-up from the
// built-in move templates combo, jump-attack and land on dummies while their charge meters reach a
// level ("chup") and drain below it again ("chdown"). The same seed repeats each run exactly.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "framework/events/Subscription.h"
#include "framework/pooling/PoolManager.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/battle/actors/input/BaseInputHandler.h"
#include "game/battle/actors/npc/NpcActor.h"
#include "game/battle/combat/DamageCalculator.h"
#include "game/features/profile/PlayerGameplayData.h"
#include "game/features/stages/GameplaySceneSetUp.h"
#include "game/core/stats/StatKey.h"
#include "host/core/TypeRegistry.h"
#include "host/io/Files.h"
#include "host/random/Random.h"
#include "tests/game/battle/actors/states/HeroStateKit.h"

namespace {

using namespace HeroStateKit;
using Framework::ChargeNode;
using Framework::PlayerGameplayData;
using Framework::Data::ItemType;
using Framework::Stages::BaseGameplayScene;

// Keeps the charge events in the order they arrive, each with its node's index.
struct Recorder {
    std::vector<std::string> lines;
    void Up(PlayerActor*, ChargeNode* node) { lines.push_back("chup " + std::to_string(node->Index())); }
    void Down(PlayerActor*, ChargeNode* node) { lines.push_back("chdown " + std::to_string(node->Index())); }
    int Count(const std::string& what) const {
        int n = 0;
        // rfind with position 0 matches at the start of the line only, so "chup" counts every
        // level gained and leaves "chdown" lines out.
        for (const auto& l : lines) n += l.rfind(what, 0) == 0;
        return n;
    }
};

// Builds a whole battle per run and drives it with input messages and fixed engine steps. Nothing
// waits on real time, so every wait is a limit in frames.
class HeroAttackSceneTest : public HeroStatesTest {
protected:
    // The hero's body as the scene's template gives it, with its character states but no dash:
    // the dash, like the attacks, comes from the weapon's move templates.
    static PlayerActor& MakeBody(const char* skeleton, const char* prefix) {
        Host::GameObject& go = Host::GameObject::Create("Hero");
        Host::GameObject& graphic = Host::GameObject::Create("Graphic", &go.transform());
        graphic.AddComponent<Sk::SkeletonAnimation>();
        auto& animation = go.AddComponent<PlayerAnimationEngine>();
        animation._graphicTransform = Host::Handle<Host::Transform>(graphic.transform());
        animation.SetSkeletonDataAsset(Sk::SkeletonDataCache::Load(skeleton));
        animation.CleanAnimationSet();
        animation.AddNewAnimationSet("Weapon", prefix);
        animation.ChangeAnimationSet("Weapon");
        auto& movement = go.AddComponent<SimpleMovementEngine>();
        movement.SetSpeed(5.f);
        movement.MovementBound().Set(-20.f, 20.f, -1.f, 20.f);
        // With the vertical bound off, the -1 to 20 range set above doesn't limit the jump.
        // Sideways the hero stays within 20 units of the origin.
        movement.SetUsingVerticalBound(false);
        go.AddComponent<Health>();
        go.AddComponent<Framework::Status::StatusEngine>();
        go.AddComponent<Framework::Damage::DamageCalculator>();
        auto& body = go.AddComponent<Host::Physics::Rigidbody2D>();
        // A kinematic body isn't moved by forces, so the hero's path comes from its movement
        // engine and states.
        body.SetBodyType(Host::Physics::RigidbodyType2D::Kinematic);
        body.SetFreezeRotation(true);
        auto& collider = go.AddComponent<Host::Physics::BoxCollider2D>();
        go.AddComponent<CharacterStartState>();
        go.AddComponent<IdleState>();
        go.AddComponent<MoveState>();
        go.AddComponent<QuickTurnState>();
        go.AddComponent<SheathWeaponToIdleState>();
        go.AddComponent<SheathWeaponToRunState>();
        go.AddComponent<JumpState>().SetJumpSpeed(3.f, 14.f);
        go.AddComponent<FallingState>();
        go.AddComponent<LandingToIdleState>();
        go.AddComponent<LandingToRunState>();
        // Leaves the hero's object in place if it should die, so pointers to it stay usable for
        // the run.
        go.AddComponent<DeathState>()._despawnOnDeath = false;
        go.AddComponent<MultiInputHandler>();
        go.AddComponent<PlayerInput>();
        go.AddComponent<BehaviourTreeInput>();
        auto& hero = go.AddComponent<PlayerActor>();
        hero.SetStartingStateType(typeid(CharacterStartState));
        hero.SetRigidbody(&body);
        hero.SetCollider(&collider);
        // Keeps the behaviour tree input from acting, so the hero does what the broadcast messages
        // ask.
        hero.SetEnableAI(false);
        return hero;
    }

    // Stands in team 1 against the hero's team 0. Its health of 100000 outlasts the run, and a
    // single blow still shows, since a float of that size resolves steps of about 0.008.
    static Actor& Dummy(const std::shared_ptr<Framework::Combat::TeamManager>& teams, float x) {
        Host::GameObject& go = Host::GameObject::Create("Dummy");
        go.transform().SetPosition({x, 0.f, 0.f});
        auto& health = go.AddComponent<Health>();
        go.AddComponent<Framework::Damage::DamageCalculator>();
        go.AddComponent<Framework::Status::StatusEngine>();
        auto& collider = go.AddComponent<Host::Physics::BoxCollider2D>();  // a man's height, feet on the ground
        collider.SetSize({1.f, 2.f});
        // Half the height of 2 as the offset puts the box from y = 0 to y = 2.
        collider.SetOffset({0.f, 1.f});
        auto& dummy = go.AddComponent<Framework::AI::NpcActor>();
        teams->AddActor(1, dummy);
        go.SetLayer(Framework::Combat::MonsterTeamLayer);
        dummy.InitializeActor(teams->GetTeamModel(1));
        health.SetMaxHealth(100000.f);
        health.SetCurrentHealth(100000.f);
        health.SetInitialized(true);
        return dummy;
    }

    // A hero of the weapon built by the scene's set-up from the built-in move templates, and
    // dummies at `dummyX` in its way.
    struct Battle {
        std::shared_ptr<Framework::Combat::TeamManager> teams;
        PlayerGameplayData loadout;
        BaseGameplayScene scene;
        // The hero and the dummies are plain pointers to components owned by their game objects.
        // Don't use them once another Build has reset the engine.
        PlayerActor* hero = nullptr;
        std::vector<Actor*> dummies;
    };
    // Starts from a reset engine and a fixed seed, then brings up pools, teams, hero and dummies
    // in that order. Each step uses what came before, and two calls with the same arguments give
    // the same battle.
    static void Build(Battle& battle, ItemType weapon, const char* skeleton, const char* prefix, std::vector<float> dummyX) {
        Host::Engine::Reset();
        auto& pools = Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
        pools.SetRoot(&Host::GameObject::Create("PoolRoot").transform());
        Host::Files::SetDataRoot(DataDir());
        // Seeded on every Build, so that a second run in the same process draws the same random
        // numbers as the first.
        Host::Random::InitState(2026);
        battle.teams = Framework::Combat::TeamManager::MakeGameplayTeams();
        // The enum name is part of the template path: Bow gives "Moves/Bow/BasicAttack". A weapon
        // therefore needs a template folder named exactly as its enum value.
        const std::string name(Tallowpine::Util::EnumName(weapon));
        PlayerGameplayData& loadout = battle.loadout;
        loadout.MasteryType = weapon;
        loadout.BasicAttackPrefabPath = "Moves/" + name + "/BasicAttack";
        loadout.JumpAttackPrefabPath = "Moves/" + name + "/JumpAttack";
        loadout.LandingAttackPrefabPath = "Moves/" + name + "/LandingAttack";
        loadout.DashPrefabPath = "Moves/" + name + "/Dash";

        PlayerActor& hero = MakeBody(skeleton, prefix);
        battle.hero = &hero;
        // The resources are requested before the skills that are built from them, and the skills
        // are added before InitializeActor, so the hero already has its attack and dash states
        // when it is initialized.
        battle.scene.RequestPlayerResources("local", loadout);
        battle.scene.InitializeChargeController(hero);
        battle.scene.InitializePlayerSkills("local", hero, loadout);
        hero.Stats().AddStat(Framework::Attributes::StatKeys::Damage, 10.f, 0.f, 1e6f);
        // Gives 6 charge per hit, which is what lets the combo lift the meter to a level.
        hero.Stats().AddStat(Framework::Attributes::StatKeys::ChargeGainOnHit, 6.f, 0.f, 100.f);
        battle.teams->AddActor(0, hero);
        hero.InitializeActor(battle.teams->GetTeamModel(0));
        auto& health = *hero.GetComponent<Health>();
        health.SetMaxHealth(100.f);
        health.SetCurrentHealth(100.f);
        // The hero is steered through PlayerInput, so without this the "inatk" and "injump"
        // messages would have nothing active to answer them.
        hero.GetComponent<PlayerInput>()->SetActive(true);
        // Added in the order given, so dummies[0] is the one nearest to the hero.
        for (float x : dummyX) battle.dummies.push_back(&Dummy(battle.teams, x));
    }
    static std::string StateName(const Actor& hero) {
        const auto* state = hero.CurrentState();
        // typeid on the dereferenced state gives its actual class, not the base. A hero without a
        // state is written as "-".
        return state ? Host::TypeRegistry::ShortName(typeid(*state)) : std::string("-");
    }

    // One whole run of the weapon's hero; its trace of frames and events.
    static std::vector<std::string> Run(ItemType weapon, const char* skeleton, const char* prefix) {
        // Declared before the two subscriptions that point to it, so it is destroyed after them.
        Recorder events;
        Battle battle;
        // Out of the hero's way (bodies collide), in reach of its blows or shots.
        const bool melee = weapon == ItemType::GreatSword;
        // Melee dummies stand 0.6 apart, so one sweep can reach both. For the shooter they stand 5
        // and 6.5 away in a line, so the first one shields the second.
        Build(battle, weapon, skeleton, prefix, melee ? std::vector<float>{3.f, 3.6f} : std::vector<float>{5.f, 6.5f});
        Tallowpine::EventSystem::Subscription up(
            "chup", Host::Callback<PlayerActor*, ChargeNode*>::Bind<&Recorder::Up>(events));
        Tallowpine::EventSystem::Subscription down(
            "chdown", Host::Callback<PlayerActor*, ChargeNode*>::Bind<&Recorder::Down>(events));
        PlayerActor& hero = *battle.hero;
        BaseGameplayScene& scene = battle.scene;
        const std::string name(Tallowpine::Util::EnumName(weapon));
        const std::vector<Actor*>& dummies = battle.dummies;

        std::vector<std::string> trace;
        int frame = 0;
        // Steps the engine and writes one line per frame: frame number, x, y, state and charge.
        // The frame number carries on across calls. Floats are printed with the stream's default
        // six significant digits, so equal traces mean equal to that precision.
        auto step = [&](int frames) {
            for (int i = 0; i < frames; ++i, ++frame) {
                Host::Engine::Step(kDt);
                std::ostringstream line;
                const auto* state = hero.CurrentState();
                line << frame << ' ' << hero.transform().position().x << ' ' << hero.transform().position().y << ' '
                     << (state ? Host::TypeRegistry::ShortName(typeid(*state)) : "-") << ' '
                     << scene.ChargeMeter()->ChargeAmount();
                trace.push_back(line.str());
            }
        };
        auto stateName = [&] { return StateName(hero); };
        // Checks before each step, so a condition that already holds costs no frames. The last
        // check after the loop makes the final allowed step count too.
        auto until = [&](auto done, int limit) {
            for (int i = 0; i < limit && !done(); ++i) step(1);
            return done();
        };
        // Searches the whole run so far. The spaces around the name demand a full match, so
        // "IdleState" isn't found in "SheathWeaponToIdleState".
        auto visited = [&](const std::string& state) {
            for (const auto& l : trace)
                if (l.find(' ' + state + ' ') != std::string::npos) return true;
            return false;
        };

        EXPECT_TRUE(until([&] { return stateName() == "IdleState"; }, 120)) << "entrance";
        // The combo: a press every 10 frames keeps it going through the weapon's animations.
        for (int i = 0; i < 9; ++i) {
            Messenger::Broadcast("inatk");
            step(10);
        }
        EXPECT_TRUE(until([&] { return stateName() == "IdleState"; }, 240)) << "the combo ends";
        EXPECT_TRUE(visited(name + "BasicAttack")) << name;
        // The prefix without an index accepts any level, so the test doesn't depend on how far the
        // meter climbs.
        EXPECT_GE(events.Count("chup"), 1) << "a charge level from the combo's hits";
        // A sweep reaches both dummies; an arrow stops in the first.
        EXPECT_LT(dummies[0]->Health().CurrentHealth(), 100000.f);
        // One check for both weapons: the second dummy must be hurt by the sword and must be
        // untouched by the bow.
        EXPECT_EQ(dummies[1]->Health().CurrentHealth() < 100000.f, melee);

        // A jump attack; the melee weapons plunge on a press high up, the shooters fall.
        Messenger::Broadcast("injump");
        // Waits for real height before attacking, since the plunge depends on being high up.
        EXPECT_TRUE(until([&] { return hero.transform().position().y > 1.2f; }, 60)) << "rises";
        // The first press starts the jump attack. The second, 6 frames later, asks for the plunge.
        Messenger::Broadcast("inatk");
        step(6);
        Messenger::Broadcast("inatk");
        // The hero may sheathe its weapon on the way to idle, so either state counts as having
        // landed.
        EXPECT_TRUE(until([&] { return stateName() == "IdleState" || stateName() == "SheathWeaponToIdleState"; }, 400))
            << "lands";
        EXPECT_TRUE(visited(melee ? "GreatSwordJumpAttackState" : "BowJumpAttackState"));
        if (melee) {
            EXPECT_TRUE(visited("GreatSwordLandingAttack"));
        }
        EXPECT_FLOAT_EQ(hero.transform().position().y, 0.f);

        // Left alone, the meter drains below its level again.
        EXPECT_TRUE(until([&] { return events.Count("chdown") >= 1; }, 1200)) << "drains";
        scene.Exit();
        // The events go after the frames, so comparing two traces also compares which levels were
        // crossed and in what order.
        for (const auto& e : events.lines) trace.push_back(e);
        return trace;
    }
};

TEST_F(HeroAttackSceneTest, AGreatSwordHeroCombosPlungesAndItsMeterRisesAndFallsTheSameWayTwice) {
    // Each call builds its own battle from the same seed, so any state left over from the first
    // run would show as a difference in the second trace.
    const auto first = Run(ItemType::GreatSword, "hero/GreatSword", "sword/");
    const auto second = Run(ItemType::GreatSword, "hero/GreatSword", "sword/");
    EXPECT_EQ(first, second);
}

TEST_F(HeroAttackSceneTest, ABowHeroShootsItsComboAndJumpShotsAndItsMeterRisesAndFallsTheSameWayTwice) {
    const auto first = Run(ItemType::Bow, "hero/Bow", "bow/");
    const auto second = Run(ItemType::Bow, "hero/Bow", "bow/");
    EXPECT_EQ(first, second);
}

// Every weapon's built-in templates: the combo strikes a dummy, and the jump attack goes on as the
// weapon's does (the heavy weapons plunge on a press high up, the Fighter plunges at once, the
// shooters fall), back on the ground at the end.
TEST_F(HeroAttackSceneTest, EveryWeaponsMoveTemplatesComboJumpAttackAndLand) {
    struct Case {
        ItemType weapon;
        const char* skeleton;
        const char* prefix;
        float dummyX;
        const char* basic;
        const char* jump;
        const char* after;  // the state the jump attack hands over to
    };
    // The distances follow each weapon's reach: 2.4 for the fists, 2.8 for the heavy weapons and 5
    // for the shooters. State names are compared as text and don't follow one pattern, so they are
    // spelled out per weapon.
    const Case cases[] = {
        {ItemType::GreatSword, "hero/GreatSword", "sword/", 2.8f, "GreatSwordBasicAttack", "GreatSwordJumpAttackState",
         "GreatSwordLandingAttack"},
        {ItemType::Hammer, "hero/Hammer", "hammer/", 2.8f, "HammerBasicAttack", "HammerJumpAttack", "HammerLandingAttack"},
        {ItemType::Fighter, "hero/Fighter", "fist/", 2.4f, "FighterBasicAttack", "FighterJumpAttack", "FighterLandingAttack"},
        {ItemType::Bow, "hero/Bow", "bow/", 5.f, "BowBasicAttack", "BowJumpAttackState", "FallingState"},
        {ItemType::Orb, "hero/Orb", "orb/", 5.f, "OrbBasicAttack", "OrbJumpAttack", "FallingState"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.basic);
        // A fresh battle per weapon, so damage and states from one case don't reach the next.
        Battle battle;
        Build(battle, c.weapon, c.skeleton, c.prefix, {c.dummyX});
        PlayerActor& hero = *battle.hero;
        std::vector<std::string> seen;
        auto step = [&](int frames) {
            for (int i = 0; i < frames; ++i) {
                Host::Engine::Step(kDt);
                // Records a state when it differs from the last one seen. It samples after each
                // frame, so a state entered and left within one step doesn't appear.
                if (seen.empty() || seen.back() != StateName(hero)) seen.push_back(StateName(hero));
            }
        };
        auto until = [&](const char* state, int limit) {
            for (int i = 0; i < limit && StateName(hero) != state; ++i) step(1);
            return StateName(hero) == state;
        };
        auto saw = [&](const char* state) { return std::find(seen.begin(), seen.end(), state) != seen.end(); };
        // A failed ASSERT leaves the whole test, so the weapons after this one aren't tried. The
        // EXPECT checks further down let the loop go on.
        ASSERT_TRUE(until("IdleState", 120));
        // Four presses 10 frames apart, enough to get a blow in, where the longer runs above use
        // nine.
        for (int i = 0; i < 4; ++i) {
            Messenger::Broadcast("inatk");
            step(10);
        }
        ASSERT_TRUE(until("IdleState", 300));
        EXPECT_TRUE(saw(c.basic));
        EXPECT_LT(battle.dummies[0]->Health().CurrentHealth(), 100000.f) << "the combo reached the dummy";

        // Forgets the entrance and the combo, so the states checked below come from the jump
        // alone.
        seen.clear();
        Messenger::Broadcast("injump");
        step(12);  // high enough for a plunge
        Messenger::Broadcast("inatk");
        step(4);
        // For the heavy weapons this second press brings on the plunge.
        Messenger::Broadcast("inatk");
        // The 16 frames stepped since the jump matter here: with the hero still in IdleState this
        // wait would succeed on its first check.
        EXPECT_TRUE(until("IdleState", 400)) << "back on its feet";
        EXPECT_TRUE(saw(c.jump));
        EXPECT_TRUE(saw(c.after));
        EXPECT_FLOAT_EQ(hero.transform().position().y, 0.f);
        battle.scene.Exit();
    }
}

}  // namespace
