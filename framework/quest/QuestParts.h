#pragma once
// The bases of a quest's parts, each a component the quest lists. The game's concrete parts
// (player level, kill counts, shop purchases, currency rewards...) derive from them:
// - a requirement starts watching in Activate (it may pass at once), stops in Deactivate, and
//   when it passes sets Passed, then raises OnPassed;
// - a goal starts counting in OnActivate, stops in OnDeactivate, and when its count reaches
//   NumberOfSteps sets Success, then raises OnSuccess;
// - a reward grants itself in ReceiveReward through GameManager.

#include <memory>
#include <string>
#include <string_view>

#include "framework/localization/ILocalizationManager.h"
#include "framework/localization/LocalizationId.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/events/MulticastEvent.h"

namespace Host {
template <class T>
class TypeBuilder;
}
namespace Framework {
class GameSceneManager;  // the game's hub; the framework only passes it along
}

namespace Tallowpine::Quest {

// The hub outlives every scene and every quest, so parts keep a plain pointer to it (not owned).
using GameManagerHandle = Framework::GameSceneManager*;

class BaseQuestRequirement : public Host::Behaviour {
public:
    bool Passed = false;
    Host::RuntimeOnly<Host::MulticastEvent<>> OnPassed;
    GameManagerHandle GameManager = nullptr;

    virtual void Activate() = 0;
    virtual void Deactivate() = 0;

protected:
    BaseQuestRequirement() = default;
};

class BaseQuestGoal : public Host::Behaviour, public Localization::ILocalizable {
public:
    ~BaseQuestGoal() override;

    bool Success = false;
    Host::RuntimeOnly<Host::MulticastEvent<>> OnSuccess;
    std::string Description;
    GameManagerHandle GameManager = nullptr;
    Localization::LocalizationId _goalDescription{};

    // Registers for the language (which describes the goal at once, and again on every change),
    // then OnActivate.
    void Activate();
    // Unregisters, then OnDeactivate.
    void Deactivate();
    // Description becomes BuildDescription of the description key's name.
    void OnLocalizing(Localization::SystemLanguage language) override;
    bool IsLocalizing() const { return !registeredWith_.expired(); }

    virtual int NumberOfSteps() const = 0;
    virtual int CurrentStep() const = 0;
    virtual void SetCurrentStep(int step) = 0;
    virtual std::string BuildDescription(std::string_view localizationId) = 0;

protected:
    BaseQuestGoal() = default;
    virtual void OnActivate() = 0;
    virtual void OnDeactivate() = 0;

private:
    class Listener;
    Host::RuntimeOnly<std::shared_ptr<Listener>> listener_;
    Host::RuntimeOnly<std::weak_ptr<Localization::ILocalizationManager>> registeredWith_;
};

class BaseQuestReward : public Host::Behaviour {
public:
    GameManagerHandle GameManager = nullptr;
    int _amount = 0;
    int Amount() const { return _amount; }
    static void DeclareFields(Host::TypeBuilder<BaseQuestReward>& builder);

    // The sprite key of the reward's picture.
    virtual std::string Graphic() const = 0;
    virtual void ReceiveReward() = 0;

protected:
    BaseQuestReward() = default;
    BaseQuestReward(const BaseQuestReward& other) = default;
};

}  // namespace Tallowpine::Quest
