#include "game/features/progression/ProgressionLoots.h"

#include "framework/util/MathUtils.h"
#include "framework/util/RandomStateScope.h"
#include "game/features/items/LootCreators.h"
#include "game/features/progression/CraftingStandIns.h"
#include "game/features/progression/ProgressionStandIns.h"
#include "host/random/Random.h"

namespace Framework::Progression {

LootPtr CostumeLootCreator::ParseLootData(const LootParams& params) const {
    const std::string& id = LootTextParam(params, 0);
    const CostumeData* costume = costumeDatabase_.GetCostumeData(id);
    if (!costume) throw LootParseError("no costume " + id);
    int tier = 0;
    if (params.Params.size() > 1) tier = LootIntParam(params, 1);
    else if (!costume->TierRatio.empty()) tier = Tallowpine::Math::MathUtils::RandomIndexWeighted(std::span<const int>(costume->TierRatio)) + 1;
    else tier = Host::Random::Range(1, 4);
    return std::make_shared<CostumeLoot>(*costume, tier);
}

void CostumeLootProcessor::ProcessingLoot(const ILoot& loot) {
    const auto& costume = static_cast<const CostumeLoot&>(loot);
    if (Items::ItemPtr item = costumeFactory_.CreateCostumeItem(*costume.Costume, costume.Tier, true))
        equipmentBag_.AddItemToInventory(item, true);
}

LootPtr CraftEnergyLootCreator::ParseLootData(const LootParams& params) const {
    return std::make_shared<CraftEnergyLoot>(LootIntParam(params, 0));
}

CraftItemLoot::CraftItemLoot(Data::ItemType itemType, std::string setId, Data::ItemRarity rarity, int itemLevel, int craftLevel,
                             std::vector<std::string> tags)
    : CraftItemLoot(itemType, std::move(setId), rarity, itemLevel, craftLevel, std::move(tags),
                    Tallowpine::Math::MathUtils::NextSeed() & 0x7fffffff) {}

CraftItemLoot::CraftItemLoot(Data::ItemType itemType, std::string setId, Data::ItemRarity rarity, int itemLevel, int craftLevel,
                             std::vector<std::string> tags, int seed)
    : ItemType(itemType), SetId(std::move(setId)), Rarity(rarity), ItemLevel(itemLevel), CraftLevel(craftLevel), Seed(seed),
      Tags(std::move(tags)) {}

Items::ItemPtr CraftItemLootProcessor::CreateCraftItem(const CraftItemLoot& loot) const {
    Tallowpine::Math::RandomStateScope seeded(loot.Seed);
    Items::ItemPtr item;
    const bool made = loot.Rarity == Data::ItemRarity::Legendary
                          ? itemFactory_.TryCreateLegendaryItem(loot.ItemType, craftingManager_.GetRandomLegendaryCraftingTier(),
                                                                loot.SetId, loot.Tags, item)
                          : itemFactory_.TryCreateEquipment(loot.ItemType, loot.Rarity, loot.ItemLevel, loot.SetId, loot.Tags, item);
    if (!made || !item) return nullptr;
    itemFactory_.RollBaseStat(*item, false);
    item->ClearPrimaryAffixes();
    item->ClearSecondaryAffixes();
    itemFactory_.RollMaxPrimaryAffixes(*item, 0);
    itemFactory_.RollMaxSecondaryAffixes(*item);
    int sockets = 0;
    if (const auto chances = craftingManager_.SocketChance.find(item->Slot); chances != craftingManager_.SocketChance.end())
        sockets = Tallowpine::Math::MathUtils::RandomIndexWeighted(std::span<const float>(chances->second));
    item->ClearSockets();
    for (int i = 0; i < sockets; ++i) item->AddSocket();
    return item;
}

void CraftItemLootProcessor::ProcessingLoot(const ILoot& loot) {
    if (Items::ItemPtr item = CreateCraftItem(static_cast<const CraftItemLoot&>(loot))) equipmentBag_.AddItemToInventory(item, true);
}

}  // namespace Framework::Progression
