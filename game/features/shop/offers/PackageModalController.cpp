/*
 * Runs the host dialog that holds one package popup at a time and pages between related offers.
 * SetupRelatedPackage takes a list of show actions and a starting index; the arrows step that
 * index through the list and run the action found there, which shows that offer. The purchase and
 * decline messages and the back key all lead to Hide, which takes effect once and destroys the
 * host object. The first-load delay is tied to that object, so it ends with it.
 */
#include "game/features/shop/offers/PackageModalController.h"

#include <memory>
#include <string>

#include "game/battle/skills/addons/AddonFields.h"
#include "game/data/rows/EconomyRows.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/core/TypeRegistry.h"
#include "host/input/Input.h"
#include "host/tween/Tween.h"

namespace Framework::Shop {

void PackageModalController::Awake() {
    _tokenSource = std::make_unique<Host::CancellationTokenSource>();
    // The listeners hold a handle, not this, so a click that comes after the host is gone does
    // nothing.
    const Host::Handle<PackageModalController> self(this);
    if (Host::UI::Button* left = leftArrow.get())
        KeepListener(left->onClick.AddListener([self] {
            if (PackageModalController* host = self.get()) host->MoveLeft();
        }));
    if (Host::UI::Button* right = rightArrow.get())
        KeepListener(right->onClick.AddListener([self] {
            if (PackageModalController* host = self.get()) host->MoveRight();
        }));
}

void PackageModalController::OnEnable() {
    using Tallowpine::EventSystem::Callback;
    using Tallowpine::EventSystem::Subscription;
    purchased_ = Subscription("buycashitem", Callback<std::shared_ptr<ShopItemData>>::Lambda(this, 0, [this](std::shared_ptr<ShopItemData>) { Hide(); }));
    declined_ = Subscription("userdecoffer", Callback<>::Lambda(this, 1, [this] { Hide(); }), true);
}

// The lambdas hold a raw this, so the subscriptions must not outlast the enabled time; OnEnable
// makes them anew.
void PackageModalController::OnDisable() {
    purchased_ = {};
    declined_ = {};
}

void PackageModalController::Update() {
    if (Host::Input::GetKeyDown(Host::KeyCode::Escape)) Hide();
}

void PackageModalController::OnDestroy() {
    // Stops a pending first-load call, which has this object as its target.
    Host::Tweens::KillTarget(gameObject());
    if (_tokenSource.value()) {
        _tokenSource.value()->Cancel();
        _tokenSource.value().reset();
    }
}

Host::CancellationToken PackageModalController::Token() const {
    return _tokenSource.value() ? _tokenSource.value()->Token() : Host::CancellationToken();
}

void PackageModalController::Hide() {
    // Escape, a purchase and a decline can all arrive for one closing; the flag lets the first
    // through and drops the rest.
    if (hidden_) return;
    hidden_ = true;
    BaseModalDialog::Hide();
    // The popup it holds goes with it.
    Host::Destroy(gameObject());
}

void PackageModalController::FirstLoad() {
    // This flag is set at once, while firstLoad turns true after the delay, so a second popup
    // shown within the 0.2 s starts no second timer.
    if (firstLoadStarted_) return;
    firstLoadStarted_ = true;
    const Host::Handle<PackageModalController> self(this);
    Host::Tweens::DelayedCall(
        kFirstLoadDelay,
        [self] {
            PackageModalController* host = self.get();
            if (!host) return;
            host->firstLoad = true;
            for (const auto& handle : host->firstLoadObjects)
                if (Host::GameObject* go = handle.get()) go->SetActive(true);
        },
        /*unscaled=*/true)
        .SetTarget(gameObject());
}

void PackageModalController::HideLastPackage() {
    Host::GameObject* package = Shown();
    // The handle is emptied first, so Shown() is null while the old popup goes. skipAnim spares
    // the closing animation, and HideWithIgnoreDestroy drops the popup's onDestroy callback before
    // destroying it.
    shown = Host::Handle<Host::GameObject>();
    if (!package) return;
    if (auto* popup = package->GetComponent<BaseModalStorePackage>()) {
        popup->skipAnim = true;
        popup->HideWithIgnoreDestroy();
    } else {
        Host::Destroy(*package);
    }
}

void PackageModalController::SetupRelatedPackage(std::vector<std::function<void()>> actions, int index) {
    packageShowMethod = std::move(actions);
    // Set before the action runs, so a nested call from inside it has the last word on both index
    // and list.
    currentIndex = index;
    // Called from a copy: showing a package sets the related packages again, replacing the list.
    if (index >= 0 && index < PageCount())
        if (const std::function<void()> show = packageShowMethod[static_cast<std::size_t>(index)]) show();
    RefreshArrow();
}

void PackageModalController::RefreshArrow() {
    const int index = currentIndex.get();
    // With three pages, index 0 shows the right arrow, 1 shows both and 2 the left; a single page
    // shows neither.
    if (Host::UI::Button* left = leftArrow.get()) left->gameObject().SetActive(index != 0);
    if (Host::UI::Button* right = rightArrow.get()) right->gameObject().SetActive(PageCount() > 1 && index != PageCount() - 1);
}

void PackageModalController::MoveRight() {
    if (currentIndex.get() < PageCount() - 1) {
        currentIndex = currentIndex.get() + 1;
        // A copy: the show sets the related packages again, which replaces this list.
        if (const std::function<void()> show = packageShowMethod[static_cast<std::size_t>(currentIndex.get())]) show();
    }
    RefreshArrow();
}

void PackageModalController::MoveLeft() {
    if (currentIndex.get() > 0) {
        currentIndex = currentIndex.get() - 1;
        // A copy: the show sets the related packages again, which replaces this list.
        if (const std::function<void()> show = packageShowMethod[static_cast<std::size_t>(currentIndex.get())]) show();
    }
    RefreshArrow();
}

void PackageModalController::DeclareFields(Host::TypeBuilder<PackageModalController>& builder) {
    builder.Field("leftArrow", &PackageModalController::leftArrow)
        .Field("rightArrow", &PackageModalController::rightArrow)
        .Field("content", &PackageModalController::content);
    Skills::AddonFields::HandleListField(builder, "firstLoadObjects", &PackageModalController::firstLoadObjects);
}

}  // namespace Framework::Shop

HOST_REGISTER_TYPE(Framework::Shop::PackageModalController, Tallowpine::UI::BaseModalDialog);
