// Saving a full profile (300 items in the bag) through the save manager, against one durable atomic
// write of the same bytes by hand (write a temporary, fsync, rename, fsync the folder); loading it,
// against reading and parsing the same JSON.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

#include "game/hub/boot/BareHub.h"
#include "framework/ui/ModalDialogManager.h"
#include "game/features/items/ItemStandIns.h"
#include "game/features/profile/PlayerData.h"
#include "game/hub/save/ConvertibleSaveManager.h"
#include "game/hub/save/GameLoaders.h"
#include "game/hub/save/GameSavers.h"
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
    BareHubPtr hub = MakeBareHub();
    std::unique_ptr<ConvertibleSaveManager> manager;

    Profile() {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        fs::remove_all(folder);
        Host::Preferences::SetFolder(folder / "prefs");
        SaveStore::SetFolder(folder);
        manager = std::make_unique<ConvertibleSaveManager>(*hub, *hub->DialogManager());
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
    }
};

Profile& TheProfile() {
    static Profile profile;
    return profile;
}

// The baseline: what any save that lasts a power cut must pay at least.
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

// Each save is followed by one baseline write, untimed, so that both meet the same disk and load:
// "x_baseline" is the save's time over the baseline's.
void BM_SaveFullProfile(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Profile& p = TheProfile();
    const std::string bytes = SaveStore::ReadRaw("Save-2");
    Clock::duration saving{}, baseline{};
    for (auto _ : state) {
        const auto start = Clock::now();
        p.manager->Save();
        saving += Clock::now() - start;
        state.PauseTiming();
        const auto handStart = Clock::now();
        DurableWrite(p.folder, bytes);
        baseline += Clock::now() - handStart;
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
    state.counters["x_baseline"] = std::chrono::duration<double>(saving) / std::chrono::duration<double>(baseline);
}
BENCHMARK(BM_SaveFullProfile)->Unit(benchmark::kMillisecond);

void BM_SaveBaselineDurableWrite(benchmark::State& state) {
    Profile& p = TheProfile();
    const std::string bytes = SaveStore::ReadRaw("Save-2");
    for (auto _ : state) DurableWrite(p.folder, bytes);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_SaveBaselineDurableWrite)->Unit(benchmark::kMillisecond);

void BM_LoadFullProfile(benchmark::State& state) {
    Profile& p = TheProfile();
    for (auto _ : state) p.manager->Load();
    if (p.hub->PlayerData->EquipmentBag.Inventory().size() != 301) state.SkipWithError("the profile did not load whole");
}
BENCHMARK(BM_LoadFullProfile)->Unit(benchmark::kMillisecond);

void BM_LoadBaselineReadAndParse(benchmark::State& state) {
    Profile& p = TheProfile();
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
