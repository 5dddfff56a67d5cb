#pragma once
// The way from a battle's screens back to the menu scene, shared by the adventure, the raid and
// the test scene: the hub fills it as it builds each of them (MakeBattleMenuHooks,
// game/hub/wiring/SceneHookFillers.h).

#include <functional>
#include <string>

#include "game/core/Hook.h"

namespace Framework::Stages {

// Where a result screen leads in the menu scene.
enum class AdventureMenuRoad { WorldMap, Inventory, SkillMastery, ChestShop, BundleShop, GemShop, Crafting };

struct BattleMenuHooks {
    // A yes/no dialog with a localized text and the two labels' keys; false when none can show.
    Hook<bool(const std::string& text, const std::string& yes, const std::string& no,
              std::function<void()> onYes)>
        showYesNo{"showYesNo"};
    // Loads the menu scene on that screen.
    Hook<void(AdventureMenuRoad road)> goToMenu{"goToMenu"};
};

}  // namespace Framework::Stages
