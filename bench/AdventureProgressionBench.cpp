// A full adventure progression (4 difficulties x 3 maps x 12 stages, stars and rewards set) loaded
// from its save record and saved back through the adventure loader and saver, against writing that
// record's JSON text and parsing it back alone: the part of a save's cost the progression adds.

#include <benchmark/benchmark.h>

#include <string>

#include "framework/events/Messenger.h"
#include "framework/ui/ModalDialogManager.h"
#include "game/data/save/ProgressionRecords.h"
#include "game/data/save/SaveJson.h"
#include "game/data/save/SaveRootVer0.h"
#include "game/features/profile/PlayerData.h"
#include "tests/support/BareHub.h"
#include "game/hub/save/FeatureRecords.h"
#include "host/core/Engine.h"
#include "host/log/Log.h"

namespace {

using namespace Framework;
using namespace Framework::Save;

// A played-through record: every stage open with 1 to 3 stars, every second reward claimed.
AdventureSave FullAdventureRecord(GameSceneManager& hub) {
    Stages::AdventureProgression& progress = hub.PlayerData->AdventureProgression;
    progress.ClearMapProgression();
    progress.SetUpNewAdventure();
    for (Data::Difficulty d : progress.Difficulties()) {
        progress.UnlockDifficulty(d);
        for (int m = 0; m < 3; ++m) {
            auto* map = progress.GetMapProgression(d, m);
            map->UnlockAllStages();
            for (int s = 0; s < map->TotalStage(); ++s) map->SetStarNumber(s, 1 + s % 3);
            map->SetCollectReward(m % 2, true);
        }
    }
    SaveRootVer0 root;
    AdventureSaverVer0().Save(2, root, hub.RecordOwners());
    return root.AdventureSave;
}

struct AdventureBenchHub {
    AdventureBenchHub() {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        hub = MakeBareHub();
        record = FullAdventureRecord(*hub);
    }
    ~AdventureBenchHub() {
        hub.reset();
        Tallowpine::EventSystem::Messenger::Reset();
        Host::Engine::Reset();
        Host::Log::Reset();
    }
    BareHubPtr hub;
    AdventureSave record;
};

void BM_AdventureProgressionLoadAndSave(benchmark::State& state) {
    AdventureBenchHub bench;
    SaveRootVer0 root;
    for (auto _ : state) {
        root.AdventureSave = bench.record;
        AdventureLoaderVer0().Load(2, root, bench.hub->RecordOwners(), false);
        AdventureSaverVer0().Save(2, root, bench.hub->RecordOwners());
        benchmark::DoNotOptimize(root.AdventureSave.AdventureDifficultySaves.data());
    }
}
BENCHMARK(BM_AdventureProgressionLoadAndSave);

void BM_AdventureRecordJsonAlone(benchmark::State& state) {
    AdventureBenchHub bench;
    for (auto _ : state) {
        const std::string text = Json(bench.record).dump();
        AdventureSave parsed = Json::parse(text).get<AdventureSave>();
        benchmark::DoNotOptimize(parsed.AdventureDifficultySaves.data());
    }
}
BENCHMARK(BM_AdventureRecordJsonAlone);

}  // namespace
