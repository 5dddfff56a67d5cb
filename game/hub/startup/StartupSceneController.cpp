/*
 * Takes the game from its first scene to the tap that leaves it. OnEnter starts LoadingRoutine,
 * which sets up the platform services, parses the sheets, builds the data and loads the save,
 * waits a frame and hands over to AfterLoadingDone. That opens CanChangeScene, the gate that
 * ChangeScene checks before it loads the menu or the tutorial. Along the way Mark adds a stage to
 * _stages and Note describes the latest one. An exception caught before the gate opens ends in
 * Fail and leaves the gate shut.
 */
#include "game/hub/startup/StartupSceneController.h"

#include <exception>
#include <stdexcept>

#include "framework/localization/ILocalizationManager.h"
#include "game/features/shop/stamina/EnergyController.h"
#include "game/hub/GameSceneManager.h"
#include "game/data/save/QuestRecords.h"
#include "game/data/sheets/RSDAsset.h"
#include "game/hub/rules/FirebaseEventListener.h"
#include "host/app/Application.h"
#include "game/hub/HubRef.h"
#include "game/hub/rules/HeroLoadouts.h"
#include "game/hub/save/ConvertibleSaveManager.h"
#include "game/hub/save/SaveContracts.h"
#include "game/core/ServiceLocator.h"
#include "game/features/menus/MenuSceneController.h"
#include "game/features/profile/PlayerData.h"
#include "game/hub/scenes/TutorialScene.h"
#include "host/audio/Audio.h"
#include "host/core/Objects.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"
#include "host/save/SaveGameStore.h"
#include "host/time/Time.h"

namespace Framework {

using detail::Ref;

namespace {
// The stamina a first run starts with, and the capacity the tutorial is played with.
constexpr int kFirstRunStamina = 20;
constexpr int kTutorialStaminaCapacity = 20;
// The save versions the loaders read, oldest first.
constexpr int kStartupSaveVersions[] = {0, 1, 2};

// The newest save file there is before the load, or empty on a first run.
std::string StartupNewestSaveFile() {
    std::string newest;
    for (int version : kStartupSaveVersions) {
        const std::string name = Save::SaveFileNames::Main(version);
        // A later match replaces an earlier one, so the versions must stay listed oldest first.
        // With files for 0 and 1 the name for 1 is returned.
        if (Host::SaveGame::SaveStore::Exists(name)) newest = name;
    }
    return newest;
}

std::string StartupParseDetail(const GameSceneManager& hub) {
    std::size_t rows = 0;
    for (const auto& [name, asset] : hub.Sheets) rows += asset->RowCount();
    return std::to_string(hub.Sheets.size()) + " sheets, " + std::to_string(rows) + " rows";
}

// "74 steps, the last XmasManager": the trace's names begin with their number.
std::string StartupConstructionDetail(const std::vector<std::string>& steps) {
    if (steps.empty()) return "no steps";
    const std::string& last = steps.back();
    const auto space = last.find(' ');
    // Cuts at the first space: "74 XmasManager" gives "XmasManager", and a name without a space is
    // kept whole.
    return std::to_string(steps.size()) + " steps, the last " + (space == std::string::npos ? last : last.substr(space + 1));
}

std::string StartupSaveDetail(const GameSceneManager& hub, const std::string& fileBefore) {
    // With another kind of save manager the cast gives nullptr, and the file seen before the load
    // is taken as the one loaded.
    const auto* manager = dynamic_cast<const Save::ConvertibleSaveManager*>(hub.SaveLoadManager.get());
    // The refusal is tested first, since the later answers would describe a profile that can be
    // saved.
    if (manager && manager->SaveRefused()) return "the save could not be read: kept aside, no saving this run";
    if (fileBefore.empty()) return "no save yet: a new profile";
    const std::string from = manager ? manager->LoadedFrom() : fileBefore;
    if (from.empty()) return fileBefore + " could not be read: kept aside, a new profile";
    const std::string main =
        Save::SaveFileNames::Main(kStartupSaveVersions[std::size(kStartupSaveVersions) - 1]);
    // The newest version's file was the source although an older one was the newest on disk before
    // the load, which means a conversion. This has to come before the next test, which would also
    // match and report a read failure.
    if (from == main && fileBefore != main) return "loaded " + from + ", converted from " + fileBefore;
    if (from != fileBefore) return "loaded " + from + ": " + fileBefore + " could not be read";
    return "loaded " + from;
}
}  // namespace

const char* StartupStageName(StartupStage stage) {
    switch (stage) {
        case StartupStage::PlatformServices: return "platform services";
        case StartupStage::ParseData: return "parse";
        case StartupStage::BuildData: return "construction";
        case StartupStage::LoadSave: return "save load";
        case StartupStage::WaitFrame: return "one frame";
        case StartupStage::AfterLoad: return "after-load";
        case StartupStage::TapToPlay: return "tap-to-play";
        case StartupStage::Leaving: return "leaving";
        case StartupStage::Failed: return "failed";
    }
    // Reached only by a value outside the listed stages. With no default case, a compiler can warn
    // when a new stage lacks its name.
    return "?";
}

void StartupSceneController::Start() {
    // After a game reset the kept hub is uninitialized: this starts it again with this scene.
    if (auto* hub = Host::FindObjectOfType<GameSceneManager>()) hub->InitGame();
}

void StartupSceneController::OnEnter() {
    BaseSceneControllerOf::OnEnter();
    // The gate is shut and the old trace cleared before the coroutine starts, so entering the
    // scene again after a reset doesn't show the earlier run's stages or failure.
    CanChangeScene = false;
    _stages.clear();
    _failure.clear();
    StartCoroutine([this]() { return LoadingRoutine(); });
}

void StartupSceneController::Mark(StartupStage stage) {
    _stages.push_back({stage, Host::Time::frameCount(), Host::Time::time()});
}

// Writes to the stage marked last, so it must follow its Mark. A second note on one stage replaces
// the first.
void StartupSceneController::Note(std::string detail) {
    if (!_stages.empty()) _stages.back().detail = std::move(detail);
}

// Failed is added as a stage of its own, so the entry before it tells how far start-up came.
void StartupSceneController::Fail(const std::string& what) {
    _failure = what;
    Host::Log::Exception(what);
    Mark(StartupStage::Failed);
}

Host::Task<void> StartupSceneController::LoadingRoutine() {
    GameSceneManager* hub = SceneManager();
    if (!hub) {
        Fail("The start-up scene has no game hub");
        co_return;
    }
    try {
        Mark(StartupStage::PlatformServices);
        hub->InitializeFirebase();
        hub->InitializeFacebook();
        hub->InitializeAdjust();
        hub->InitializeGooglePlayGameServices();
        Note("analytics, social login, attribution, games services");
        Mark(StartupStage::ParseData);
        // An error kept from reading the data is raised only here, so that it is recorded under
        // the parse stage and takes the same path as a parse failure.
        if (!_dataReadError.empty()) throw std::runtime_error(_dataReadError);
        hub->DeserializeData();
        Note(StartupParseDetail(*hub));
        Mark(StartupStage::BuildData);
        std::vector<std::string> steps;
        // The hub now holds a pointer to a local vector. Both ways out of the await below have to
        // take it back, or the hub would write to a vector that is gone.
        hub->TraceConstruction(&steps);
        try {
            co_await hub->InitializeData();
        } catch (...) {
            hub->TraceConstruction(nullptr);
            throw;
        }
        hub->TraceConstruction(nullptr);
        Note(StartupConstructionDetail(steps));
        Mark(StartupStage::LoadSave);
        // Has to be read before the load, which may leave a converted file behind; afterwards the
        // older source could no longer be told apart.
        const std::string saveFile = StartupNewestSaveFile();
        // A failed load is answered inside with the recovery notice; start-up goes on.
        hub->LoadSaveData();
        Note(StartupSaveDetail(*hub, saveFile));
    } catch (const std::exception& error) {
        Fail(error.what());
        co_return;
    }
    Mark(StartupStage::WaitFrame);
    co_await Host::NextFrame();
    // The first try block has ended before the frame wait, so this stage needs its own to turn an
    // exception into a recorded failure.
    try {
        AfterLoadingDone();
    } catch (const std::exception& error) {
        Fail(error.what());
    }
}

void StartupSceneController::AfterLoadingDone() {
    GameSceneManager& hub = *SceneManager();
    Mark(StartupStage::AfterLoad);
    hub.AfterLoadSaveGame();
    Note("session " + std::to_string(Ref(hub.PlayerData).PlayerInfo.SessionCount));

    auto& settings = Ref(hub.SettingSave);
    // Sound has its own handler, so a failure here is logged and start-up still reaches the tap.
    // The volumes are set before the music plays, so it starts at the player's level.
    try {
        Host::Audio::IAudio& audio = Host::Audio::Current();
        audio.SetBusVolume(Host::Audio::kMusicBus, settings.MusicVolume);
        audio.SetBusVolume(Host::Audio::kSfxBus, settings.SFXVolume);
        audio.Play(_musicKey, 1.f);
    } catch (const std::exception& error) {
        Host::Log::Exception(error.what());
    }

    // Holds until character creation is complete, not just on the first launch. A player who quits
    // before that gets the stamina and the device's language set again at the next start.
    if (!Ref(hub.TutorialSave).CompleteCharacterCreation) {
        Ref(hub.EnergyController).SetEnergy(kFirstRunStamina);
        auto localization = ServiceLocator::LocalizationManager();
        auto language = Tallowpine::Localization::SystemLanguage::English;
        const auto device = Tallowpine::Util::EnumParse<Tallowpine::Localization::SystemLanguage>(
            Host::Application::systemLanguage(), true);
        // The device's language is taken only if it parses and the game supports it; otherwise
        // English stays.
        if (localization && device && localization->SupportLanguage(*device)) language = *device;
        if (localization) localization->SetLanguage(language);
        // The cast goes by number, so the two SystemLanguage enums must keep the same values.
        settings.CurrentLanguage = static_cast<Save::SystemLanguage>(language);
        // Replaces the session count noted above for this stage.
        Note("a first run: stamina " + std::to_string(kFirstRunStamina) + ", language " +
             Tallowpine::Util::EnumToString(language));
    }

    // Opened before the presenter shows the prompt, so a tap is accepted as soon as it can be
    // made. Without a presenter the scene still counts as ready.
    CanChangeScene = true;
    hub.DoneLoading = true;
    if (StartupScenePresenter* presenter = ScenePresenter()) {
        presenter->InitSettingPresenter();
        presenter->ShowTapToPlay();
    }
    Mark(StartupStage::TapToPlay);
}

void StartupSceneController::ChangeScene() {
    if (!CanChangeScene) return;
    // Shut at once, so a second tap while the next scene loads can't start another load.
    CanChangeScene = false;
    GameSceneManager* hub = SceneManager();
    if (!hub) return;
    Mark(StartupStage::Leaving);
    if (Ref(hub->TutorialSave).CompleteTutorialStage) {
        Note("to the menu");
        hub->LoadSceneAsync<MenuSceneController>();
        return;
    }
    Note("to the tutorial");
    // The capacity is set before the load begins, so the tutorial starts with it.
    Ref(hub->EnergyController).SetCapacity(kTutorialStaminaCapacity);
    hub->LoadSceneAsync<TutorialSceneController>();
}

}  // namespace Framework

// ChangeScene is also bound by its text name, so renaming the method means keeping or updating
// that string wherever it is sent.
HOST_REGISTER_TYPE(Framework::StartupSceneController, Tallowpine::SceneManagement::BaseSceneController)
    .Field("_musicKey", &Framework::StartupSceneController::_musicKey)
    .Message("ChangeScene", &Framework::StartupSceneController::ChangeScene);
