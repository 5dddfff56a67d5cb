// A whole boot on the built-in data, from a fresh engine to the title screen (the hub wakes, the
// start-up scene parses every sheet, builds every manager, loads the save, runs the after-load
// step), against reading the bytes of every file of data/ from disk: start-up's cost over its I/O.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "framework/events/Messenger.h"
#include "framework/singletons/SingletonRegistries.h"
#include "game/hub/boot/GameScenes.h"
#include "game/hub/boot/StartupSceneController.h"
#include "game/data/tables/Config.h"
#include "host/core/Engine.h"
#include "host/core/Objects.h"
#include "host/io/Files.h"
#include "host/io/MemoryFileSource.h"
#include "host/log/Log.h"
#include "host/prefs/Preferences.h"
#include "host/save/SaveGameStore.h"

namespace {

namespace fs = std::filesystem;

const fs::path kData = fs::path(RPG_SOURCE_DIR) / "data";

void FreshProcess() {
    Host::Engine::Reset();
    Tallowpine::Singletons::SingletonRegistries::ResetAll();
    Tallowpine::EventSystem::Messenger::Reset();
    Framework::Data::Config::Reset();
    Host::SaveGame::SaveStore::SetSource(std::make_shared<Host::MemoryFileSource>());
    Host::Preferences::SetSource(std::make_shared<Host::MemoryFileSource>());
}

void BM_BootToTapToPlay(benchmark::State& state) {
    Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
    Host::Files::SetDataRoot(kData);
    int frames = 0;
    for (auto _ : state) {
        FreshProcess();
        Framework::GameScenes::Register();
        Framework::GameScenes::LoadStartupScene();
        frames = 0;
        for (; frames < 600; ++frames) {
            auto* startup = Host::FindObjectOfType<Framework::StartupSceneController>();
            if (!startup || startup->IsReady() || startup->CurrentStage() == Framework::StartupStage::Failed) break;
            Host::Engine::Step(1.f / 60.f);
        }
    }
    state.counters["frames"] = frames;
    FreshProcess();
    Host::SaveGame::SaveStore::Reset();
    Host::Preferences::Reset();
}
BENCHMARK(BM_BootToTapToPlay)->Unit(benchmark::kMillisecond);

void BM_ReadDataFilesBaseline(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const auto& entry : fs::recursive_directory_iterator(kData)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            bytes += text.str().size();
            benchmark::DoNotOptimize(text);
        }
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ReadDataFilesBaseline)->Unit(benchmark::kMillisecond);

}  // namespace
