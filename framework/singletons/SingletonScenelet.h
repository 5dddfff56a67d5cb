#pragma once
// Base of scene components that exist once and are reached through Instance(). T is the deriving
// class. A derived class that overrides Awake or OnDestroy calls the base step first.

#include <typeindex>

#include "framework/singletons/ISingletonScenelet.h"
#include "framework/singletons/StagehostSingleton.h"
#include "host/core/Component.h"

namespace Tallowpine::Singletons {

template <class T>
class SingletonScenelet : public Host::Behaviour, public ISingletonScenelet {
public:
    using Registry = StagehostSingleton<T>;

    // The registered or a loaded instance; nothing, silently, when there is none.
    static T* Instance() { return Registry::GetSingleton(false, true); }
    static T* DoesInstanceExist() { return Registry::GetSingleton(false, false); }
    static void ActivateSingletonInstance() { Registry::GetSingleton(true, true); }
    static void SetSingletonAutoCreate(Host::GameObject* prefab) { Registry::SetAutoCreate(prefab); }
    static void SetSingletonType(std::type_index type) { Registry::SetType(type); }

    bool isSingletonObject() const override { return true; }

protected:
    void Awake() override {
        if (isSingletonObject()) Registry::_Awake(static_cast<T&>(*this));
    }
    void OnDestroy() override {
        if (isSingletonObject()) Registry::_Destroy();
    }
};

}  // namespace Tallowpine::Singletons
