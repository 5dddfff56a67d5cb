#pragma once
// The one-instance-per-type facade over StagehostSingleton<T>, on top of any behaviour Base: the
// scene singleton (SingletonScenelet, on Host::Behaviour) and the state-machine singleton
// (SingletonMachineBehaviour, on MachineBehaviour) are this one class. T is the deriving class; a
// T that overrides Awake or OnDestroy calls the base step first.

#include <typeindex>

#include "framework/singletons/ISingletonScenelet.h"
#include "framework/singletons/StagehostSingleton.h"
#include "host/core/GameObject.h"

namespace Tallowpine::Singletons {

// `LogWhenMissing`: whether Instance() logs "No singleton component ..." when none can be found or
// created (the machine does; a scenelet answers nothing, silently).
template <class T, class Base, bool LogWhenMissing>
class SingletonFacade : public Base, public ISingletonScenelet {
public:
    using Registry = StagehostSingleton<T>;

    static T* Instance() { return Registry::GetSingleton(LogWhenMissing, true); }
    static T* DoesInstanceExist() { return Registry::GetSingleton(false, false); }
    static void ActivateSingletonInstance() { Registry::GetSingleton(true, true); }
    static void SetSingletonAutoCreate(Host::GameObject* prefab) { Registry::SetAutoCreate(prefab); }
    static void SetSingletonType(std::type_index type) { Registry::SetType(type); }

    bool isSingletonObject() const override { return true; }

protected:
    void Awake() override {
        Base::Awake();
        if (isSingletonObject()) Registry::_Awake(static_cast<T&>(*this));
    }
    void OnDestroy() override {
        Base::OnDestroy();
        if (isSingletonObject()) Registry::_Destroy();
    }
};

}  // namespace Tallowpine::Singletons
