#include "game/features/services/CheatButtons.h"

#include <algorithm>

#include "host/core/TypeRegistry.h"

namespace Framework {

void CheatButtons::AddCommand(std::string name, std::function<void()> run) {
    const auto it = std::find_if(commands_.begin(), commands_.end(), [&](const Command& c) { return c.name == name; });
    if (it != commands_.end()) it->run = std::move(run);
    else commands_.push_back({std::move(name), std::move(run)});
}

bool CheatButtons::Run(std::string_view name) const {
    const auto it = std::find_if(commands_.begin(), commands_.end(), [&](const Command& c) { return c.name == name; });
    if (it == commands_.end() || !it->run) return false;
    it->run();
    return true;
}

}  // namespace Framework

HOST_REGISTER_TYPE(Framework::CheatButtons, Host::Behaviour);
