// The battle scenes' console commands: those of every battle scene on the common base, and those
// of the adventure and free-play wave scenes on their stages. A line runs on the battle scene that
// is loaded, and on nothing between battles. Only with the developer switch on.

#include "game/features/scenes/AdventureScene.h"
#include "game/features/scenes/GameplayScene.h"
#include "game/features/scenes/WaveScene.h"
#include "host/console/Console.h"

namespace Framework::Stages {
namespace BattleCheatsFile {

bool DeclareBattleCommands() {
    using Host::Console;
    Console::Declare("win", "win current map", &GameplayScene::WinCurrentMap);
    Console::Declare("kill-enemies", "Kill all active enemies", &GameplayScene::KillAllEnemy);
    Console::Declare("kill-player", "Kill player", &GameplayScene::KillPlayer);
    Console::Declare("power", "Give player x times of current power", &GameplayScene::SetPowerMultiplier);
    Console::Declare("invincible", "Toggle player's immortality", &GameplayScene::ToggleInvincible);
    Console::Declare("add-charge", "Add charge point", &GameplayScene::AddCharge);
    Console::Declare("clear-charge", "Remove all charge point", &GameplayScene::ClearCharge);
    Console::Declare("god", "Give player power of God", &GameplayScene::GodMode);

    Console::Declare("lose", "lose current map", &AdventureStage::LoseCurrentMap);
    Console::Declare("hp", "Give player large amount of HP", &AdventureStage::CheatHp);
    Console::Declare("damage", "Give player large amount of damage", &AdventureStage::CheatDamage);
    Console::Declare("chest", "Spawn Chest Event", &AdventureStage::SpawnChestEvent);
    Console::Declare("show-safezone", "Show safe zone", &AdventureStage::ShowSafeZone);

    Console::Declare("lose", "lose current map", &WaveStage::LoseCurrentMap);
    Console::Declare("hp", "Give player large amount of HP", &WaveStage::CheatHp);
    Console::Declare("damage", "Give player large amount of damage", &WaveStage::CheatDamage);
    Console::Declare("chest", "Spawn Chest Event", &WaveStage::SpawnChestEvent);
    return true;
}

[[maybe_unused]] const bool kBattleCommandsDeclared = DeclareBattleCommands();

}  // namespace BattleCheatsFile
}  // namespace Framework::Stages
