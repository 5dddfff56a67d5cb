#pragma once
// The tab strips the menu's layouts lay out: a bar whose tabs are the layout's button pairs.

#include <cstddef>
#include <vector>

#include "host/core/Handle.h"
#include "host/ui/Selectable.h"
#include "host/ui/TabBar.h"

namespace Framework::Menus {

// Gives a bar that has no tabs yet one tab per pair (shown while selected, shown while not), the
// first selected without telling the listeners. A strip with a pair missing gets none: its
// indices would shift.
inline void AddLayoutTabs(Host::UI::TabBar* bar, const std::vector<Host::Handle<Host::UI::Button>>& selected,
                          const std::vector<Host::Handle<Host::UI::Button>>& unselected) {
    if (!bar || bar->tabCount() > 0 || selected.empty() || selected.size() != unselected.size()) return;
    for (std::size_t i = 0; i < selected.size(); ++i)
        if (!selected[i] || !unselected[i]) return;
    for (std::size_t i = 0; i < selected.size(); ++i) bar->AddTab(*selected[i], *unselected[i]);
    bar->Select(0, false);
}

}  // namespace Framework::Menus
