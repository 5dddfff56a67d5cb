/*
 * Turns the text parameters of a chest entry into a chest loot filled with equipment or costume
 * loots. ParseLootData tries the second parameter as a count, then as a rarity, and last as a
 * costume set id, and the kind picks the helper. Equipment gets a rarity, a drawn type and a level
 * taken from the player's level at parse time, so a chest parsed earlier does not follow later
 * level-ups. Costumes are filtered by set and rolled by the costume database, except for a named
 * set, whose piece and tier are drawn here. Unknown kinds and missing costumes are logged and give
 * the null loot.
 */
#include "game/data/rows/CostumeRows.h"
#include "game/features/progression/ChestLoots.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <span>

#include "framework/util/EnumNames.h"
#include "framework/util/MathUtils.h"
#include "framework/util/SpotifyRandom.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/progression/ProgressionLoots.h"
#include "game/features/progression/costume/CostumeDatabase.h"
#include "host/log/Log.h"
#include "host/random/Random.h"

namespace Framework {

namespace {

constexpr std::array kChestWeaponTypes{Data::ItemType::GreatSword, Data::ItemType::Bow,
                                       Data::ItemType::Hammer, Data::ItemType::Orb, Data::ItemType::Fighter};
constexpr std::array kChestArmorTypes{Data::ItemType::Boots, Data::ItemType::Chest, Data::ItemType::Gloves,
                                      Data::ItemType::Helm};

// The whole text as an integer, or nothing.
std::optional<int> ChestCountParam(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Text left over after the digits or a number too large for int means this is no count: "12"
    // gives 12, "12a" gives nothing and is then tried as a rarity. A minus sign is accepted, so
    // "-3" does come out as -3.
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

template <std::size_t N>
Data::ItemType DrawChestType(const std::array<Data::ItemType, N>& types) {
    // The index is valid only because Range leaves out its upper bound: four types need 0 to 3.
    return types[static_cast<std::size_t>(Host::Random::Range(0, static_cast<int>(N)))];
}

// The costume's tier by its tier weights; 1 without any.
int DrawCostumeTier(const Framework::CostumeData& costume) {
    if (costume.TierRatio.empty()) return 1;
    // The weighted draw gives an index from 0, while tiers start at 1: with three weights the
    // results are tiers 1 to 3.
    return Tallowpine::Math::MathUtils::RandomIndexWeighted(std::span<const int>(costume.TierRatio)) + 1;
}

}  // namespace

// The three arguments are kept as references, so they must outlive the creator.
ChestLootCreator::ChestLootCreator(Items::IPlayerLevel& playerData, Items::ItemDatabase& itemDatabase,
                                   Progression::CostumeDatabase& costumeDatabase)
    : playerData_(playerData), itemDatabase_(itemDatabase), costumeDatabase_(costumeDatabase) {}

const Items::ChestRandomDatabase& ChestLootCreator::Weights() const {
    // The choice is made at each roll, so randomDatabase may be set or cleared after construction.
    // It is not owned and must stay alive while set.
    return randomDatabase ? *randomDatabase : Items::RandomDatabase::ShopChest();
}

LootPtr ChestLootCreator::ParseLootData(const LootParams& params) const {
    const std::string& kind = LootTextParam(params, 0);
    const std::string& second = LootTextParam(params, 1);
    const auto unknownKind = [&kind] {
        Host::Log::Error("Not implement this chest type " + kind);
        return LootPtr(NullLoot::Instance());
    };
    // The count is tried first, so a costume set id that is a whole number, or the name of a
    // rarity, never reaches the set branch at the end. "SameLevelArmor" with "3" gives a chest of
    // three armor loots; for "Costume" the parameters from index 2 on are set tags.
    if (const auto count = ChestCountParam(second)) {
        const int n = *count;
        if (kind == "SameLevelWeapon")
            return std::make_shared<ChestLoot>(n, CreateSameLevelWeaponLoot(n), "Weapon");
        if (kind == "SameLevelArmor")
            return std::make_shared<ChestLoot>(n, CreateSameLevelArmorLoot(n), "Armor");
        if (kind == "SameLevelAccessory")
            return std::make_shared<ChestLoot>(n, CreateSameLevelAccessoryLoot(n), "Accessory");
        if (kind == "Costume")
            return std::make_shared<ChestLoot>(n, CreateChestCostumeLoots(n, LootTagParams(params, 2)),
                                               "Costume");
        return unknownKind();
    }
    if (const auto rarity = Tallowpine::Util::EnumParse<Data::ItemRarity>(second, false)) {
        LootPtr loot;
        std::string key;
        if (kind == "SameLevelWeapon")
            loot = CreateSameLevelWeaponLoot(*rarity), key = "Weapon";
        else if (kind == "SameLevelArmor")
            loot = CreateSameLevelArmorLoot(*rarity), key = "Armor";
        else if (kind == "SameLevelAccessory")
            loot = CreateSameLevelAccessoryLoot(*rarity), key = "Accessory";
        else if (kind == "Costume")
            loot = CreateChestCostumeLoots(*rarity, LootTagParams(params, 2)), key = "Costume";
        else
            return unknownKind();
        std::vector<LootPtr> loots;
        // A known kind whose roll gave nothing makes an empty chest, not one holding a null
        // pointer that would fail when used.
        if (loot) loots.push_back(std::move(loot));
        return std::make_shared<ChestLoot>(1, std::move(loots), std::move(key));
    }
    if (kind != "Costume") return unknownKind();
    // The random type is optional in the text, so the size is checked before indexing.
    const std::string randomType = params.Params.size() > 2 ? params.Params[2] : std::string();
    LootPtr costume = CreateCostumeLoot(second, randomType);
    // A failed costume replaces the whole chest with the null loot, so a caller can tell it from a
    // real chest.
    if (!costume || costume->LootType() == Data::LootType::Null) return NullLoot::Instance();
    return std::make_shared<ChestLoot>(1, std::vector<LootPtr>{std::move(costume)}, "Costume");
}

int ChestLootCreator::GetAcceptableItemLevel(Data::SlotType slot) const {
    // Starts at 1 because the lookup's result is not checked: if it writes nothing, the lowest
    // level stands.
    int level = 1;
    itemDatabase_.TryGetItemMaxLevelBasedOnRequirementLevel(slot, playerData_.PlayerLevel(), level);
    // The inner max keeps the upper bound at 1 or more, since std::clamp is undefined when the
    // upper bound is below the lower, as with a MaxItemLevel of 0. A found level of 57 with a
    // maximum of 50 becomes 50.
    return std::clamp(level, 1, std::max(1, itemDatabase_.MaxItemLevel()));
}

LootPtr ChestLootCreator::MakeItemLoot(Data::ItemType type, Data::ItemRarity rarity, int itemLevel) const {
    // The item type travels as its enum name in the loot's only tag.
    return std::make_shared<ItemLoot>(1, rarity, itemLevel,
                                      std::vector<std::string>{Tallowpine::Util::EnumToString(type)});
}

LootPtr ChestLootCreator::WeaponLoot(Data::ItemRarity rarity) const {
    // All weapon types share one slot, so the level does not depend on the type drawn.
    const int level = GetAcceptableItemLevel(Data::SlotType::Weapon);
    return MakeItemLoot(DrawChestType(kChestWeaponTypes), rarity, level);
}

LootPtr ChestLootCreator::ArmorLoot(Data::ItemRarity rarity) const {
    // The type must be drawn before the level is asked for, because the type decides the slot and
    // each slot may allow a different level.
    const Data::ItemType type = DrawChestType(kChestArmorTypes);
    return MakeItemLoot(type, rarity,
                        GetAcceptableItemLevel(Data::EnumCollection::EquipmentToSlotType(type)));
}

LootPtr ChestLootCreator::AccessoryLoot(Data::ItemRarity rarity) const {
    const Data::ItemType type = itemDatabase_.RandomAccessoryType();
    return MakeItemLoot(type, rarity,
                        GetAcceptableItemLevel(Data::EnumCollection::EquipmentToSlotType(type)));
}

// The rarities come from one shared roll, while `make` draws type and level anew for each loot. A
// count of 3 rolls 30 places and uses the first three rarities.
std::vector<LootPtr> ChestLootCreator::BalancedLoots(int count,
                                                     LootPtr (ChestLootCreator::*make)(Data::ItemRarity)
                                                         const) const {
    std::vector<LootPtr> loots;
    // One roll of ten times as many places; the first `count` give the rarities.
    const auto rarities = Weights().BalanceChestRoll(count * 10, 100.f);
    // Without the max, a count of -1 would turn into a huge unsigned number and the loop would use
    // up the whole roll. A roll shorter than the count gives fewer loots.
    for (std::size_t i = 0; i < static_cast<std::size_t>(std::max(count, 0)) && i < rarities.size(); ++i)
        loots.push_back((this->*make)(rarities[i]));
    return loots;
}

std::vector<LootPtr> ChestLootCreator::CreateSameLevelWeaponLoot(int count) const {
    return BalancedLoots(count, &ChestLootCreator::WeaponLoot);
}

LootPtr ChestLootCreator::CreateSameLevelWeaponLoot(Data::ItemRarity rarity) const {
    // The given rarity is used as it is; the chest weights are not consulted, unlike in the
    // overload that takes a count.
    return WeaponLoot(rarity);
}

std::vector<LootPtr> ChestLootCreator::CreateSameLevelArmorLoot(int count) const {
    return BalancedLoots(count, &ChestLootCreator::ArmorLoot);
}

LootPtr ChestLootCreator::CreateSameLevelArmorLoot(Data::ItemRarity rarity) const {
    return ArmorLoot(rarity);
}

std::vector<LootPtr> ChestLootCreator::CreateSameLevelAccessoryLoot(int count) const {
    return BalancedLoots(count, &ChestLootCreator::AccessoryLoot);
}

LootPtr ChestLootCreator::CreateSameLevelAccessoryLoot(Data::ItemRarity rarity) const {
    return AccessoryLoot(rarity);
}

// Tags must equal the set id exactly, and tags that match no set give an empty list. The pointers
// belong to the costume database, so they are meant for immediate use and not for keeping.
std::vector<const Framework::CostumeData*> ChestLootCreator::CostumeCandidates(
    const std::vector<std::string>& chestTags) const {
    std::vector<const Framework::CostumeData*> candidates;
    for (const auto& costume : costumeDatabase_.CostumeList())
        if (chestTags.empty() ||
            std::find(chestTags.begin(), chestTags.end(), costume->SetId) != chestTags.end())
            candidates.push_back(costume.get());
    return candidates;
}

std::vector<LootPtr> ChestLootCreator::CreateChestCostumeLoots(
    int count, const std::vector<std::string>& chestTags) const {
    std::vector<LootPtr> loots;
    for (LootPtr& loot : costumeDatabase_.RollCostume(CostumeCandidates(chestTags), count, 120.f))
        if (loot) loots.push_back(std::move(loot));
    return loots;
}

LootPtr ChestLootCreator::CreateChestCostumeLoots(Data::ItemRarity rarity,
                                                  const std::vector<std::string>& chestTags) const {
    // The result is passed on unchecked; ParseLootData leaves out a null one.
    return costumeDatabase_.RollCostume(CostumeCandidates(chestTags), rarity);
}

LootPtr ChestLootCreator::CreateCostumeLoot(const std::string& setId, const std::string& randomType) const {
    Data::ItemType type;
    if (randomType == "Weapon")
        type = DrawChestType(kChestWeaponTypes);
    else if (randomType == "Armor")
        type = DrawChestType(kChestArmorTypes);
    else if (const auto named = Tallowpine::Util::EnumParse<Data::ItemType>(randomType, false))
        type = *named;
    else {
        Host::Log::Error("Costume data in wrong format " + randomType);
        return NullLoot::Instance();
    }
    // Slot and type must both fit the set. A random type is drawn once and not redrawn: if
    // "Weapon" draws Bow and the set has no bow, the result is the null loot even when the set has
    // a hammer.
    const Framework::CostumeData* costume =
        costumeDatabase_.GetCostumeData(setId, Data::EnumCollection::ToCostumeSlotType(type), type);
    if (!costume) {
        Host::Log::Error("Random Costume Creator not found costume data " + setId +
                         Tallowpine::Util::EnumToString(type));
        return NullLoot::Instance();
    }
    // The tier is drawn here, so it is settled before the chest is opened.
    return std::make_shared<Progression::CostumeLoot>(*costume, DrawCostumeTier(*costume));
}

}  // namespace Framework
