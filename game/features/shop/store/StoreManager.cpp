/*
 * Builds the store items from the registered classes at construction, then serves lookups,
 * purchases and offer popups from those instances. A purchase arrives through the database's
 * success event or TakeItem, which finds the item by id and passes it the row. A popup starts from
 * a row, opens the modal controller and reaches SpawnPackage, either directly or through page
 * actions when the row belongs to a group. The last step is a coroutine that may resume late, so
 * it checks that the hub, the store and the controller still exist before it uses them.
 */
#include "game/features/shop/store/StoreManager.h"

#include <algorithm>
#include <stdexcept>

#include "framework/pooling/PoolFactory.h"
#include "framework/ui/ModalDialogManager.h"
#include "game/core/HubRef.h"
#include "game/data/rows/EconomyRows.h"
#include "game/features/shop/offers/PackageModalController.h"
#include "game/features/shop/store/StoreDatabase.h"
#include "host/core/GameObject.h"
#include "host/deferred/Task.h"
#include "host/templates/TemplateRegistry.h"

namespace Framework {

StoreManager::StoreManager(GameSceneManager& hub, StoreDatabase& storeDatabase,
                           Tallowpine::UI::ModalDialogManager* dialogManager, LootFactory& lootFactory)
    : StoreManager(hub, storeDatabase, dialogManager, lootFactory, Shop::StoreItemRegistry::Classes()) {}

StoreManager::StoreManager(GameSceneManager& hub, StoreDatabase& storeDatabase,
                           Tallowpine::UI::ModalDialogManager* dialogManager, LootFactory& lootFactory,
                           const std::vector<Shop::StoreItemClass>& classes)
    : _storeDatabase(storeDatabase), _gameSceneManager(hub), _modalDialogManager(dialogManager), _lootFactory(lootFactory) {
    ItemServices.storeDatabase = &_storeDatabase;
    // Items receive a pointer to ItemServices, not a copy, so hooks the hub fills after
    // construction still reach them.
    ItemServices.storeManager = this;
    Register(classes);
    // Subscribed after Register, so a purchase event finds the items already in place.
    _purchaseSuccess = _storeDatabase.OnPurchaseSuccess.Subscribe(
        [this](std::shared_ptr<ShopItemData> row) { StoreDatabaseOnOnPurchaseSuccess(row); });
}

// Entries outside the namespace, without a factory or without an id are skipped silently; only a
// repeated id is an error, and it aborts construction.
void StoreManager::Register(const std::vector<Shop::StoreItemClass>& classes) {
    // Keeps the class name behind each id, because the exception has to name both classes and
    // StoreItems holds only instances.
    std::map<std::string, std::string> classOfId;
    for (const Shop::StoreItemClass& entry : classes) {
        if (!Shop::StoreItemRegistry::InStoreNamespace(entry.name) || !entry.create) continue;
        std::shared_ptr<IStoreItem> item = entry.create();
        if (!item) continue;
        const std::string id = item->ItemId();
        if (id.empty()) continue;
        if (auto [it, added] = classOfId.emplace(id, entry.name); !added)
            throw std::logic_error("The store items " + it->second + " and " + entry.name + " share the id \"" + id + "\"");
        if (auto* user = dynamic_cast<Shop::UsesStoreItemServices*>(item.get())) user->UseServices(&ItemServices);
        // Both maps share one instance, so state an item keeps is the same whether it is looked up
        // by id or by type.
        StoreItems.emplace(id, item);
        _typeStoreItems.emplace(entry.type, item);
    }
}

StoreManager::IStoreItem* StoreManager::GetStoreItem(const std::string& id) const {
    auto it = StoreItems.find(id);
    return it == StoreItems.end() ? nullptr : it->second.get();
}

std::shared_ptr<ShopItemData> StoreManager::RowOf(const std::string& id) const { return _storeDatabase.GetItem(id); }

// A null row gives an empty list; otherwise the result has one entry per reward, at the same index
// as its RewardParams entry.
std::vector<LootPtr> StoreManager::LootsOf(const std::shared_ptr<ShopItemData>& row) const {
    std::vector<LootPtr> loots;
    if (!row) return loots;
    loots.reserve(row->RewardParams.size());
    for (const auto& params : row->RewardParams) loots.push_back(_lootFactory.CreateLoot(params));
    return loots;
}

bool StoreManager::TakeItem(const std::string& id) {
    if (id.empty()) return false;
    IStoreItem* item = GetStoreItem(id);
    if (!item) return false;
    auto row = RowOf(id);
    if (!row) return false;
    item->OnBuyItem(_gameSceneManager, row);
    return true;
}

// Unlike TakeItem by id, a missing row only logs a warning here and OnBuyItem still runs with a
// null row. An item taken by type must therefore cope with having no row.
void StoreManager::TakeFound(IStoreItem& item) {
    auto row = RowOf(item.ItemId());
    if (!row)
        Host::Log::Warning("it is not intended for StoreManager to take item not exist in database: " + item.ItemId());
    item.OnBuyItem(_gameSceneManager, row);
}

void StoreManager::StoreDatabaseOnOnPurchaseSuccess(const std::shared_ptr<ShopItemData>& row) {
    // Only the id is used: TakeItem looks the row up again, and a purchase whose id has no item is
    // ignored.
    if (row) TakeItem(row->Id);
}

// ---- offer popups ----

void StoreManager::ShowPopup(const std::string& id, OnSpawn onSpawn, OnClose onClose) {
    // An id without a row passes null on, which ShowAsyncPackageController drops without opening a
    // dialog.
    ShowPopup(RowOf(id), std::move(onSpawn), std::move(onClose));
}

void StoreManager::ShowPopup(const std::shared_ptr<ShopItemData>& row, OnSpawn onSpawn, OnClose onClose) {
    ShowAsyncPackageController(row, Host::CancellationToken(), std::move(onSpawn), std::move(onClose));
}

bool StoreManager::CanShowPackage(const std::shared_ptr<ShopItemData>& row) const {
    const IStoreItem* item = row ? GetStoreItem(row->Id) : nullptr;
    return item && item->CanShow();
}

bool StoreManager::CanShowHotDeal() const {
    return std::any_of(_storeDatabase.Rows.begin(), _storeDatabase.Rows.end(),
                       [](const auto& row) { return row && row->InCategory(ShopCategory::Hot); });
}

// Throws when the dialog cannot be shown. Callers call it inside their try block, where their
// controller variable stays null on failure and the catch has nothing to hide.
Shop::PackageModalController* StoreManager::ShowController() {
    Shop::PackageModalController* controller = nullptr;
    Tallowpine::UI::ModalDialogManager* dialogs = _modalDialogManager.get();
    if (!dialogs || !dialogs->TryShowModalDialog<Shop::PackageModalController>(DialogId::GenericOk, controller))
        throw std::runtime_error("the package popup controller cannot be shown");
    return controller;
}

void StoreManager::ShowAsyncPackageController(const std::shared_ptr<ShopItemData>& row, Host::CancellationToken cancellation,
                                              OnSpawn onSpawn, OnClose onClose) {
    // Tested before the controller opens, so a row without a popup leaves no empty dialog behind.
    if (!row || row->PopupPrefabPath.empty()) return;
    Shop::PackageModalController* controller = nullptr;
    try {
        controller = ShowController();
        // A row without a group goes straight to loading and its item's CanShow is not asked; a
        // grouped row is checked in PlanRelatedPages. Callers that care about CanShow for
        // ungrouped rows must test it first, as CheckAndShowPackageController does.
        if (row->GroupTag.empty())
            SpawnPackage(row, cancellation, *controller, std::move(onSpawn), std::move(onClose));
        else
            ShowPopupPackages(row, cancellation, _storeDatabase.FindRelatedItemTag(row->GroupTag), *controller, onSpawn,
                              onClose);
    } catch (const std::exception& e) {
        Host::Log::Error(e.what());
        // Reached only for failures up to the start of loading; the coroutine catches and logs its
        // own exceptions.
        if (controller) controller->Hide();
    }
}

void StoreManager::ShowHotDeal(Host::CancellationToken cancellation, OnSpawn onSpawn, OnClose onClose) {
    Shop::PackageModalController* controller = nullptr;
    try {
        controller = ShowController();
        std::vector<std::shared_ptr<ShopItemData>> hot;
        for (const auto& row : _storeDatabase.Rows)
            if (row && row->InCategory(ShopCategory::Hot)) hot.push_back(row);
        // Paging opens on the first hot row that can show. With hot rows A, B, C and A unable to
        // show, B is chosen, the plan keeps B and C, and startIndex is 0.
        auto first = std::find_if(hot.begin(), hot.end(), [this](const auto& row) { return CanShowPackage(row); });
        // Thrown rather than returned, so that the catch below hides the controller that is
        // already open.
        if (first == hot.end()) throw std::runtime_error("No hot deal can show");
        ShowPopupPackages(*first, cancellation, hot, *controller, onSpawn, onClose);
    } catch (const std::exception& e) {
        Host::Log::Error(e.what());
        if (controller) controller->Hide();
    }
}

StoreManager::RelatedPages StoreManager::PlanRelatedPages(const std::shared_ptr<ShopItemData>& row,
                                                          const std::vector<std::shared_ptr<ShopItemData>>& related) const {
    RelatedPages plan;
    if (!CanShowPackage(row)) {
        Host::Log::Error("Cant show this package: " + row->Id);
        return plan;
    }
    plan.shown = true;
    // A group of one is taken whole, with startIndex left at 0, since there is nothing to page
    // between.
    if (related.size() == 1) {
        plan.rows = related;
        return plan;
    }
    // Every row has a popup path (an empty one counts); those whose item cannot show drop out.
    std::vector<std::shared_ptr<ShopItemData>> kept;
    for (const auto& other : related)
        if (other && CanShowPackage(other)) kept.push_back(other);
    if (kept.size() < related.size())
        Host::Log::Warning("Database have wrong related tag or missing prefab link. " + row->Id);
    // Compares shared pointers, so the requested row must be the very object in the related list,
    // not an equal copy. For related A, B, C with C requested and B unable to show, kept is A, C
    // and startIndex is 1.
    auto at = std::find(kept.begin(), kept.end(), row);
    if (at == kept.end()) {
        Host::Log::Warning(row->Id + "cannot show but still inside shown list ");
        plan.startIndex = 0;
    } else {
        plan.startIndex = static_cast<int>(at - kept.begin());
    }
    plan.rows = std::move(kept);
    return plan;
}

void StoreManager::ShowPopupPackages(const std::shared_ptr<ShopItemData>& row, Host::CancellationToken cancellation,
                                     const std::vector<std::shared_ptr<ShopItemData>>& related,
                                     Shop::PackageModalController& controller, const OnSpawn& onSpawn, const OnClose& onClose) {
    RelatedPages plan = PlanRelatedPages(row, related);
    if (!plan.shown) return;
    // A single row is spawned at once, without setting up paging on the controller.
    if (related.size() == 1) {
        SpawnPackage(related.front(), cancellation, controller, onSpawn, onClose);
        return;
    }
    // The page actions may run after this call has returned, so they hold a handle and do nothing
    // once the controller has gone.
    Host::Handle<Shop::PackageModalController> host(&controller);
    std::vector<std::function<void()>> actions;
    actions.reserve(plan.rows.size());
    for (const auto& page : plan.rows)
        actions.emplace_back([this, page, cancellation, host, onSpawn, onClose] {
            if (Shop::PackageModalController* c = host.get()) SpawnPackage(page, cancellation, *c, onSpawn, onClose);
        });
    controller.SetupRelatedPackage(std::move(actions), plan.startIndex);
}

namespace {

// The row, token, handle and callbacks are taken by value because the coroutine can outlive its
// caller's arguments. The hub and store remain references, which is why they need the two guards
// below.
Host::Task<void> LoadAndSpawnStorePackage(std::shared_ptr<ShopItemData> row, Host::CancellationToken cancellation,
                                          Host::Handle<Shop::PackageModalController> host, GameSceneManager& hub, StoreManager& store,
                                          StoreManager::OnSpawn onSpawn, StoreManager::OnClose onClose) {
    const std::string id = row->Id;
    const HubPtr<GameSceneManager> alive(hub);                   // gone with the engine's reset
    // The store holds the only lasting owner of this flag, so the weak pointer expires when the
    // store is destroyed.
    const std::weak_ptr<const bool> storeAlive = store.Alive();  // gone with a data rebuild too
    try {
        Host::Handle<Host::GameObject> loaded = co_await Host::TemplateRegistry::LoadAsync(row->PopupPrefabPath);
        // The first check after the wait, because the hub or store may have been destroyed while
        // the template loaded.
        if (!alive || storeAlive.expired()) co_return;
        if (!loaded) throw std::invalid_argument("Value cannot be null. Parameter name: " + row->PopupPrefabPath);
        // The token is read only after loading; cancelling does not stop the load itself, but its
        // result is then not spawned.
        if (cancellation.IsCancellationRequested()) co_return;
        Shop::PackageModalController* controller = host.get();
        if (!controller) co_return;
        // The popup goes under the controller's content node, or under the controller itself when
        // none is set.
        Host::Transform* holder = controller->content.get();
        if (!holder) holder = &controller->transform();
        auto spawned = Tallowpine::Pooling::PoolFactory::Spawn(*loaded, holder, holder->position(), Host::Rotation::identity());
        Host::GameObject* copy = spawned.get();
        Shop::BaseModalStorePackage* package = copy ? copy->GetComponent<Shop::BaseModalStorePackage>() : nullptr;
        if (!package) throw std::runtime_error("the popup template has no package: " + row->PopupPrefabPath);
        copy->transform().SetLocalScale(holder->localScale());
        controller->SetShown(copy);
        controller->FirstLoad();
        package->storeManager = &store;
        package->SetupItemData(row, hub);
        // Runs after SetupItemData, so the callback receives a package that already has its row
        // and store manager.
        if (onSpawn) onSpawn(*package);
        package->onDestroy = [host, onClose] {
            // The caller's onClose runs before the controller hides; the controller is then
            // fetched again through its handle, as it may have gone by that time.
            if (onClose) onClose();
            if (Shop::PackageModalController* c = host.get()) c->Hide();
        };
    } catch (const Host::OperationCanceled&) {
        // The caller gave up while the template loaded: nothing is shown, nothing is wrong.
    } catch (const std::exception& e) {
        // The task is forgotten by SpawnPackage, so a failure has to be logged and the dialog
        // hidden here; no caller will see the exception.
        Host::Log::Error("Failed to show package " + id);
        Host::Log::Error(e.what());
        if (Shop::PackageModalController* c = host.get()) c->Hide();
    }
}

}  // namespace

void StoreManager::SpawnPackage(const std::shared_ptr<ShopItemData>& row, Host::CancellationToken cancellation,
                                Shop::PackageModalController& controller, OnSpawn onSpawn, OnClose onClose) {
    // The previous package is hidden before the new template starts loading, so turning a page
    // does not leave the old offer up during the wait.
    controller.HideLastPackage();
    LoadAndSpawnStorePackage(row, cancellation, Host::Handle<Shop::PackageModalController>(&controller), _gameSceneManager, *this,
                             std::move(onSpawn), std::move(onClose))
        .Forget();
}

}  // namespace Framework
