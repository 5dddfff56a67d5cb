// The game's program: boots the host and the game on the built-in data (or another data folder),
// steps frames at 60 per second of game time, taps when the title screen is ready and ends once
// the next scene is entered. It prints each start-up stage with its frame and game time and what
// it read or built, every warning, and where it ended; a headless run prints the same on every run.
// With --play it plays the milestone run instead (app/PlayThrough.h) and prints its steps.

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "framework/scenes/ISceneController.h"
#include "game/features/services/InternetChecker.h"
#include "game/hub/GameScenes.h"
#include "app/PlayThrough.h"
#include "game/hub/startup/StartupSceneController.h"
#include "game/hub/save/Account.h"
#include "host/console/DeveloperSwitch.h"
#include "host/core/Engine.h"
#include "host/core/Objects.h"
#include "host/core/TypeFields.h"
#include "host/http/HttpClient.h"
#include "host/io/Files.h"
#include "host/log/Log.h"
#include "host/platform/DesktopNetwork.h"
#include "host/prefs/Preferences.h"
#include "host/save/SaveFolder.h"
#include "host/save/SaveGameStore.h"
#include "host/time/Time.h"

namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.f / 60.f;
// A boot that has not reached the next scene after ten minutes of game time is stuck.
constexpr int kDefaultFrameBound = 36000;

enum Exit { kOk = 0, kStartupFailed = 1, kBadDataFolder = 2, kStuck = 3, kBadSaveFolder = 4, kBadCommandLine = 5, kPlayStopped = 6 };

constexpr const char* kExitStatuses =
    "Exit status: 0 done, 1 start-up stopped (the message names the cause), 2 no usable data folder,\n"
    "3 stuck (no next scene within ten minutes of game time), 4 no usable save folder, 5 a wrong command line,\n"
    "6 --play stopped before its end (the message names the cause).";

// Prints warnings and errors as they are written, between the stage lines.
class WarningPrinter : public Host::ILogSink {
public:
    void Write(Host::LogLevel level, std::string_view text) override {
        if (level < Host::LogLevel::Warning) return;
        pending += fmt::format("[{:5}] {}: {}\n", Host::Time::frameCount(), Host::ToString(level), text);
        ++count;
    }
    // After the frame's stage lines.
    void Flush() {
        std::cout << pending;
        pending.clear();
    }
    int count = 0;
    std::string pending;
};

// The save folder: --save-dir, else "saves" in the game's folder of the XDG data directory.
fs::path DefaultSaveFolder() { return Host::SaveGame::SaveStore::Folder() / "saves"; }

// A frame count: a whole number of at least 1, with nothing after it.
std::optional<std::int64_t> ParseFrames(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || at != end || value < 1) return std::nullopt;
    return value;
}

// A data folder the game can start from: a directory holding the sheet index.
std::optional<std::string> CheckDataFolder(const fs::path& dir) {
    std::error_code ec;
    if (!fs::exists(dir, ec)) return "the data folder " + dir.string() + " does not exist";
    if (!fs::is_directory(dir, ec)) return dir.string() + " is not a folder";
    const fs::path index = dir / "sheets" / "sheets.json";
    if (!fs::is_regular_file(index, ec)) return "the data folder " + dir.string() + " has no sheets/sheets.json";
    return std::nullopt;
}

std::string SceneName(const Tallowpine::SceneManagement::ISceneController& controller) {
    return Host::TypeRegistry::ShortName(typeid(controller));
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Side-view action RPG: boots the game headless to its title screen and into the next scene"};
    std::string dataDir = RPG_DEFAULT_DATA_DIR;
    std::string saveDir;
    std::optional<std::string> framesText;
    bool realtime = false;
    bool noTap = false;
    bool play = false;
    bool offline = false;
    bool developer = false;
    std::uint32_t seed = 1;
    std::string server = Framework::Save::Account::Settings().serverUrl;  // the build's
    // What each option's value must be, said the same way whatever the fault.
    constexpr const char* kDataNeeds = "--data needs a folder name";
    constexpr const char* kSaveDirNeeds = "--save-dir needs a folder name";
    constexpr const char* kFramesNeeds = "--frames needs a whole number of at least 1";
    constexpr const char* kServerNeeds = "--server needs an https address of a folder, ending in /";
    app.add_option("--data", dataDir, "The game's data folder: sheets, templates and every other file of data/")
        ->envname("RPG_DATA_DIR")
        ->type_name("DIR");
    app.add_option("--save-dir", saveDir,
                   "Where saves and preferences are kept (default: saves in the game's folder of the XDG data directory)")
        ->type_name("DIR");
    app.add_option("--server", server,
                   "The game server's folder for this run (default: the build's, " + server + ")")
        ->type_name("URL");
    app.add_option("--frames", framesText, "Stop after this many frames (a whole number of at least 1)")->type_name("N");
    app.add_flag("--realtime", realtime,
                 "Step frames in real time (60 a second of wall-clock time) instead of as fast as possible; "
                 "with --play, the whole play");
    app.add_flag(
        "--offline", offline,
        "Run as a phone without a network: the reconnecting overlay comes up over the title screen and "
        "stops the game's time until a scene change takes it away; its steps are printed, and with --no-tap "
        "the run waits under it until its label has been through them");
    app.add_flag("--no-tap", noTap, "Stop at the title screen instead of tapping to play");
    app.add_flag("--developer", developer,
                 "Turn the developer tools on (console commands, cheat panels); a debug build has them on already");
    CLI::Option* playOption = app.add_flag(
        "--play", play,
        "Play on: the tutorial on a first run, the hero's naming in the menu and, while it has no stars, stage 1-1 "
        "from the main page through the world map under the auto-fight AI with an AutoFight booster, back to the "
        "world map by the victory screen, then back to the main page, where Escape and yes close the game");
    app.add_option("--seed", seed, "The random seed of --play (default 1)")->type_name("N")->needs(playOption);
    playOption->excludes("--no-tap");
    app.footer(kExitStatuses);
    // One exit status for every wrong command line (the parser's own codes differ by kind of fault).
    const auto badCommandLine = [](const std::string& message) {
        std::cerr << "error: " << message << "\nrun with --help for the options\n";
        return kBadCommandLine;
    };
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return kOk;
    } catch (const CLI::ParseError& error) {
        // The parser names the option first ("--frames: 1 required N missing").
        const std::string text = error.what();
        for (const char* needs : {kDataNeeds, kSaveDirNeeds, kFramesNeeds, kServerNeeds}) {
            const std::string_view option(needs, std::string_view(needs).find(' '));
            if (text.rfind(std::string(option) + ":", 0) == 0) return badCommandLine(needs);
        }
        return badCommandLine(text);
    }
    std::optional<std::int64_t> frames;
    if (framesText) {
        frames = ParseFrames(*framesText);
        if (!frames) return badCommandLine(std::string(kFramesNeeds) + ", not \"" + *framesText + "\"");
    }
    if (dataDir.empty()) return badCommandLine(kDataNeeds);
    if (app.count("--save-dir") && saveDir.empty()) return badCommandLine(kSaveDirNeeds);
    // The account's credential goes to this server: never in clear text.
    if (!Host::Http::IsHttps(server) || !server.ends_with('/') ||
        server.size() <= std::string_view("https://").size() + 1 || !Host::Platform::EndpointOf(server))
        return badCommandLine(std::string(kServerNeeds) + ", not \"" + server + "\"");

    if (const auto problem = CheckDataFolder(dataDir)) {
        std::cerr << "error: " << *problem << "; pass the game's data with --data DIR\n";
        return kBadDataFolder;
    }
    const fs::path saves = saveDir.empty() ? DefaultSaveFolder() : fs::path(saveDir);
    if (const auto problem = Host::SaveGame::CheckSaveFolder(saves)) {
        std::cerr << "error: " << *problem << "\n";
        return kBadSaveFolder;
    }

    Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
    Host::Files::SetDataRoot(dataDir);
    Host::SaveGame::SaveStore::SetFolder(saves);
    Host::Preferences::SetFolder(saves);
    try {
        Host::TypeRegistry::CheckAtStartUp();
    } catch (const std::exception& error) {
        std::cerr << "error: " << error.what() << "\n";
        return kStartupFailed;
    }

    Framework::Save::Account::Settings().serverUrl = server;
    // The connectivity check asks the game server's port; without a server the desktop counts as
    // connected. --offline keeps the headless phone without a network.
    if (!offline) Host::Platform::UseDesktopNetwork(server, Framework::InternetChecker::kPingTimeout);
    if (developer) Host::DeveloperSwitch::SetForProgram(true);

    auto printer = std::make_shared<WarningPrinter>();
    Host::Log::AddSink(printer);
    const auto wallStart = std::chrono::steady_clock::now();

    // The folder as the command line or RPG_DATA_DIR gave it; the built-in default is the checkout's
    // own path, which would make two clones' output differ.
    const bool builtinData = dataDir == RPG_DEFAULT_DATA_DIR;
    std::cout << fmt::format("booting on {}\n",
                             builtinData ? std::string("the built-in data (data/)") : dataDir);
    std::cout << fmt::format("game server: {}\n", Framework::Save::Account::Settings().serverUrl);
    // Where every road ends: the last line, the wall-clock time apart, and the engine's shutdown.
    const auto finish = [&printer, wallStart](int status, const std::string& ending) {
        printer->Flush();
        const double wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
        std::cout << fmt::format("[{:5}] {}; {} warnings\n", Host::Time::frameCount(), ending, printer->count);
        // Wall-clock time differs between runs: on the error stream, apart from the repeatable report.
        std::cerr << fmt::format("{:.1f} ms of wall-clock time\n", wallMs);
        Host::Engine::SendApplicationQuit();
        Host::Log::RemoveSink(printer);
        Host::Engine::Reset();
        Host::Engine::Shutdown();
        return status;
    };
    if (play) {
        // --realtime: each frame ends no sooner than a 60th of a second of wall-clock time after the
        // one before, so the play can be watched at the speed a phone would show it.
        auto paceStart = std::chrono::steady_clock::now();
        const Host::Engine::HookId pace =
            realtime ? Host::Engine::AddFrameHook(Host::FramePhase::EndOfFrame, "realtime pace",
                                                  [&paceStart] {
                                                      paceStart += std::chrono::microseconds(16667);
                                                      std::this_thread::sleep_until(paceStart);
                                                  })
                     : -1;
        const Framework::PlayRun run = Framework::PlayThrough(
            seed, frames.value_or(kDefaultFrameBound), [&printer](const Framework::PlayStep& step) {
                printer->Flush();
                std::cout << fmt::format("[{:5}] {}\n", step.frame, step.text);
            });
        if (realtime) Host::Engine::RemoveFrameHook(pace);
        return finish(run.ok ? kOk : kPlayStopped, run.ok ? "played" : "play stopped: " + run.failure);
    }
    Framework::GameScenes::Register();
    Framework::GameScenes::LoadStartupScene();
    // The hub switches logging off for players; this program is for the people who build it.
    Host::Log::SetEnabled(true);

    const std::int64_t bound = frames.value_or(kDefaultFrameBound);
    std::size_t printedStages = 0;
    const auto printStages = [&printedStages](const Framework::StartupSceneController& startup, bool withCurrent) {
        const auto& stages = startup.Stages();
        const std::size_t ended = withCurrent ? stages.size() : (stages.empty() ? 0 : stages.size() - 1);
        for (; printedStages < ended; ++printedStages) {
            const auto& s = stages[printedStages];
            std::cout << fmt::format("[{:5}] {:>8.3f} s  {} {}{}{}\n", s.frame, s.gameTime, printedStages + 1,
                                     Framework::StartupStageName(s.stage), s.detail.empty() ? "" : ": ", s.detail);
        }
    };
    bool tapped = false;
    // The reconnecting overlay of a phone without a network (--offline): its steps are printed.
    Framework::ReconnectingOverlayWatch overlay;
    bool waitingUnderOverlay = false;
    int status = -1;
    std::string ending;
    auto frameStart = std::chrono::steady_clock::now();
    while (status < 0) {
        if (Host::Time::frameCount() >= bound) {
            ending = fmt::format("stopped after {} frames", bound);
            status = frames ? kOk : kStuck;
            break;
        }
        Host::Engine::Step(kFrame);
        if (realtime) {
            frameStart += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(frameStart);
        }

        if (auto* startup = Host::FindObjectOfType<Framework::StartupSceneController>()) {
            // A stage's detail is known once it has ended, or when the sequence rests in it.
            const bool resting = startup->IsReady() || startup->CurrentStage() == Framework::StartupStage::Failed;
            printStages(*startup, resting);
            printer->Flush();
            if (startup->CurrentStage() == Framework::StartupStage::Failed) {
                ending = "start-up stopped: " + startup->FailureMessage();
                status = kStartupFailed;
                break;
            }
            if (startup->IsReady()) {
                if (noTap && !offline) {
                    ending = "waiting at tap-to-play (--no-tap)";
                    status = kOk;
                    break;
                }
                // Offline the title screen waits under the overlay: shown until its label has
                // been through its steps.
                if (noTap) waitingUnderOverlay = true;
                if (!tapped && !noTap) {
                    tapped = true;
                    std::cout << fmt::format("[{:5}] tap\n", Host::Time::frameCount());
                    startup->ChangeScene();
                    printStages(*startup, true);
                }
            }
        }
        auto* manager = Tallowpine::SceneManagement::BaseSceneManager::Instance();
        auto* current = manager ? manager->CurrentSceneController() : nullptr;
        if (tapped && current && current->IsEnter() &&
            !dynamic_cast<Framework::StartupSceneController*>(current)) {
            ending = "entered " + SceneName(*current);
            status = kOk;
        }
        if (const auto line = overlay.Step()) {
            printer->Flush();
            std::cout << fmt::format("[{:5}] {}\n", Host::Time::frameCount(), *line);
        }
        if (waitingUnderOverlay && overlay.Cycled()) {
            ending = "waiting at tap-to-play (--no-tap) under the reconnecting overlay";
            status = kOk;
        }
    }
    if (auto* startup = Host::FindObjectOfType<Framework::StartupSceneController>()) printStages(*startup, true);
    return finish(status, ending);
}
