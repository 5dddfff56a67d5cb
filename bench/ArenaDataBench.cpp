// Reading a 20-row competitor reply whose rows carry full hero snapshots and rebuilding one
// opponent's stats and worn items from it, against parsing the same reply's JSON alone. Each
// iteration times both, so "x_baseline" compares them under the same load.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/events/Messenger.h"
#include "game/features/arena/ArenaRecords.h"
#include "game/features/arena/ArenaUtils.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/quests/Statistic.h"
#include "tests/support/BareHub.h"
#include "game/hub/save/ConvertibleSaveManager.h"
#include "game/hub/save/GameLoaders.h"
#include "game/hub/save/GameSavers.h"
#include "game/hub/save/InventoryRecords.h"
#include "host/core/Engine.h"
#include "host/log/Log.h"
#include "host/prefs/Preferences.h"
#include "host/save/SaveGameStore.h"

namespace {

namespace fs = std::filesystem;
using namespace Framework;

// Holds a hub on a scratch save folder and the reply text, which is built once so that iterations
// only read it.
struct ArenaReplyBench {
    // The process id keeps two benches running at once from sharing a folder.
    fs::path folder = fs::temp_directory_path() / ("arena-bench-" + std::to_string(::getpid()));
    BareHubPtr hub;
    std::unique_ptr<Save::ConvertibleSaveManager> manager;
    std::string reply;

    ArenaReplyBench() {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        Quests::Statistic::Reset();
        Tallowpine::EventSystem::Messenger::Reset();
        hub = MakeBareHub();
        // Cleared before use, as an earlier process with the same id may have left files behind.
        fs::remove_all(folder);
        // Both stores are pointed at the scratch folder before Load, so the bench doesn't read or
        // write saves elsewhere.
        Host::Preferences::SetFolder(folder / "prefs");
        Host::SaveGame::SaveStore::SetFolder(folder);
        manager = std::make_unique<Save::ConvertibleSaveManager>(*hub->DialogManager());
        Save::AddEveryVersion(*manager, hub->RecordOwners());
        manager->Load();
        // A hero wearing a weapon and two rings, as an uploaded snapshot carries them.
        Arena::ArenaPlayerCompleteInfo info;
        Arena::ArenaUtils::CreateArenaPlayerCompleteInfo(info, *hub);
        for (int i = 0; i < 2; ++i) {
            auto ring = hub->ItemFactory->CreateEquipment(Data::ItemType::Ring, Data::ItemRarity::Rare, 40, "Set1", "R1",
                                                          0, 25, 3, {}, {}, {}, {}, {});
            // A ring that could not be created is left out, and the snapshot then carries fewer
            // items.
            if (ring) info.InventorySave.Equipments.push_back(Save::InventorySaverVer0::CreateEquipmentSave(*ring));
        }
        // Both snapshots go into the rows as text. The plain parse therefore sees them as strings
        // and never looks inside, while the full reading has to decode them.
        const std::string basic = Arena::ToSnapshotText(info.PlayerInfo);
        const std::string full = Arena::ToSnapshotText(info);
        // The ordered type keeps the keys in the order they are written below.
        nlohmann::ordered_json rows = nlohmann::ordered_json::array();
        for (int i = 0; i < 20; ++i)
            rows.push_back({{"id", std::to_string(i)}, {"userID", "user" + std::to_string(i)}, {"shortUserData", basic},
                            {"CharacterType", 1}, {"userData", full}, {"point", 1000 + i}, {"country", "VN"},
                            {"isBoss", "0"}, {"isBlock", "0"}});
        reply = nlohmann::ordered_json{{"competitor", rows}}.dump();
    }
    ~ArenaReplyBench() {
        // The hub goes before the engine it lives in, and the folder last, when neither can use it
        // any more.
        hub.reset();
        Host::Engine::Reset();
        fs::remove_all(folder);
    }
};

// Both halves run in each iteration, so the time the library reports is their sum; the separate
// durations are what tell them apart.
void BM_ArenaCompetitorsWithOneRebuild(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    ArenaReplyBench b;
    Clock::duration reading{}, baseline{};
    for (auto _ : state) {
        const auto start = Clock::now();
        auto list = Arena::ParseCompetitorDataList(b.reply);
        // Picks the eighth row. A short list or a row of another type throws here, so a wrong
        // reply stops the bench instead of giving a false time.
        const auto& opponent = dynamic_cast<const Arena::ArenaData&>(*list.at(7));
        auto rebuilt = Arena::ArenaUtils::CreateTupleStatAndEquipment(*opponent.completePlayerInfo, *b.hub);
        // Uses the rebuilt equipment, so the compiler can't discard the work.
        benchmark::DoNotOptimize(rebuilt.Equipment->EquipedItems().size());
        reading += Clock::now() - start;
        const auto plainStart = Clock::now();
        auto json = nlohmann::ordered_json::parse(b.reply);
        benchmark::DoNotOptimize(json.size());
        baseline += Clock::now() - plainStart;
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * b.reply.size()));
    state.counters["reply_bytes"] = static_cast<double>(b.reply.size());
    // A ratio of the sums: 900 µs of reading against 300 µs of plain parsing gives 3.
    state.counters["x_baseline"] = std::chrono::duration<double>(reading) / std::chrono::duration<double>(baseline);
}
BENCHMARK(BM_ArenaCompetitorsWithOneRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace
