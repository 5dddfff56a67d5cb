/*
 * Parses costume and craft energy loot text into loots, and turns costume, custom item and crafted
 * item loots into items for the equipment bag. Chance is settled early where a loot may be shown
 * before it is granted: a costume's tier is fixed when the text is parsed, and a crafted item's
 * rolls hang on the seed stored in its loot. Custom items are the asynchronous case, since they
 * reach the bag only from the load's callback.
 */
#include "game/data/rows/CostumeRows.h"
#include "game/features/progression/ProgressionLoots.h"

#include "framework/util/MathUtils.h"
#include "framework/util/RandomStateScope.h"
#include "game/data/sheets/CellRecords.h"
#include "game/features/items/ItemObjectJson.h"
#include "game/features/items/LootCreators.h"
#include "game/features/items/LootKinds.h"
#include "game/features/progression/costume/CostumeDatabase.h"
#include "game/features/progression/costume/CostumeFactory.h"
#include "game/features/progression/crafting/CraftingManager.h"
#include "host/assets/Assets.h"
#include "host/log/Log.h"
#include "host/random/Random.h"

namespace Framework::Progression {

LootPtr CostumeLootCreator::ParseLootData(const LootParams& params) const {
    const std::string& id = LootTextParam(params, 0);
    const CostumeData* costume = costumeDatabase_.GetCostumeData(id);
    if (!costume) throw LootParseError("no costume " + id);
    int tier = 0;
    // A tier in the text wins over both draws. The weighted draw gives an index from 0, hence the
    // + 1: with three weights, index 2 is tier 3. The plain draw excludes its upper bound, so 4 is
    // never drawn.
    if (params.Params.size() > 1) tier = LootIntParam(params, 1);
    else if (!costume->TierRatio.empty()) tier = Tallowpine::Math::MathUtils::RandomIndexWeighted(std::span<const int>(costume->TierRatio)) + 1;
    else tier = Host::Random::Range(1, 4);
    return std::make_shared<CostumeLoot>(*costume, tier);
}

void CostumeLootProcessor::ProcessingLoot(const ILoot& loot) {
    // The cast is unchecked, so the caller must pick the processor by LootType. A factory that
    // returns null grants nothing.
    const auto& costume = static_cast<const CostumeLoot&>(loot);
    if (Items::ItemPtr item = costumeFactory_.CreateCostumeItem(*costume.Costume, costume.Tier, true))
        equipmentBag_.AddItemToInventory(item, true);
}

CustomItemLootProcessor::CustomItemLootProcessor(Items::ItemFactory& itemFactory, CostumeFactory& costumeFactory,
                                                 Items::EquipmentBag& equipmentBag)
    : itemFactory_(itemFactory), costumeFactory_(costumeFactory), equipmentBag_(equipmentBag) {}

void CustomItemLootProcessor::ProcessingLoot(const ILoot& loot) {
    const auto& custom = static_cast<const CustomItemLoot&>(loot);
    const std::string& key = custom.ItemDataPath;
    Host::Assets::AddPrefix(std::string(kItemTemplateFolder));  // again after an engine reset: kept once
    const std::string folder = std::string(kItemTemplateFolder) + "/";
    // The folder is compared with its slash, so a key such as "itemset/a" does not pass as one
    // under "items/". A key that resolves to nothing is refused here too, before any load starts.
    if (key.rfind(folder, 0) != 0 || Host::Assets::Resolve(key).empty()) {
        Host::Log::Error("Custom item loot refused: " + key + " is not an item template key");
        return;
    }
    // The key and amount are copied because the loot is only borrowed for this call and may be
    // gone when the load ends. The processor is captured by pointer and must outlive the load.
    Host::Assets::Load(key).OnDone([this, key, amount = custom.amount](const Host::AssetRequest& request) {
        Items::EquipableItemObjectData data;
        // A missing asset short-circuits the test, so its text is never read. In the success
        // branch each pass builds a new item, so an amount of 3 gives three separate items, and 0
        // or less gives none.
        if (const Host::AssetPtr asset = request.asset(); !asset || !Items::ReadEquipableItemObjectData(asset->text, data))
            Host::Log::Error("Custom item loot " + key + " did not load: " + request.error());
        else
            for (int i = 0; i < amount; ++i)
                if (Items::ItemPtr item = data.isCostume ? costumeFactory_.CreateCostumeItem(data) : itemFactory_.CreateEquipment(data))
                    equipmentBag_.AddItemToInventory(item, true);
        // Runs after success and failure alike, to pair with the Load above.
        Host::Assets::Release(key);
    });
}

LootPtr CraftEnergyLootCreator::ParseLootData(const LootParams& params) const {
    return std::make_shared<CraftEnergyLoot>(LootIntParam(params, 0));
}

// The mask clears the sign bit and keeps the stored seed in 0 to 2147483647; a seed with all 32
// bits set becomes 2147483647.
CraftItemLoot::CraftItemLoot(Data::ItemType itemType, std::string setId, Data::ItemRarity rarity, int itemLevel, int craftLevel,
                             std::vector<std::string> tags)
    : CraftItemLoot(itemType, std::move(setId), rarity, itemLevel, craftLevel, std::move(tags),
                    Tallowpine::Math::MathUtils::NextSeed() & 0x7fffffff) {}

CraftItemLoot::CraftItemLoot(Data::ItemType itemType, std::string setId, Data::ItemRarity rarity, int itemLevel, int craftLevel,
                             std::vector<std::string> tags, int seed)
    : ItemType(itemType), SetId(std::move(setId)), Rarity(rarity), ItemLevel(itemLevel), CraftLevel(craftLevel), Seed(seed),
      Tags(std::move(tags)) {}

Items::ItemPtr CraftItemLootProcessor::CreateCraftItem(const CraftItemLoot& loot) const {
    // Must come before the first draw. The order of the rolls below is part of the result: adding,
    // dropping or moving one changes the item that a given seed makes.
    Tallowpine::Math::RandomStateScope seeded(loot.Seed);
    Items::ItemPtr item;
    // A legendary item takes a randomly drawn crafting tier in place of the loot's ItemLevel.
    const bool made = loot.Rarity == Data::ItemRarity::Legendary
                          ? itemFactory_.TryCreateLegendaryItem(loot.ItemType, craftingManager_.GetRandomLegendaryCraftingTier(),
                                                                loot.SetId, loot.Tags, item)
                          : itemFactory_.TryCreateEquipment(loot.ItemType, loot.Rarity, loot.ItemLevel, loot.SetId, loot.Tags, item);
    if (!made || !item) return nullptr;
    itemFactory_.RollBaseStat(*item, false);
    // The factory's own affixes go first, so that the full rolls below start from an empty item.
    item->ClearPrimaryAffixes();
    item->ClearSecondaryAffixes();
    itemFactory_.RollMaxPrimaryAffixes(*item, 0);
    itemFactory_.RollMaxSecondaryAffixes(*item);
    int sockets = 0;
    // The drawn index is itself the socket count, with no + 1: index 0 is no socket, index 2 is
    // two. A slot without a chance row keeps 0.
    if (const auto chances = craftingManager_.SocketChance.find(item->Slot); chances != craftingManager_.SocketChance.end())
        sockets = Tallowpine::Math::MathUtils::RandomIndexWeighted(std::span<const float>(chances->second));
    // Drops sockets the factory may have added, so the item ends with the drawn count.
    item->ClearSockets();
    for (int i = 0; i < sockets; ++i) item->AddSocket();
    return item;
}

void CraftItemLootProcessor::ProcessingLoot(const ILoot& loot) {
    if (Items::ItemPtr item = CreateCraftItem(static_cast<const CraftItemLoot&>(loot))) equipmentBag_.AddItemToInventory(item, true);
}

}  // namespace Framework::Progression
