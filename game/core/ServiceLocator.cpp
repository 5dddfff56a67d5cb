/*
 * Reads and fills the service slots of the single locator instance, and translates text through
 * the localization slot. Reading without a locator gives null, while registering without one
 * throws, so the locator must exist before a service registers. The slots own nothing: whoever
 * registers a service must keep it alive. The text helpers look the localization manager up again
 * on each call, so a replaced manager takes effect at once.
 */
#include "game/core/ServiceLocator.h"

#include <stdexcept>

#include "framework/localization/LocalizationService.h"
#include "framework/ui/NotifiableScenelet.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"

namespace Framework {

using Tallowpine::Localization::ILocalizationManager;
using Tallowpine::SceneManagement::BaseSceneController;
using Tallowpine::SceneManagement::BaseSceneManager;

ServiceLocator& ServiceLocator::Require() {
    ServiceLocator* locator = Instance();
    if (!locator) throw std::runtime_error("No singleton component ServiceLocator found in the scene.");
    return *locator;
}

BaseSceneManager* ServiceLocator::SceneManager() {
    ServiceLocator* locator = Instance();
    return locator ? locator->_sceneManager.get() : nullptr;
}
BaseSceneController* ServiceLocator::SceneController() {
    ServiceLocator* locator = Instance();
    return locator ? locator->_sceneController.get() : nullptr;
}
std::shared_ptr<IAudioManager> ServiceLocator::AudioManager() {
    ServiceLocator* locator = Instance();
    return locator ? locator->_audioService.lock() : nullptr;
}
// The returned pointer shares ownership, so the manager stays alive while the caller holds it,
// even if its owner lets go meanwhile.
std::shared_ptr<ILocalizationManager> ServiceLocator::LocalizationManager() {
    ServiceLocator* locator = Instance();
    return locator ? locator->_localizationManager.lock() : nullptr;
}
std::shared_ptr<ICameraManager> ServiceLocator::CameraManager() {
    ServiceLocator* locator = Instance();
    return locator ? locator->_cameraManager.lock() : nullptr;
}

void ServiceLocator::RegisterSceneManager(BaseSceneManager* sceneManager) { Require()._sceneManager = sceneManager; }
void ServiceLocator::RegisterSceneController(BaseSceneController* controller) { Require()._sceneController = controller; }
void ServiceLocator::RegisterLocalizationManager(std::shared_ptr<ILocalizationManager> manager) {
    Require()._localizationManager = manager;
    // Also hands the manager to the framework's own access point, which
    // _RegisterLocalizationManager does not do. Require() comes first, so without a locator
    // neither place changes.
    Tallowpine::Localization::LocalizationService::SetCurrent(manager);
}
void ServiceLocator::RegisterCameraManager(std::shared_ptr<ICameraManager> manager) { Require()._cameraManager = manager; }
void ServiceLocator::RegisterAudioManager(std::shared_ptr<IAudioManager> manager) { Require()._audioService = manager; }

void ServiceLocator::ValidateAllNotify() { Tallowpine::UI::NotifiableScenelet::ValidateAllNotifies(SceneManager()); }

std::string ServiceLocatorUtils::Localize(std::string_view id) {
    const auto manager = ServiceLocator::LocalizationManager();
    return manager ? manager->GetLocalizedString(id) : std::string();
}

// Here the manager fills in the parameter itself, whereas LocalizeFormat fetches the plain text
// and formats it afterwards.
std::string ServiceLocatorUtils::Localize(std::string_view id, const Host::GameObject& source) {
    const auto manager = ServiceLocator::LocalizationManager();
    if (!manager) return {};
    const Tallowpine::Util::FormatArg parameters[] = {source.name()};
    return manager->GetLocalizedString(id, parameters);
}

std::string ServiceLocatorUtils::Localize(Tallowpine::Localization::LocalizationId id) {
    return Localize(Tallowpine::Util::EnumName(id));
}

// The key is the prefix plus the enumerator's name: Normal looks up "Dif_Normal". Renaming an
// enumerator therefore changes the key.
std::string ServiceLocatorUtils::Localize(Data::Difficulty difficulty) {
    return Localize("Dif_" + std::string(Tallowpine::Util::EnumName(difficulty)));
}

std::string ServiceLocatorUtils::LocalizeFormat(std::string_view id,
                                                std::span<const Tallowpine::Util::FormatArg> args) {
    return Tallowpine::Util::Format(Localize(id), args);
}

// The tags are added even around an empty text: with no manager and the colour "red" the result is
// "<color=red></color>".
std::string ServiceLocatorUtils::LocalizeWrapRichTextColor(std::string_view id, std::string_view richTextColor) {
    return WrapRichTextColor(Localize(id), richTextColor);
}

std::string ServiceLocatorUtils::WrapRichTextColor(std::string_view text, std::string_view richTextColor) {
    std::string out;
    // The tags add 16 characters (7 + 1 + 8), so this reserve holds the whole result and the
    // appends never reallocate.
    out.reserve(text.size() + richTextColor.size() + 17);
    out.append("<color=").append(richTextColor).append(">").append(text).append("</color>");
    return out;
}

}  // namespace Framework

HOST_REGISTER_TYPE(Framework::ServiceLocator, Host::Behaviour);
