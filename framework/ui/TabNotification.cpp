/*
 * Adds or removes a badge object on the two buttons a tab bar returns for one index. No flag is
 * kept: a button counts as badged when one of its direct children carries the badge name, so
 * asking twice adds no second badge.
 */
#include "framework/ui/TabNotification.h"

#include "framework/pooling/PoolFactory.h"
#include "framework/util/TransformExtension.h"
#include "host/core/RectTransform.h"
#include "host/core/TypeRegistry.h"

namespace Tallowpine::UI {

namespace {

// The caller must pass a non-null button; grandchildren aren't searched.
Host::GameObject* BadgeUnder(const Host::UI::Button* button) {
    const Host::Transform& t = button->transform();
    for (int i = 0; i < t.childCount(); ++i) {
        Host::GameObject& child = t.GetChild(i).gameObject();
        if (child.name() == TabNotification::kBadgeName) return &child;
    }
    return nullptr;
}

}  // namespace

void TabNotification::SetActiveTabNewIcon(int index, bool active) {
    Host::UI::TabBar* tabs = _tabs.get();
    if (!tabs) return;
    for (Host::UI::Button* button : {tabs->SelectedButton(index), tabs->UnselectedButton(index)}) {
        if (!button) continue;
        Host::GameObject* badge = BadgeUnder(button);
        if (!active) {
            if (badge) Pooling::PoolFactory::Despawn(badge);
            continue;
        }
        if (badge) continue;
        Host::GameObject* prefab = _tabNewIconPrefab.get();
        // Leaves the method rather than the iteration, as both buttons would need the same prefab.
        if (!prefab) return;
        Host::GameObject& copy = *Pooling::PoolFactory::Spawn(*prefab);
        // Parented first, because an anchored position is measured against the parent's rectangle.
        Util::TransformExtension::SetParentUI(copy.transform(), button->transform());
        if (Host::RectTransform* rect = copy.rectTransform()) rect->SetAnchoredPosition(kBadgePosition);
    }
}

}  // namespace Tallowpine::UI

HOST_REGISTER_TYPE(Tallowpine::UI::TabNotification, Host::Behaviour)
    .Field("_tabNewIconPrefab", &Tallowpine::UI::TabNotification::_tabNewIconPrefab)
    .Field("_tabs", &Tallowpine::UI::TabNotification::_tabs);
