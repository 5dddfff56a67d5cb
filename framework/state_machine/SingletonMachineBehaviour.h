#pragma once
// A state machine that is also the one scene-wide instance of T, through the same registry as
// SingletonScenelet<T>.

#include <typeindex>

#include "framework/singletons/ISingletonScenelet.h"
#include "framework/singletons/StagehostSingleton.h"
#include "framework/state_machine/MachineBehaviour.h"

namespace Tallowpine::StateMachine {

template <class T>
class SingletonMachineBehaviour : public MachineBehaviour, public Singletons::ISingletonScenelet {
public:
    using Registry = Singletons::StagehostSingleton<T>;

    // Logs "No singleton component ..." when none can be found or created.
    static T* Instance() { return Registry::GetSingleton(true, true); }
    static T* DoesInstanceExist() { return Registry::GetSingleton(false, false); }
    static void ActivateSingletonInstance() { Registry::GetSingleton(true, true); }
    static void SetSingletonAutoCreate(Host::GameObject* prefab) { Registry::SetAutoCreate(prefab); }
    static void SetSingletonType(std::type_index type) { Registry::SetType(type); }

    bool isSingletonObject() const override { return true; }

protected:
    void Awake() override {
        MachineBehaviour::Awake();
        if (isSingletonObject()) Registry::_Awake(static_cast<T&>(*this));
    }
    void OnDestroy() override {
        MachineBehaviour::OnDestroy();
        if (isSingletonObject()) Registry::_Destroy();
    }
};

}  // namespace Tallowpine::StateMachine
