/*
 * Keeps one process-wide weak reference to the manager, so publishing it here never extends its
 * life; whoever calls SetCurrent must own it elsewhere.
 */
#include "framework/localization/LocalizationService.h"

#include "host/core/Engine.h"

namespace Tallowpine::Localization {

namespace {
std::weak_ptr<ILocalizationManager>& Slot() {
    static std::weak_ptr<ILocalizationManager> slot;
    return slot;
}
// Initialised for its side effect: the reset listener is added during static initialisation,
// before any explicit call.
const bool kLocalizationServiceJoinsEngineReset = [] {
    Host::Engine::AddResetListener("localization-service", [] { LocalizationService::Reset(); });
    return true;
}();
}  // namespace

std::shared_ptr<ILocalizationManager> LocalizationService::Current() { return Slot().lock(); }
void LocalizationService::SetCurrent(const std::shared_ptr<ILocalizationManager>& manager) { Slot() = manager; }
void LocalizationService::Reset() { Slot().reset(); }

}  // namespace Tallowpine::Localization
