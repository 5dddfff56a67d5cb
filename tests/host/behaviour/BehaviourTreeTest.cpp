/*
 * Tests behaviour trees from two sides: nodes built in code and ticked by the engine's frames, and
 * trees parsed from JSON and ticked by hand. Small test nodes count their calls or append their
 * names to a string, so a test can tell which nodes ran, in which order and how often. In the JSON
 * tests, text becomes a shared asset, the tree builds its nodes from that asset on loading, and
 * each tick then yields a status and a log. Tree variables carry the log and the asset table to
 * the nodes.
 */
#include "host/behaviour/BehaviourTree.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "host/behaviour/TreeAsset.h"
#include "host/log/Log.h"

#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/math/Vector.h"

namespace {

using namespace Host::BehaviourTrees;
namespace bt = Host::BehaviourTrees;  // Host::Task is another Task

// Counts the three callbacks, so a test can see when a run starts, goes on and ends.
class CountingTask : public bt::Task {
public:
    int starts = 0, updates = 0, ends = 0;
    int runFor = 2;  // frames running before success
    void OnStart(BehaviourTree&) override { ++starts; }
    bt::TaskStatus OnUpdate(BehaviourTree&) override {
        // With runFor at 2, update 1 gives Running and update 2 gives Success. The count is not
        // cleared in OnStart, so a run that was cut short shifts the next one; runFor must not be
        // 0.
        return ++updates % runFor == 0 ? bt::TaskStatus::Success : bt::TaskStatus::Running;
    }
    void OnEnd(BehaviourTree&) override { ++ends; }
};

class BehaviourTreeTest : public ::testing::Test {
protected:
    void SetUp() override { Host::Engine::Reset(); }
    void TearDown() override { Host::Engine::Reset(); }
};

TEST_F(BehaviourTreeTest, VariablesAreReadAndWrittenByNameWithTheirType) {
    auto& tree = Host::GameObject::Create("Bot").AddComponent<BehaviourTree>();
    tree.SetVariable("EndGame", false);
    tree.SetVariable("ExpectedBound", Host::Vector2{1.f, 9.f});
    tree.SetVariable("EndGame", true);
    EXPECT_TRUE(*tree.GetVariableValue<bool>("EndGame"));
    EXPECT_EQ(*tree.GetVariableValue<Host::Vector2>("ExpectedBound"), (Host::Vector2{1.f, 9.f}));
    EXPECT_EQ(tree.GetVariableValue<int>("EndGame"), nullptr);  // another type reads as none
    EXPECT_EQ(tree.GetVariable("Missing"), nullptr);
    // The second write to "EndGame" replaced its value, so two names remain.
    EXPECT_EQ(tree.variableCount(), 2u);
    tree.RemoveVariable("EndGame");
    EXPECT_FALSE(tree.HasVariable("EndGame"));
}

TEST_F(BehaviourTreeTest, AnEnabledTreeTicksItsRootAndADisabledOneEndsItAndStops) {
    // Nobody calls Tick here: an added tree is ticked by each engine step.
    auto& tree = Host::GameObject::Create("Bot").AddComponent<BehaviourTree>();
    auto task = std::make_shared<CountingTask>();
    tree.SetRoot(task);
    Host::Engine::Step(0.1f);
    EXPECT_EQ(tree.status(), bt::TaskStatus::Running);
    Host::Engine::Step(0.1f);
    EXPECT_EQ(tree.status(), bt::TaskStatus::Success);
    EXPECT_EQ(task->starts, 1);
    EXPECT_EQ(task->ends, 1);
    Host::Engine::Step(0.1f);  // starts again
    tree.DisableBehavior();
    // Disabling in the middle of a run still calls OnEnd, so each start so far has its matching
    // end.
    EXPECT_EQ(task->ends, 2);
    Host::Engine::Step(0.1f);
    // The step taken while disabled adds no update, leaving the three from before.
    EXPECT_EQ(task->updates, 3);
    tree.EnableBehavior();
    Host::Engine::Step(0.1f);
    // Enabling does not resume the run that was stopped; the next step starts another.
    EXPECT_EQ(task->starts, 3);
}

}  // namespace

// ---- the node kinds and trees from data ----

namespace {

using Host::BehaviourTrees::TaskStatus;
using Assets = std::map<std::string, std::shared_ptr<const bt::TreeAsset>>;

// Appends its name to the tree's "log" on every tick and answers `answer` after `runFor` ticks.
class RecordTask : public bt::Action {
public:
    std::string name;
    TaskStatus answer = TaskStatus::Success;
    int runFor = 1;
    float priority = 0.f;
    // Read and written through the tree, because the field can be bound to one of its variables.
    bt::Shared<int> ticks;
    // Refilled at every start, so a run always lasts its full number of ticks, even after one that
    // was cut short.
    void OnStart(BehaviourTree&) override { left_ = runFor; }
    TaskStatus OnUpdate(BehaviourTree& tree) override {
        // The variable holds a pointer to the string and the lookup returns a pointer to that
        // variable, hence the two dereferences. In a tree without "log" nothing is recorded.
        if (auto* log = tree.GetVariableValue<std::string*>("log")) **log += name;
        ticks.Set(tree, ticks.Get(tree) + 1);
        // With runFor at 2 the first tick leaves 1 and gives Running, the second leaves 0 and
        // gives the answer. At 1 the answer comes at once.
        return --left_ > 0 ? TaskStatus::Running : answer;
    }
    float Priority() const override { return priority; }

private:
    int left_ = 0;
};

// Lets its child run while the tree's "open" is true.
class GateDecorator : public bt::Decorator {
public:
    // A missing "open", or one that is not a bool, reads as null and keeps the gate closed.
    bool CanExecute(BehaviourTree& tree) override {
        const bool* open = tree.GetVariableValue<bool>("open");
        return open && *open;
    }
};

// Turns its paths into assets through the table stored in the "assets" variable, keeping their
// order.
class AssetReference : public bt::ReferenceTask {
public:
    std::vector<std::string> paths;
    std::vector<std::shared_ptr<const bt::TreeAsset>> GetExternalBehaviors(BehaviourTree& tree) override {
        std::vector<std::shared_ptr<const bt::TreeAsset>> out;
        // The variable must have been set with exactly this pointer type, since a lookup by
        // another type returns null.
        const Assets* assets = *tree.GetVariableValue<const Assets*>("assets");
        // at() throws for a path that was never added, so every asset has to be in the table
        // before the tree that names it is loaded.
        for (const auto& path : paths) out.push_back(assets->at(path));
        return out;
    }
};

// The quoted name is what "class" means in the JSON, and the field names are the keys allowed
// under "fields"; a key not listed here makes the load fail.
HOST_REGISTER_TASK(RecordTask, "TestRecord")
    .Field("name", &RecordTask::name)
    .Field("answer", &RecordTask::answer)
    .Field("runFor", &RecordTask::runFor)
    .Field("priority", &RecordTask::priority)
    .Field("ticks", &RecordTask::ticks);
HOST_REGISTER_TASK(GateDecorator, "TestGate");
HOST_REGISTER_TASK(AssetReference, "TestReference").Field("paths", &AssetReference::paths);

// Holds one tree for the whole test, together with the log and the asset table its variables point
// to.
class BehaviourTreeDataTest : public BehaviourTreeTest {
protected:
    BehaviourTree& tree = Host::GameObject::Create("Bot").AddComponent<BehaviourTree>();
    std::string log;
    Assets assets;

    // Replaces the base set-up without calling it: the member initializer has already created the
    // tree, and a reset here would come after that. The base TearDown still resets the engine.
    void SetUp() override {
        // Leaves ticking to the test, so each Tick() call below is exactly one tick.
        tree.SetTickedByOwner(true);
        tree.SetVariable("log", &log);
        // The cast matters: without it the variable would hold a pointer to a non-const table, and
        // the lookup in AssetReference would find nothing.
        tree.SetVariable("assets", static_cast<const Assets*>(&assets));
    }
    // The path is also the name used for the tree in error messages. Adding the same path again
    // replaces the asset.
    void Add(const std::string& path, const std::string& text) { assets[path] = bt::ParseTreeAsset(path, text); }
    bool Load(const std::string& path) {
        tree.SetExternalBehavior(assets.at(path));
        return tree.Load();
    }
    // Clears the log first, so the result covers only these ticks and not those before them.
    std::string TickLog(int ticks) {
        log.clear();
        for (int i = 0; i < ticks; ++i) tree.Tick();
        return log;
    }
};

TEST_F(BehaviourTreeDataTest, CompositesAnswerAsTheirChildrenDo) {
    struct Case {
        const char* name;
        const char* root;
        TaskStatus status;
        const char* log;
    };
    // The log shows which children were reached. In the sequence "c" is missing because "b"
    // failed; in the priority case every child fails, so all three are tried, 5 before the two at
    // 1.
    const Case cases[] = {
        {"sequence stops at a failure", R"({"class":"Sequence","children":[{"class":"TestRecord","fields":{"name":"a"}},
            {"class":"TestRecord","fields":{"name":"b","answer":"Failure"}},{"class":"TestRecord","fields":{"name":"c"}}]})",
         TaskStatus::Failure, "ab"},
        {"selector stops at a success", R"({"class":"Selector","children":[{"class":"TestRecord","fields":{"name":"a","answer":"Failure"}},
            {"class":"TestRecord","fields":{"name":"b"}},{"class":"TestRecord","fields":{"name":"c"}}]})",
         TaskStatus::Success, "ab"},
        {"priority selector tries the highest first, ties in order", R"({"class":"PrioritySelector","children":[
            {"class":"TestRecord","fields":{"name":"a","answer":"Failure","priority":1}},
            {"class":"TestRecord","fields":{"name":"b","answer":"Failure","priority":5}},
            {"class":"TestRecord","fields":{"name":"c","answer":"Failure","priority":1}}]})",
         TaskStatus::Failure, "bac"},
        {"parallel fails as soon as one child fails", R"({"class":"Parallel","children":[{"class":"TestRecord","fields":{"name":"a","runFor":3}},
            {"class":"TestRecord","fields":{"name":"b","answer":"Failure"}}]})",
         TaskStatus::Failure, "ab"},
        {"inverter", R"({"class":"Inverter","children":[{"class":"TestRecord","fields":{"name":"a"}}]})", TaskStatus::Failure, "a"},
        {"gate closed before its child ran", R"({"class":"TestGate","children":[{"class":"TestRecord","fields":{"name":"a"}}]})",
         TaskStatus::Failure, ""},
    };
    for (const auto& c : cases) {
        // Every case reuses the path "t" and the same tree, so each load must replace the nodes of
        // the previous case.
        Add("t", std::string(R"({"root":)") + c.root + "}");
        ASSERT_TRUE(Load("t")) << c.name;
        EXPECT_EQ(TickLog(1), c.log) << c.name;
        EXPECT_EQ(tree.status(), c.status) << c.name;
    }
}

TEST_F(BehaviourTreeDataTest, ARepeaterRunsItsChildOncePerTickAndAParallelWaitsForAll) {
    Add("r", R"({"root":{"class":"Repeater","fields":{"count":3},"children":[{"class":"TestRecord","fields":{"name":"a"}}]}})");
    ASSERT_TRUE(Load("r"));
    // Each tick is one complete run of the child, so after two of the three the repeater is still
    // running.
    EXPECT_EQ(TickLog(2), "aa");
    EXPECT_EQ(tree.status(), TaskStatus::Running);
    EXPECT_EQ(TickLog(1), "a");
    EXPECT_EQ(tree.status(), TaskStatus::Success);

    Add("p", R"({"root":{"class":"Parallel","children":[{"class":"TestRecord","fields":{"name":"a","runFor":2}},
        {"class":"TestRecord","fields":{"name":"b"}}]}})");
    ASSERT_TRUE(Load("p"));
    EXPECT_EQ(TickLog(1), "ab");
    EXPECT_EQ(tree.status(), TaskStatus::Running);
    EXPECT_EQ(TickLog(1), "a");  // b is done and is not run again
    EXPECT_EQ(tree.status(), TaskStatus::Success);
}

TEST_F(BehaviourTreeDataTest, ADecoratorRerunsItsChildWhileOpenAndStopsItWhenItCloses) {
    Add("g", R"({"root":{"class":"TestGate","children":[{"class":"TestRecord","fields":{"name":"a","runFor":2}}]}})");
    ASSERT_TRUE(Load("g"));
    tree.SetVariable("open", true);
    // Ticks 1 and 2 finish the first run and tick 3 begins the second, which still needs one more;
    // that is why the status is Running.
    EXPECT_EQ(TickLog(3), "aaa");  // one run of two ticks, then a second run
    EXPECT_EQ(tree.status(), TaskStatus::Running);
    tree.SetVariable("open", false);
    // Unlike the closed gate in the table of cases, which failed because its child had never run.
    EXPECT_EQ(TickLog(1), "");  // stopped mid-run: counts as a success
    EXPECT_EQ(tree.status(), TaskStatus::Success);
}

TEST_F(BehaviourTreeDataTest, BoundFieldsReadAndWriteTreeVariablesAndDeclaredOnesStartWithTheirValue) {
    Add("v", R"({"variables":{"Count":{"type":"int","value":5}},
        "root":{"class":"TestRecord","fields":{"name":"a","ticks":{"var":"Count"}}}})");
    ASSERT_TRUE(Load("v"));
    tree.Tick();
    // The bound field reads the declared 5, adds one and writes 6 back to the variable; the next
    // tick makes it 7.
    EXPECT_EQ(*tree.GetVariableValue<int>("Count"), 6);
    tree.Tick();
    EXPECT_EQ(*tree.GetVariableValue<int>("Count"), 7);
}

TEST_F(BehaviourTreeDataTest, ReferencesAreSplicedInTheirPlaceRecursively) {
    Add("leaf", R"({"variables":{"FromLeaf":{"type":"bool","value":true}},"root":{"class":"TestRecord","fields":{"name":"L"}}})");
    Add("mid", R"({"root":{"class":"Sequence","children":[{"class":"TestRecord","fields":{"name":"m"}},
        {"class":"TestReference","fields":{"paths":["leaf"]}}]}})");
    Add("main", R"({"root":{"class":"Sequence","children":[{"class":"TestReference","fields":{"paths":["mid","leaf"]}},
        {"class":"TestRecord","fields":{"name":"z"}}]}})");
    ASSERT_TRUE(Load("main"));
    // "mid" gives m and then its own leaf L, the second path gives another L, and z follows as the
    // next child of the sequence.
    EXPECT_EQ(TickLog(1), "mLLz");
    // A variable declared in a referenced asset ends up in the tree that refers to it.
    EXPECT_TRUE(*tree.GetVariableValue<bool>("FromLeaf"));
}

TEST_F(BehaviourTreeDataTest, BrokenTreesAreRefusedWithTheirReason) {
    Add("loop", R"({"root":{"class":"Sequence","children":[{"class":"TestReference","fields":{"paths":["back"]}}]}})");
    Add("back", R"({"root":{"class":"TestReference","fields":{"paths":["loop"]}}})");
    Add("unknown", R"({"root":{"class":"NoSuchNode"}})");
    Add("field", R"({"root":{"class":"TestRecord","fields":{"colour":"red"}}})");
    const std::pair<const char*, const char*> cases[] = {
        {"loop", "tree \"back\" reaches \"loop\" again"},
        {"unknown", "tree \"unknown\": no node class \"NoSuchNode\""},
        {"field", "tree \"field\": TestRecord has no field \"colour\""},
    };
    for (const auto& [path, message] : cases) {
        Host::LogCapture capture;
        EXPECT_FALSE(Load(path)) << path;
        // A refused load leaves no nodes behind, neither its own nor those of an earlier tree.
        EXPECT_EQ(tree.root(), nullptr) << path;
        EXPECT_TRUE(capture.Contains(message)) << path;
    }
    // A root without a class is already rejected while parsing, by an exception; an unknown class
    // or field passes the parser and fails only on loading.
    EXPECT_THROW(bt::ParseTreeAsset("bad", "{\"root\":{}}"), bt::TreeFormatError);
}

TEST_F(BehaviourTreeDataTest, AnEnabledTreeIsBuiltAfreshOnItsFirstTick) {
    Add("c", R"({"root":{"class":"TestRecord","fields":{"name":"a","runFor":5}}})");
    // Only sets the asset, without calling Load; the first tick has to build the nodes.
    tree.SetExternalBehavior(assets.at("c"));
    EXPECT_EQ(TickLog(1), "a");
    ASSERT_NE(tree.root(), nullptr);
    // The cast holds because the root's class "TestRecord" is registered for RecordTask. The new
    // name goes into this tree's node, not into the shared asset.
    static_cast<RecordTask*>(tree.root())->name = "changed";
    EXPECT_EQ(TickLog(1), "changed");
    tree.DisableBehavior();
    tree.EnableBehavior();
    EXPECT_EQ(TickLog(1), "a");  // new nodes from the asset
}

}  // namespace
