/*
 * Holds each mode twice: a vector that shares ownership and keeps the order, and a map of raw
 * pointers for lookup by id.
 */
#include "game/core/GameModeManager.h"

#include <stdexcept>
#include <string>

namespace Framework {

void GameModeManager::AddGameMode(std::shared_ptr<IGameMode> gameMode) {
    if (!gameMode) throw std::invalid_argument("AddGameMode: gameMode is null");
    const GameMode id = gameMode->GameModeId();
    if (_gameModeLookup.contains(id))
        throw std::invalid_argument("AddGameMode: a game mode with id " + Tallowpine::Util::EnumToString(id) +
                                    " is already registered");
    // The raw pointer must be taken before the next line moves gameMode away; the vector's copy
    // then keeps it valid.
    _gameModeLookup.emplace(id, gameMode.get());
    _gameModes.push_back(std::move(gameMode));
}

IGameMode* GameModeManager::GetGameMode(GameMode gameModeId) const {
    const auto it = _gameModeLookup.find(gameModeId);
    return it == _gameModeLookup.end() ? nullptr : it->second;
}

}  // namespace Framework
