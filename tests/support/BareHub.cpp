/*
 * Puts together a working hub for tests and takes it down again. Building goes in order: an
 * inactive object, the pool and dialog managers, the item sheets, the construction steps over
 * small tables, then blank save records. The dialogs live on a second object, known to both the
 * hub and the static DialogHelper, so teardown has to clear the helper and destroy two objects.
 * The returned pointer carries an engine handle besides the address, and the deleter goes by the
 * handle.
 */
#include "tests/support/BareHub.h"

#include <chrono>
#include <limits>
#include <memory>
#include "framework/pooling/PoolManager.h"
#include "framework/ui/ModalDialogManager.h"
#include "framework/ui/StockDialogTemplates.h"
#include "game/battle/actors/stats/PlayerStat.h"
#include "game/data/rows/EconomyRows.h"
#include "game/data/save/EconomyRecords.h"
#include "game/data/save/QuestRecords.h"
#include "game/data/sheets/CellRecords.h"
#include "game/data/sheets/LootType.h"
#include "game/data/sheets/RSDAsset.h"
#include "game/features/arena/ArenaManager.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/ui/IconDatabase.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/quests/DailyQuests.h"
#include "game/features/quests/DailyRewardManager.h"
#include "game/features/quests/xmas/XmasSockOpenDialog.h"
#include "game/features/shop/AdsGiftManager.h"
#include "game/features/shop/MediationAdsManager.h"
#include "game/features/shop/store/StoreDatabase.h"
#include "game/hub/presentation/DialogHelper.h"
#include "game/hub/presentation/IconSlotHandler.h"
#include "game/hub/presentation/RewardsEffectManager.h"
#include "game/hub/save/ConvertibleSaveManager.h"
#include "game/hub/save/GameLoaders.h"
#include "game/hub/save/GameSavers.h"
#include "game/hub/save/GameUpgradeManager.h"
#include "game/hub/save/SaveContracts.h"
#include "game/hub/wiring/QuestHubServices.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "tests/support/BareItemSheet.h"

namespace Framework {

// The pointer argument is ignored: after an engine reset it would dangle, whereas the handle then
// yields null and nothing more is done. The helper is reset in either case, since it was given the
// address of the dialog manager. The hub's data is released while the hub still exists, before
// either object is destroyed.
void BareHubDeleter::operator()(GameSceneManager*) const {
    DialogHelper::Reset();
    GameSceneManager* hub = made.get();
    if (!hub) return;
    hub->ReleaseBareData();
    if (auto* dialogs = hub->DialogManager()) Host::Destroy(dialogs->gameObject());
    Host::Destroy(hub->gameObject());
}

std::vector<ExpData> BarePlayerExpRows() {
    std::vector<ExpData> rows;
    // Level 1 starts at 0, level 2 at 100 and level 100 at 100 * 99 * 99 = 980100; the cast keeps
    // the product in 64 bits.
    for (int level = 1; level <= 100; ++level)
        rows.emplace_back(std::to_string(level), static_cast<std::int64_t>(100) * (level - 1) * (level - 1));
    return rows;
}

std::vector<std::shared_ptr<BlackMarketItemData>> BareBlackMarketRows() {
    const std::vector<std::vector<std::string>> settings = {{"100", "200", "300", "400", "500", "600"}, {"4"}, {"50"}, {}, {}};
    std::vector<std::shared_ptr<BlackMarketItemData>> rows;
    // Row i carries settings[i], so the number of lists sets the number of offers, and the two
    // empty lists still make rows 3 and 4. Rows 0, 2 and 4 give stamina, rows 1 and 3 gold.
    for (std::size_t i = 0; i < settings.size(); ++i) {
        auto row = std::make_shared<BlackMarketItemData>();
        row->Id = "bare.market." + std::to_string(i);
        row->LootParam = i % 2 == 0 ? Data::LootParams(Data::LootType::Stamina, "10") : Data::LootParams(Data::LootType::Currency, "Gold", "500");
        row->Price = 100;
        row->Weight = 10.f;
        row->BlackMarketSettings = settings[i];
        rows.push_back(std::move(row));
    }
    return rows;
}

BareHubPtr MakeBareHub(std::vector<std::string>* trace) {
    Host::GameObject& object = Host::GameObject::Create("GameSceneManager");
    object.SetActive(false);
    GameSceneManager& hub = object.AddComponent<GameSceneManager>();
    // Made only when none exists. The deleter leaves it alone, so a later hub in the same engine
    // run can use it.
    if (!Tallowpine::Pooling::PoolManager::Instance())
        Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
    Tallowpine::UI::StockDialogTemplates::Register();
    auto& dialogs = Host::GameObject::Create("GameSceneManager Dialogs").AddComponent<Tallowpine::UI::ModalDialogManager>();
    // The stock templates are registered before their table is read, and the table is in place
    // before Initialize runs.
    dialogs.modalDialogData = Tallowpine::UI::StockDialogTemplates::Table();
    dialogs.Initialize();
    hub._dialogManager = Host::Handle<Tallowpine::UI::ModalDialogManager>(dialogs);
    DialogHelper::SetUp({.dialogManager = &dialogs});
    // Real items over a few rows of their own (the empty asset after them stands for the rest).
    hub.RsdAssets.reserve(2);
    hub.RsdAssets.push_back(MakeBareItemSheet());
    hub.RsdAssets.emplace_back();
    // The ads manager of the object, never initialized: no ad is ever ready.
    hub._adsManager = &object.AddComponent<MediationAdsManager>();
    // Tracing covers the construction steps alone; the later call with nullptr keeps the hub from
    // holding on to the caller's list, which may be gone first.
    hub.TraceConstruction(trace);
    hub.BuildBareData({BarePlayerExpRows(), BareBlackMarketRows()});
    hub.TraceConstruction(nullptr);
    // The live records a load fills.
    hub.ShopSave = std::make_shared<Save::ShopSave>();
    hub.TutorialSave = std::make_shared<Save::TutorialSave>();
    hub.SettingSave = std::make_shared<Save::SettingSave>();
    hub.UserAnalyticSave = std::make_shared<Save::UserAnalyticSave>();
    hub.AdsGiftSave = std::make_shared<Save::AdsGiftSave>();
    // As after the load: store purchases are granted as they complete.
    if (hub.StoreDatabase) hub.StoreDatabase->StartDelivering();
    return BareHubPtr(&hub, BareHubDeleter{Host::Handle<GameSceneManager>(hub)});
}

}  // namespace Framework
