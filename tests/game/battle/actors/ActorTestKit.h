#pragma once
// Recording states and engines for the actor tests: each appends what it did to one shared log.

#include <functional>
#include <string>
#include <vector>

#include "framework/state_machine/State.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/actors/input/BaseInputHandler.h"
#include "game/battle/actors/movement/SimpleMovementEngine.h"
#include "game/battle/actors/targeting/TargetFinder.h"

namespace ActorTestKit {

// An inline function's static is shared by every source file that includes this header. Nothing
// here empties it; the fixture does.
inline std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

// Self is the deriving state, which supplies kName. Each state is a separate type, so it can be
// requested and checked by type. The hook runs after the entry is written, so whatever it causes
// is logged later.
template <class Self>
class LogState : public Tallowpine::StateMachine::State {
public:
    std::function<void()> onExecute;
    void Enter() override { Log().push_back(std::string(Self::kName) + ".Enter"); }
    void Execute() override {
        Log().push_back(std::string(Self::kName) + ".Execute");
        if (onExecute) onExecute();
    }
    void Exit() override { Log().push_back(std::string(Self::kName) + ".Exit"); }
};
struct Idle : LogState<Idle> { static constexpr const char* kName = "Idle"; };
struct Walk : LogState<Walk> { static constexpr const char* kName = "Walk"; };
struct Jump : LogState<Jump> { static constexpr const char* kName = "Jump"; };

class RecordingInput : public Framework::Character::BaseInputHandler {
public:
    std::function<void()> onTick;
    void Tick() override {
        Log().push_back("input");
        if (onTick) onTick();
    }
};
class RecordingFinder : public Framework::Character::TargetFinder {
public:
    void Tick() override { Log().push_back("finder"); }
};
// The base Tick isn't called, so nothing moves by itself, while locks, bounds and speed remain the
// real engine's.
class RecordingMovement : public Framework::Character::SimpleMovementEngine {
public:
    void Tick() override { Log().push_back("movement"); }
};
// Behaviour makes it a component that can be added to an object; the null engine answers
// everything but Tick.
class RecordingAnimation : public Host::Behaviour, public Framework::Character::NullAnimationEngine {
public:
    void Tick() override { Log().push_back("animation"); }
};
class RecordingSkills : public Host::Behaviour, public Framework::Skills::NullSkillEngine {
public:
    void Tick(float) override { Log().push_back("skills"); }
};
class RecordingStatuses : public Host::Behaviour, public Framework::Character::NullStatusEngine {
public:
    // A lock of its own, so locking one actor's statuses isn't shared. Both overloads return it,
    // so const and non-const callers agree.
    Framework::Character::CountedLock locked;
    Framework::Character::CountedLock& StatusLock() override { return locked; }
    const Framework::Character::CountedLock& StatusLock() const override { return locked; }
    void Tick(float) override { Log().push_back("statuses"); }
    void LateTick(float) override { Log().push_back("late"); }
};
// A health that stores what it is given.
class StoredHealth : public Host::Behaviour, public Framework::Character::NullHealth {
public:
    int resets = 0;
    // Counts only and restores no value, so a test can tell a reset from a refill.
    void Reset() override { ++resets; }
};

}  // namespace ActorTestKit
