/*
 * Keeps a shared count of open dialogs and uses it to lift each newly shown canvas, with an
 * animated dialog built on top. The base class tracks two separate things: whether this dialog is
 * in the count, and whether it was hidden since its last show. The animated class adds its own
 * guard, so repeated hides during the fade-out have no effect, and it finishes with a delayed
 * OnHideComplete. Animated subclasses that override Show or Hide need to call the versions here to
 * keep these states in step.
 */
#include "framework/ui/BaseModalDialog.h"

#include "framework/util/AnimationExtension.h"
#include "host/app/Application.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/input/Input.h"
#include "host/tween/Tween.h"
#include "host/ui/Canvas.h"

namespace Tallowpine::UI {

std::int32_t BaseModalDialog::AdditionalSortOrder = 0;

namespace {
const bool kBaseModalDialogJoinsEngineReset = [] {
    Host::Engine::AddResetListener("modal-dialogs", [] { BaseModalDialog::ResetStatics(); });
    return true;
}();
}  // namespace

void BaseModalDialog::ResetStatics() { AdditionalSortOrder = 0; }

void BaseModalDialog::Show() {
    hiddenSinceShow_ = false;
    counted_ = true;
    AdditionalSortOrder += 1;
    TransitionMap::PushBlockingModalDialog(*this);
    // Runs after the count went up, so the dialog includes itself: as the third one open, a canvas
    // at order 10 moves to 13.
    IncreaseSortOrder();
}

void BaseModalDialog::Hide() {
    // Recorded before the early return, so a dialog shown through MarkShownWithoutCounting also
    // remembers its hide.
    hiddenSinceShow_ = true;
    // A dialog hidden without having been shown does not lower the count of the others.
    if (!counted_) return;
    counted_ = false;
    AdditionalSortOrder -= 1;
}

bool BaseModalDialog::BeginHide() {
    if (hiddenSinceShow_) return false;
    // Named with its class to bypass virtual dispatch; an overriding Hide that calls BeginHide
    // would otherwise call itself again.
    BaseModalDialog::Hide();
    return true;
}

void BaseModalDialog::IncreaseSortOrder() {
    if (auto* canvas = GetComponent<Host::UI::Canvas>()) canvas->sortingOrder += AdditionalSortOrder;
}

void SimpleAnimModalDialog::Show() {
    BaseModalDialog::Show();
    if (auto* group = canvasGroup.get()) {
        // Hide turned both off, so a copy shown again needs them back.
        group->interactable = true;
        group->blocksRaycasts = true;
        Util::AnimationExtension::BlendIn(*group, kFadeTime);
        if (includeZoomAnim) Util::AnimationExtension::EnlargeSize(group->transform(), kZoomScale, kZoomInTime);
    }
    isHiding_ = false;
}

void SimpleAnimModalDialog::Hide() {
    // Stays set until the next Show, so a back key and a button press in the same fade give one
    // animation and one OnHideComplete.
    if (isHiding_) return;
    BaseModalDialog::Hide();
    isHiding_ = true;
    Host::UI::CanvasGroup* group = canvasGroup.get();
    if (!group) return;
    // Input stops at once, not when the fade ends, so a fading dialog takes no more clicks.
    group->interactable = false;
    group->blocksRaycasts = false;
    Util::AnimationExtension::BlendOut(*group, kFadeTime);
    if (includeZoomAnim) Util::AnimationExtension::CompressSize(group->transform(), kZoomScale, kZoomOutTime);
    const Host::Handle<SimpleAnimModalDialog> self(*this);
    // The 0.2 delay outlasts the fade (0.1) and the zoom (0.1766), so both are done when
    // OnHideComplete gives the copy away.
    Host::Tweens::DelayedCall(
        kHideCompleteDelay,
        [self] {
            if (SimpleAnimModalDialog* dialog = self.get()) dialog->OnHideComplete();
        },
        /*unscaled=*/true)
        .SetTarget(*this);
}

void SimpleAnimModalDialog::Update() {
    if (Host::Application::platform() != Host::RuntimePlatform::Android) return;
    if (Host::Input::GetKeyDown(Host::KeyCode::Escape)) Hide();
}

void SimpleAnimModalDialog::OnDisable() { Host::Tweens::KillTarget(gameObject()); }

void SimpleAnimModalDialog::DeclareFields(Host::TypeBuilder<SimpleAnimModalDialog>& builder) {
    builder.Field("canvasGroup", &SimpleAnimModalDialog::canvasGroup)
        .Field("includeZoomAnim", &SimpleAnimModalDialog::includeZoomAnim);
}

}  // namespace Tallowpine::UI

HOST_REGISTER_TYPE(Tallowpine::UI::BaseModalDialog, Host::Behaviour);
HOST_REGISTER_TYPE(Tallowpine::UI::SimpleAnimModalDialog, Tallowpine::UI::BaseModalDialog);
