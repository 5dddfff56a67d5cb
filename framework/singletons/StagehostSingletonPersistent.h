#pragma once
// A component kept across scene loads whose first awake instance is the one Instance() gives.
// Later instances survive scene loads too but never replace it.

#include "framework/singletons/SingletonRegistries.h"
#include "host/core/Objects.h"

namespace Tallowpine::Singletons {

template <class T>
class StagehostSingletonPersistent : public Host::Behaviour {
public:
    static T* Instance() {
        Host::Handle<T>& slot = instance();
        if (!slot) slot = Host::FindObjectOfType<T>();
        return slot.get();
    }

protected:
    void Awake() override {
        Host::DontDestroyOnLoad(gameObject());
        Host::Handle<T>& slot = instance();
        if (!slot) slot = static_cast<T*>(this);
    }

private:
    static Host::Handle<T>& instance() {
        static Host::Handle<T> slot = [] {
            SingletonRegistries::Register([] { instance().reset(); });
            return Host::Handle<T>{};
        }();
        return slot;
    }
};

}  // namespace Tallowpine::Singletons
