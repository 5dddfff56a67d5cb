#include "game/features/shop/offers/PackageModalController.h"

#include "framework/pooling/PoolFactory.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"

namespace Framework::Shop {

void BaseModalStorePackage::SetupItemData(const std::shared_ptr<ShopItemData>& row, GameSceneManager& hub) {
    (void)hub;
    Row = row;
}

void PackageModalController::HideLastPackage() {
    if (Host::GameObject* package = Shown()) {
        // Paging away is no close: the controller stays.
        if (auto* popup = package->GetComponent<BaseModalStorePackage>()) popup->SetOnClosed({});
        Tallowpine::Pooling::PoolFactory::Despawn(package);
    }
    shown = Host::Handle<Host::GameObject>();
}

void PackageModalController::SetupRelatedPackage(std::vector<std::function<void()>> actions, int startIndex) {
    pages = std::move(actions);
    ShowPackageAt(startIndex);
}

void PackageModalController::ShowPackageAt(int index) {
    if (index < 0 || index >= PageCount()) return;
    current = index;
    if (pages[static_cast<size_t>(index)]) pages[static_cast<size_t>(index)]();
}

void PackageModalController::OnHideComplete() {
    HideLastPackage();
    pages = {};
    current = -1;
    Tallowpine::Pooling::PoolFactory::Despawn(&gameObject());
}

void PackageModalController::DeclareFields(Host::TypeBuilder<PackageModalController>& builder) {
    builder.Field("contentHolder", &PackageModalController::contentHolder);
}

}  // namespace Framework::Shop

HOST_REGISTER_TYPE(Framework::Shop::BaseModalStorePackage, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Shop::PackageModalController, Tallowpine::UI::SimpleAnimModalDialog);
