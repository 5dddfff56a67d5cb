#pragma once
// The stock dialogs that are not animated pop-ups (the toast, the tap-to-close panels, the loading
// overlay, the option chooser, the amount slider) and the information panel. The non-animated
// ones give their copy back to the pools inside their Hide; a second Hide with no Show in between
// does nothing at all.

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/ui/BaseModalDialog.h"
#include "framework/ui/DialogEvent.h"
#include "framework/ui/UISlider.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/math/Vector.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/Pointer.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"

namespace Host::Skeleton {
class SkeletonGraphic;
}

namespace Framework::UI {

class InfoDialog : public Tallowpine::UI::SimpleAnimModalDialog {
public:
    Host::Handle<Host::UI::Button> HideButton;
    void SetOnHideAction(Tallowpine::UI::DialogEvent::Action action) { onHide.Add(std::move(action)); }
    void Hide() override;
    static void DeclareFields(Host::TypeBuilder<InfoDialog>& builder);

protected:
    void Awake() override;
    void OnHideComplete() override;
    Tallowpine::UI::DialogEvent onHide;
};

class HideOnClickButtonDialog : public Tallowpine::UI::BaseModalDialog {
public:
    bool LockInput = false;
    Host::Handle<Host::UI::Button> HideButton;
    Tallowpine::UI::DialogEvent OnHide;

    void Hide() override;
    static void DeclareFields(Host::TypeBuilder<HideOnClickButtonDialog>& builder);

protected:
    void Awake() override { Setup(); }
    // The wiring step, run when the copy is first activated; subclasses extend it.
    virtual void Setup();
};

// The overlay shown while something loads: not counted as an open dialog and not on the back
// stack; back navigation is off while it shows.
class LoadingDialog : public Tallowpine::UI::BaseModalDialog {
public:
    static constexpr float kFadeTime = 0.1f;
    Tallowpine::UI::DialogEvent::Action onHideComplete;
    Host::Handle<Host::UI::Image> backgroundImage;
    Host::Handle<Host::Skeleton::SkeletonGraphic> skeletonGraphic;
    bool hideBackgroundImage = true;

    void Show() override;
    void Hide() override;
    bool isHiding() const { return isHiding_; }
    static void DeclareFields(Host::TypeBuilder<LoadingDialog>& builder);

private:
    bool isHiding_ = false;
};

}  // namespace Framework::UI

namespace Framework {

// A toast: rises and fades by itself, then gives itself back. Not counted, not on the back stack.
class AutoHideNotificationDialog : public Tallowpine::UI::BaseModalDialog {
public:
    Host::Handle<Host::Transform> _rectTransform;
    Host::Handle<Host::UI::CanvasGroup> _canvasGroup;
    Host::Handle<Host::UI::RichText> _textUI;
    float _duration = 2.f;
    float _upDistance = 100.f;
    Host::Vector3 _startPosition{};

    float Duration() const { return _duration; }
    void SetDuration(float duration) { _duration = duration; }
    void SetText(const std::string& text);
    void Show() override;
    void Hide() override;
    static void DeclareFields(Host::TypeBuilder<AutoHideNotificationDialog>& builder);

protected:
    void Awake() override;

private:
    bool showing_ = false;
};

// Closes on a press anywhere on its area unless input is locked.
class HideOnClickDialog : public Tallowpine::UI::BaseModalDialog, public Host::UI::IPointerDownHandler {
public:
    bool LockInput = false;
    Tallowpine::UI::DialogEvent OnHide;

    void Hide() override;
    void OnPointerDown(const Host::UI::PointerEventData& eventData) override;
    static void DeclareFields(Host::TypeBuilder<HideOnClickDialog>& builder);
};

class SelectOptionsDialog : public Tallowpine::UI::BaseModalDialog {
public:
    Host::Handle<Tallowpine::UI::UISlider> _slider;
    Host::Handle<Host::UI::Text> _contentText;
    Host::Handle<Host::GameObject> optionButtonTemplate;
    Host::Handle<Host::Transform> _buttonParents;
    Host::Handle<Host::UI::Button> _closeButton;
    std::any ChoosenObject;

    float SliderValue() const;
    void SetContentText(const std::string& text);
    void SetSliderValue(float value);
    void SetSliderRange(float min, float max);
    void SetChangeValueCallback(std::function<void(float)> action);
    // One more option: choosing it sets ChoosenObject and runs the callback; it does not close.
    void SetNewButton(const std::string& optionText, std::any option);
    void SetCallback(Tallowpine::UI::DialogEvent::Action onClickAnyButton) { _onClick = std::move(onClickAnyButton); }
    const std::vector<Host::Handle<Host::UI::Button>>& Buttons() const { return _buttons; }

    void Hide() override;
    static void DeclareFields(Host::TypeBuilder<SelectOptionsDialog>& builder);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowSlider();
    std::vector<Host::Handle<Host::UI::Button>> _buttons;
    Tallowpine::UI::DialogEvent::Action _onClick;
    Host::RuntimeOnly<Host::ListenerToken> closeListener_;
};

class SliderSelectValueDialog : public Tallowpine::UI::BaseModalDialog {
public:
    Host::Handle<Tallowpine::UI::UISlider> _slider;
    Host::Handle<Host::UI::Text> _contentText;
    Host::Handle<Host::UI::Button> _noButton;
    Host::Handle<Host::UI::Button> _yesButton;
    Host::Handle<Host::UI::Text> _noButtonText;
    Host::Handle<Host::UI::Text> _yesButtonText;

    float Value() const;
    void SetSliderRange(float min, float max);
    void SetChangeValueCallback(std::function<void(float)> action);
    virtual void SetContentText(const std::string& text);
    // Run after the button's own hide: the action reads Value.
    void SetYesCallback(Tallowpine::UI::DialogEvent::Action action);
    void SetNoCallback(Tallowpine::UI::DialogEvent::Action action);
    void SetYesButtonText(const std::string& text);
    void SetNoButtonText(const std::string& text);

    void Hide() override;
    static void DeclareFields(Host::TypeBuilder<SliderSelectValueDialog>& builder);

protected:
    void Awake() override;
};

}  // namespace Framework
