// A frame of 20 hero bots ticking their basic-attack tree (walk on without a target, else face it,
// combo it in reach or walk up to it) against a plain loop making the same joystick writes and
// presses; and loading the greatsword's base tree with its spliced references (nodes made,
// fields set, load steps run) against only parsing the five files it is made of.

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "game/battle/bots/BotAttacks.h"
#include "game/battle/bots/BotConditions.h"
#include "game/battle/bots/BotFacing.h"
#include "game/battle/bots/BotMovement.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/actors/input/BaseInputHandler.h"
#include "game/battle/actors/movement/SimpleMovementEngine.h"
#include "game/battle/actors/targeting/TargetFinder.h"
#include "game/battle/combat/Health.h"
#include "host/behaviour/TreeAsset.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"

namespace {

namespace bt = Host::BehaviourTrees;
using namespace Framework::Character;
constexpr int kBots = 20;

// Holds raw pointers to components created on engine objects; the stage itself never deletes them.
// Both bot benchmarks build one, so they start from the same twenty bots, the same target and the
// same press counter.
struct BotStage {
    std::vector<Actor*> heroes;
    std::vector<BehaviourTreeInput*> inputs;
    std::vector<bt::BehaviourTree*> trees;
    Actor* dummy = nullptr;
    int presses = 0;
    // Runs once per invocation of a subscribed control, so presses adds up moves, attacks and
    // dashes of all bots together.
    void Count() { ++presses; }

    // The engine is reset before anything is created, so a stage does not add its bots to those of
    // a benchmark that ran earlier.
    BotStage() {
        Host::Engine::Reset();
        Host::GameObject& target = Host::GameObject::Create("Dummy");
        target.AddComponent<SimpleMovementEngine>();
        target.AddComponent<Framework::Character::Health>();
        dummy = &target.AddComponent<Actor>();
        for (int i = 0; i < kBots; ++i) {
            Host::GameObject& go = Host::GameObject::Create("Bot");
            // Spreads the bots over five spots: i % 5 gives x = -1, -0.5, 0, 0.5 and 1, with four
            // bots on each. Bot 7, for example, lands on 2 * 0.5 - 1 = 0. The mix puts some bots
            // within reach of a dummy at the origin and leaves others to walk.
            go.transform().SetPosition({static_cast<float>(i % 5) * 0.5f - 1.f, 0.f, 0.f});
            go.AddComponent<SimpleMovementEngine>();
            go.AddComponent<Framework::Character::Health>();
            go.AddComponent<TargetFinder>();
            auto& tree = go.AddComponent<bt::BehaviourTree>();
            auto& input = go.AddComponent<BehaviourTreeInput>();
            input.SetBehaviorTree(&tree);
            Actor& hero = go.AddComponent<Actor>();
            hero.SetInputHandler(&input);
            // The variables tie the shared task classes to this one bot. They are set before any
            // root is given to the tree, so they are there at the first tick.
            tree.SetVariable("Actor", &hero);
            tree.SetVariable("Input", &input);
            // The target is given by hand, so the first tick already has an enemy to face and no
            // search has to find one.
            hero.TargetFinder().SetCurrentTargetEnemy(dummy);
            // Only these three controls are counted; the callback is bound to this stage, which
            // therefore has to stay in place while the bots are in use.
            for (ControlCode code : {ControlCode::Move, ControlCode::Attack, ControlCode::Dash})
                input.SubscribeControl(code, ControlAction::Bind<&BotStage::Count>(*this));
            heroes.push_back(&hero);
            inputs.push_back(&input);
            trees.push_back(&tree);
        }
    }
    // Builds new nodes on each call, so no two bots share a node or its running state. The root
    // selector tries walkOn first; with a living target IsTargetDead fails, that sequence ends,
    // and fight takes over.
    static std::shared_ptr<bt::Task> AttackTree() {
        auto walkOn = std::make_shared<bt::Sequence>();
        walkOn->children = {std::make_shared<Framework::Bots::IsTargetDead>(), std::make_shared<Framework::Bots::GoToNextAdventureStage>()};
        auto reach = std::make_shared<bt::Selector>();
        auto move = std::make_shared<Framework::Bots::MoveToTarget>();
        // The same 0.6 appears in the hand-written loop, which keeps the two walks comparable;
        // change them together.
        move->stopDistance = 0.6f;
        // Order matters: the selector starts the walk only when the combo has failed, so a bot in
        // reach attacks instead of moving.
        reach->children = {std::make_shared<Framework::Bots::BasicAttackCombo>(), move};
        auto fight = std::make_shared<bt::Sequence>();
        fight->children = {std::make_shared<Framework::Bots::FaceToTarget>(), reach};
        auto root = std::make_shared<bt::Selector>();
        root->children = {walkOn, fight};
        return root;
    }
};

void BM_TwentyBotsTickTheirTrees(benchmark::State& state) {
    BotStage stage;
    for (auto* tree : stage.trees) tree->SetRoot(BotStage::AttackTree());
    for (auto* tree : stage.trees) tree->Tick();  // the first starts allocate nothing later
    // Read after the warm-up tick, so what building the trees and starting them allocates stays
    // out of allocs/frame.
    const std::size_t before = Bench::AllocationCounter::count();
    for (auto _ : state)
        for (auto* tree : stage.trees) tree->Tick();
    state.counters["allocs/frame"] = static_cast<double>(Bench::AllocationCounter::count() - before) / static_cast<double>(state.iterations());
    // The warm-up tick pressed controls too, hence the + 1: after 100 iterations the counter holds
    // the presses of 101 ticks.
    state.counters["presses/frame"] = static_cast<double>(stage.presses) / static_cast<double>(state.iterations() + 1);
}
BENCHMARK(BM_TwentyBotsTickTheirTrees);

// The same presses by hand: distance, then hold and attack in reach or walk toward the target.
void BM_TwentyBotsPressByHand(benchmark::State& state) {
    // The trees exist here as well but have no root set and are never ticked; the loop drives the
    // input handlers directly.
    BotStage stage;
    for (auto _ : state) {
        for (std::size_t i = 0; i < stage.heroes.size(); ++i) {
            Actor& hero = *stage.heroes[i];
            IInputHandler& input = hero.InputHandler();
            const Host::Vector3 at = hero.CachedTransform().position();
            const Host::Vector3 target = stage.dummy->CachedTransform().position();
            hero.MovementEngine().SyncGraphicRotation(target - at);
            // Distance is measured along x only, the axis on which the bots are spread.
            const float d = std::fabs(target.x - at.x);
            // With the dummy at x = 0, a bot at 0.5 attacks and one at -1 walks with stick
            // direction 1. Each bot takes one of the two branches, so it invokes one control a
            // frame.
            if (d < 0.8f) {
                input.SetIsHoldingAttackButton(true);
                input.InvokeControl(ControlCode::Attack);
            } else if (d > 0.6f) {
                input.SetIsUsingJoystick(true);
                input.SetJoystickDirection({target.x >= at.x ? 1.f : -1.f, 0.f});
                input.InvokeControl(ControlCode::Move);
            }
        }
    }
    // No warm-up frame ran here, so the iterations alone are the divisor.
    state.counters["presses/frame"] = static_cast<double>(stage.presses) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TwentyBotsPressByHand);

// ---- loading ----

const std::vector<std::string> kBaseParts = {"AI/GreatSword/Base", "AI/GreatSword/BasicAttack", "AI/GreatSword/Skill2",
                                             "AI/GreatSword/Skill5", "AI/GreatSword/Dodge2"};

// A file that cannot be opened yields an empty string rather than an error at this point.
std::string TreeFileText(const std::string& path) {
    std::ifstream in(std::string(RPG_SOURCE_DIR) + "/data/" + bt::TreeFileKey(path));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Stands for the parts of the base tree: the preloaded assets, as the skill references answer.
class BenchPartsReference : public bt::ReferenceTask {
public:
    // The variable holds a pointer to the vector: the first star reaches that pointer, the second
    // the vector, which is returned as a copy. "parts" must be set before the tree loads.
    std::vector<std::shared_ptr<const bt::TreeAsset>> GetExternalBehaviors(bt::BehaviourTree& tree) override {
        return **tree.GetVariableValue<const std::vector<std::shared_ptr<const bt::TreeAsset>>*>("parts");
    }
};
// The name must equal the "class" value in the BenchMain JSON below, which is how the parser finds
// this task.
HOST_REGISTER_TASK(BenchPartsReference, "BenchPartsReference");

// Reading and parsing happen before the loop, so only the repeated Load of one tree is timed.
void BM_LoadBaseTreeWithItsReferences(benchmark::State& state) {
    Host::Engine::Reset();
    std::vector<std::shared_ptr<const bt::TreeAsset>> parts;
    for (const auto& path : kBaseParts) parts.push_back(bt::ParseTreeAsset(path, TreeFileText(path)));
    const auto main = bt::ParseTreeAsset("BenchMain", R"({"root":{"class":"BenchPartsReference"}})");
    auto& tree = Host::GameObject::Create("Bot").AddComponent<bt::BehaviourTree>();
    // The cast makes the stored type the pointer to const that GetExternalBehaviors asks for. Only
    // the address is stored, so parts must outlive the loads.
    tree.SetVariable("parts", static_cast<const decltype(parts)*>(&parts));
    tree.SetExternalBehavior(main);
    for (auto _ : state) benchmark::DoNotOptimize(tree.Load());
}
BENCHMARK(BM_LoadBaseTreeWithItsReferences);

// The texts are read up front to keep disk time out; index i pairs each text with its path.
void BM_ParseBaseTreeFiles(benchmark::State& state) {
    std::vector<std::string> texts;
    for (const auto& path : kBaseParts) texts.push_back(TreeFileText(path));
    for (auto _ : state)
        for (std::size_t i = 0; i < texts.size(); ++i) benchmark::DoNotOptimize(bt::ParseTreeAsset(kBaseParts[i], texts[i]));
}
BENCHMARK(BM_ParseBaseTreeFiles);

}  // namespace
