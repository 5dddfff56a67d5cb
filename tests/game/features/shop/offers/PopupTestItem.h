#pragma once
// What the package popup tests share: an offer owned or not, showable or not, and the hosts and
// popups now open.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/features/shop/offers/PackageModalController.h"
#include "game/features/shop/offers/PackagePopups.h"
#include "game/features/shop/store/IStoreItem.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"

namespace Framework::Shop {

class PopupTestItem : public IStoreItem {
public:
    bool CanShow() const override { return showable; }
    bool Owned() const override { return owned; }
    std::optional<std::string> WriteSave() override { return std::nullopt; }
    void ReadSave(const std::optional<std::string>&) override {}
    void Init(GameSceneManager&) override {}
    void OnBuyItem(GameSceneManager&, const std::shared_ptr<ShopItemData>&) override {}
    bool showable = true;
    bool owned = false;
};

// The hosts open (active), and every popup.
inline std::vector<PackageModalController*> OpenPackageHosts() {
    std::vector<PackageModalController*> open;
    for (auto* c : Host::FindObjectsOfType<PackageModalController>())
        if (c->gameObject().activeInHierarchy()) open.push_back(c);
    return open;
}
inline std::vector<BaseModalStorePackage*> OpenPackagePopups() { return Host::FindObjectsOfType<BaseModalStorePackage>(); }

}  // namespace Framework::Shop
