// A ten-chest purchase with its contents, as the weapon chest page runs it (wallet test, the
// row's goods check, "buinshop", the gems taken with their tags, the ten items made under the
// stored shop seed and put into the bag with their cards, the chest dialog opened from its pool,
// the save), on the built-in "chest_weapon_x10" row and items, against making the same chest loot
// alone (the chest loot from the row's reward and its ten items, under the same seed), measured
// side by side in the same loop. The save the purchase ends with is also timed alone, so the
// part of the purchase that is the save shows. Time and allocations per purchase.
// Measured (debug build, shared machine under load, four runs): the purchase 1.2 to 1.8 times
// the chest loot alone (2.1 to 6.4 ms against 1.2 to 5.4 ms); 939 allocations a purchase against
// 427 for the loot alone and 399 for the save; of the rest, 84 are the chest dialog made afresh
// (dialog templates are not warmed, so each opening instantiates one).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/BuiltinItems.h"
#include "framework/events/Messenger.h"
#include "framework/ui/BaseScenePresenter.h"
#include "framework/ui/ModalDialogManager.h"
#include "framework/ui/StockDialogTemplates.h"
#include "framework/util/RandomStateScope.h"
#include "game/data/rows/EconomyRows.h"
#include "game/data/tables/Config.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/EquipmentBag.h"
#include "game/features/items/LootKinds.h"
#include "game/features/items/ui/RewardDialogs.h"
#include "game/features/progression/ChestLoots.h"
#include "game/features/shop/ChestRewardDialogs.h"
#include "game/features/shop/chests/ChestShops.h"
#include "game/features/shop/store/StoreDatabase.h"
#include "tests/support/BareHub.h"
#include "game/hub/wiring/SecretShopServices.h"
#include "game/hub/presentation/ChestLootProcessor.h"
#include "game/hub/presentation/DialogHelper.h"
#include "game/hub/save/SaveContracts.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/io/Files.h"
#include "host/io/MemoryFileSource.h"
#include "host/log/Log.h"
#include "host/random/Random.h"
#include "host/save/SaveGameStore.h"

namespace ChestPurchaseBenchFile {

using namespace Framework;
using Clock = std::chrono::steady_clock;

class ChestBenchHost : public Host::Behaviour {};
class ChestBenchScene : public Tallowpine::UI::BaseScenePresenterOf<ChestBenchHost> {
protected:
    void Initialize(ChestBenchHost&) override {}
};

// A bare game whose loot pipeline makes chests from the built-in items, with the weapon chest page
// over the hub's services as the menu builds them.
struct ChestBenchGame {
    BareHubPtr hub;
    std::shared_ptr<ShopItemData> row;
    std::shared_ptr<ChestLootProcessor> chests;
    std::shared_ptr<WeaponChestShopPresenter> page;
    ChestShopServices services;

    ChestBenchGame() {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        Tallowpine::EventSystem::Messenger::Reset();
        Host::Files::SetDataRoot(Bench::SheetsDir().parent_path().string());
        Host::SaveGame::SaveStore::SetSource(std::make_shared<Host::MemoryFileSource>());
        Host::Random::InitState(11);
        Data::Constant::LastShopRandomSeed = 7;
        Data::Constant::CurrentCharacter = Data::CharacterType::Warrior;  // the save writes the hero's costumes
        Bench::BuiltinItems& items = Bench::Items();
        hub = MakeBareHub();
        hub->SaveLoadManager->Load();  // a new player's profile, which saves then
        for (const auto& shopRow : items.core.GetSheet<ShopItemData>())
            if (shopRow->Id == "chest_weapon_x10") row = shopRow;
        if (!row) return;
        hub->StoreDatabase->Rows.push_back(row);

        Tallowpine::UI::ModalDialogManager& dialogs = *hub->DialogManager();
        for (auto& dialog : RewardDialogsData()) dialogs.modalDialogData.push_back(std::move(dialog));
        for (auto& dialog : ChestRewardDialog::DialogData()) dialogs.modalDialogData.push_back(std::move(dialog));
        dialogs.Initialize();
        DialogHelper::SetUp({.dialogManager = &dialogs, .currencyBag = hub->currencies.get()});

        hub->LootFactory->AddLootCreator(std::make_shared<ChestLootCreator>(items, items.database, *hub->CostumeDatabase));
        chests = std::make_shared<ChestLootProcessor>(dialogs, *items.factory, *hub->CostumeFactory, *hub->equipment, *hub->IconSlotHandler);
        hub->LootHandler->AddLootProcessor(chests);
        auto& gems = hub->currencies->GetCurrency(Data::CurrencyType::Gem);
        gems.MaxValue = 1e9f;  // the bare hub reads no capacities
        gems.SetConstrainMax(1e9f);

        Host::GameObject& root = Host::GameObject::CreateWithRect("MenuUI");
        auto& scene = root.AddComponent<ChestBenchScene>();
        static_cast<Tallowpine::UI::BaseScenePresenter&>(scene).Initialize(root.AddComponent<ChestBenchHost>());
        services = MakeChestShopServices(*hub);
        page = std::make_shared<WeaponChestShopPresenter>(scene, root.transform(), services);
    }
    ~ChestBenchGame() {
        page.reset();
        hub.reset();
        Data::Constant::LastShopRandomSeed = 0;
        Data::Constant::CurrentCharacter = Data::CharacterType::None;
        DialogHelper::Reset();
        Tallowpine::EventSystem::Messenger::Reset();
        Host::SaveGame::SaveStore::Reset();
        Host::Random::Reset();
        Host::Engine::Reset();
        Host::Log::Reset();
    }

    // Back to the state before a purchase: gems for it, an empty bag, no chest dialog open.
    void Restore() {
        hub->currencies->SetAmount(Data::CurrencyType::Gem, 1e6f);
        hub->equipment->ClearInventory();
        for (auto* dialog : Host::FindObjectsOfType<ChestRewardDialog>())
            if (dialog->gameObject().activeInHierarchy()) dialog->Hide();
        Host::Engine::Step(1.f / 60.f);  // the hidden dialog leaves at the frame's end, as between two taps
    }
};

void BM_ChestShop_TenChestPurchaseWithContents(benchmark::State& state) {
    ChestBenchGame game;
    if (!game.row || !game.chests) {
        state.SkipWithError("no built-in chest_weapon_x10 row");
        return;
    }
    Clock::duration purchase{}, loot{}, save{};
    std::size_t purchaseAllocations = 0, lootAllocations = 0, saveAllocations = 0;
    std::size_t itemsBought = 0, itemsMade = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.Restore();
        const int seed = Data::Constant::LastShopRandomSeed;
        state.ResumeTiming();

        std::size_t before = Bench::AllocationCounter::count();
        auto start = Clock::now();
        const bool bought = game.page->BuyChest(game.row);
        purchase += Clock::now() - start;
        purchaseAllocations += Bench::AllocationCounter::count() - before;
        itemsBought += bought ? game.hub->equipment->Inventory().size() : 0;

        state.PauseTiming();
        before = Bench::AllocationCounter::count();
        start = Clock::now();
        {
            const Tallowpine::Math::RandomStateScope seeded(seed);
            const LootPtr chest = game.hub->LootFactory->CreateLoot(game.row->RewardParams.front());
            if (const auto* made = dynamic_cast<const ChestLoot*>(chest.get())) {
                std::vector<Items::ItemPtr> contents = game.chests->CreateItemsFromChest(*made);
                itemsMade += contents.size();
                benchmark::DoNotOptimize(contents);
            }
        }
        loot += Clock::now() - start;
        lootAllocations += Bench::AllocationCounter::count() - before;

        before = Bench::AllocationCounter::count();
        start = Clock::now();
        game.hub->SaveLoadManager->Save();
        save += Clock::now() - start;
        saveAllocations += Bench::AllocationCounter::count() - before;
        state.ResumeTiming();
    }
    if (itemsMade == 0 || itemsBought != itemsMade) state.SkipWithError("the purchase and the loot alone made different items");
    const double n = static_cast<double>(state.iterations());
    state.counters["x_baseline"] = std::chrono::duration<double>(purchase) / std::chrono::duration<double>(loot);
    state.counters["us_per_purchase"] = std::chrono::duration<double, std::micro>(purchase).count() / n;
    state.counters["us_per_loot"] = std::chrono::duration<double, std::micro>(loot).count() / n;
    state.counters["us_per_save"] = std::chrono::duration<double, std::micro>(save).count() / n;
    state.counters["allocs_per_purchase"] = static_cast<double>(purchaseAllocations) / n;
    state.counters["allocs_per_loot"] = static_cast<double>(lootAllocations) / n;
    state.counters["allocs_per_save"] = static_cast<double>(saveAllocations) / n;
    state.counters["items"] = static_cast<double>(itemsMade) / n;
}
BENCHMARK(BM_ChestShop_TenChestPurchaseWithContents)->Unit(benchmark::kMicrosecond);

}  // namespace ChestPurchaseBenchFile
