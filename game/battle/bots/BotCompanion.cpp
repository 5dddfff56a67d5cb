/*
 * Looks up the hero's friend, keeps it in a handle, and steers by it, measures the distance to it
 * or copies its input. For the copy, OnLoad subscribes to the control events, the first half of a
 * run samples the friend's stick once per tick, and the second half plays the record back. Ticks
 * tie the two halves together: each press is stamped with the number of stick samples taken so
 * far, and the replay counts its own ticks up to that stamp.
 */
#include "game/battle/bots/BotCompanion.h"

#include "game/battle/actors/Teams.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "host/behaviour/TreeAsset.h"

namespace Framework::Bots {

using Tallowpine::EventSystem::Callback;
using Tallowpine::EventSystem::Subscription;

Character::PlayerActor* FindFriend(const Actor& hero) {
    const auto& team = hero.TeamModel();
    if (!team) return nullptr;
    for (const Character::ActorHandle& ally : team->Allies()) {
        Actor* actor = ally.get();
        if (!actor || actor == &hero || !actor->gameObject().activeInHierarchy()) continue;
        // An active ally that is not a PlayerActor is passed over and the search goes on.
        if (auto* friendHero = dynamic_cast<Character::PlayerActor*>(actor)) return friendHero;
    }
    return nullptr;
}

namespace {
Host::Handle<Actor> FriendHandle(const Actor* hero) {
    Character::PlayerActor* found = hero ? FindFriend(*hero) : nullptr;
    return found ? Host::Handle<Actor>(*found) : Host::Handle<Actor>();
}
}  // namespace

// ---- staying near ----

void MoveCloseToFriendlyUnit::OnStart(BehaviourTree&) { friend_ = FriendHandle(Hero()); }

TaskStatus MoveCloseToFriendlyUnit::OnUpdate(BehaviourTree&) {
    Actor* hero = Hero();
    Actor* mate = friend_.get();
    if (!hero || !mate) return TaskStatus::Failure;
    IInputHandler& input = hero->InputHandler();
    // The sign gives the direction: a friend at 10 and a hero at 4 give 6, so the hero moves
    // toward positive x until the gap is under closeDisntance.
    const float dx = PositionOf(*mate).x - PositionOf(*hero).x;
    if (std::fabs(dx) < closeDisntance) {
        ReleaseJoystick(input);
        return TaskStatus::Success;
    }
    MoveAlong(input, SignOf(dx));
    return TaskStatus::Running;
}

void IsFriendlyPlayerClose::OnLoad(BehaviourTree& tree) {
    BotConditional::OnLoad(tree);
    // Looked up once at load and kept, whereas the other two nodes search again at each start.
    friend_ = FriendHandle(Hero());
}

TaskStatus IsFriendlyPlayerClose::OnUpdate(BehaviourTree& tree) {
    Actor* hero = Hero();
    Actor* mate = friend_.get();
    if (!hero || !mate) return TaskStatus::Failure;
    // Inclusive: a friend at exactly closeDistance counts as close.
    return HorizontalDistance(PositionOf(*hero), PositionOf(*mate)) <= closeDistance.Get(tree) ? TaskStatus::Success
                                                                                                : TaskStatus::Failure;
}

// ---- mirroring ----

// Presses while the node is idle would be cleared at its next start: they are not kept at all, so
// a long fight of the player's never grows the record.
template <ControlCode Code> void ObserveAndMirrorActionPlayer::Record() {
    if (running_.get()) presses_.push_back({recordTicks_, Code});
}

void ObserveAndMirrorActionPlayer::OnLoad(BehaviourTree& tree) {
    BotAction::OnLoad(tree);
    // A reload of the same node keeps one set: the old registrations go first.
    listeners_.clear();
    // Room for all eight registrations below, so the vector does not move its entries while it is
    // filled.
    listeners_.reserve(8);
    // Clearing a vector keeps its capacity, so runs that stay within this room record without
    // allocating.
    stick_.reserve(kStickRoom);
    presses_.reserve(kPressRoom);
    using Self = ObserveAndMirrorActionPlayer;
    // The control code is a template argument, so each event gets its own callback and needs to
    // carry no data.
    listeners_.emplace_back("injump", Callback<>::Bind<&Self::Record<ControlCode::Jump>>(*this));
    listeners_.emplace_back("inatk", Callback<>::Bind<&Self::Record<ControlCode::Attack>>(*this));
    listeners_.emplace_back("indash", Callback<>::Bind<&Self::Record<ControlCode::Dash>>(*this));
    listeners_.emplace_back("inholdatk", Callback<>::Bind<&Self::Record<ControlCode::HoldingAttack>>(*this));
    listeners_.emplace_back("insk1", Callback<>::Bind<&Self::Record<ControlCode::Skill1>>(*this));
    listeners_.emplace_back("insk2", Callback<>::Bind<&Self::Record<ControlCode::Skill2>>(*this));
    listeners_.emplace_back("insk3", Callback<>::Bind<&Self::Record<ControlCode::Skill3>>(*this));
    listeners_.emplace_back("inult", Callback<>::Bind<&Self::Record<ControlCode::Skill4>>(*this));
}

void ObserveAndMirrorActionPlayer::OnStart(BehaviourTree&) {
    friend_ = FriendHandle(Hero());
    startTime_ = bt::GameClock();
    stick_.clear();
    presses_.clear();
    nextPress_ = 0;
    readIndex_ = 0;
    recordTicks_ = 0;
    replayTicks_ = 0;
    // Opens Record, which drops presses while this is false.
    running_ = true;
}

TaskStatus ObserveAndMirrorActionPlayer::OnUpdate(BehaviourTree&) {
    Actor* hero = Hero();
    Actor* mate = friend_.get();
    if (!hero || !mate) return TaskStatus::Failure;
    const double elapsed = bt::GameClock() - startTime_;
    // With an ObserveTime of 2 the node records up to second 2, replays up to second 4 and then
    // succeeds.
    if (elapsed > 2.0 * ObserveTime) return TaskStatus::Success;
    if (elapsed <= ObserveTime) {
        stick_.push_back(mate->InputHandler().JoystickDirection().x);
        // Counted after the sample, so a press that arrives before the first one is stamped 0.
        recordTicks_ = recordTicks_ + 1;
        return TaskStatus::Running;
    }
    Replay(hero->InputHandler());
    return TaskStatus::Running;
}

void ObserveAndMirrorActionPlayer::Replay(IInputHandler& input) {
    // Incremented before the read, so three samples replay as indices 1 and 2. Past the end the
    // stick is left as it was last set, until OnEnd releases it.
    readIndex_ = readIndex_ + 1;
    if (readIndex_ < static_cast<int>(stick_.size())) {
        const float v = stick_[readIndex_];
        // Only the sign is replayed: 0.4 and 1.0 give the same movement, and exactly 0 lets go of
        // the stick.
        if (v == 0.f) ReleaseJoystick(input);
        else MoveAlong(input, SignOf(v));
    }
    if (nextPress_ < static_cast<int>(presses_.size())) {
        replayTicks_ = replayTicks_ + 1;
        const RecordedPress& press = presses_[nextPress_];
        // At most one press goes out per tick. Two presses stamped 30 are replayed on ticks 30 and
        // 31, and later ones wait their turn in order.
        if (replayTicks_ >= press.tick) {
            nextPress_ = nextPress_ + 1;
            Press(input, press.code);
        }
    }
}

void ObserveAndMirrorActionPlayer::OnEnd(BehaviourTree&) {
    running_ = false;
    if (Actor* hero = Hero()) ReleaseJoystick(hero->InputHandler());
}

std::vector<ObserveAndMirrorActionPlayer::RecordedPress> ObserveAndMirrorActionPlayer::PendingPresses() const {
    // Returns a copy, which is empty once everything has been replayed.
    return {presses_.begin() + nextPress_, presses_.end()};
}

}  // namespace Framework::Bots

HOST_REGISTER_TASK(Framework::Bots::MoveCloseToFriendlyUnit, "MoveCloseToFriendlyUnit")
    .Field("closeDisntance", &Framework::Bots::MoveCloseToFriendlyUnit::closeDisntance);
HOST_REGISTER_TASK(Framework::Bots::IsFriendlyPlayerClose, "IsFriendlyPlayerClose")
    .Field("closeDistance", &Framework::Bots::IsFriendlyPlayerClose::closeDistance);
HOST_REGISTER_TASK(Framework::Bots::ObserveAndMirrorActionPlayer, "ObserveAndMirrorActionPlayer")
    .Field("ObserveTime", &Framework::Bots::ObserveAndMirrorActionPlayer::ObserveTime);
