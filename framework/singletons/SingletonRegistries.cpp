#include "framework/singletons/SingletonRegistries.h"

#include <vector>

#include "framework/events/Messenger.h"
#include "host/core/Engine.h"

namespace Tallowpine::Singletons {

namespace {
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
// The framework's globals go back to start-up state with the engine's, so a test that resets the
// engine starts from a clean framework too.
const bool kSingletonRegistriesJoinsEngineReset = [] {
    Host::Engine::AddResetListener("framework", [] {
        SingletonRegistries::ResetAll();
        EventSystem::Messenger::Reset();
    });
    return true;
}();

}  // namespace

void SingletonRegistries::Register(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void SingletonRegistries::ResetAll() {
    // Registries stay registered: their statics live on, only their contents go back to start.
    for (const auto& reset : Resets()) reset();
}

}  // namespace Tallowpine::Singletons
