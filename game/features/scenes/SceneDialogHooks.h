#pragma once
// What a battle scene's pause menu needs of the hub's dialog facade and records, which sit a floor
// above: the hub makes them (MakeSceneDialogHooks, game/hub/wiring/SceneHookFillers.h) and hands
// them to each pause menu of a scene it builds.

#include <functional>
#include <string>

#include "game/core/Hook.h"

namespace Framework::Save {
struct SettingSave;
}

namespace Framework::Stages {

struct SceneDialogHooks {
    // Opens the language dialog; the callback gets the new language's display text.
    Hook<void(std::function<void(const std::string&)> onApply)> showLanguageDialog{"showLanguageDialog"};
    // The player's settings record, or nullptr before the save is loaded.
    Hook<Save::SettingSave*()> settings{"settings"};
    Hook<std::string()> accountId{"accountId"};
};

}  // namespace Framework::Stages
