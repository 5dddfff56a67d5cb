#pragma once
// A view: a scene component that owns one canvas of the UI and knows how to show and hide it.
// Hidden, the canvas is off, the group transparent and the raycasters off, but the object stays
// active so the view keeps its state. Its presenter drives it.

#include <memory>
#include <vector>

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/events/MulticastEvent.h"

namespace Host::UI {
class Canvas;
class CanvasGroup;
class GraphicRaycaster;
}  // namespace Host::UI

namespace Tallowpine::UI {

class BaseViewPresenter;

class BaseView : public Host::Behaviour {
public:
    ~BaseView() override;

    // The canvas on the view's own object, taken by Initialize; nullptr without one.
    Host::UI::Canvas* Canvas() const;
    // The cached group, else the object's, else a new one.
    Host::UI::CanvasGroup& CanvasGroup();
    bool Initialized() const { return initialized_; }
    bool IsShowing() const;
    // Raised by Show.
    Host::RuntimeOnly<Host::MulticastEvent<>> OnShowing;
    // The presenter that added the view; nullptr before that or once it is gone.
    BaseViewPresenter* ViewPresenter() const { return viewPresenter_.lock().get(); }
    void SetViewPresenter(const std::shared_ptr<BaseViewPresenter>& presenter) { viewPresenter_ = presenter; }

    virtual void Initialize();
    virtual void Dispose() {}
    virtual void Show();
    virtual void Hide();

protected:
    BaseView() = default;
    // A copy is a new view: not initialized, no presenter, no listeners.
    void OnDestroy() override { Dispose(); }

private:
    void SetRaycasters(bool enabled);

    Host::RuntimeOnly<Host::Handle<Host::UI::Canvas>> canvas_;
    Host::RuntimeOnly<std::vector<Host::Handle<Host::UI::GraphicRaycaster>>> _graphicRaycasters;
    Host::RuntimeOnly<Host::Handle<Host::UI::CanvasGroup>> _canvasGroup;
    Host::RuntimeOnly<bool> initialized_;
    Host::RuntimeOnly<std::weak_ptr<BaseViewPresenter>> viewPresenter_;
};

}  // namespace Tallowpine::UI
