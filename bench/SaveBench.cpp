// Saving a full profile (300 items in the bag) through the save manager, against one durable atomic
// write by hand (write a temporary, fsync, rename, fsync the folder) of the bytes of each file the
// save keeps; loading it, against reading and parsing the same JSON. Every case builds its own
// profile and folder, so the cases run in any order and interleave with the other benches.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/BareHub.h"
#include "framework/events/Messenger.h"
#include "framework/ui/ModalDialogManager.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/quests/Statistic.h"
#include "game/hub/save/ConvertibleSaveManager.h"
#include "game/hub/save/GameLoaders.h"
#include "game/hub/save/GameSavers.h"
#include "host/core/Engine.h"
#include "host/log/Log.h"
#include "host/prefs/Preferences.h"
#include "host/save/SaveGameStore.h"

namespace {

namespace fs = std::filesystem;
using namespace Framework;
using namespace Framework::Save;
using Host::SaveGame::SaveStore;

struct Profile {
    fs::path folder = fs::temp_directory_path() / ("save-bench-" + std::to_string(::getpid()));
    BareHubPtr hub;
    std::unique_ptr<ConvertibleSaveManager> manager;

    // A fresh game each time, whatever ran before: the trackers and the bus start empty.
    Profile() {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        Quests::Statistic::Reset();
        Tallowpine::EventSystem::Messenger::Reset();
        hub = MakeBareHub();
        fs::remove_all(folder);
        Host::Preferences::SetFolder(folder / "prefs");
        SaveStore::SetFolder(folder);
        manager = std::make_unique<ConvertibleSaveManager>(*hub->DialogManager());
        AddEveryVersion(*manager, hub->RecordOwners());
        manager->Load();
        for (int i = 0; i < 300; ++i) {
            auto item = hub->ItemFactory->CreateEquipment(
                Data::ItemType::Ring, Data::ItemRarity::Rare, i % 90 + 1, "Set" + std::to_string(i % 7), "R1",
                10.f + i, 12.5f + i, i % 10, {{"ReduceLevelRequirement", {"10"}}}, {}, {{"Hp", {"120"}}},
                {{"Crit", {"0.05"}}, {"Damage", {"14"}}}, {{"Armor", {"7"}}});
            item->AddSocket();
            item->AddSocket();
            Items::RuneRuntime* rune = nullptr;
            hub->runes->TryGetRuneItem(Data::RuneType::Power, 3, rune);
            item->Sockets()[1]->Add(rune->Effect());
            hub->PlayerData->EquipmentBag.AddItemToInventory(item, false);
        }
        manager->Save();
    }
    ~Profile() {
        manager.reset();
        hub.reset();
        fs::remove_all(folder);
        Host::Engine::Reset();
        Quests::Statistic::Reset();
        Tallowpine::EventSystem::Messenger::Reset();
        SaveStore::Reset();
        Host::Preferences::Reset();
    }
};

// The files a save keeps and their bytes, as the save left them.
std::vector<std::pair<std::string, std::string>> KeptFiles() {
    std::vector<std::pair<std::string, std::string>> files;
    for (const std::string& name : SaveStore::List()) files.emplace_back(name, SaveStore::ReadRaw(name));
    return files;
}

// The baseline: what any save that lasts a power cut must pay at least, for each file it keeps.
void DurableWrite(const fs::path& folder, const std::string& bytes) {
    const std::string temp = (folder / "hand.tmp").string(), target = (folder / "hand").string();
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
    ::fsync(fd);
    ::close(fd);
    ::rename(temp.c_str(), target.c_str());
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::fsync(dir);
    ::close(dir);
}

std::int64_t DurableWrites(const fs::path& folder, const std::vector<std::pair<std::string, std::string>>& files) {
    std::int64_t bytes = 0;
    for (const auto& file : files) {
        DurableWrite(folder, file.second);
        bytes += static_cast<std::int64_t>(file.second.size());
    }
    return bytes;
}

// Each save is followed by the baseline's writes, untimed, so that both meet the same disk and
// load: "x_baseline" is the save's time over the baseline's.
void BM_SaveFullProfile(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Profile p;
    const auto files = KeptFiles();
    std::int64_t bytes = 0;
    Clock::duration saving{}, baseline{};
    for (auto _ : state) {
        const auto start = Clock::now();
        p.manager->Save();
        saving += Clock::now() - start;
        state.PauseTiming();
        const auto handStart = Clock::now();
        bytes = DurableWrites(p.folder, files);
        baseline += Clock::now() - handStart;
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * bytes);
    state.counters["files"] = static_cast<double>(files.size());
    state.counters["x_baseline"] = std::chrono::duration<double>(saving) / std::chrono::duration<double>(baseline);
}
BENCHMARK(BM_SaveFullProfile)->Unit(benchmark::kMillisecond);

void BM_SaveBaselineDurableWrite(benchmark::State& state) {
    Profile p;
    const auto files = KeptFiles();
    std::int64_t bytes = 0;
    for (auto _ : state) bytes = DurableWrites(p.folder, files);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * bytes);
}
BENCHMARK(BM_SaveBaselineDurableWrite)->Unit(benchmark::kMillisecond);

void BM_LoadFullProfile(benchmark::State& state) {
    Profile p;
    for (auto _ : state) p.manager->Load();
    if (p.hub->PlayerData->EquipmentBag.Inventory().size() != 301) state.SkipWithError("the profile did not load whole");
}
BENCHMARK(BM_LoadFullProfile)->Unit(benchmark::kMillisecond);

void BM_LoadBaselineReadAndParse(benchmark::State& state) {
    Profile p;
    const std::string text = SaveStore::ReadText("Save-2", SettingsForVersion(2));
    const fs::path plain = p.folder / "plain.json";
    std::ofstream(plain, std::ios::binary) << text;
    for (auto _ : state) {
        std::ifstream in(plain, std::ios::binary);
        std::string read((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        benchmark::DoNotOptimize(nlohmann::ordered_json::parse(read));
    }
}
BENCHMARK(BM_LoadBaselineReadAndParse)->Unit(benchmark::kMillisecond);

}  // namespace
