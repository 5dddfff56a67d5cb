#pragma once
// "New" badges on tabs: one under each of the two buttons a tab bar keeps for a tab index.

#include <string_view>

#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/core/Handle.h"
#include "host/ui/TabBar.h"

namespace Tallowpine::UI {

class TabNotification : public Host::Behaviour {
public:
    // The name a spawned copy of the badge template carries.
    static constexpr std::string_view kBadgeName = "UI_Tab_NewIcon(Clone)";
    static constexpr Host::Vector2 kBadgePosition{10.f, 20.f};

    Host::Handle<Host::GameObject> _tabNewIconPrefab;
    Host::Handle<Host::UI::TabBar> _tabs;

    // Active: a badge under each of the tab's buttons that has none yet. Inactive: each badge given back.
    void SetActiveTabNewIcon(int index, bool active);
};

}  // namespace Tallowpine::UI
