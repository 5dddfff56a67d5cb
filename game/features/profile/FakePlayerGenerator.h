#pragma once
// Thin stand-in for the arena's made-up opponent builder, which the grave event uses for the hero
// it raises: a copy of the player's loadout under a drawn name, its level within 3 of the
// player's. It lives beside the loadout because the arena floor cannot name the loadout; when
// the arena module brings the real generator, delete this file.

#include "game/features/profile/PlayerGameplayData.h"

namespace Framework {
class GameSceneManager;
}

namespace Framework::Arena {

class FakePlayerGenerator {
public:
    static constexpr int kLevelSpread = 3;
    // May throw, as the real one does for a loadout it cannot imitate.
    static PlayerGameplayData CreateFakeArenaDataFromPlayer(GameSceneManager* gameSceneManager,
                                                            const PlayerGameplayData& originPlayer);
};

}  // namespace Framework::Arena
