#pragma once
// The loadout of a made-up fighter built from the player's own: a stranger's name and avatar, a
// level within 3 of the player's, a drawn weapon type with look-alike items and a drawn choice of
// that weapon's skills, fighting with the player's own stat object. The grave event raises it.
// It reads the hub's player data, factories and masteries, so it is defined beside the hub
// (game/hub/rules/FakePlayerGenerator.cpp).

#include <string>
#include <vector>

#include "game/core/HubRef.h"
#include "game/features/profile/PlayerGameplayData.h"

namespace Framework {
class GameSceneManager;
}

namespace Framework::Arena {

class FakePlayerGenerator {
public:
    static constexpr int kLevelSpread = 3;
    static constexpr int kSlotSkillPool = 5;  // the slot skills come from the first five active skills by id
    static constexpr int kUltimateIndex = 5;

    // The 187 display names, in their fixed order.
    static const std::vector<std::string>& RandomNameList();

    // Throws when the origin wears no weapon, the drawn weapon type has no mastery, or that mastery
    // has fewer than six active skills; the caller logs and gives up.
    static PlayerGameplayData CreateFakeArenaDataFromPlayer(const HubRef& hubRef,
                                                            const PlayerGameplayData& originPlayer);
};

}  // namespace Framework::Arena
