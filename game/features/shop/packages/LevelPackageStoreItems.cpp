/*
 * Keeps the state of a level package: rung data read from the shop row, and claim flags that
 * travel through the save. Init reads the row into three lists sharing one index, then pads the
 * flags ReadSave left, so a ReadSave after Init stays unpadded until the next Init. Buying merely
 * marks the package owned; ClaimReward pays a rung, marks it and saves. A main-menu event checks
 * for passed, unclaimed rungs and loads the reminder popup in a task that can outlast the hub and
 * the store.
 */
#include "game/features/shop/packages/LevelPackageStoreItems.h"

#include <charconv>

#include "framework/pooling/PoolFactory.h"
#include "framework/util/EnumNames.h"
#include "game/data/rows/EconomyRows.h"
#include "game/features/items/LootKinds.h"
#include "game/features/shop/packages/LevelUpPackageScreens.h"
#include "game/features/shop/store/StoreDatabase.h"
#include "game/features/shop/store/StoreItemRegistry.h"
#include "game/features/shop/store/StoreManager.h"
#include "game/features/shop/store/StoreSaveText.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/deferred/Task.h"
#include "host/log/Log.h"
#include "host/templates/TemplateRegistry.h"

namespace Framework::Shop {

namespace LevelPackageFile {

// A parameter the row leaves out counts as 0, so a rung written as just {"5"} asks for level 5 and
// pays 0 gems.
int RungNumber(const std::vector<std::string>& params, std::size_t at) {
    if (at >= params.size()) return 0;
    return ParseStoreCount(params[at]);
}

// The reminder opens on its own, outside the store manager's host dialog. The hub may go (the
// engine's reset) while the popup loads, its store with it: nothing is shown then.
Host::Task<void> SpawnLevelUpReminder(std::shared_ptr<ShopItemData> row, HubPtr<GameSceneManager> hub,
                                      StoreManager* store) {
    // Taken before the load suspends, because afterwards the raw store pointer may dangle and must
    // not be touched until this watch is checked. Without a store the watch is empty and reads as
    // expired, hence the extra test for store below.
    const std::weak_ptr<const bool> storeAlive = store ? store->Alive() : std::weak_ptr<const bool>();
    // The caller forgets the task, so a failure has to be caught and logged here.
    try {
        Host::Handle<Host::GameObject> loaded = co_await Host::TemplateRegistry::LoadAsync(row->PopupPrefabPath);
        GameSceneManager* live = hub.get();
        if (!live || (store && storeAlive.expired())) co_return;  // the store went with a data rebuild
        if (!loaded) throw std::invalid_argument("Value cannot be null. Parameter name: " + row->PopupPrefabPath);
        auto spawned = Tallowpine::Pooling::PoolFactory::Spawn(*loaded, Host::Vector3::zero(), Host::Rotation::identity());
        Host::GameObject* copy = spawned.get();
        auto* popup = copy ? copy->GetComponent<LevelUpPackageModalPopup>() : nullptr;
        if (!popup) throw std::runtime_error("the popup template has no level-up package: " + row->PopupPrefabPath);
        // Must precede SetupItemData, which finds the popup's package through this store.
        popup->storeManager = store;
        popup->SetupItemData(row, *live);
    } catch (const std::exception& e) {
        Host::Log::Error("Failed to show package " + row->Id);
        Host::Log::Error(e.what());
    }
}

}  // namespace LevelPackageFile

// ReadSave takes the flags back by position, so reordering the rungs in the row would move saved
// claims onto other rungs.
std::optional<std::string> LevelPackageStoreItem::WriteSave() {
    std::string text = StoreFlagText(_owned);
    for (const bool claimed : claimsIndex) (text += ';') += StoreFlagText(claimed);
    return text;
}

// Splits at each semicolon: "True;True;False" gives owned and the claims {true, false}. A missing
// or empty save clears the claims but leaves the owned flag as it was.
void LevelPackageStoreItem::ReadSave(const std::optional<std::string>& save) {
    claimsIndex.clear();
    _readSavedClaims = false;
    if (!save || save->empty()) return;
    _readSavedClaims = true;
    std::string_view rest(*save);
    bool first = true;
    while (true) {
        const auto split = rest.find(';');
        const bool flag = ParseStoreFlag(rest.substr(0, split));
        if (first) _owned = flag;
        else claimsIndex.push_back(flag);
        first = false;
        if (split == std::string_view::npos) break;
        rest.remove_prefix(split + 1);
    }
}

// The rungs must be read before the flags are padded, since their count sets the length. With 3
// saved flags and 5 rungs, the saved three stay and two false ones follow. Flags beyond the
// ladder's length are kept and written back.
void LevelPackageStoreItem::Init(GameSceneManager& hub) {
    _gameSceneManager = HubPtr<GameSceneManager>(hub);
    StoreDatabase* database = Services().storeDatabase;
    _levelUpItemData = database ? database->GetItem(ItemId()) : nullptr;
    _mainMenu = Tallowpine::EventSystem::Subscription(
        "mainmenu",
        Tallowpine::EventSystem::Callback<Menus::MainMenuPresenter*>::Bind<&LevelPackageStoreItem::CheckAndShowLevelUpPopup>(*this),
        true);
    InitRuntimeData();
    if (claimsIndex.size() < _requireLevel.size()) {
        // Only a save written for a shorter ladder is news; a profile that never saved the item
        // starts with no flags at all.
        if (_readSavedClaims)
            Host::Log::Warning(
                "New package have more gift and claim data. Compensate with default False value");
        claimsIndex.resize(_requireLevel.size(), false);
    }
}

// Adds one element to each list per row entry, which keeps the shared index valid. Clearing first
// lets Init run again without doubling the ladder; without a row the ladder is empty.
void LevelPackageStoreItem::InitRuntimeData() {
    _requireLevel.clear();
    _gemRewards.clear();
    _itemRewards.clear();
    if (!_levelUpItemData) return;
    for (const auto& entry : _levelUpItemData->RewardParams) {
        const auto& params = entry.Params;
        _requireLevel.push_back(LevelPackageFile::RungNumber(params, 0));
        _gemRewards.push_back(LevelPackageFile::RungNumber(params, 1));
        // Zero gold stands in when the loot type is absent or unknown, so the rewards stay aligned
        // with the levels. {"5", "100", "Currency", "Gold", "500"} gives level 5, 100 gems and a
        // Currency loot with {"Gold", "500"}.
        Data::LootParams reward(Data::LootType::Currency, std::vector<std::string>{"Gold", "0"});
        if (params.size() > 2)
            if (const auto type = Tallowpine::Util::EnumParse<Data::LootType>(params[2], false))
                reward = Data::LootParams(*type, std::vector<std::string>(params.begin() + 3, params.end()));
        _itemRewards.push_back(std::move(reward));
    }
}

// Pays nothing itself. Ownership is set before the broadcast, so a listener asking Owned() already
// gets true.
void LevelPackageStoreItem::OnBuyItem(GameSceneManager&, const std::shared_ptr<ShopItemData>&) {
    _owned = true;
    Tallowpine::EventSystem::Messenger::Broadcast("userbuylevelup");
}

int LevelPackageStoreItem::PlayerLevel() const { return Services().playerLevel ? Services().playerLevel() : 0; }

// A bad index, a claimed rung, too low a level or a missing database ends the call silently, so
// callers read ClaimsIndex to learn the outcome. Reaching the level exactly is enough here.
void LevelPackageStoreItem::ClaimReward(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= _requireLevel.size() || static_cast<std::size_t>(index) >= claimsIndex.size())
        return;
    const auto at = static_cast<std::size_t>(index);
    if (claimsIndex[at] || PlayerLevel() < _requireLevel[at]) return;
    const StoreItemServices& services = Services();
    StoreDatabase* database = services.storeDatabase;
    if (!database) return;
    auto gems = std::make_shared<CurrencyLoot>(Data::CurrencyType::Gem, _gemRewards[at]);
    gems->LocationId = "Shop";
    gems->ProductId = ItemId();
    database->lootHandler_.HandleLoot(*gems);
    LootPtr reward = database->lootFactory_.CreateLoot(_itemRewards[at]);
    if (reward && reward->LootType() == Data::LootType::Currency) {
        reward->LocationId = "Shop";
        reward->ProductId = ItemId();
    }
    if (reward) database->lootHandler_.HandleLoot(*reward);
    // Set after both loots are handled and before saveGame, so the save includes the claim; the
    // rewards are queued after that.
    claimsIndex[at] = true;
    services.saveGame();
    if (services.queueReward) {
        services.queueReward(gems);
        if (reward) services.queueReward(reward);
    }
}

// Strictly below the player's level: at level 10 an unclaimed rung 10 can be claimed but does not
// remind until level 11. A rung without a flag counts as unclaimed.
bool LevelPackageStoreItem::HasPassedUnclaimedRung() const {
    if (!_owned) return false;
    const int level = PlayerLevel();
    for (std::size_t i = _requireLevel.size(); i-- > 0;)
        if (_requireLevel[i] < level && (i >= claimsIndex.size() || !claimsIndex[i])) return true;
    return false;
}

void LevelPackageStoreItem::CheckAndShowLevelUpPopup(Menus::MainMenuPresenter*) {
    if (!HasPassedUnclaimedRung() || !_levelUpItemData || _levelUpItemData->PopupPrefabPath.empty()) return;
    // The row and the hub reference are passed by value, so the task has its own copies while the
    // template loads.
    LevelPackageFile::SpawnLevelUpReminder(_levelUpItemData, _gameSceneManager, Services().storeManager).Forget();
}

}  // namespace Framework::Shop

REGISTER_STORE_ITEM(Framework::Shop::LevelPackageStoreItem);
REGISTER_STORE_ITEM_OF(Framework::Shop::LevelPackageStoreItemWitch, Framework::Shop::LevelPackageStoreItem);
REGISTER_STORE_ITEM_OF(Framework::Shop::LevelPackageStoreItemFighter, Framework::Shop::LevelPackageStoreItem);
