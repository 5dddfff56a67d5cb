#pragma once
// The "no more offers" toggle on offer popups. The offer-popup manager sets it up when it spawns a
// popup: shown unless packages are already being ignored; switching it sets the manager's shared
// ignore-all-packages flag to the toggle's state. The flag lives in memory, so it lasts until the
// game restarts, not until the end of the day.

#include <functional>

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/ui/Selectable.h"

namespace Framework::Shop {

class IgnoreAdsForToday : public Host::Behaviour {
public:
    Host::Handle<Host::UI::Toggle> toggle;

    // alreadyIgnoring: the flag's state now; setIgnoreAll: writes the flag.
    void Setup(bool alreadyIgnoring, std::function<void(bool)> setIgnoreAll);
    bool Shown() const;

    static void DeclareFields(Host::TypeBuilder<IgnoreAdsForToday>& builder);

private:
    void OnToggle(bool on);

    Host::RuntimeOnly<std::function<void(bool)>> setIgnoreAll_;
    Host::RuntimeOnly<bool> wired_;
};

}  // namespace Framework::Shop
