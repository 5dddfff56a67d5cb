#include "framework/singletons/SingletonRegistries.h"

#include <vector>

namespace Tallowpine::Singletons {

namespace {
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

void SingletonRegistries::Register(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void SingletonRegistries::ResetAll() {
    // Registries stay registered: their statics live on, only their contents go back to start.
    for (const auto& reset : Resets()) reset();
}

}  // namespace Tallowpine::Singletons
