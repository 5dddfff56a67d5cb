/*
 * Keeps one tab selected by showing one button of each pair and hiding the other. A click on an
 * unselected button runs the listener added by Wire, which calls Select; that stores the index,
 * updates the buttons and then raises onTabSelected if the index changed.
 */
#include "host/ui/TabBar.h"

#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"

namespace Host::UI {

TabBar::TabBar(const TabBar& other) : Behaviour(other), tabs_(other.tabs_), selected_(other.selected_) {}

void TabBar::RemapHandles(const HandleRemap& remap) {
    for (Tab& tab : tabs_) {
        remap.Remap(tab.selected);
        remap.Remap(tab.unselected);
    }
    // Must follow the remap, because Wire finds the buttons through the handles.
    for (int i = 0; i < tabCount(); ++i) Wire(i);
}

int TabBar::AddTab(Button& selected, Button& unselected) {
    tabs_.push_back({Handle<Button>(&selected), Handle<Button>(&unselected)});
    const int index = tabCount() - 1;
    Wire(index);
    // The first tab added becomes the selected one without raising onTabSelected.
    if (selected_ < 0) selected_ = 0;
    Apply();
    return index;
}

void TabBar::Wire(int index) {
    if (Button* button = UnselectedButton(index)) {
        // Keyed by bar and index, so OnDestroy can build the same key again.
        button->onClick.AddListener(
            Callback<>::Lambda(this, static_cast<CallbackKey>(index), [this, index] { Select(index); }));
    }
}

Button* TabBar::SelectedButton(int index) const {
    if (index < 0 || index >= tabCount()) return nullptr;
    return tabs_[static_cast<std::size_t>(index)].selected.get();
}

Button* TabBar::UnselectedButton(int index) const {
    if (index < 0 || index >= tabCount()) return nullptr;
    return tabs_[static_cast<std::size_t>(index)].unselected.get();
}

void TabBar::Select(int index, bool notify) {
    if (index < 0 || index >= tabCount()) return;
    const bool changed = index != selected_;
    selected_ = index;
    Apply();
    if (changed && notify) onTabSelected.Invoke(index);
}

void TabBar::Apply() {
    for (int i = 0; i < tabCount(); ++i) {
        if (Button* b = SelectedButton(i)) b->gameObject().SetActive(i == selected_);
        if (Button* b = UnselectedButton(i)) b->gameObject().SetActive(i != selected_);
    }
}

void TabBar::OnDestroy() {
    for (int i = 0; i < tabCount(); ++i) {
        // The lambda holds a raw pointer to this bar, so it must not stay on a button that
        // outlives it.
        if (Button* button = UnselectedButton(i)) button->onClick.RemoveListener(Callback<>::Key(this, static_cast<CallbackKey>(i)));
    }
}

}  // namespace Host::UI

HOST_REGISTER_TYPE(Host::UI::TabBar, Host::Behaviour);
