#pragma once
// What the shop's tab pages reach. The managers of the shop and item floors come as pointers; the
// wallet test, the dialogs, the reward popup, the progress and the saves live on the hub's floor
// and come as callbacks (filled by game/hub/boot/ShopTabHooks.cpp). An unset hook refuses what
// needs it: a purchase without the wallet test or its question does nothing.

#include <functional>
#include <memory>
#include <string>

#include "game/data/sheets/CellRecords.h"
#include "game/data/tables/GameEnums.h"
#include "game/features/items/Loot.h"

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
    std::function<Save::ShopSave*()> shopRecord;

    // The shared wallet test: false after it showed the not-enough notice and offer.
    std::function<bool(float gems)> hasEnoughGem;
    // "Noti_BuyConfirmGem" with the price, "BUY" and "Cancel".
    std::function<Tallowpine::UI::YesNoDialog*(int gems)> confirmWithGems;
    // The purchase question with a picture; none when it cannot be opened.
    std::function<ShopBuyDialog*()> shopBuyDialog;
    // The info popup of a reward.
    std::function<void(const Data::LootParams& reward)> showPreview;
    // The reward popup queue.
    std::function<void(const LootPtr& loot)> queueLoot;
    std::function<void(Data::MaterialType type, int amount)> queueMaterial;
    std::function<void(BoosterRuntime& booster, int amount)> queueBooster;
    // The sprite key of the item icon of that name (a costume row without shop icon).
    std::function<std::string(const std::string& name)> itemIcon;
    // The inline icon tag of a currency in rich text.
    std::function<std::string(Data::CurrencyType type)> currencyIconTag;
    // A reward slot showing a currency and an amount.
    std::function<void(GeneralItemIconSlot& slot, Data::CurrencyType type, int amount)> fillCurrencySlot;
    // The highest adventure difficulty the player has unlocked.
    std::function<Data::Difficulty()> highestDifficulty;
    std::function<void()> saveAsync;
};

// The shop's tab pages over its view (the growth-fund page is its own).
ShopTabs MakeShopTabs(Tallowpine::UI::BaseScenePresenter& scene, Host::Transform& view, const ShopTabServices& services);

}  // namespace Framework
