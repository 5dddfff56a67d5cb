/*
 * Copies the player's loadout and replaces only its name and level, so the copy keeps sharing the
 * origin's items and stat group.
 */
#include "game/features/profile/FakePlayerGenerator.h"

#include <algorithm>
#include <array>

#include "host/random/Random.h"

namespace Framework::Arena {

PlayerGameplayData FakePlayerGenerator::CreateFakeArenaDataFromPlayer(GameSceneManager*,
                                                                      const PlayerGameplayData& originPlayer) {
    static constexpr std::array<const char*, 6> kFakeNames{"Rowan", "Ilse", "Bram", "Tamsin", "Oren", "Wrenna"};
    PlayerGameplayData fake = originPlayer;
    fake.PlayerName = kFakeNames[static_cast<std::size_t>(Host::Random::Range(0, static_cast<int>(kFakeNames.size())))];
    // The floor matters for low levels: an origin at 2 with an offset of -3 gives -1, raised to 1.
    fake.PlayerLevel = std::max(1, originPlayer.PlayerLevel + Host::Random::Range(-kLevelSpread, kLevelSpread + 1));
    return fake;
}

}  // namespace Framework::Arena
