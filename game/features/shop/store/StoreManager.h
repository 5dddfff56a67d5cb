#pragma once
// The registry of store items: one instance of every store-item class, by id (in ascending id
// order) and by exact class. It hands a bought row to its item and opens the rows' package popups.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "game/features/items/Loot.h"
#include "game/features/shop/store/IStoreItem.h"
#include "game/features/shop/store/StoreItemRegistry.h"
#include "game/features/shop/store/StoreItemServices.h"
#include "host/core/Handle.h"
#include "host/core/TypeLookup.h"
#include "host/deferred/CancellationToken.h"
#include "host/events/MulticastEvent.h"
#include "host/log/Log.h"

namespace Tallowpine::UI {
class ModalDialogManager;
}

namespace Framework {

class StoreDatabase;
struct ShopItemData;

namespace Shop {
class BaseModalStorePackage;
class PackageModalController;
}  // namespace Shop

class StoreManager {
public:
    using IStoreItem = Shop::IStoreItem;
    using OnSpawn = std::function<void(Shop::BaseModalStorePackage&)>;
    using OnClose = std::function<void()>;

    // One instance of every class of the store-item registry. Two classes with one id throw
    // std::logic_error naming both; an item without an id is dropped.
    StoreManager(GameSceneManager& hub, StoreDatabase& storeDatabase, Tallowpine::UI::ModalDialogManager* dialogManager,
                 LootFactory& lootFactory);
    // The same with the given classes only.
    StoreManager(GameSceneManager& hub, StoreDatabase& storeDatabase, Tallowpine::UI::ModalDialogManager* dialogManager,
                 LootFactory& lootFactory, const std::vector<Shop::StoreItemClass>& classes);
    StoreManager(const StoreManager&) = delete;
    StoreManager& operator=(const StoreManager&) = delete;

    // The rows the items sell.
    StoreDatabase& Database() const { return _storeDatabase; }
    // The loots the rows' rewards make (the offer popups' reward icons).
    const LootFactory& Loots() const { return _lootFactory; }

    // What the items need of the game; the hub fills the hooks after construction.
    Shop::StoreItemServices ItemServices;

    // Every item by id, ascending; every walk over the items goes in this order.
    std::map<std::string, std::shared_ptr<IStoreItem>> StoreItems;

    // ---- lookups ----
    IStoreItem* GetStoreItem(const std::string& id) const;
    // The instance of exactly class T; a subclass does not match.
    template <class T> T* GetStoreItem() const {
        auto it = _typeStoreItems.find(std::type_index(typeid(T)));
        return it == _typeStoreItems.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    bool TryFindItem(const std::string& id, IStoreItem*& item) const {
        item = GetStoreItem(id);
        return item != nullptr;
    }
    template <class T> bool TryFindItem(T*& item) const {
        item = GetStoreItem<T>();
        if (item) return true;
        Host::Log::Warning("Not found StoreItem " + Host::TypeRegistry::ShortName(typeid(T)) +
                           " . The type must be in FrameWork.Shop namespace");
        return false;
    }
    template <class T> std::shared_ptr<ShopItemData> GetShopItemData() const {
        const T* item = GetStoreItem<T>();
        return item ? RowOf(item->ItemId()) : nullptr;
    }
    // One loot per reward of T's row, in row order; empty without the row.
    template <class T> std::vector<LootPtr> GetLoot() const { return LootsOf(GetShopItemData<T>()); }

    // ---- purchases ----
    // False for an empty id, an id without an item or without a row; otherwise the item's OnBuyItem.
    bool TakeItem(const std::string& id);
    // The first item, in id order, of class T or a subclass of it; its row may be missing.
    template <class T> bool TakeItem() {
        for (const auto& [id, item] : StoreItems)
            if (dynamic_cast<T*>(item.get())) {
                TakeFound(*item);
                return true;
            }
        return false;
    }
    // The store database's purchase-success listener.
    void StoreDatabaseOnOnPurchaseSuccess(const std::shared_ptr<ShopItemData>& row);

    // ---- offer popups ----
    void ShowPopup(const std::string& id, OnSpawn onSpawn = {}, OnClose onClose = {});
    void ShowPopup(const std::shared_ptr<ShopItemData>& row, OnSpawn onSpawn = {}, OnClose onClose = {});
    template <class T> void ShowPopup(OnSpawn onSpawn = {}, OnClose onClose = {}) {
        ShowPopup(GetShopItemData<T>(), std::move(onSpawn), std::move(onClose));
    }
    template <class T>
    void CheckAndShowPackageController(Host::CancellationToken cancellation, OnSpawn onSpawn = {}, OnClose onClose = {}) {
        T* item = GetStoreItem<T>();
        if (item && item->CanShow())
            ShowAsyncPackageController(GetShopItemData<T>(), cancellation, std::move(onSpawn), std::move(onClose));
    }
    // Returns at once; the popup shows once its template has loaded.
    void ShowAsyncPackageController(const std::shared_ptr<ShopItemData>& row, Host::CancellationToken cancellation,
                                    OnSpawn onSpawn, OnClose onClose);
    // Whether any row is hot; the rows' items are not asked.
    bool CanShowHotDeal() const;
    void ShowHotDeal(Host::CancellationToken cancellation, OnSpawn onSpawn = {}, OnClose onClose = {});
    bool CanShowPackage(const std::shared_ptr<ShopItemData>& row) const;

    // What paging between rows of one group offers: the rows that can show, in table order, and
    // where paging starts. Nothing (`shown` false) when the requested row's own item cannot show.
    struct RelatedPages {
        bool shown = false;
        std::vector<std::shared_ptr<ShopItemData>> rows;
        int startIndex = 0;
    };
    RelatedPages PlanRelatedPages(const std::shared_ptr<ShopItemData>& row,
                                  const std::vector<std::shared_ptr<ShopItemData>>& related) const;

    // Expired once this store has gone: a popup whose template loads after a data rebuild
    // replaced the store hands it nothing.
    std::weak_ptr<const bool> Alive() const { return _alive; }

private:
    void Register(const std::vector<Shop::StoreItemClass>& classes);
    std::shared_ptr<ShopItemData> RowOf(const std::string& id) const;
    std::vector<LootPtr> LootsOf(const std::shared_ptr<ShopItemData>& row) const;
    void TakeFound(IStoreItem& item);
    Shop::PackageModalController* ShowController();
    void ShowPopupPackages(const std::shared_ptr<ShopItemData>& row, Host::CancellationToken cancellation,
                           const std::vector<std::shared_ptr<ShopItemData>>& related, Shop::PackageModalController& controller,
                           const OnSpawn& onSpawn, const OnClose& onClose);
    void SpawnPackage(const std::shared_ptr<ShopItemData>& row, Host::CancellationToken cancellation,
                      Shop::PackageModalController& controller, OnSpawn onSpawn, OnClose onClose);

    std::unordered_map<std::type_index, std::shared_ptr<IStoreItem>> _typeStoreItems;
    StoreDatabase& _storeDatabase;
    GameSceneManager& _gameSceneManager;
    Host::Handle<Tallowpine::UI::ModalDialogManager> _modalDialogManager;
    LootFactory& _lootFactory;
    Host::EventSubscription _purchaseSuccess;
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};

}  // namespace Framework
