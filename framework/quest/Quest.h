#pragma once
// One quest as a small machine on a scene object: inactive until every requirement has passed,
// then active until every goal has succeeded, then a success whose rewards its owner grants once
// with ReceiveRewards. Fail is reached only when a caller sends the quest there. The four states
// are components on the quest's own object; the parts are further components it lists.

#include <string>
#include <vector>

#include "framework/localization/LocalizationId.h"
#include "framework/quest/QuestMachine.h"
#include "framework/quest/QuestParts.h"
#include "framework/state_machine/GetMachine.h"
#include "host/core/RuntimeOnly.h"

namespace Tallowpine::Quest {

enum class QuestStateEnum { Inactive = 0, Active = 1, Success = 2, Fail = 3 };

class Quest : public QuestMachine {
public:
    std::string _icon;  // sprite key
    Localization::LocalizationId _questName{};
    int _point = 0;
    std::vector<Host::Handle<BaseQuestRequirement>> _requirements;
    std::vector<Host::Handle<BaseQuestGoal>> _goals;
    std::vector<Host::Handle<BaseQuestReward>> _rewards;  // a slot may be empty
    Host::RuntimeOnly<Host::MulticastEvent<>> QuestLink;  // for scene wiring; the engine never raises it

    GameManagerHandle GameSceneManager = nullptr;
    std::string QuestDataId;
    bool ReceiveReward = false;

    const std::string& Icon() const { return _icon; }
    int Point() const { return _point; }
    // The name key's text in the current language; the empty text without a localization manager.
    std::string QuestName() const;
    QuestStateEnum QuestState() const { return questState_; }
    void SetQuestState(QuestStateEnum state) { questState_ = state; }
    bool Claimable() const { return questState_ == QuestStateEnum::Success && !ReceiveReward; }

    // The machine's set-up, then the hub handed to every part, then the inactive state entered.
    void InitializeStateMachine() override;
    // Grants every reward in list order, empty slots skipped. Only once: a second call grants
    // nothing (a warning is logged) and returns false.
    bool ReceiveRewards();

    void RemapHandles(const Host::HandleRemap& remap) override;

private:
    QuestStateEnum questState_ = QuestStateEnum::Inactive;
};

// Base of the quest states: every hook does nothing.
class QuestState : public Host::Behaviour, public StateMachine::StateInterface {
public:
    bool IsActive() const override { return _isActive; }
    void SetMachine(StateMachine::MachineInterface* machine) override { _machine = machine; }
    StateMachine::MachineInterface* machine() const override { return _machine.get(); }
    void InitializeStateMachine() override {}
    void Enter() override {}
    void Execute() override {}
    void Exit() override {}
    void Reset() override {}
    void RemapHandles(const Host::HandleRemap& remap) override { remap.Remap(_machine); }

private:
    bool _isActive = false;  // nothing sets it
    Host::Handle<StateMachine::MachineInterface> _machine;
};

// A quest state that knows its machine's type: nullptr without one, std::bad_cast when it is not an M.
template <class M>
class TypedQuestState : public QuestState {
public:
    M* Machine() const { return StateMachine::detail::MachineAs<M>(machine()); }
};

class QuestInactiveState : public TypedQuestState<Quest> {
public:
    QuestInactiveState() = default;
    // A copy watches nothing until it is entered.
    void Enter() override;
    void Exit() override;

private:
    void OnRequirementPassed();
    Host::RuntimeOnly<std::vector<Host::EventSubscription>> watching_;
};

class QuestActiveState : public TypedQuestState<Quest> {
public:
    QuestActiveState() = default;
    // A copy watches nothing until it is entered.
    void Enter() override;
    void Exit() override;

private:
    void OnGoalSucceeded();
    Host::RuntimeOnly<std::vector<Host::EventSubscription>> watching_;
};

class QuestSuccessState : public TypedQuestState<Quest> {
public:
    void Enter() override;
};

class QuestFailState : public TypedQuestState<Quest> {
public:
    void Enter() override;
};

}  // namespace Tallowpine::Quest
