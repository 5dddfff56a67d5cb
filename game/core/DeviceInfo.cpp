/*
 * Carries out the platform actions, strips development-only objects from scenes and picks a
 * quality preset by device memory. During static initialisation it also connects the scene
 * manager's hooks to the service locator and to the platform helper, so scene code gets both
 * without naming them.
 */
#include "game/core/DeviceInfo.h"

#include <algorithm>
#include <exception>
#include <ostream>

#include "framework/scenes/SceneManagementHooks.h"
#include "game/core/ServiceLocator.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"

namespace Framework {

std::string_view ToString(DeviceClass deviceClass) {
    switch (deviceClass) {
        case DeviceClass::LowEnd: return "LowEnd";
        case DeviceClass::MidEnd: return "MidEnd";
        case DeviceClass::HighEnd: return "HighEnd";
    }
    // Reached only by a value outside the enumerators, such as a cast integer, which then reads as
    // the highest class.
    return "HighEnd";
}

std::ostream& operator<<(std::ostream& os, DeviceClass deviceClass) { return os << ToString(deviceClass); }

bool AppHelper::CheckAppInstalled(std::string_view bundleId) {
    try {
        return Host::Application::Platform().HasLaunchIntent(bundleId);
    } catch (const std::exception& e) {
        // No stack trace in C++: the four spaces stand before an empty one.
        Host::Log::Error(std::string("Exception") + e.what() + "    ");
        // To the caller a failed query looks the same as an app that is not installed; only the
        // log tells them apart.
        return false;
    }
}

void AppHelper::MoveToBackground() { Host::Application::Platform().MoveTaskToBack(); }

void AppHelper::Quit() {
    Host::Application::Platform().MoveTaskToBack();
    Host::Application::Platform().Finish();
}

void AppHelper::ForceKillProcess() { Host::Application::Platform().KillProcess(); }

// Destroys the listed objects first and the script's own object last, skipping handles that are
// already empty.
void DevelopmentBuildScript::Start() {
    for (const auto& go : enableDevelopGameobjects)
        if (go) Host::Destroy(*go);
    Host::Destroy(gameObject());
}

// Here objects are deactivated and stay in the scene, whereas Start() destroys them.
void DevelopmentBuildScript::DisableAllDevelopBuildScript() {
    DisableAllDevelopGO = true;
    for (DevelopmentBuildScript* script : Host::FindObjectsOfType<DevelopmentBuildScript>(true)) {
        for (const auto& go : script->enableDevelopGameobjects)
            if (go) go->SetActive(false);
        script->gameObject().SetActive(false);
    }
}

void QualityPreset::SetMemoryThreshold(int memoryMb) {
    // Zero is accepted; a refused value leaves the previous threshold in place.
    if (memoryMb < 0) {
        Host::Log::Error("Memory cannot be less than zero");
        return;
    }
    _memoryThreshold = memoryMb;
}

void QualityController::AddQualityPreset(const std::shared_ptr<QualityPreset>& preset) {
    // Duplicates are found by pointer, so two separate presets with equal contents are both kept.
    // Refusing null here lets AutoDetectQualityPreset() dereference every entry unchecked.
    if (!preset || std::find(_qualityPresets.begin(), _qualityPresets.end(), preset) != _qualityPresets.end()) return;
    _qualityPresets.push_back(preset);
}

// With thresholds 0, 1024 and 2048 on a 1500 MB device, 2048 is out of reach and 1024 beats 0, so
// the 1024 preset is returned. The comparison is strict, so among equal thresholds the one added
// first wins.
std::shared_ptr<QualityPreset> QualityController::AutoDetectQualityPreset() const {
    const int memory = Host::Application::systemMemorySize();
    std::shared_ptr<QualityPreset> best;
    for (const auto& preset : _qualityPresets)
        if (preset->MemoryThreshold() <= memory && (!best || preset->MemoryThreshold() > best->MemoryThreshold()))
            best = preset;
    return best;
}

namespace {
// The scene manager publishes itself and its controllers through the game's service locator, and
// hands out the game's platform helper.
const bool kSceneHooks = [] {
    // The locator is given plain addresses, so registering a manager or controller passes no
    // ownership.
    Tallowpine::SceneManagement::SceneManagementHooks::SetRegistration(
        [](Tallowpine::SceneManagement::BaseSceneManager& manager) { ServiceLocator::RegisterSceneManager(&manager); },
        [](Tallowpine::SceneManagement::BaseSceneController& controller) {
            ServiceLocator::RegisterSceneController(&controller);
        });
    Tallowpine::SceneManagement::SceneManagementHooks::SetAppHelperFactory([] { return std::make_shared<AppHelper>(); });
    // The flag is static and would otherwise keep its value across an engine reset.
    Host::Engine::AddResetListener("development-build-script", [] { DevelopmentBuildScript::DisableAllDevelopGO = false; });
    return true;
}();
}  // namespace

}  // namespace Framework

// The list is set by the scene's builder in code.
HOST_REGISTER_TYPE(Framework::DevelopmentBuildScript, Host::Behaviour);
