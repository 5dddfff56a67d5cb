#pragma once
// The registry of the game's unlockable modes and features (tower, arena, workshop, pet, black
// market, extra heroes, secret shop, raid), one mode per GameMode id, kept in the order added.

#include <map>
#include <memory>
#include <vector>

#include "framework/util/EnumNames.h"

namespace Framework {

enum class GameMode : int {
    None = -1,
    TowerOfLust = 0,
    Arena = 1,
    Workshop = 2,
    Pet = 3,
    BlackMarket = 4,
    Heroes = 5,
    SecretShop = 6,
    RaidMode = 7,
    Fighter = 8,
};
TALLOWPINE_ENUM(GameMode, None, TowerOfLust, Arena, Workshop, Pet, BlackMarket, Heroes, SecretShop, RaidMode, Fighter)

// One unlockable mode or feature.
class IGameMode {
public:
    virtual ~IGameMode() = default;
    virtual GameMode GameModeId() const = 0;
    virtual bool Unlocked() const = 0;
    virtual void InitGameMode() = 0;
    virtual void SetUnlock(bool unlock) = 0;
};

class GameModeManager {
public:
    GameModeManager() = default;

    // A second mode under an id already stored is a std::invalid_argument naming the id: the
    // registry holds one mode per id, and start-up stops rather than hide a feature.
    void AddGameMode(std::shared_ptr<IGameMode> gameMode);
    // Null when no mode has that id (None included).
    IGameMode* GetGameMode(GameMode gameModeId) const;
    // Every mode, in the order added.
    const std::vector<std::shared_ptr<IGameMode>>& GameModes() const { return _gameModes; }

private:
    std::map<GameMode, IGameMode*> _gameModeLookup;
    std::vector<std::shared_ptr<IGameMode>> _gameModes;
};

}  // namespace Framework
