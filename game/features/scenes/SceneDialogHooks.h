#pragma once
// What the battle screens need of the hub's dialog facade and records, which sit a floor above:
// the hub fills these once from a static initialiser (game/hub/wiring/BattleSceneHooks.cpp); a
// missing one does nothing, so a test without the hub runs the screens alone.

#include <functional>
#include <string>

namespace Framework::Save {
struct SettingSave;
}

namespace Framework::Stages {

struct SceneDialogHooks {
    // Opens the language dialog; the callback gets the new language's display text.
    void (*showLanguageDialog)(std::function<void(const std::string&)> onApply) = nullptr;
    // Shows the shared loading dialog and gives the action that hides it again.
    std::function<void()> (*showLoadingDialog)() = nullptr;
    // The player's settings record, or nullptr before the save is loaded.
    Save::SettingSave* (*settings)() = nullptr;
    std::string (*accountId)() = nullptr;
};

SceneDialogHooks& DialogHooks();

}  // namespace Framework::Stages
