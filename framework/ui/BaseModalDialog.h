#pragma once
// The base of every modal dialog, and the animated dialog most of them are. Showing a dialog
// raises its canvas above the dialogs already open and records it for the back key; the animated
// one fades and zooms in and out on real time (dialogs work while the game is paused), closes on
// the phone's back key and calls OnHideComplete 0.2 s after a hide, where subclasses give their
// copy back to the pools.

#include <cstdint>

#include "framework/ui/TransitionMap.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"

namespace Host {
template <class T> class TypeBuilder;
}
namespace Host::UI {
class CanvasGroup;
}

namespace Tallowpine::UI {

class BaseModalDialog : public Host::Behaviour, public IBlockingDialog {
public:
    // Dialogs now between their base Show and base Hide.
    static std::int32_t AdditionalSortOrder;

    virtual void Show();
    void Hide() override;
    // The dialog's canvas (when it has one) goes up by the number of dialogs open.
    void IncreaseSortOrder();

    // Back to no dialog open; the engine reset calls it.
    static void ResetStatics();

protected:
    BaseModalDialog() = default;
    BaseModalDialog(const BaseModalDialog&) = default;

    // For dialogs that are not animated: true when this hide really closes the dialog, false for
    // a second hide with no show in between (which must not count, give back or call back again).
    bool BeginHide();
    // For dialogs whose Show does not call the base one (not counted, not on the back stack):
    // a hide after this one closes the dialog again.
    void MarkShownWithoutCounting() { hiddenSinceShow_ = false; }

private:
    bool counted_ = false;             // between a base Show and its base Hide
    bool hiddenSinceShow_ = false;     // a hide happened and no show followed
};

class SimpleAnimModalDialog : public BaseModalDialog {
public:
    static constexpr float kFadeTime = 0.1f;
    static constexpr float kZoomScale = 0.666f;
    static constexpr float kZoomInTime = 0.195f;
    static constexpr float kZoomOutTime = 0.1766f;
    static constexpr float kHideCompleteDelay = 0.2f;

    Host::Handle<Host::UI::CanvasGroup> canvasGroup;
    bool includeZoomAnim = true;

    void Show() override;
    void Hide() override;
    bool isHiding() const { return isHiding_; }

    static void DeclareFields(Host::TypeBuilder<SimpleAnimModalDialog>& builder);

protected:
    SimpleAnimModalDialog() = default;
    SimpleAnimModalDialog(const SimpleAnimModalDialog&) = default;

    // The hide is over (0.2 s after it started); subclasses give the copy back here.
    virtual void OnHideComplete() {}

    // The phone's back key (Android only) closes every animated dialog open.
    void Update() override;
    // Stops the animations, a pending OnHideComplete included.
    void OnDisable() override;

    bool isHiding_ = false;
};

}  // namespace Tallowpine::UI
