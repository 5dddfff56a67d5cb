#pragma once
// The companion's nodes: an ally hero raised beside the player stays near its friend (the first
// active hero among its team's allies, the player's hero in practice), asks whether the friend is
// close, and copies the friend: it watches the friend's stick and buttons for a while, then plays
// them back on its own input. All three fail while there is no friend.

#include <vector>

#include "framework/events/Subscription.h"
#include "game/battle/bots/BotNodeKit.h"
#include "host/core/RuntimeOnly.h"

namespace Framework::Bots {

// The first hero of the hero's team's allies, in joining order, that is active in the scene and is
// not the hero itself; nullptr when there is none.
Character::PlayerActor* FindFriend(const Actor& hero);

class MoveCloseToFriendlyUnit : public BotAction {
public:
    float closeDisntance = 2.f;

    void OnStart(BehaviourTree& tree) override;
    TaskStatus OnUpdate(BehaviourTree& tree) override;

private:
    Host::RuntimeOnly<Host::Handle<Actor>> friend_;
};

class IsFriendlyPlayerClose : public BotConditional {
public:
    bt::Shared<float> closeDistance = 5.f;

    void OnLoad(BehaviourTree& tree) override;
    TaskStatus OnUpdate(BehaviourTree& tree) override;

private:
    Host::RuntimeOnly<Host::Handle<Actor>> friend_;
};

// Watches the friend for ObserveTime seconds, then replays for as long: the stick one value per
// tick (from the second value on), the presses each on the tick it was recorded, one per tick.
class ObserveAndMirrorActionPlayer : public BotAction {
public:
    struct RecordedPress {
        int tick = 0;
        ControlCode code = ControlCode::Jump;
    };
    static constexpr int kStickRoom = 512;
    static constexpr int kPressRoom = 64;

    float ObserveTime = 2.f;

    void OnLoad(BehaviourTree& tree) override;
    void OnStart(BehaviourTree& tree) override;
    TaskStatus OnUpdate(BehaviourTree& tree) override;
    void OnEnd(BehaviourTree& tree) override;

    const std::vector<float>& StickRecord() const { return stick_; }
    // The presses not yet replayed, oldest first.
    std::vector<RecordedPress> PendingPresses() const;
    int RecordTickCount() const { return recordTicks_; }

private:
    template <ControlCode Code> void Record();
    void Replay(IInputHandler& input);

    Host::RuntimeOnly<Host::Handle<Actor>> friend_;
    // One ordinary listener per watched control event, kept for the node's life.
    Host::RuntimeOnly<std::vector<Tallowpine::EventSystem::Subscription>> listeners_;
    Host::RuntimeOnly<std::vector<float>> stick_;
    // Replayed presses are skipped by nextPress_ rather than erased, so a replay moves nothing.
    Host::RuntimeOnly<std::vector<RecordedPress>> presses_;
    Host::RuntimeOnly<int> nextPress_;
    Host::RuntimeOnly<double> startTime_;
    Host::RuntimeOnly<int> readIndex_;
    Host::RuntimeOnly<int> recordTicks_;
    Host::RuntimeOnly<int> replayTicks_;
    Host::RuntimeOnly<bool> running_;
};

}  // namespace Framework::Bots
