/*
 * Runs the stock dialogs from wiring to return: buttons and presses are tied to Hide, and Hide
 * ends in a despawn that hands the copy back for reuse. Most Hide methods pass BeginHide first,
 * then undo what the caller set up for that showing, then give the copy back. InfoDialog leaves
 * the give-back to OnHideComplete, and LoadingDialog leaves it to a delayed call, so both outlive
 * their Hide call for a moment. The toast needs no button, because the end of its rise calls Hide.
 * Serialized handles may be empty, so each use checks first and skips the missing part.
 */
#include "framework/ui/FrameworkDialogs.h"

#include "framework/pooling/PoolFactory.h"
#include "framework/ui/TransitionMap.h"
#include "framework/util/AnimationExtension.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/skeleton/SkeletonAnimation.h"
#include "host/tween/Tween.h"

namespace {

// A template so that plain and rich text labels share one null check; with no label wired the text
// is silently dropped.
template <class L> void SetLabel(const Host::Handle<L>& label, const std::string& text) {
    if (L* l = label.get()) l->SetText(text);
}

// Despawns the whole game object the component sits on, so it serves the option buttons of
// SelectOptionsDialog as well as the dialogs.
void GiveBack(Host::Component& dialog) { Tallowpine::Pooling::PoolFactory::Despawn(&dialog.gameObject()); }

// The key is taken fresh and not kept, so a callback wrapped here cannot be removed by key later.
// The dialogs that use it clear the slider's callbacks in Hide instead.
Host::Callback<float> FloatListener(const void* owner, std::function<void(float)> action) {
    return Host::Callback<float>::Lambda(owner, Host::UI::detail::NextAnonymousKey(), std::move(action));
}

// The skeleton graphic's own colour, faded like a graphic's alpha.
Host::Tween FadeSkeleton(Host::Skeleton::SkeletonGraphic& graphic, float to, float duration) {
    // The tween can outlast the graphic, so both lambdas hold a handle, not a reference. Once the
    // graphic is gone the getter answers 0 and the setter does nothing.
    const Host::Handle<Host::Skeleton::SkeletonGraphic> handle(graphic);
    return Host::Tweens::FadeAlpha(
        graphic, [handle] { return handle ? handle->color.a : 0.f; },
        [handle](float alpha) {
            if (auto* g = handle.get()) g->color.a = alpha;
        },
        to, duration);
}

}  // namespace

namespace Framework::UI {

// --- InfoDialog ------------------------------------------------------------------------------

void InfoDialog::Awake() {
    // Goes through the virtual Hide, so a click on the button and a call from code take the same
    // path.
    if (auto* button = HideButton.get()) KeepListener(button->onClick.AddListener([this] { Hide(); }));
}

void InfoDialog::Hide() {
    // A second click during the closing animation stops here, so the onHide actions run once per
    // close.
    if (isHiding_) return;
    SimpleAnimModalDialog::Hide();
    // The actions run as soon as the base Hide returns; they do not wait for OnHideComplete, which
    // hands the copy back.
    onHide.Invoke();
}

void InfoDialog::OnHideComplete() { GiveBack(*this); }

void InfoDialog::DeclareFields(Host::TypeBuilder<InfoDialog>& builder) {
    builder.Field("HideButton", &InfoDialog::HideButton);
}

// --- HideOnClickButtonDialog -----------------------------------------------------------------

void HideOnClickButtonDialog::Setup() {
    if (auto* button = HideButton.get())
        KeepListener(button->onClick.AddListener([this] {
            // LockInput is read at the click, not when the listener is added, so it can be
            // switched while the dialog is open. It holds back the button only: a direct call to
            // Hide still closes.
            if (!LockInput) Hide();
        }));
}

void HideOnClickButtonDialog::Hide() {
    if (!BeginHide()) return;
    // The give-back comes before the actions, so an action must treat this dialog as already
    // closed and returned.
    GiveBack(*this);
    OnHide.Invoke();
}

void HideOnClickButtonDialog::DeclareFields(Host::TypeBuilder<HideOnClickButtonDialog>& builder) {
    builder.Field("LockInput", &HideOnClickButtonDialog::LockInput)
        .Field("HideButton", &HideOnClickButtonDialog::HideButton);
}

// --- LoadingDialog ---------------------------------------------------------------------------

void LoadingDialog::Show() {
    // The base Show is not called, so whatever the overlay needs on showing has to be done in this
    // method.
    MarkShownWithoutCounting();
    if (auto* background = backgroundImage.get())
        Tallowpine::Util::AnimationExtension::BlendIn(*background, kFadeTime, background->alpha());
    if (auto* skeleton = skeletonGraphic.get()) {
        // The current alpha is kept as the target before it is zeroed. At 0.8, the skeleton drops
        // to 0 and climbs back to 0.8 over 0.1 seconds.
        const float alpha = skeleton->color.a;
        skeleton->color.a = 0.f;
        FadeSkeleton(*skeleton, alpha, kFadeTime);
    }
    // Paired with the Enable in Hide: each showing has to end in a Hide, or nothing here turns the
    // transitions back on.
    Tallowpine::UI::TransitionMap::Disable();
}

void LoadingDialog::Hide() {
    if (isHiding_) return;
    isHiding_ = true;
    // Switched back on as the hide starts, before the fade is over.
    Tallowpine::UI::TransitionMap::Enable();
    if (auto* skeleton = skeletonGraphic.get()) FadeSkeleton(*skeleton, 0.f, kFadeTime);
    // The delayed calls below hold this handle, so if the dialog is destroyed during the wait they
    // find null and do nothing.
    const Host::Handle<LoadingDialog> self(*this);
    // The give-back waits on real time, so the overlay never stays up while the game is paused.
    if (hideBackgroundImage) {
        if (auto* background = backgroundImage.get())
            Tallowpine::Util::AnimationExtension::BlendOut(*background, kFadeTime, 0.f);
        Host::Tweens::DelayedCall(
            kFadeTime,
            [self] {
                LoadingDialog* dialog = self.get();
                if (!dialog) return;
                // On this path the callback waits for the fade and runs just before the copy is
                // handed back.
                if (dialog->onHideComplete) dialog->onHideComplete();
                GiveBack(*dialog);
            },
            true)
            .SetTarget(*this);
    } else {
        Host::Tweens::DelayedCall(
            kFadeTime,
            [self] {
                if (LoadingDialog* dialog = self.get()) GiveBack(*dialog);
            },
            true)
            .SetTarget(*this);
        // With the background left unfaded, the callback runs at once, inside Hide, while the
        // skeleton is still fading. The copy goes back 0.1 seconds later.
        if (onHideComplete) onHideComplete();
    }
}

void LoadingDialog::DeclareFields(Host::TypeBuilder<LoadingDialog>& builder) {
    builder.Field("backgroundImage", &LoadingDialog::backgroundImage)
        .Field("skeletonGraphic", &LoadingDialog::skeletonGraphic)
        .Field("hideBackgroundImage", &LoadingDialog::hideBackgroundImage);
}

}  // namespace Framework::UI

namespace Framework {

// --- AutoHideNotificationDialog --------------------------------------------------------------

void AutoHideNotificationDialog::Awake() {
    // Taken once, before any rise has moved the toast, so Show can return a reused copy to the
    // same place. This is the world position, unlike the local one the rise works on.
    if (auto* rect = _rectTransform.get()) _startPosition = rect->position();
}

void AutoHideNotificationDialog::SetText(const std::string& text) { SetLabel(_textUI, text); }

void AutoHideNotificationDialog::Show() {
    MarkShownWithoutCounting();
    Host::Tweens::KillTarget(gameObject());  // a reused toast starts over
    if (auto* group = _canvasGroup.get()) {
        group->alpha = 1.f;
        // The toast stays opaque for the first half of its time and fades in the second. With a
        // duration of 2, it waits 1 second and then fades for 1 second, ending together with the
        // rise.
        Host::Tweens::Fade(*group, 0.f, _duration * 0.5f).SetDelay(_duration * 0.5f);
    }
    if (auto* rect = _rectTransform.get()) {
        // The reset must come before the target is worked out, since the target is the current
        // local height plus _upDistance. From a local y of 50 and a distance of 100 it rises to
        // 150; without the reset, the next showing would start at 150 and aim for 250.
        rect->SetPosition(_startPosition);
        const Host::Handle<AutoHideNotificationDialog> self(*this);
        // Closing hangs on this tween: with no _rectTransform wired, the toast does not hide
        // itself and the caller has to.
        Host::Tweens::LocalMoveY(*rect, rect->localPosition().y + _upDistance, _duration).OnComplete([self] {
            if (auto* dialog = self.get()) dialog->Hide();
        });
    }
}

void AutoHideNotificationDialog::Hide() {
    if (!BeginHide()) return;
    // Hide can also be called early, so the tweens are stopped before the copy goes back; one left
    // running would act on a pooled or reused toast.
    Host::Tweens::KillTarget(gameObject());
    GiveBack(*this);
}

void AutoHideNotificationDialog::DeclareFields(Host::TypeBuilder<AutoHideNotificationDialog>& builder) {
    builder.Field("_rectTransform", &AutoHideNotificationDialog::_rectTransform)
        .Field("_canvasGroup", &AutoHideNotificationDialog::_canvasGroup)
        .Field("_textUI", &AutoHideNotificationDialog::_textUI)
        .Field("_duration", &AutoHideNotificationDialog::_duration)
        .Field("_upDistance", &AutoHideNotificationDialog::_upDistance);
}

// --- HideOnClickDialog -----------------------------------------------------------------------

void HideOnClickDialog::Hide() {
    if (!BeginHide()) return;
    // As in HideOnClickButtonDialog, the copy is returned first and the actions run afterwards.
    GiveBack(*this);
    OnHide.Invoke();
}

void HideOnClickDialog::OnPointerDown(const Host::UI::PointerEventData&) {
    // Reacts to the press itself, without waiting for the release. The lock applies to presses
    // alone, so code can still call Hide.
    if (!LockInput) Hide();
}

void HideOnClickDialog::DeclareFields(Host::TypeBuilder<HideOnClickDialog>& builder) {
    builder.Field("LockInput", &HideOnClickDialog::LockInput);
}

// --- SelectOptionsDialog ---------------------------------------------------------------------

void SelectOptionsDialog::OnEnable() {
    // Added on each enable and released on each disable, so a copy that is reused many times holds
    // one close listener at a time.
    if (auto* close = _closeButton.get()) closeListener_ = close->onClick.AddListener([this] { Hide(); });
}

void SelectOptionsDialog::OnDisable() {
    closeListener_.Release();
}

// Without a slider the answer is 0, which a caller cannot tell from a real value of 0.
float SelectOptionsDialog::SliderValue() const { return _slider ? _slider->Value() : 0.f; }

void SelectOptionsDialog::SetContentText(const std::string& text) { SetLabel(_contentText, text); }

// The slider setters call this first, so the slider appears once a caller configures it. Hide
// switches it off again, and the next showing starts with options alone.
void SelectOptionsDialog::ShowSlider() {
    if (auto* slider = _slider.get()) slider->gameObject().SetActive(true);
}

void SelectOptionsDialog::SetSliderValue(float value) {
    ShowSlider();
    if (auto* slider = _slider.get()) slider->SetValue(value);
}

void SelectOptionsDialog::SetSliderRange(float min, float max) {
    ShowSlider();
    if (auto* slider = _slider.get()) slider->SetRange(min, max);
}

void SelectOptionsDialog::SetChangeValueCallback(std::function<void(float)> action) {
    ShowSlider();
    if (auto* slider = _slider.get()) slider->SetChangeValueCallback(FloatListener(this, std::move(action)));
}

// Spawns a pooled copy of the template under _buttonParents and remembers its button so that Hide
// can return it. With no template set, the call does nothing.
void SelectOptionsDialog::SetNewButton(const std::string& optionText, std::any option) {
    Host::GameObject* buttonTemplate = optionButtonTemplate.get();
    if (!buttonTemplate) return;
    Host::GameObject& copy = *Tallowpine::Pooling::PoolFactory::SpawnLocal(
        *buttonTemplate, _buttonParents.get(), Host::Vector3::zero(), Host::Rotation::identity());
    auto* button = copy.GetComponent<Host::UI::Button>();
    if (!button) return;
    _buttons.emplace_back(*button);
    if (auto* label = copy.GetComponentInChildren<Host::UI::TextLabel>(true)) label->SetText(optionText);
    KeepListener(button->onClick.AddListener([this, option = std::move(option)] {
        // The option is copied out, not moved, so the same button can be chosen again. It is
        // stored before the callback runs, because the callback reads ChoosenObject to learn the
        // choice.
        ChoosenObject = option;
        // Looked up at the click, so SetCallback may be called before or after the buttons are
        // added.
        if (_onClick) _onClick();
    }));
}

void SelectOptionsDialog::Hide() {
    if (!BeginHide()) return;
    for (const auto& handle : _buttons) {
        if (Host::UI::Button* button = handle.get()) {
            // The listener captures this dialog, so it has to go before the button returns to the
            // pool; otherwise the button's next user would still trigger this dialog's choice.
            button->onClick.RemoveAllListeners();
            GiveBack(*button);
        }
    }
    _buttons.clear();
    if (auto* slider = _slider.get()) {
        slider->gameObject().SetActive(false);
        slider->ClearAllCallback();
    }
    // The choice does not survive the close: read ChoosenObject in the callback or before calling
    // Hide.
    ChoosenObject.reset();
    GiveBack(*this);
}

void SelectOptionsDialog::DeclareFields(Host::TypeBuilder<SelectOptionsDialog>& builder) {
    builder.Field("_slider", &SelectOptionsDialog::_slider)
        .Field("_contentText", &SelectOptionsDialog::_contentText)
        .Field("optionButtonTemplate", &SelectOptionsDialog::optionButtonTemplate)
        .Field("_buttonParents", &SelectOptionsDialog::_buttonParents)
        .Field("_closeButton", &SelectOptionsDialog::_closeButton);
}

// --- SliderSelectValueDialog -----------------------------------------------------------------

void SliderSelectValueDialog::Awake() {
    // Both buttons get the same Hide; Yes and No differ through the actions added by
    // SetYesCallback and SetNoCallback.
    if (auto* no = _noButton.get()) KeepListener(no->onClick.AddListener([this] { Hide(); }));
    if (auto* yes = _yesButton.get()) KeepListener(yes->onClick.AddListener([this] { Hide(); }));
}

float SliderSelectValueDialog::Value() const { return _slider ? _slider->Value() : 0.f; }

void SliderSelectValueDialog::SetSliderRange(float min, float max) {
    if (auto* slider = _slider.get()) slider->SetRange(min, max);
}

void SliderSelectValueDialog::SetChangeValueCallback(std::function<void(float)> action) {
    // Unlike the setters of SelectOptionsDialog, this does not activate the slider; it is taken to
    // be visible already.
    if (auto* slider = _slider.get()) slider->SetChangeValueCallback(FloatListener(this, std::move(action)));
}

void SliderSelectValueDialog::SetContentText(const std::string& text) { SetLabel(_contentText, text); }

void SliderSelectValueDialog::SetYesCallback(Tallowpine::UI::DialogEvent::Action action) {
    // A dialog's callbacks go with the dialog: the caller hands them over for its one showing.
    if (auto* yes = _yesButton.get(); yes && action)
        KeepListener(yes->onClick.AddListener(std::move(action)));
}

void SliderSelectValueDialog::SetNoCallback(Tallowpine::UI::DialogEvent::Action action) {
    // An empty action is ignored, as is any action when the button is not wired, so callers can
    // pass one through unchecked.
    if (auto* no = _noButton.get(); no && action) KeepListener(no->onClick.AddListener(std::move(action)));
}

void SliderSelectValueDialog::SetYesButtonText(const std::string& text) { SetLabel(_yesButtonText, text); }
void SliderSelectValueDialog::SetNoButtonText(const std::string& text) { SetLabel(_noButtonText, text); }

void SliderSelectValueDialog::Hide() {
    if (!BeginHide()) return;
    if (auto* no = _noButton.get()) no->onClick.RemoveAllListeners();
    if (auto* yes = _yesButton.get()) yes->onClick.RemoveAllListeners();
    // The caller's callbacks are dropped, but nothing here sets the slider's value, so Value can
    // be read after the hide.
    if (auto* slider = _slider.get()) slider->ClearAllCallback();
    GiveBack(*this);
}

void SliderSelectValueDialog::DeclareFields(Host::TypeBuilder<SliderSelectValueDialog>& builder) {
    builder.Field("_slider", &SliderSelectValueDialog::_slider)
        .Field("_contentText", &SliderSelectValueDialog::_contentText)
        .Field("_noButton", &SliderSelectValueDialog::_noButton)
        .Field("_yesButton", &SliderSelectValueDialog::_yesButton)
        .Field("_noButtonText", &SliderSelectValueDialog::_noButtonText)
        .Field("_yesButtonText", &SliderSelectValueDialog::_yesButtonText);
}

}  // namespace Framework

// The second argument repeats the direct base from the class declaration; change both together.
HOST_REGISTER_TYPE(Framework::UI::InfoDialog, Tallowpine::UI::SimpleAnimModalDialog);
HOST_REGISTER_TYPE(Framework::UI::HideOnClickButtonDialog, Tallowpine::UI::BaseModalDialog);
HOST_REGISTER_TYPE(Framework::UI::LoadingDialog, Tallowpine::UI::BaseModalDialog);
HOST_REGISTER_TYPE(Framework::AutoHideNotificationDialog, Tallowpine::UI::BaseModalDialog);
HOST_REGISTER_TYPE(Framework::HideOnClickDialog, Tallowpine::UI::BaseModalDialog);
HOST_REGISTER_TYPE(Framework::SelectOptionsDialog, Tallowpine::UI::BaseModalDialog);
HOST_REGISTER_TYPE(Framework::SliderSelectValueDialog, Tallowpine::UI::BaseModalDialog);
