/*
 * Pays experience loot to the current hero. The gain comes before the broadcast, so listeners of
 * "gainExp" run once the hero has been credited.
 */
#include "game/features/profile/ExpLootProcessor.h"

#include <string>

#include "framework/events/Messenger.h"
#include "game/features/profile/PlayerData.h"

namespace Framework {

void ExpLootProcessor::ProcessingLoot(const ILoot& loot) {
    const auto amount = static_cast<float>(loot.Amount());
    playerData_.CharacterExpHandler().Add(amount, true);
    Tallowpine::EventSystem::Messenger::Broadcast<float, const std::string&>("gainExp", amount, loot.LocationId);
}

}  // namespace Framework
