#pragma once
// A bar of tabs. Each tab index has two buttons: the one shown while the tab is selected and the
// one shown while it is not; a click on a tab's unselected button selects it. Screens hang
// badges under both buttons of a tab, so a badge shows whichever state the tab is in.

#include <vector>

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/ui/Selectable.h"
#include "host/ui/WidgetEvent.h"

namespace Host::UI {

class TabBar : public Behaviour {
public:
    TabBar() = default;
    TabBar(const TabBar&);  // a copy keeps its tabs but none of the run-time wiring

    WidgetEvent<int> onTabSelected;

    // Appends a tab and returns its index. The buttons' objects are shown and hidden by the bar.
    int AddTab(Button& selected, Button& unselected);
    int tabCount() const { return static_cast<int>(tabs_.size()); }
    // nullptr for an index out of range or a button that is gone.
    Button* SelectedButton(int index) const;
    Button* UnselectedButton(int index) const;

    int selectedIndex() const { return selected_; }
    // Out-of-range indices are ignored. Listeners hear it only when the selection changes.
    void Select(int index, bool notify = true);

    void RemapHandles(const HandleRemap& remap) override;

protected:
    void OnDestroy() override;

private:
    struct Tab {
        Handle<Button> selected;
        Handle<Button> unselected;
    };
    void Wire(int index);
    void Apply();
    std::vector<Tab> tabs_;
    int selected_ = -1;
};

}  // namespace Host::UI
