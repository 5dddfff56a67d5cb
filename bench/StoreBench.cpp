// A verified gem-pack completion through the store database (its loots granted and queued, the
// announcements, the store item's first-purchase bonus, the save into the host's in-memory save
// store, the finish) against granting the pack's loots alone and against the save alone; and the
// shop saver's walk over every store item, as each save runs it. Time and allocations per
// purchase and per save.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/AllocationCounter.h"
#include "framework/events/Messenger.h"
#include "game/data/rows/EconomyRows.h"
#include "game/data/save/SaveRootVer0.h"
#include "game/data/sheets/CellRecords.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/items/LootCreators.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/quests/Statistic.h"
#include "game/features/shop/store/StoreDatabase.h"
#include "game/features/shop/store/StoreManager.h"
#include "tests/support/BareHub.h"
#include "game/hub/save/FeatureRecords.h"
#include "host/core/Engine.h"
#include "host/io/MemoryFileSource.h"
#include "host/log/Log.h"
#include "host/platform/Platform.h"
#include "host/platform/StorePurchases.h"
#include "host/save/SaveGameStore.h"

namespace {

using namespace Framework;

// A bare game whose store sells one gem pack through a scripted store that accepts "good".
struct StoreBenchGame {
    std::shared_ptr<Host::Platform::OfflineStorePurchases> purchases = std::make_shared<Host::Platform::OfflineStorePurchases>();
    std::shared_ptr<Host::Platform::OfflinePurchaseVerifier> verifier = std::make_shared<Host::Platform::OfflinePurchaseVerifier>();
    BareHubPtr hub;
    std::shared_ptr<ShopItemData> row = std::make_shared<ShopItemData>();

    StoreBenchGame() {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        Quests::Statistic::Reset();
        Tallowpine::EventSystem::Messenger::Reset();
        Host::Platform::Set<Host::Platform::IStorePurchases>(purchases);
        Host::Platform::Set<Host::Platform::IPurchaseVerifier>(verifier);
        verifier->acceptedReceipts = {"good"};
        Host::SaveGame::SaveStore::SetSource(std::make_shared<Host::MemoryFileSource>());
        Data::Constant::CurrentCharacter = Data::CharacterType::Warrior;
        hub = MakeBareHub();
        hub->SaveLoadManager->Load();  // a new player's profile, which saves then
        hub->LootFactory->AddLootCreator(std::make_shared<CurrencyLootCreator>());
        hub->LootHandler->AddLootProcessor(std::make_shared<CurrencyLootProcessor>(hub->PlayerData->CurrencyBag));
        row->Id = "gem500";
        row->Price = 4.99f;
        row->ShopCategory = ShopCategory::Cash;
        row->RewardParams = {LootParams(Data::LootType::Currency, "Gem", "500")};
        hub->StoreDatabase->Rows.push_back(row);
    }
    ~StoreBenchGame() {
        hub.reset();
        Data::Constant::CurrentCharacter = Data::CharacterType::None;
        Tallowpine::EventSystem::Messenger::Reset();
        Quests::Statistic::Reset();
        Host::SaveGame::SaveStore::Reset();
        Host::Engine::Reset();
    }
};

void BM_StoreVerifiedGemPackCompletion(benchmark::State& state) {
    StoreBenchGame game;
    Host::Platform::StorePurchase purchase{"gem500", "500 Gems", "t", "good"};
    std::size_t allocations = 0;
    std::int64_t purchasesMade = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A new transaction each time, against a record that keeps none (its list would grow).
        purchase.transactionId = "t" + std::to_string(purchasesMade);
        if (game.hub->ShopSave) game.hub->ShopSave->GrantedTransactions.reset();
        state.ResumeTiming();
        const std::size_t before = Bench::AllocationCounter::count();
        game.purchases->Complete(purchase);
        allocations += Bench::AllocationCounter::count() - before;
        ++purchasesMade;
    }
    state.counters["allocs/purchase"] = static_cast<double>(allocations) / static_cast<double>(purchasesMade);
    state.counters["gems"] = game.hub->PlayerData->CurrencyBag.GetCurrency(Data::CurrencyType::Gem).TotalAmountFloat();
}
BENCHMARK(BM_StoreVerifiedGemPackCompletion)->Unit(benchmark::kMicrosecond);

void BM_StoreGemPackLootsAlone(benchmark::State& state) {
    StoreBenchGame game;
    std::size_t allocations = 0;
    std::int64_t grants = 0;
    for (auto _ : state) {
        const std::size_t before = Bench::AllocationCounter::count();
        for (const auto& params : game.row->RewardParams)
            if (LootPtr loot = game.hub->LootFactory->CreateLoot(params)) game.hub->LootHandler->HandleLoot(*loot);
        allocations += Bench::AllocationCounter::count() - before;
        ++grants;
    }
    state.counters["allocs/purchase"] = static_cast<double>(allocations) / static_cast<double>(grants);
}
BENCHMARK(BM_StoreGemPackLootsAlone)->Unit(benchmark::kMicrosecond);

// The save each completion ends with, alone: how much of a purchase is the save.
void BM_StoreGameSaveAlone(benchmark::State& state) {
    StoreBenchGame game;
    std::size_t allocations = 0;
    std::int64_t saves = 0;
    for (auto _ : state) {
        const std::size_t before = Bench::AllocationCounter::count();
        game.hub->SaveLoadManager->Save();
        allocations += Bench::AllocationCounter::count() - before;
        ++saves;
    }
    state.counters["allocs/save"] = static_cast<double>(allocations) / static_cast<double>(saves);
}
BENCHMARK(BM_StoreGameSaveAlone)->Unit(benchmark::kMicrosecond);

// Each save fills a fresh root's shop record from every store item.
void BM_StoreShopSaverWalk(benchmark::State& state) {
    StoreBenchGame game;
    for (const auto& [id, item] : game.hub->StoreManager->StoreItems) item->ReadSave(std::nullopt);
    Save::ShopSaverV0 saver;
    std::size_t allocations = 0, texts = 0;
    std::int64_t saves = 0;
    for (auto _ : state) {
        Save::SaveRootVer0 root;
        const std::size_t before = Bench::AllocationCounter::count();
        saver.Save(2, root, game.hub->RecordOwners());
        allocations += Bench::AllocationCounter::count() - before;
        texts = root.ShopSave.ShopItems.size();
        ++saves;
    }
    state.counters["allocs/save"] = static_cast<double>(allocations) / static_cast<double>(saves);
    state.counters["items"] = static_cast<double>(game.hub->StoreManager->StoreItems.size());
    state.counters["texts"] = static_cast<double>(texts);
}
BENCHMARK(BM_StoreShopSaverWalk)->Unit(benchmark::kMicrosecond);

}  // namespace
