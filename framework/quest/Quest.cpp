/*
 * Drives a quest from its parts' events: a waiting state's Enter subscribes to its parts and
 * activates them, and the event handler changes state once no listed part is outstanding.
 * Requirements lead from inactive to active, goals from active to success, and Exit drops the
 * subscriptions and deactivates the parts. InitializeStateMachine must run first, since it
 * registers the states and hands the parts their GameManager. Goals also rebuild their description
 * when the language changes, through a listener registered while they are active.
 */
#include "framework/quest/Quest.h"

#include "framework/localization/LocalizationService.h"
#include "framework/util/EnumNames.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"

namespace Tallowpine::Quest {

// Forwards to the goal while it exists: the localization manager holds its listeners weakly.
class BaseQuestGoal::Listener final : public Localization::ILocalizable {
public:
    explicit Listener(BaseQuestGoal& owner) : owner_(&owner) {}
    void OnLocalizing(Localization::SystemLanguage language) override {
        if (BaseQuestGoal* owner = owner_.get()) owner->OnLocalizing(language);
    }

private:
    Host::Handle<BaseQuestGoal> owner_;
};

BaseQuestGoal::~BaseQuestGoal() = default;

void BaseQuestGoal::Activate() {
    if (auto manager = Localization::LocalizationService::Current()) {
        if (!listener_) listener_ = std::make_shared<Listener>(*this);
        // Remembered so that Deactivate unregisters from this same manager, even if Current()
        // returns another by then.
        registeredWith_ = manager;
        manager->Register(listener_);
    }
    OnActivate();
}

void BaseQuestGoal::Deactivate() {
    // A goal can get here without having been activated, when an earlier goal already completed
    // the quest; registeredWith_ is then empty and nothing is unregistered.
    if (auto manager = registeredWith_.lock(); manager && listener_) manager->Unregister(listener_);
    registeredWith_.reset();
    OnDeactivate();
}

void BaseQuestGoal::OnLocalizing(Localization::SystemLanguage language) {
    (void)language;  // the description is built in the manager's current language, which this is
    Description = BuildDescription(Util::EnumName(_goalDescription));
}

std::string Quest::QuestName() const {
    const auto manager = Localization::LocalizationService::Current();
    return manager ? manager->GetLocalizedString(Util::EnumName(_questName)) : std::string();
}

void Quest::InitializeStateMachine() {
    QuestMachine::InitializeStateMachine();
    ReceiveReward = false;
    for (const auto& requirement : _requirements)
        if (BaseQuestRequirement* r = requirement.get()) r->GameManager = GameSceneManager;
    for (const auto& goal : _goals)
        if (BaseQuestGoal* g = goal.get()) g->GameManager = GameSceneManager;
    for (const auto& reward : _rewards)
        if (BaseQuestReward* r = reward.get()) r->GameManager = GameSceneManager;
    // Comes last because entering the inactive state activates requirements, and one that passes
    // at once can carry the quest on to its goals before this call returns; the parts need their
    // GameManager by then.
    ChangeState<QuestInactiveState>();
}

bool Quest::ReceiveRewards() {
    // Granting twice would hand the player the rewards twice.
    if (ReceiveReward) {
        Host::Log::Warning("Quest " + name() + " has already given its rewards");
        return false;
    }
    // Set before the loop, so a reward that calls back into ReceiveRewards is refused instead of
    // starting a second round.
    ReceiveReward = true;
    for (const auto& reward : _rewards)
        if (BaseQuestReward* r = reward.get()) r->ReceiveReward();
    return true;
}

void BaseQuestReward::DeclareFields(Host::TypeBuilder<BaseQuestReward>& builder) { builder.Field("_amount", &BaseQuestReward::_amount); }

void Quest::RemapHandles(const Host::HandleRemap& remap) {
    for (auto& h : _requirements) remap.Remap(h);
    for (auto& h : _goals) remap.Remap(h);
    for (auto& h : _rewards) remap.Remap(h);
}

void QuestInactiveState::Enter() {
    Quest* quest = Machine();
    quest->SetQuestState(QuestStateEnum::Inactive);
    // The machine's Reset leads to another Enter without an Exit, so subscriptions from the last
    // entry may still be held; left in place, they would report a pass twice.
    watching_.clear();
    // Copied: a requirement that passes at once moves the quest on before this loop ends.
    const auto requirements = quest->_requirements;
    for (const auto& handle : requirements) {
        // Once the quest has moved on, Exit has already deactivated the requirements; going on
        // would activate and watch them again outside this state.
        if (!quest->IsCurrentState<QuestInactiveState>()) return;
        BaseQuestRequirement* requirement = handle.get();
        if (!requirement) continue;
        // Subscribed before activation, or a pass raised inside Activate would go unheard.
        watching_.push_back(requirement->OnPassed.Subscribe([this] { OnRequirementPassed(); }));
        requirement->Activate();
    }
}

void QuestInactiveState::Exit() {
    watching_.clear();
    for (const auto& handle : Machine()->_requirements)
        if (BaseQuestRequirement* requirement = handle.get()) requirement->Deactivate();
}

void QuestInactiveState::OnRequirementPassed() {
    Quest* quest = Machine();
    for (const auto& handle : quest->_requirements) {
        const BaseQuestRequirement* requirement = handle.get();
        // Empty slots don't hold the quest back. With three requirements of which two have passed,
        // the third returns here; its own event later finds none outstanding and changes state.
        if (requirement && !requirement->Passed) return;
    }
    quest->ChangeState<QuestActiveState>();
}

void QuestActiveState::Enter() {
    Quest* quest = Machine();
    quest->SetQuestState(QuestStateEnum::Active);
    watching_.clear();
    // Copied like the requirements: a goal that succeeds during Activate can change state while
    // this loop still runs.
    const auto goals = quest->_goals;
    for (const auto& handle : goals) {
        if (!quest->IsCurrentState<QuestActiveState>()) return;
        BaseQuestGoal* goal = handle.get();
        if (!goal) continue;
        watching_.push_back(goal->OnSuccess.Subscribe([this] { OnGoalSucceeded(); }));
        goal->Activate();
    }
}

void QuestActiveState::Exit() {
    watching_.clear();
    for (const auto& handle : Machine()->_goals)
        if (BaseQuestGoal* goal = handle.get()) goal->Deactivate();
}

void QuestActiveState::OnGoalSucceeded() {
    Quest* quest = Machine();
    for (const auto& handle : quest->_goals) {
        const BaseQuestGoal* goal = handle.get();
        if (goal && !goal->Success) return;
    }
    quest->ChangeState<QuestSuccessState>();
}

void QuestSuccessState::Enter() { Machine()->SetQuestState(QuestStateEnum::Success); }
void QuestFailState::Enter() { Machine()->SetQuestState(QuestStateEnum::Fail); }

}  // namespace Tallowpine::Quest

HOST_REGISTER_TYPE(Tallowpine::Quest::Quest, Tallowpine::Quest::QuestMachine);
HOST_REGISTER_TYPE(Tallowpine::Quest::QuestState, Host::Behaviour);
HOST_REGISTER_TYPE(Tallowpine::Quest::QuestInactiveState, Tallowpine::Quest::QuestState);
HOST_REGISTER_TYPE(Tallowpine::Quest::QuestActiveState, Tallowpine::Quest::QuestState);
HOST_REGISTER_TYPE(Tallowpine::Quest::QuestSuccessState, Tallowpine::Quest::QuestState);
HOST_REGISTER_TYPE(Tallowpine::Quest::QuestFailState, Tallowpine::Quest::QuestState);
HOST_REGISTER_TYPE(Tallowpine::Quest::BaseQuestRequirement, Host::Behaviour);
HOST_REGISTER_TYPE(Tallowpine::Quest::BaseQuestGoal, Host::Behaviour);
HOST_REGISTER_TYPE(Tallowpine::Quest::BaseQuestReward, Host::Behaviour);
