// The stage-event model: cells parsed into entries, the factory's creators by id (the first one
// stays, unknown ids give the shared null event), the controller's calls in list order and its
// blocking only while an event runs, and the chance test's ends.
#include "game/features/scenes/events/StageEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/sheets/RSDConverterStagehostAOT.h"
#include "host/core/Engine.h"
#include "host/log/Log.h"
#include "host/random/Random.h"

namespace {

using Framework::Data::RSDConverterStagehostAOT;
using Framework::Data::StageEventParams;
using namespace Framework::Stages;

// Records every call it gets, with a chance draw made at creation like the chest's.
class RecordingEvent : public BaseStageEvent {
public:
    // The trace is held by reference, so the vector has to outlive the event. The fixture's member
    // vector does that for events made inside a test.
    RecordingEvent(std::string name, std::vector<std::string>& trace, bool blocking)
        : _name(std::move(name)), _trace(trace), _blocking(blocking) {}
    bool BlockingWaveTransition() const override { return _blocking; }
    void StartStage() override { _trace.push_back(_name + " stage"); }
    void StartWave(int w, bool last) override { _trace.push_back(_name + " wave " + std::to_string(w) + (last ? " last" : "")); }
    // The last-wave flag is dropped here, so the expected line is plain "end wave 0" even when the
    // controller is called with true. Only StartWave shows the flag.
    void EndWave(int w, bool) override { _trace.push_back(_name + " end wave " + std::to_string(w)); }
    void StartTurn(int w, int t) override { _trace.push_back(_name + " turn " + std::to_string(w) + "." + std::to_string(t)); }
    void EndTurn(int w, int t) override { _trace.push_back(_name + " end turn " + std::to_string(w) + "." + std::to_string(t)); }
    void Execute(int w, int t) override { _trace.push_back(_name + " execute " + std::to_string(w) + "." + std::to_string(t)); }
    void Dispose() override { _trace.push_back(_name + " dispose"); }
    using BaseStageEvent::SetEventState;
    // Drawn by the member initializer, so each constructed event takes its own value and keeps it.
    // Comparing two of these tells whether the factory built two objects or reused one.
    float draw = Host::Random::value();

private:
    std::string _name;
    std::vector<std::string>& _trace;
    bool _blocking;
};

// Stands in for a real creator. It hands its own trace on to each event it makes, so creator and
// event lines land in one list in call order.
class RecordingCreator : public IEventCreator {
public:
    RecordingCreator(std::string id, std::vector<std::string>& trace) : _id(std::move(id)), _trace(trace) {}
    const std::string& Id() const override { return _id; }
    std::shared_ptr<IStageEvent> Create(const std::vector<std::string>& parameters) override {
        // Stored before the event is made, so a test with two creators of the same id can tell
        // which one the factory asked and with what parameters.
        seen.push_back(parameters);
        return std::make_shared<RecordingEvent>(_id, _trace, false);
    }
    void Dispose() override { _trace.push_back(_id + " creator dispose"); }
    std::vector<std::vector<std::string>> seen;

private:
    std::string _id;
    std::vector<std::string>& _trace;
};

class StageEventsTest : public ::testing::Test {
protected:
    // Reset runs before the test as well as after it, so a test does not depend on what ran
    // earlier in the same process.
    void SetUp() override { Host::Engine::Reset(); }
    void TearDown() override { Host::Engine::Reset(); }
    std::vector<std::string> trace;
};

TEST_F(StageEventsTest, TheCellKeepsItsEntriesInOrderAndDropsSpacesLineBreaksAndParentheses) {
    // A comma ends an entry and a semicolon ends a field. The first field is the id and the rest
    // are parameters, so "LootChest;1" gives the id LootChest with the one parameter "1".
    const auto events = RSDConverterStagehostAOT::ParseStageEventParamsArray(" (Elite;1;0;0;Rare;Monster) ,LootChest;1");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], (StageEventParams{"Elite", {"1", "0", "0", "Rare", "Monster"}}));
    EXPECT_EQ(events[1], (StageEventParams{"LootChest", {"1"}}));
    // Spaces around the id and a line break inside the parameters must vanish before the fields
    // are compared. Otherwise " Elite " would not match a creator's id, and "\n0" would not equal
    // "0".
    EXPECT_EQ(RSDConverterStagehostAOT::ParseStageEventParamsArray("( Elite ; 1;\n0;0;Rare )"),
              RSDConverterStagehostAOT::ParseStageEventParamsArray("Elite;1;0;0;Rare"));
    // Empty pieces are kept: they become null events.
    const auto gaps = RSDConverterStagehostAOT::ParseStageEventParamsArray("Elite;1,,");
    // Two commas make three pieces, the last two empty. Keeping them means the number of events
    // follows the number of pieces in the cell.
    ASSERT_EQ(gaps.size(), 3u);
    EXPECT_EQ(gaps[1].EventId, "");
}

TEST_F(StageEventsTest, TheFactoryKeepsTheFirstCreatorOfAnIdAndGivesTheSharedNullEventForOthers) {
    StageEventFactory factory;
    auto first = std::make_shared<RecordingCreator>("Elite", trace);
    auto second = std::make_shared<RecordingCreator>("Elite", trace);
    factory.AddCreator(first);
    // A second creator with a known id is ignored, neither replacing the first nor standing beside
    // it. Registration order therefore decides which one serves the id.
    factory.AddCreator(second);
    ASSERT_EQ(factory.EventCreators().size(), 1u);
    // Opened after both AddCreator calls, so the empty check below covers only what the
    // CreateStageEvent calls log.
    Host::LogCapture log;
    auto made = factory.CreateStageEvent({"Elite", {"1", "0"}});
    EXPECT_NE(made, NullStageEvent::Instance());
    EXPECT_EQ(first->seen, (std::vector<std::vector<std::string>>{{"1", "0"}}));
    EXPECT_TRUE(second->seen.empty());
    // A tower row's chest, an empty piece, and an id of another case: null, silently.
    EXPECT_EQ(factory.CreateStageEvent({"LootChest", {"1"}}), NullStageEvent::Instance());
    EXPECT_EQ(factory.CreateStageEvent({"", {}}), NullStageEvent::Instance());
    EXPECT_EQ(factory.CreateStageEvent({"elite", {}}), NullStageEvent::Instance());
    EXPECT_TRUE(log.entries().empty());
    // Disposing the factory disposes the creators it kept and then holds none. The single trace
    // line also shows that the refused second creator was not disposed with them.
    factory.Dispose();
    EXPECT_EQ(trace, (std::vector<std::string>{"Elite creator dispose"}));
    EXPECT_TRUE(factory.EventCreators().empty());
}

TEST_F(StageEventsTest, TwoIdenticalEntriesMakeTwoEventsWithTheirOwnDraws) {
    StageEventFactory factory;
    factory.AddCreator(std::make_shared<RecordingCreator>("Elite", trace));
    const auto cell = RSDConverterStagehostAOT::ParseStageEventParamsArray("Elite;1,Elite;1");
    // The cast is needed to reach draw, which the interface does not have. Had the factory given
    // the null event, the cast would yield a null pointer and the ASSERT below would stop the test
    // before it is read.
    auto a = std::dynamic_pointer_cast<RecordingEvent>(factory.CreateStageEvent(cell[0]));
    auto b = std::dynamic_pointer_cast<RecordingEvent>(factory.CreateStageEvent(cell[1]));
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    // A factory that cached events by id or by parameters would hand out one object with one draw,
    // and both entries of the cell would then succeed or fail together.
    EXPECT_NE(a->draw, b->draw);
}

TEST_F(StageEventsTest, TheControllerCallsEveryEventInListOrderAndDisposeKeepsTheList) {
    StageEventController controller;
    controller.AddStageEvent(std::make_shared<RecordingEvent>("a", trace, false));
    // The null event sits between the two recorders to show that it neither stops the round nor
    // writes to the trace. It still counts in the list size of 3 checked at the end.
    controller.AddStageEvent(NullStageEvent::Instance());
    controller.AddStageEvent(std::make_shared<RecordingEvent>("b", trace, false));
    controller.StartStage();
    controller.StartWave(0, true);
    // StartTurn gets turn 1 and EndTurn turn 2 on purpose. The trace shows "turn 0.1" and "end
    // turn 0.2", so the controller passes on the numbers it is given instead of remembering its
    // own.
    controller.StartTurn(0, 1);
    controller.EndTurn(0, 2);
    controller.Execute(0, 1);
    controller.EndWave(0, true);
    controller.Dispose();
    // Each call goes to a and then b before the next call starts, so the lines are grouped by call
    // and not by event.
    EXPECT_EQ(trace, (std::vector<std::string>{"a stage", "b stage", "a wave 0 last", "b wave 0 last", "a turn 0.1",
                                               "b turn 0.1", "a end turn 0.2", "b end turn 0.2", "a execute 0.1",
                                               "b execute 0.1", "a end wave 0", "b end wave 0", "a dispose",
                                               "b dispose"}));
    EXPECT_EQ(controller.StageEvents().size(), 3u);
    // Neither EndWave nor Dispose brings the controller's state back: after both it still reads
    // Executing.
    EXPECT_EQ(controller.EventState(), StageEventState::Executing);
}

TEST_F(StageEventsTest, OnlyARunningBlockingEventHoldsTheRoom) {
    // Executing a controller that has no events must not hold the room, because nothing in it
    // could ever complete and release it. Blocking comes from the events, not from the
    // controller's own state.
    StageEventController empty;
    empty.StartStage();
    empty.Execute(0, 0);
    EXPECT_FALSE(empty.BlockingWaveTransition());

    StageEventController controller;
    auto quiet = std::make_shared<RecordingEvent>("quiet", trace, false);
    auto blocking = std::make_shared<RecordingEvent>("chest", trace, true);
    controller.AddStageEvent(quiet);
    controller.AddStageEvent(blocking);
    // One event runs without the blocking flag, the other has the flag but does not run. Both
    // conditions must hold in the same event, so the controller may not combine the state of one
    // with the flag of the other.
    quiet->SetEventState(StageEventState::Executing);
    EXPECT_FALSE(controller.BlockingWaveTransition());  // Ready
    blocking->SetEventState(StageEventState::Executing);
    EXPECT_TRUE(controller.BlockingWaveTransition());
    // Completing the event is enough to release the room; it stays in the list.
    blocking->SetEventState(StageEventState::Completed);
    EXPECT_FALSE(controller.BlockingWaveTransition());
}

TEST_F(StageEventsTest, ChanceOneAlwaysPassesAndANumberThatDoesNotParseIsLoggedWithTheEventAndParameter) {
    // One try could pass by luck, so each end is tried 200 times. A chance of 1 has to pass on the
    // highest draw and a chance of 0 has to fail on the lowest, which depends on how the
    // comparison treats equality.
    for (int i = 0; i < 200; ++i) ASSERT_TRUE(PassStageEventChance(1.f));
    int passed = 0;
    for (int i = 0; i < 200; ++i) passed += PassStageEventChance(0.f) ? 1 : 0;
    EXPECT_EQ(passed, 0);
    Host::LogCapture log;
    EXPECT_FALSE(StageEventFloatParam("Elite", {"x1"}, 0).has_value());
    // Index 1 of a one-element list is a missing parameter. It gives no value and one log entry,
    // just like the unreadable "x1", while the good read of "3" logs nothing. That makes the two
    // entries counted below.
    EXPECT_FALSE(StageEventIntParam("Elite", {"1"}, 1).has_value());
    EXPECT_EQ(*StageEventIntParam("Elite", {"1", "3"}, 1), 3);
    ASSERT_EQ(log.entries().size(), 2u);
    EXPECT_EQ(log.entries()[0].text, "Stage event Elite: parameter 0 'x1' is not a number");
}

}  // namespace
