// A whole boot on the built-in data, from a fresh engine to the title screen (the hub wakes, the
// start-up scene parses every sheet, builds every manager, loads the save, runs the after-load
// step), against reading the files that boot opened from disk and against reading and parsing them
// with nlohmann (the JSON ones): start-up's cost over its I/O and over the bare parse of its bytes.
// Each boot is followed, untimed, by one parse baseline, so "x_parse" compares both under the
// same load; the teardown of a boot stays out of the timed part.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/events/Messenger.h"
#include "framework/singletons/SingletonRegistries.h"
#include "game/hub/GameScenes.h"
#include "game/hub/startup/StartupSceneController.h"
#include "game/data/tables/Config.h"
#include "host/core/Engine.h"
#include "host/core/Objects.h"
#include "host/io/Files.h"
#include "host/io/FolderFileSource.h"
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

// The data folder, noting every file the boot reads.
class RecordingSource final : public Host::IFileSource {
public:
    explicit RecordingSource(std::vector<std::string>& read) : folder_(kData), read_(read) {}
    std::string ReadText(std::string_view path, Host::EmptyFile empty) const override {
        std::string text = folder_.ReadText(path, empty);
        read_.emplace_back(path);
        return text;
    }
    bool Exists(std::string_view path) const override { return folder_.Exists(path); }
    std::vector<std::string> List(std::string_view folder) const override { return folder_.List(folder); }
    std::vector<Host::FileEntry> ListWithWriteTimes(std::string_view folder) const override {
        return folder_.ListWithWriteTimes(folder);
    }
    void WriteAtomic(std::string_view path, std::string_view content, Host::FolderSync sync) override {
        folder_.WriteAtomic(path, content, sync);
    }
    void Move(std::string_view from, std::string_view to) override { folder_.Move(from, to); }
    void Replace(std::string_view from, std::string_view to, Host::FolderSync sync) override {
        folder_.Replace(from, to, sync);
    }
    void Link(std::string_view from, std::string_view to, Host::FolderSync sync) override {
        folder_.Link(from, to, sync);
    }
    void Delete(std::string_view path, Host::FolderSync sync) override { folder_.Delete(path, sync); }
    void SyncFolder(std::string_view folder) override { folder_.SyncFolder(folder); }
    std::string Describe(std::string_view path) const override { return folder_.Describe(path); }

private:
    Host::FolderFileSource folder_;
    std::vector<std::string>& read_;
};

std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

// Reads every file the boot read, parsing the JSON ones when asked; returns the bytes read.
std::size_t ReadBootFiles(const std::vector<std::string>& files, bool parse) {
    std::size_t bytes = 0;
    for (const std::string& file : files) {
        const std::string text = ReadWhole(kData / file);
        bytes += text.size();
        if (parse && file.ends_with(".json") && !text.empty()) {
            auto doc = nlohmann::ordered_json::parse(text);
            benchmark::DoNotOptimize(doc);
        }
        benchmark::DoNotOptimize(text.data());
    }
    return bytes;
}

// One boot from a fresh engine; the files it read are in `read`.
bool Boot(std::vector<std::string>& read, int& frames) {
    read.clear();
    Framework::GameScenes::Register();
    Framework::GameScenes::LoadStartupScene();
    for (frames = 0; frames < 600; ++frames) {
        auto* startup = Host::FindObjectOfType<Framework::StartupSceneController>();
        if (!startup || startup->CurrentStage() == Framework::StartupStage::Failed) return false;
        if (startup->IsReady()) return true;
        Host::Engine::Step(1.f / 60.f);
    }
    return false;
}

void PrepareBoot(std::vector<std::string>& read) {
    FreshProcess();  // resets the data root too, so it is set after
    Host::Files::SetSource(std::make_shared<RecordingSource>(read));
}

void EndBoots() {
    FreshProcess();
    Host::SaveGame::SaveStore::Reset();
    Host::Preferences::Reset();
}

// The files one boot reads, from a boot of its own.
std::vector<std::string> FilesOfOneBoot(benchmark::State& state) {
    std::vector<std::string> read;
    int frames = 0;
    PrepareBoot(read);
    if (!Boot(read, frames)) state.SkipWithError("the boot did not reach tap-to-play");
    std::vector<std::string> files = read;
    EndBoots();
    return files;
}

void BM_BootToTapToPlay(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
    std::vector<std::string> read;
    read.reserve(256);
    int frames = 0;
    Clock::duration booting{}, parsing{};
    std::size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PrepareBoot(read);
        state.ResumeTiming();
        const auto bootStart = Clock::now();
        const bool ready = Boot(read, frames);
        booting += Clock::now() - bootStart;
        state.PauseTiming();
        if (!ready) {
            state.SkipWithError("the boot did not reach tap-to-play");
            break;
        }
        const auto start = Clock::now();
        bytes = ReadBootFiles(read, true);
        parsing += Clock::now() - start;
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    state.counters["files"] = static_cast<double>(read.size());
    state.counters["bytes"] = static_cast<double>(bytes);
    if (parsing.count() > 0)
        state.counters["x_parse"] = std::chrono::duration<double>(booting) / std::chrono::duration<double>(parsing);
    EndBoots();
}
BENCHMARK(BM_BootToTapToPlay)->Unit(benchmark::kMillisecond);

void BM_ReadBootFilesBaseline(benchmark::State& state) {
    const std::vector<std::string> files = FilesOfOneBoot(state);
    std::size_t bytes = 0;
    for (auto _ : state) bytes = ReadBootFiles(files, false);
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ReadBootFilesBaseline)->Unit(benchmark::kMillisecond);

void BM_ParseBootFilesBaseline(benchmark::State& state) {
    const std::vector<std::string> files = FilesOfOneBoot(state);
    std::size_t bytes = 0;
    for (auto _ : state) bytes = ReadBootFiles(files, true);
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ParseBootFilesBaseline)->Unit(benchmark::kMillisecond);

}  // namespace
