#pragma once
// The host dialog of the package popups: the store manager spawns one popup at a time under its
// content, and the player pages between related offers with the arrows. The host closes on a
// verified store purchase ("buycashitem"), on any "userdecoffer", on the back key, and when its
// popup is destroyed (unless the popup was replaced in the host).

#include <functional>
#include <memory>
#include <vector>

#include "framework/events/Subscription.h"
#include "framework/ui/BaseModalDialog.h"
#include "game/features/shop/offers/PackagePopups.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/deferred/CancellationToken.h"
#include "host/ui/Selectable.h"

namespace Framework::Shop {

class PackageModalController : public Tallowpine::UI::BaseModalDialog {
public:
    static constexpr float kFirstLoadDelay = 0.2f;

    Host::Handle<Host::UI::Button> leftArrow, rightArrow;
    // Where popups are placed.
    Host::Handle<Host::Transform> content;
    // Switched on 0.2 s after the first popup (laid out by the host's layout code).
    std::vector<Host::Handle<Host::GameObject>> firstLoadObjects;

    void Hide() override;
    // The first time only: the first-load objects come on 0.2 s later.
    void FirstLoad();
    // Drops the popup shown (at once, without closing the host).
    void HideLastPackage();
    // Runs the action at `index` and lets the player page between the actions.
    void SetupRelatedPackage(std::vector<std::function<void()>> actions, int index);
    void RefreshArrow();
    void MoveRight();
    void MoveLeft();

    // The popup now shown (set by the store manager when it spawns one).
    void SetShown(Host::GameObject* package) { shown = package; }
    Host::GameObject* Shown() const { return shown.get(); }
    int PageCount() const { return static_cast<int>(packageShowMethod.size()); }
    int CurrentPage() const { return currentIndex.get(); }
    bool FirstLoaded() const { return firstLoad.get(); }
    // Cancelled when the host goes.
    Host::CancellationToken Token() const;

    static void DeclareFields(Host::TypeBuilder<PackageModalController>& builder);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    Host::RuntimeOnly<std::vector<std::function<void()>>> packageShowMethod;
    Host::RuntimeOnly<int> currentIndex;
    Host::RuntimeOnly<bool> firstLoad;
    Host::RuntimeOnly<bool> firstLoadStarted_;
    Host::RuntimeOnly<bool> hidden_;
    Host::RuntimeOnly<std::unique_ptr<Host::CancellationTokenSource>> _tokenSource;
    Host::RuntimeOnly<Host::Handle<Host::GameObject>> shown;
    Host::RuntimeOnly<Tallowpine::EventSystem::Subscription> purchased_, declined_;
};

}  // namespace Framework::Shop
