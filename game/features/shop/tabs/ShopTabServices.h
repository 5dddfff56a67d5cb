#pragma once
// What the shop's tab pages reach. The managers of the shop and item floors come as pointers; the
// wallet test, the dialogs, the reward popup, the progress and the saves live on the hub's floor
// and come as callbacks (filled by game/hub/wiring/ShopTabHooks.cpp). An unset hook refuses what
// needs it: a purchase without the wallet test or its question does nothing.

#include <functional>
#include <memory>
#include <string>

#include "game/data/sheets/CellRecords.h"
#include "game/data/tables/GameEnums.h"
#include "game/features/items/Loot.h"
#include "game/core/Hook.h"

namespace Tallowpine::UI {
class BaseScenePresenter;
class YesNoDialog;
}  // namespace Tallowpine::UI
namespace Host {
class Transform;
}

namespace Framework {

class StoreDatabase;
class StoreManager;
class IAdsManager;
class PiggyBankManager;
class ShopBuyDialog;
class BoosterRuntime;
struct ShopTabs;
namespace Save {
struct ShopSave;
}
namespace Items {
class CurrencyBag;
class MaterialBag;
class BoosterDatabase;
class ISlotIconSource;
}  // namespace Items
class GeneralItemIconSlot;

struct ShopTabServices {
    StoreDatabase* storeDatabase = nullptr;
    StoreManager* storeManager = nullptr;
    LootFactory* lootFactory = nullptr;
    LootHandler* lootHandler = nullptr;
    Items::CurrencyBag* currencyBag = nullptr;
    Items::MaterialBag* materialBag = nullptr;
    Items::BoosterDatabase* boosterDatabase = nullptr;
    IAdsManager* adsManager = nullptr;
    PiggyBankManager* piggyBankManager = nullptr;
    Items::ISlotIconSource* icons = nullptr;
    // The live shop record (the free gold's ad count).
    Hook<Save::ShopSave*()> shopRecord{"shopRecord"};

    // The shared wallet test: false after it showed the not-enough notice and offer.
    Hook<bool(float gems)> hasEnoughGem{"hasEnoughGem"};
    // "Noti_BuyConfirmGem" with the price, "BUY" and "Cancel".
    Hook<Tallowpine::UI::YesNoDialog*(int gems)> confirmWithGems{"confirmWithGems"};
    // The purchase question with a picture; none when it cannot be opened.
    Hook<ShopBuyDialog*()> shopBuyDialog{"shopBuyDialog"};
    // The info popup of a reward.
    Hook<void(const Data::LootParams& reward)> showPreview{"showPreview"};
    // The reward popup queue.
    Hook<void(const LootPtr& loot)> queueLoot{"queueLoot"};
    Hook<void(Data::MaterialType type, int amount)> queueMaterial{"queueMaterial"};
    Hook<void(BoosterRuntime& booster, int amount)> queueBooster{"queueBooster"};
    // The sprite key of the item icon of that name (a costume row without shop icon).
    Hook<std::string(const std::string& name)> itemIcon{"itemIcon"};
    // The inline icon tag of a currency in rich text.
    Hook<std::string(Data::CurrencyType type)> currencyIconTag{"currencyIconTag"};
    // A reward slot showing a currency and an amount.
    Hook<void(GeneralItemIconSlot& slot, Data::CurrencyType type, int amount)> fillCurrencySlot{"fillCurrencySlot"};
    // The highest adventure difficulty the player has unlocked.
    Hook<Data::Difficulty()> highestDifficulty{"highestDifficulty"};
    Hook<void()> saveAsync{"saveAsync"};
};

// The shop's tab pages over its view (the growth-fund page is its own).
ShopTabs MakeShopTabs(Tallowpine::UI::BaseScenePresenter& scene, Host::Transform& view, const ShopTabServices& services);

}  // namespace Framework
