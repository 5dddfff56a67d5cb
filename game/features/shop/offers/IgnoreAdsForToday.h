#pragma once
// The "stop showing offers" toggle an offer popup may carry. Hidden until the offer manager shows
// it on a popup it requested; switching it turns every later automatic offer of the run off (or on
// again).

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/TypeLookup.h"

namespace Host::UI {
class Toggle;
}

namespace Framework::Shop {

class IgnoreAdsForToday : public Host::Behaviour {
public:
    Host::Handle<Host::UI::Toggle> toggle;

    // Shows the toggle with the manager's current choice and wires it to that choice.
    void EnableIgnoreAds();
    bool Enabled() const { return enabled_; }

    static void DeclareFields(Host::TypeBuilder<IgnoreAdsForToday>& builder);

protected:
    void Awake() override;

private:
    bool enabled_ = false;
    bool wired_ = false;
};

}  // namespace Framework::Shop
