#pragma once
// The experience loot's grant: the player data holds the hero's experience, so its processor sits
// with the profile, above the items module.

#include "game/features/items/Loot.h"

namespace Framework {

class PlayerData;

// The current hero's experience gains the amount with its change event; then "gainExp" is
// broadcast with the amount and the loot's location.
class ExpLootProcessor : public ILootProcessor {
public:
    explicit ExpLootProcessor(PlayerData& playerData) : playerData_(playerData) {}
    Data::LootType LootType() const override { return Data::LootType::Exp; }
    void ProcessingLoot(const ILoot& loot) override;
    PlayerData& playerData_;
};

}  // namespace Framework
