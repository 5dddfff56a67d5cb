#pragma once
// The start-up scene's controller: while the loading circle turns it runs the start-up sequence
// (platform services, the parse of every sheet, the construction of every manager, the save load
// with its recovery notice, one frame, the after-load step, the music and a first run's
// language), then shows the title screen and waits for the tap, which goes to the menu once the
// tutorial stage is done and to the tutorial before that.

#include <cstdint>
#include <string>
#include <vector>

#include "framework/scenes/BaseSceneController.h"
#include "game/hub/GameSceneManager.h"
#include "game/hub/startup/StartupScenePresenter.h"
#include "host/core/RuntimeOnly.h"
#include "host/deferred/Task.h"

namespace Framework {

// Where the start-up has got to, for the program's report and for tests.
enum class StartupStage {
    PlatformServices,
    ParseData,
    BuildData,
    LoadSave,
    WaitFrame,
    AfterLoad,
    TapToPlay,
    Leaving,
    Failed,
};
const char* StartupStageName(StartupStage stage);

struct StartupStageRecord {
    StartupStage stage;
    std::int64_t frame;  // Host::Time::frameCount() when it began
    double gameTime;     // Host::Time::time() then
    // What it read, built or decided, once it is known ("14 sheets, 2130 rows", "no save yet: a
    // new profile"): the early stages share a frame, so this is what tells them apart.
    std::string detail;
};

class StartupSceneController
    : public Tallowpine::SceneManagement::BaseSceneControllerOf<GameSceneManager, StartupScenePresenter> {
public:
    StartupSceneController() = default;

    // The sound played as music once loading is done.
    std::string _musicKey;
    // Whether the tap is taken.
    Host::RuntimeOnly<bool> CanChangeScene;
    // Set by the scene when its sheet files could not be read: the parse stops with it.
    Host::RuntimeOnly<std::string> _dataReadError;

    void RequestAssets() override {}
    void AfterLoadingDone();
    // The tap: only the first one after loading counts.
    void ChangeScene();

    // Every stage begun so far, in order; the last is the current one.
    const std::vector<StartupStageRecord>& Stages() const { return _stages; }
    StartupStage CurrentStage() const { return _stages.empty() ? StartupStage::PlatformServices : _stages.back().stage; }
    bool IsReady() const { return !_stages.empty() && _stages.back().stage == StartupStage::TapToPlay; }
    // The error that ended the sequence, when one did.
    const std::string& FailureMessage() const { return _failure; }

protected:
    void Start() override;
    void OnEnter() override;

private:
    Host::Task<void> LoadingRoutine();
    void Mark(StartupStage stage);
    // Sets the current stage's detail.
    void Note(std::string detail);
    void Fail(const std::string& what);

    Host::RuntimeOnly<std::vector<StartupStageRecord>> _stages;
    Host::RuntimeOnly<std::string> _failure;
};

}  // namespace Framework
