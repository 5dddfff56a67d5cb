#pragma once
// The global access point to the few services code everywhere needs without holding a reference:
// scene manager, current scene controller, localization, camera and an audio slot nothing fills.
// Slots are weak: a reader gets nothing once the service is gone.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/localization/ILocalizationManager.h"
#include "framework/localization/LocalizationId.h"
#include "framework/singletons/SingletonScenelet.h"
#include "framework/scenes/BaseSceneController.h"
#include "framework/scenes/BaseSceneManager.h"
#include "framework/util/TextFormat.h"
#include "game/core/IAudioManager.h"
#include "game/core/ICameraManager.h"
#include "game/data/tables/GameEnums.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"

namespace Framework {

class ServiceLocator : public Tallowpine::Singletons::SingletonScenelet<ServiceLocator> {
public:
    ServiceLocator() = default;

    // Readers return nothing for an empty slot, or when no locator exists.
    static Tallowpine::SceneManagement::BaseSceneManager* SceneManager();
    static Tallowpine::SceneManagement::BaseSceneController* SceneController();
    static std::shared_ptr<IAudioManager> AudioManager();
    static std::shared_ptr<Tallowpine::Localization::ILocalizationManager> LocalizationManager();
    static std::shared_ptr<ICameraManager> CameraManager();

    static void RegisterSceneManager(Tallowpine::SceneManagement::BaseSceneManager* sceneManager);
    static void RegisterSceneController(Tallowpine::SceneManagement::BaseSceneController* controller);
    static void RegisterLocalizationManager(std::shared_ptr<Tallowpine::Localization::ILocalizationManager> manager);
    static void RegisterCameraManager(std::shared_ptr<ICameraManager> manager);
    static void RegisterAudioManager(std::shared_ptr<IAudioManager> manager);

    // Every red-dot badge re-checks its condition against the registered scene manager.
    static void ValidateAllNotify();

    void _RegisterSceneManager(Tallowpine::SceneManagement::BaseSceneManager* sceneManager) { _sceneManager = sceneManager; }
    void _RegisterLocalizationManager(std::shared_ptr<Tallowpine::Localization::ILocalizationManager> manager) {
        _localizationManager = manager;
    }
    void _RegisterAudioManager(std::shared_ptr<IAudioManager> manager) { _audioService = manager; }
    void _RegisterCameraManager(std::shared_ptr<ICameraManager> manager) { _cameraManager = manager; }

private:
    static ServiceLocator& Require();

    Host::RuntimeOnly<std::weak_ptr<IAudioManager>> _audioService;
    Host::RuntimeOnly<Host::Handle<Tallowpine::SceneManagement::BaseSceneManager>> _sceneManager;
    Host::RuntimeOnly<Host::Handle<Tallowpine::SceneManagement::BaseSceneController>> _sceneController;
    Host::RuntimeOnly<std::weak_ptr<Tallowpine::Localization::ILocalizationManager>> _localizationManager;
    Host::RuntimeOnly<std::weak_ptr<ICameraManager>> _cameraManager;
};

// Shortcuts that translate through the registered localization manager. Without one they give
// the empty text.
class ServiceLocatorUtils {
public:
    static std::string Localize(std::string_view id);
    // The object's name is the one parameter.
    static std::string Localize(std::string_view id, const Host::GameObject& source);
    static std::string Localize(Tallowpine::Localization::LocalizationId id);
    static std::string Localize(Data::Difficulty difficulty);

    // The localized text as a format: {0} is the first value. A text that is not a valid format is
    // logged and shown as it is.
    static std::string LocalizeFormat(std::string_view id, std::span<const Tallowpine::Util::FormatArg> args);
    template <class A>
    static std::string LocalizeFormat(std::string_view id, const A& arg) {
        return Tallowpine::Util::Format(Localize(id), arg);
    }
    template <class A, class B>
    static std::string LocalizeFormat(std::string_view id, const A& first, const B& second) {
        return Tallowpine::Util::Format(Localize(id), first, second);
    }

    static std::string LocalizeWrapRichTextColor(std::string_view id, std::string_view richTextColor);
    static std::string WrapRichTextColor(std::string_view text, std::string_view richTextColor);

};

}  // namespace Framework
