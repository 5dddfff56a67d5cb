#pragma once
// The arena's loot kind. Arena tickets wait in the statistics tracker "ARENA_TICKET_NOT_SEND"
// until the arena server takes them, so the grant sits with the statistics.

#include <string>
#include <vector>

#include "game/features/items/Loot.h"

namespace Framework::Arena {

class ArenaLoot : public ILoot {
public:
    ArenaLoot(int amount, std::vector<std::string> tags) : amount(amount), tags(std::move(tags)) {}
    Data::LootType LootType() const override { return Data::LootType::Arena; }
    int Amount() const override { return amount; }
    // "amount: 2, LootType: Arena,  Tags: Ticket " for logs.
    std::string ToString() const;
    int amount;
    std::vector<std::string> tags;
};

// "Arena;amount;tag..."
class ArenaLootCreator : public ILootCreator {
public:
    Data::LootType LootType() const override { return Data::LootType::Arena; }
    LootPtr ParseLootData(const LootParams& params) const override;
};

// "Ticket" adds the amount to the waiting tickets; other tags are logged and grant nothing.
class ArenaLootProcessor : public ILootProcessor {
public:
    Data::LootType LootType() const override { return Data::LootType::Arena; }
    void ProcessingLoot(const ILoot& loot) override;
    static void GivePlayerTicket(int amount);
};

}  // namespace Framework::Arena
