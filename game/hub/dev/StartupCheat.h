#pragma once
// The start-up scene's developer button panel: the shared panel (gone without the developer
// switch) with nothing of its own.

#include "game/features/services/CheatButtons.h"

namespace Framework {

class StartupCheat : public CheatButtons {
public:
    StartupCheat() = default;
    StartupCheat(const StartupCheat&) = default;
};

}  // namespace Framework
