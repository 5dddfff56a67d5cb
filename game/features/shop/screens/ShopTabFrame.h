#pragma once
// What the shop's tabbed frames share (the shop screen and the secret shop): the one tab switch
// over a row of selectable buttons, the wiring of those buttons, and the making of a frame's set
// of pages over one transform.

#include <memory>
#include <type_traits>
#include <utility>

#include "framework/ui/BaseScenePresenter.h"
#include "framework/ui/BaseViewPresenter.h"
#include "framework/ui/ClickRelays.h"
#include "host/core/Handle.h"

namespace Framework {

// One selected tab button over one shown page. Picking a tab hides the page shown and switches
// its button's highlight off, then highlights the new button and shows its page, so picking the
// selected tab again hides and shows it (which refreshes it). A tab may come without a button
// (the layout lacks it): its page still shows and hides.
template <class Page>
class ShopTabSwitch {
public:
    void Select(Tallowpine::UI::SelectableButton* button, std::shared_ptr<Page> page) {
        if (_page) _page->Hide();
        if (Tallowpine::UI::SelectableButton* selected = _button.get()) selected->SetActiveHighlightImage(false);
        _button = Host::Handle<Tallowpine::UI::SelectableButton>(button);
        if (button) button->SetActiveHighlightImage(true);
        _page = std::move(page);
        if (_page) _page->Show();
    }

    Tallowpine::UI::SelectableButton* SelectedButton() const { return _button.get(); }
    const std::shared_ptr<Page>& SelectedPage() const { return _page; }

private:
    Host::Handle<Tallowpine::UI::SelectableButton> _button;
    std::shared_ptr<Page> _page;
};

// A tab button of the frame's view calls the frame's handler with itself; no tab is highlighted
// before the first showing. The frame is held weakly: a click after it is gone does nothing.
template <class Frame>
void WireShopTabButton(Host::Handle<Tallowpine::UI::SelectableButton>& handle, const std::weak_ptr<Tallowpine::UI::BaseViewPresenter>& frame,
                       void (Frame::*handler)(Tallowpine::UI::SelectableButton&)) {
    Tallowpine::UI::SelectableButton* button = handle.get();
    if (!button) return;
    button->SetActiveHighlightImage(false);
    button->OnClick = [frame, handler](Tallowpine::UI::SelectableButton& clicked) {
        if (auto owner = std::dynamic_pointer_cast<Frame>(frame.lock())) ((*owner).*handler)(clicked);
    };
}

// A frame's pages, one per member of Set in the order of its members, each over the one transform
// (every page finds its own view under it). A page that needs nothing of the frame's services is
// built without them.
template <class Set, class... Pages, class Services>
Set MakeShopPages(Tallowpine::UI::BaseScenePresenter& scene, Host::Transform& transform, const Services& services) {
    const auto make = [&]<class Page>(std::type_identity<Page>) {
        if constexpr (std::is_constructible_v<Page, Tallowpine::UI::BaseScenePresenter&, Host::Transform&, const Services&>)
            return std::make_shared<Page>(scene, transform, services);
        else
            return std::make_shared<Page>(scene, transform);
    };
    return Set{make(std::type_identity<Pages>{})...};
}

}  // namespace Framework
