#pragma once
// Hero bots for the node tests: a hero (the character states, a bound of -10 to 10, a loadout with
// a weapon and its skill slots) driven through its tree input, every code it presses recorded; a
// dummy on the other team as its target; nodes ticked by hand on the hero's tree.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/scenes/AssetPreloader.h"
#include "framework/scenes/PreloadableTree.h"
#include "game/battle/bots/AIBehaviorDatabase.h"
#include "game/battle/bots/BotNodeKit.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/battle/actors/input/BaseInputHandler.h"
#include "game/data/rows/MonsterRows.h"
#include "game/features/profile/PlayerGameplayData.h"
#include "host/behaviour/BehaviourTree.h"
#include "host/deferred/Task.h"
#include "host/deferred/TaskLoop.h"
#include "tests/game/battle/ai/AIKit.h"

namespace BotKit {

using namespace AIKit;
using Framework::Bots::TaskStatus;
using Framework::Character::ControlCode;
namespace bt = Host::BehaviourTrees;
using Codes = std::vector<ControlCode>;

// Every code pressed on the handler it listens to, in order.
struct Presses {
    Codes codes;
    template <ControlCode C> void On() { codes.push_back(C); }
    void Listen(IInputHandler& input) {
        input.SubscribeControl(ControlCode::Move, ControlAction::Bind<&Presses::On<ControlCode::Move>>(*this));
        input.SubscribeControl(ControlCode::Jump, ControlAction::Bind<&Presses::On<ControlCode::Jump>>(*this));
        input.SubscribeControl(ControlCode::Attack, ControlAction::Bind<&Presses::On<ControlCode::Attack>>(*this));
        input.SubscribeControl(ControlCode::Dash, ControlAction::Bind<&Presses::On<ControlCode::Dash>>(*this));
        input.SubscribeControl(ControlCode::Skill1, ControlAction::Bind<&Presses::On<ControlCode::Skill1>>(*this));
        input.SubscribeControl(ControlCode::Skill4, ControlAction::Bind<&Presses::On<ControlCode::Skill4>>(*this));
    }
    int Count(ControlCode code) const { return static_cast<int>(std::count(codes.begin(), codes.end(), code)); }
};

struct Bot {
    Framework::Character::PlayerActor* hero = nullptr;
    BehaviourTreeInput* input = nullptr;
    bt::BehaviourTree* tree = nullptr;
    SimpleMovementEngine* movement = nullptr;
    std::shared_ptr<Framework::PlayerGameplayData> loadout;
    float X() const { return hero->transform().position().x; }
    template <class S> bool In() const { return hero->IsCurrentState(typeid(S)); }
};

class BotTest : public AITest {
protected:
    void SetUp() override {
        AITest::SetUp();
        preloader = std::make_shared<Tallowpine::SceneManagement::AssetPreloader>();
    }

    // The hero bot at `at`, on team 0, its states listening to its tree input (which is not
    // switched on: tests tick the tree by hand).
    Bot MakeBot(Host::Vector3 at = {0.f, 0.f, 0.f}, Framework::Data::ItemType weapon = Framework::Data::ItemType::GreatSword) {
        Bot bot;
        Host::GameObject& go = Host::GameObject::Create("Bot");
        go.transform().SetPosition(at);
        Host::GameObject& graphic = Host::GameObject::Create("Graphic", &go.transform());
        graphic.AddComponent<Sk::SkeletonAnimation>();
        auto& animation = go.AddComponent<PlayerAnimationEngine>();
        animation._graphicTransform = Host::Handle<Host::Transform>(graphic.transform());
        animation.SetSkeletonDataAsset(Sk::SkeletonDataCache::Load("hero/GreatSword"));
        animation.CleanAnimationSet();
        animation.AddNewAnimationSet("Weapon", "sword/");
        animation.ChangeAnimationSet("Weapon");
        bot.movement = &go.AddComponent<SimpleMovementEngine>();
        bot.movement->SetSpeed(5.f);
        bot.movement->MovementBound().Set(-10.f, 10.f, -1.f, 20.f);
        bot.movement->SetUsingVerticalBound(false);
        go.AddComponent<Health>();
        go.AddComponent<Framework::Status::StatusEngine>();
        go.AddComponent<TargetFinder>();
        go.AddComponent<ClosestTargetQuery>();
        auto& body = go.AddComponent<Host::Physics::Rigidbody2D>();
        body.SetBodyType(Host::Physics::RigidbodyType2D::Kinematic);
        body.SetFreezeRotation(true);
        auto& collider = go.AddComponent<Host::Physics::BoxCollider2D>();
        AddCharacterStates(go);
        bot.tree = &go.AddComponent<bt::BehaviourTree>();
        bot.tree->DisableBehavior();
        bot.input = &go.AddComponent<BehaviourTreeInput>();
        bot.input->SetBehaviorTree(bot.tree);
        bot.hero = &go.AddComponent<Framework::Character::PlayerActor>();
        bot.hero->SetStartingStateType(typeid(CharacterStartState));
        bot.hero->SetRigidbody(&body);
        bot.hero->SetCollider(&collider);
        bot.hero->SetInputHandler(bot.input);
        teams->AddActor(0, *bot.hero);
        bot.hero->InitializeActor(teams->GetTeamModel(0));
        bot.hero->Health().SetMaxHealth(100.f);
        bot.hero->Health().SetCurrentHealth(100.f);
        bot.input->SetTreePreloader(preloader.get());
        bot.input->SetBehaviorDatabase(&database);
        bot.tree->SetVariable("Input", bot.input);  // as the set-up node writes it
        presses.Listen(*bot.input);
        bot.loadout = std::make_shared<Framework::PlayerGameplayData>();
        bot.loadout->MasteryType = weapon;
        bot.loadout->AddSkillSlotData({Framework::Data::SkillSlotType::Active_1, 2});
        bot.loadout->AddActiveSkillData({"Skill2", 2, "", 100.f, 5.f, {}});
        bot.loadout->AddActiveSkillData({"Ultimate" + std::string(Tallowpine::Util::EnumName(weapon)), 5, "", 100.f, 10.f, {}});
        bot.hero->PlayerGameplayData = bot.loadout;
        return bot;
    }
    // A tree "Input" that no state hears: its presses are recorded and change nothing.
    BehaviourTreeInput& DetachInput(const Bot& bot) {
        auto& input = Host::GameObject::Create("Detached").AddComponent<BehaviourTreeInput>();
        presses.Listen(input);
        bot.tree->SetVariable("Input", &input);
        return input;
    }
    // Out of the entrance and standing.
    static void Stand(const Bot& bot) {
        ASSERT_TRUE(StepUntil([&] { return bot.In<IdleState>(); })) << "the bot never stood";
    }

    // The node alone as the tree's root (its load step runs).
    template <class Node> Node& Root(const Bot& bot, std::shared_ptr<Node> node) {
        bot.tree->SetRoot(node);
        return *node;
    }
    // One frame, then one tick of the tree.
    static TaskStatus Tick(const Bot& bot) {
        Host::Engine::Step(kDt);
        bot.tree->Tick();
        return bot.tree->status();
    }
    // Ticks until the root answers; the seconds of game clock that took (or -1 past `limit`).
    static double SecondsUntilDone(const Bot& bot, double limit = 10.0) {
        const double start = Host::Time::time();
        while (Host::Time::time() - start < limit)
            if (Tick(bot) != TaskStatus::Running) return Host::Time::time() - start;
        return -1.0;
    }

    void Target(const Bot& bot, Actor& target) { bot.hero->TargetFinder().SetCurrentTargetEnemy(&target); }

    // Trees in the preloader, as a scene requests them: given texts, or the built-in files.
    void Preload(std::initializer_list<std::pair<std::string, std::string>> trees) {
        auto source = std::make_shared<Host::FakeAssetSource>();
        for (const auto& [path, text] : trees) {
            source->Set(bt::TreeFileKey(path), text);
            preloader->Request<bt::TreeAsset>(path, path);
        }
        Host::Assets::SetSource(source);
        LoadRequests();
    }
    void PreloadBuiltIn(const std::vector<std::string>& paths) {
        for (const auto& path : paths) preloader->Request<bt::TreeAsset>(path, path);
        LoadRequests();
    }
    void LoadRequests() {
        Host::Task<void> loading = Host::TaskLoop::Run(preloader->ManuallyLoadNewRequestAsset());
        ASSERT_TRUE(StepUntil([&] { return loading.IsDone(); }, 60));
    }

    static std::shared_ptr<Framework::AIBehaviorData> Row(std::string id, Framework::Data::ItemType weapon,
                                                          Framework::BehaviorType type, int skill, std::string path,
                                                          std::string counter = "") {
        auto row = std::make_shared<Framework::AIBehaviorData>();
        row->Id = std::move(id);
        row->ItemType = weapon;
        row->BehaviorType = type;
        row->SkillId = skill;
        row->BehaviorPath = std::move(path);
        row->CounterBehaviorPath = std::move(counter);
        return row;
    }

    Presses presses;
    std::shared_ptr<Tallowpine::SceneManagement::AssetPreloader> preloader;
    Framework::Monsters::AIBehaviorDatabase database{{}};
};

}  // namespace BotKit
