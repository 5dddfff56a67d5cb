// The companion's nodes on an ally hero beside its friend: how near counts as close, and the
// watch-then-replay of the friend's stick and buttons.

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "framework/events/Messenger.h"
#include "game/battle/bots/BotCompanion.h"
#include "tests/game/battle/bots/BotKit.h"

namespace {

using namespace BotKit;
using namespace Framework::Bots;
using Tallowpine::EventSystem::Messenger;

// Both bots report into the one presses log, so a count covers the friend's codes as well as the
// ally's. The tests set the friend's stick directly and tick only the ally's tree, which keeps the
// log to the ally's presses.
class BotCompanionTest : public BotTest {
protected:
    // The friend first, as the player's hero joins its team before any ally.
    void MakePair(float friendX) {
        mate = MakeBot({friendX, 0.f, 0.f});
        ally = MakeBot();
        Stand(mate);
        Stand(ally);
        // Drops whatever was pressed during the entrances, so counts start from two standing
        // heroes.
        presses.codes.clear();
    }
    // Runs the node to its end; per replay tick (1-based), the codes other than Move it pressed.
    std::map<int, Codes> RunMirror(ObserveAndMirrorActionPlayer& mirror,
                                   const std::map<int, std::vector<const char*>>& eventsAfterWatchedTick,
                                   const std::function<void()>& eachReplayTick = {}) {
        // Tells the two phases apart by the record count: a tick that raises it was a watching
        // tick, and a running tick that leaves it unchanged was a replay tick. A replay tick
        // without presses other than Move gets no entry in the map.
        std::map<int, Codes> replayed;
        int replayTick = 0;
        // Caps the run, so a node that never ends gives a failed expectation and not a hang.
        for (int guard = 0; guard < 1000; ++guard) {
            const int recorded = mirror.RecordTickCount();
            // Marks the end of the log before the tick; what lies beyond it afterwards was pressed
            // by this tick.
            const size_t before = presses.codes.size();
            const TaskStatus status = Tick(ally);
            // The tick that ends the node is not counted, its presses are not collected and
            // eachReplayTick is not called for it.
            if (status != TaskStatus::Running) break;
            if (mirror.RecordTickCount() != recorded) {
                // Events go out after the watched tick with that number, so they fall between it
                // and the next one.
                const auto events = eventsAfterWatchedTick.find(mirror.RecordTickCount());
                if (events != eventsAfterWatchedTick.end())
                    for (const char* event : events->second) Messenger::Broadcast(event);
                continue;
            }
            ++replayTick;
            for (size_t i = before; i < presses.codes.size(); ++i)
                if (presses.codes[i] != ControlCode::Move) replayed[replayTick].push_back(presses.codes[i]);
            if (eachReplayTick) eachReplayTick();
        }
        return replayed;
    }

    Bot mate;
    Bot ally;
};

TEST_F(BotCompanionTest, CloseMeansUnderTwoToWalkOnAndUpToFiveToAsk) {
    struct Case {
        float friendX;
        TaskStatus move;
        TaskStatus close;
    };
    MakePair(0.f);
    // The walking limit lies between 1.5 and 5, while the asking limit includes 5 itself and is
    // passed at 5.01. Negative offsets show that the distance is taken without its sign.
    for (const Case& c : {Case{1.5f, TaskStatus::Success, TaskStatus::Success},
                          Case{-1.5f, TaskStatus::Success, TaskStatus::Success},
                          Case{5.f, TaskStatus::Running, TaskStatus::Success},
                          Case{-5.01f, TaskStatus::Running, TaskStatus::Failure}}) {
        // Placed relative to the ally's present x, so the gap is right wherever earlier cases left
        // it.
        mate.hero->transform().SetPosition({ally.X() + c.friendX, 0.f, 0.f});
        presses.codes.clear();
        Root(ally, std::make_shared<MoveCloseToFriendlyUnit>());
        EXPECT_EQ(Tick(ally), c.move) << c.friendX;
        if (c.move == TaskStatus::Running) {
            EXPECT_TRUE(ally.input->IsUsingJoystick());
            // The stick is pushed fully to one side whatever the distance: 5 gives 1 and -5.01
            // gives -1.
            EXPECT_EQ(ally.input->JoystickDirection().x, c.friendX > 0.f ? 1.f : -1.f);
            EXPECT_EQ(presses.Count(ControlCode::Move), 1);
        } else {
            EXPECT_FALSE(ally.input->IsUsingJoystick()) << c.friendX;
        }
        Root(ally, std::make_shared<IsFriendlyPlayerClose>());
        EXPECT_EQ(Tick(ally), c.close) << c.friendX;
    }
}

TEST_F(BotCompanionTest, WithNoActiveFriendEveryNodeFails) {
    MakePair(1.f);
    // At a distance of 1 the first two nodes would succeed, so their failure comes from the friend
    // being inactive.
    mate.hero->gameObject().SetActive(false);
    Root(ally, std::make_shared<MoveCloseToFriendlyUnit>());
    EXPECT_EQ(Tick(ally), TaskStatus::Failure);
    Root(ally, std::make_shared<IsFriendlyPlayerClose>());
    EXPECT_EQ(Tick(ally), TaskStatus::Failure);
    Root(ally, std::make_shared<ObserveAndMirrorActionPlayer>());
    EXPECT_EQ(Tick(ally), TaskStatus::Failure);
}

TEST_F(BotCompanionTest, PressesSeenWhileWatchingAreReplayedEachOnItsTickOnePerTick) {
    MakePair(1.f);
    auto mirror = std::make_shared<ObserveAndMirrorActionPlayer>();
    mirror->ObserveTime = 0.5f;
    Root(ally, mirror);
    // With a second listener each broadcast would be recorded twice, and extra jumps would show up
    // in the replay.
    Root(ally, mirror);  // a reload of the same node keeps one listener per event
    Messenger::Broadcast("injump");  // before the start: cleared by it
    const auto replayed =
        RunMirror(*mirror, {{3, {"injump", "injump"}}, {10, {"inatk"}}});
    // Both jumps came after watched tick 3; the first is replayed on tick 3 and the second is
    // pushed to tick 4. The attack has tick 10 to itself.
    const std::map<int, Codes> expected{
        {3, {ControlCode::Jump}}, {4, {ControlCode::Jump}}, {10, {ControlCode::Attack}}};
    EXPECT_EQ(replayed, expected);
    EXPECT_TRUE(mirror->PendingPresses().empty());
    EXPECT_FALSE(ally.input->IsUsingJoystick());
}

TEST_F(BotCompanionTest, EveryWatchedEventIsRecordedAsItsCode) {
    MakePair(1.f);
    auto mirror = std::make_shared<ObserveAndMirrorActionPlayer>();
    Root(ally, mirror);
    // This tick starts the watch. Broadcasts sent before it would not be kept, so the test stops
    // here if the node is not running.
    ASSERT_EQ(Tick(ally), TaskStatus::Running);
    for (const char* event : {"injump", "inatk", "indash", "inholdatk", "insk1", "insk2", "insk3", "inult"})
        Messenger::Broadcast(event);
    Codes codes;
    // Read from the node's own queue, because the presses log does not subscribe to HoldingAttack,
    // Skill2 or Skill3 and a replay would not show them there.
    for (const auto& press : mirror->PendingPresses()) codes.push_back(press.code);
    EXPECT_EQ(codes, (Codes{ControlCode::Jump, ControlCode::Attack, ControlCode::Dash, ControlCode::HoldingAttack,
                            ControlCode::Skill1, ControlCode::Skill2, ControlCode::Skill3, ControlCode::Skill4}));
    // Idle, the node keeps nothing.
    Root(ally, mirror);
    Messenger::Broadcast("inatk");
    // Still the eight from before: the idle node added nothing, and the old presses stay until the
    // next start clears them.
    EXPECT_EQ(mirror->PendingPresses().size(), 8u);
    // A node the tree dropped stops listening.
    Root(ally, std::make_shared<MoveCloseToFriendlyUnit>());
    // Gives up the test's own pointer to the node. The broadcast that follows has no expectation;
    // it only must not call into a node that is gone.
    mirror.reset();
    Messenger::Broadcast("injump");
}

TEST_F(BotCompanionTest, AStickHeldLeftRunsTheAllyLeftUntilTheRecordEnds) {
    MakePair(1.f);
    auto mirror = std::make_shared<ObserveAndMirrorActionPlayer>();
    mirror->ObserveTime = 0.5f;
    Root(ally, mirror);
    mate.input->SetIsUsingJoystick(true);
    // A light push of -0.4 is replayed as a full -1, so only the side is carried over, not the
    // strength.
    mate.input->SetJoystickDirection({-0.4f, 0.f});
    const float start = ally.X();
    int leftTicks = 0;
    RunMirror(*mirror, {}, [&] {
        if (ally.input->IsUsingJoystick() && ally.input->JoystickDirection().x == -1.f) ++leftTicks;
    });
    EXPECT_GE(leftTicks, mirror->RecordTickCount() - 1);
    EXPECT_EQ(presses.Count(ControlCode::Move), mirror->RecordTickCount() - 1) << "the replay starts at the second value";
    // At a speed of 5 for about half a second the ally covers roughly 2.5 units, so a limit of 1
    // leaves ample room.
    EXPECT_LT(ally.X(), start - 1.f);
    // The friend's stick is still held here, so the release comes from the ally's own node ending.
    EXPECT_FALSE(ally.input->IsUsingJoystick());
    EXPECT_EQ(ally.input->JoystickDirection().x, 0.f);
}

}  // namespace
