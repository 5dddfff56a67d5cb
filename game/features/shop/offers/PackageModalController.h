#pragma once
// Thin stand-ins for the package popups and their host with the names the store manager uses:
// the host shows one package at a time under its content holder and pages between related ones.
// The popups themselves (one-item sale, store package, group package) come with the offers.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "framework/ui/BaseModalDialog.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"

namespace Framework {
class GameSceneManager;
struct ShopItemData;
}  // namespace Framework

namespace Framework::Shop {

// One package popup, spawned from a row's popup template.
class BaseModalStorePackage : public Host::Behaviour {
public:
    virtual void SetupItemData(const std::shared_ptr<ShopItemData>& row, GameSceneManager& hub);
    // Called once when the popup is destroyed or given back to the pools (which disables it).
    void SetOnClosed(std::function<void()> onClosed) { closed = std::move(onClosed); }
    void OnDisable() override { Closed(); }
    void OnDestroy() override { Closed(); }

    Host::RuntimeOnly<std::shared_ptr<ShopItemData>> Row;

private:
    void Closed() {
        std::function<void()> call;
        call.swap(closed);  // once: a second disable or the destroy that follows calls nothing
        if (call) call();
    }
    Host::RuntimeOnly<std::function<void()>> closed;
};

// The modal host of package popups.
class PackageModalController : public Tallowpine::UI::SimpleAnimModalDialog {
public:
    // Where packages are spawned.
    Host::Handle<Host::Transform> contentHolder;

    // Before each package's set-up.
    void FirstLoad() { ++firstLoads.get(); }
    // Gives back the package on show, if any.
    void HideLastPackage();
    // Runs the action at `startIndex` and lets the player page between the actions.
    void SetupRelatedPackage(std::vector<std::function<void()>> actions, int startIndex);
    void ShowPackageAt(int index);
    // The package now shown (set by the store manager when it spawns one).
    void SetShown(Host::GameObject* package) { shown = package; }
    Host::GameObject* Shown() const { return shown.get(); }

    int PageCount() const { return static_cast<int>(pages.size()); }
    int CurrentPage() const { return current; }

    static void DeclareFields(Host::TypeBuilder<PackageModalController>& builder);

protected:
    void OnHideComplete() override;

private:
    Host::RuntimeOnly<std::vector<std::function<void()>>> pages;
    Host::RuntimeOnly<int, -1> current;
    Host::RuntimeOnly<int> firstLoads;
    Host::RuntimeOnly<Host::Handle<Host::GameObject>> shown;
};

}  // namespace Framework::Shop
