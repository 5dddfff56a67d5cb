// Item creation: raw items, base stats, affix and socket rolls, and the makers built on them.

#include "game/features/items/ItemFactory.h"
#include "game/features/items/ItemDraws.h"

#include <algorithm>

#include "framework/util/EnumNames.h"
#include "framework/util/IListExtension.h"
#include "framework/util/MathUtils.h"
#include "framework/util/RandomStateScope.h"
#include "game/data/tables/EnumCollection.h"
#include "game/data/tables/FormulaHelper.h"
#include "host/log/Log.h"
#include "host/random/Random.h"

namespace Framework::Items {

namespace {

// A plain cast, so both enums must give the same numeric value to the same kind of modifier.
ModType ToModType(StatModType type) { return static_cast<ModType>(type); }

}  // namespace

// All of these are kept as references, so the caller must keep them alive as long as the factory.
ItemFactory::ItemFactory(IPlayerLevel& playerData, ItemDatabase& itemDatabase, AffixFactory& affixFactory,
                         AffixRoller& baseAffixRoller, AffixRoller& primaryAffixRoller, AffixRoller& secondaryAffixRoller,
                         AffixRoller& specialAffix, ILegendaryEnhanceBase& blacksmithDatabase)
    : _itemDatabase(itemDatabase),
      _specialAffixRoller(specialAffix),
      _blacksmithDatabase(blacksmithDatabase),
      _baseAffixRoller(baseAffixRoller),
      _primaryAffixRoller(primaryAffixRoller),
      _secondaryAffixRoller(secondaryAffixRoller),
      _affixFactory(affixFactory),
      _playerData(playerData) {}

// ---- building blocks ----

ItemPtr ItemFactory::CreateRawItem(Data::ItemType type, ItemRarity rarity, int itemLevel, const BaseEquipmentData& row,
                                   const SetRow& setData) const {
    // The requirement comes from the tier that covers the item level, read for the slot of the
    // base row.
    return CreateRawItem(type, rarity, itemLevel, _itemDatabase.GetItemLevelRequirement(itemLevel, row.Slot), row, setData);
}

// Builds the item without base stat, affixes or sockets. The rolls come afterwards, because they
// read the level, rarity, tags and data tier stored here.
ItemPtr ItemFactory::CreateRawItem(Data::ItemType type, ItemRarity rarity, int itemLevel, int levelRequirement,
                                   const BaseEquipmentData& row, const SetRow& setData) const {
    const auto rarityRow = _itemDatabase.GetRarityData(rarity);
    // Without a rarity row the item is still created, with a price multiplier of 0 and a maximum
    // enhance level of 0.
    const float rarityPriceMul = rarityRow ? rarityRow->PriceMul : 0.f;
    const int dataTier = _itemDatabase.LevelToTier(itemLevel);
    const float price = Data::FormulaHelper::GetItemBasePrice(itemLevel, row.PriceMul, rarityPriceMul);
    const float enhancePrice = Data::FormulaHelper::GetItemEnhanceBasePrice(itemLevel, row.PriceMul, rarityPriceMul);
    // The icon id is the graphic set id followed directly by the base name; without a set it is
    // the base name alone.
    std::string iconId = (setData ? setData->GraphicSetId : std::string()) + row.BaseName;
    return EquipableItem::Create(type, row.Slot, std::move(iconId), row.Id, setData, row.BaseName, row.TypeName, itemLevel,
                                 dataTier, levelRequirement, rarity, row.Tags(), price, enhancePrice,
                                 rarityRow ? rarityRow->MaxEnhanceLevel : 0, CharacterType::None);
}

// Turns the database's null row into a null pointer, so callers can tell a missing base type from
// a real one and choose their own fallback.
const BaseEquipmentData* ItemFactory::FindBaseRow(const EquipableItem& item) const {
    const BaseEquipmentData* row = nullptr;
    if (!_itemDatabase.TryGetBaseEquipmentData(item.ItemType, item.BaseTypeId, row)) {
        Host::Log::Error("Cannot find item base type id " + item.BaseTypeId);
        return nullptr;
    }
    return row;
}

// The affix id is made of the stat name and the modifier kind, so two base stats on the same stat
// with the same kind share an id, whatever their values.
std::shared_ptr<StatAffix> ItemFactory::MakeBaseStat(const BaseEquipmentData& row, float value) const {
    return StatAffix::Create("base", "", "Base_" + row.BaseStatName + "_" + std::string(Tallowpine::Util::EnumName(row.ModType)),
                             row.BaseStatName, ToModType(row.ModType), value);
}

// If the base row cannot be found, the item still gets a base stat, rolled from the null row.
void ItemFactory::RollBaseStat(EquipableItem& item, bool addMul) const {
    const BaseEquipmentData* row = FindBaseRow(item);
    SetBaseStat(item, row ? *row : BaseEquipmentData::NullValue(), addMul);
}

// The value is built in a fixed order: a draw from the base range, the optional multiplier, the
// formula of the row, then the rarity factor. A draw of 10 with a multiplier of 1.2, no formula
// and a rarity factor of 1.5 gives 18. Each step that draws advances the shared generator, so
// reordering or dropping one changes all later rolls of a seeded item.
void ItemFactory::SetBaseStat(EquipableItem& item, const BaseEquipmentData& row, bool addMul) const {
    float v = Host::Random::Range(row.BaseStat.x, row.BaseStat.y);
    if (addMul) v *= Host::Random::Range(row.Multiply.x, row.Multiply.y);
    // The formula receives the value after the multiplier, together with the data tier of the
    // item, and its result replaces that value.
    if (!row.Formula.Empty()) v = row.Formula.Calculate(v, item.DataTier());
    const auto rarityRow = _itemDatabase.GetRarityData(item.Rarity);
    const float m = rarityRow ? Host::Random::Range(rarityRow->BaseStatMul.x, rarityRow->BaseStatMul.y) : 1.f;
    const float value = v * m;
    // Keeps the rolled value beside the stat itself. CopyBaseStat sets the stat without touching
    // this field.
    item.OriginalBaseStat = value;
    item.SetBaseStat(MakeBaseStat(row, value));
}

// Puts on a known value without drawing, so the generator does not advance.
void ItemFactory::CopyBaseStat(EquipableItem& item, float value) const {
    const BaseEquipmentData* row = FindBaseRow(item);
    item.SetBaseStat(MakeBaseStat(row ? *row : BaseEquipmentData::NullValue(), value));
}

void ItemFactory::RollBaseAffixes(EquipableItem& item) const {
    const AffixRows candidates = _baseAffixRoller.GetAvailableAffixesSameTier(item.ItemLevel(), item.Rarity, item.Tags());
    const auto rarityRow = _itemDatabase.GetRarityData(item.Rarity);
    // The integer range excludes its upper bound, so the added one makes the maximum of the rarity
    // reachable: 1 to 3 can give 1, 2 or 3.
    int n = rarityRow ? Host::Random::Range(rarityRow->BaseAffixNumber.x, rarityRow->BaseAffixNumber.y + 1) : 0;
    n = std::min(n, static_cast<int>(candidates.size()));
    // Uniform needs a non-empty list. The count has already been drawn by now, so an item without
    // candidates still uses up that draw.
    if (candidates.empty()) return;
    // Tops the item up to the drawn number: with 3 drawn and 1 present, two are added, and with
    // more present than drawn, none. Candidates stay in the list, so the same row can be picked
    // twice.
    for (int i = n - item.BaseAffixNumber(); i > 0; --i)
        item.AddBaseAffix(_affixFactory.CreateAffixInstance(item.DataTier(), *Uniform(candidates)));
}

// Draws the wanted number from the range of the rarity, caps it at the number of candidates and
// asks for the difference to what the item already has. A difference of zero or less adds nothing.
void ItemFactory::RollPrimaryAffixes(EquipableItem& item, int allowDuplicateNumber) const {
    AffixRows candidates = _primaryAffixRoller.GetAvailableAffixesAllTiers(item.ItemLevel(), item.Rarity, item.Tags());
    const auto rarityRow = _itemDatabase.GetRarityData(item.Rarity);
    int n = rarityRow ? Host::Random::Range(rarityRow->PrimaryAffixNumber.x, rarityRow->PrimaryAffixNumber.y + 1) : 0;
    n = std::min(n, static_cast<int>(candidates.size()));
    RollPrimaryAffixes(item, allowDuplicateNumber, n - item.PrimaryAffixNumber(), candidates);
}

// Each pass shuffles the list and adds at most one affix: the first from the end whose group is
// not yet full. A pass in which all groups are full adds nothing, so the item can end up with
// fewer than asked. Used rows are erased from the caller's list, so the same list can serve
// another call without offering them again.
void ItemFactory::RollPrimaryAffixes(EquipableItem& item, int allowDuplicateNumber, int affixNumber,
                                     AffixRows& availableAffixes) const {
    for (int pass = 0; pass < affixNumber; ++pass) {
        Tallowpine::Util::IListExtension::Shuffle(availableAffixes);
        for (int i = static_cast<int>(availableAffixes.size()) - 1; i >= 0; --i) {
            // A copy, not a reference, because the erase below would leave a reference pointing at
            // the wrong element or past the end.
            const AffixRow row = availableAffixes[static_cast<std::size_t>(i)];
            // The limit counts duplicates, not affixes: 0 allows one affix per group, while 1
            // allows two, since a count of 2 is the first above it. A skipped row stays in the
            // list for later passes.
            if (item.CountPrimaryAffixType(row->AffixGroupId) > allowDuplicateNumber) continue;
            AffixPtr affix = _affixFactory.CreateAffixInstance(item.DataTier(), *row);
            availableAffixes.erase(availableAffixes.begin() + i);
            item.AddPrimaryAffix(std::move(affix));
            break;
        }
        if (availableAffixes.empty()) break;
    }
}

void ItemFactory::RollSecondaryAffixes(EquipableItem& item) const {
    AffixRows candidates = _secondaryAffixRoller.GetAvailableAffixesAllTiers(item.ItemLevel(), item.Rarity, item.Tags());
    // Removes rows the item already has before the count is capped, so the cap reflects what can
    // still be added. Going backwards keeps the indices still to be visited valid after an erase.
    for (int i = static_cast<int>(candidates.size()) - 1; i >= 0; --i)
        if (item.HasSecondaryAffix(candidates[static_cast<std::size_t>(i)]->Id)) candidates.erase(candidates.begin() + i);
    const auto rarityRow = _itemDatabase.GetRarityData(item.Rarity);
    int n = rarityRow ? Host::Random::Range(rarityRow->SecondaryAffixNumber.x, rarityRow->SecondaryAffixNumber.y + 1) : 0;
    n = std::min(n, static_cast<int>(candidates.size()));
    RollSecondaryAffixes(item, n - item.SecondaryAffixNumber(), candidates);
}

// Like the primary version, but with a fixed limit of one affix per group. A row is erased before
// its group is checked, because a group taken now stays taken in later passes. One pass may
// therefore use up several rows to add one affix, and the loop ends early when the list runs out.
void ItemFactory::RollSecondaryAffixes(EquipableItem& item, int affixNumber, AffixRows& availableAffixes) const {
    for (int pass = 0; pass < affixNumber; ++pass) {
        Tallowpine::Util::IListExtension::Shuffle(availableAffixes);
        for (int i = static_cast<int>(availableAffixes.size()) - 1; i >= 0; --i) {
            const AffixRow row = availableAffixes[static_cast<std::size_t>(i)];
            availableAffixes.erase(availableAffixes.begin() + i);
            if (item.HasSecondaryAffixType(row->AffixGroupId)) continue;
            item.AddSecondaryAffix(_affixFactory.CreateAffixInstance(item.DataTier(), *row));
            break;
        }
        if (availableAffixes.empty()) break;
    }
}

void ItemFactory::RollMaxPrimaryAffixes(EquipableItem& item, int allowDuplicateNumber) const {
    AffixRows candidates = _primaryAffixRoller.GetAvailableAffixesAllTiers(item.ItemLevel(), item.Rarity, item.Tags());
    const auto rarityRow = _itemDatabase.GetRarityData(item.Rarity);
    // Takes the top of the rarity's range instead of drawing a number. With a range of 2 to 4, ten
    // candidates give a target of 4 and three candidates give 3.
    const int target = std::min(rarityRow ? rarityRow->PrimaryAffixNumber.y : 0, static_cast<int>(candidates.size()));
    const int k = item.PrimaryAffixNumber();
    for (int attempt = 0; attempt < 5 && item.PrimaryAffixNumber() != target - k; ++attempt)
        RollPrimaryAffixes(item, allowDuplicateNumber, target - k, candidates);
}

void ItemFactory::RollMaxSecondaryAffixes(EquipableItem& item) const {
    AffixRows candidates = _secondaryAffixRoller.GetAvailableAffixesAllTiers(item.ItemLevel(), item.Rarity, item.Tags());
    for (int i = static_cast<int>(candidates.size()) - 1; i >= 0; --i)
        if (item.HasSecondaryAffix(candidates[static_cast<std::size_t>(i)]->Id)) candidates.erase(candidates.begin() + i);
    const auto rarityRow = _itemDatabase.GetRarityData(item.Rarity);
    // The secondary target is found the same way, after the affixes already on the item have been
    // taken out of the candidates.
    const int target = std::min(rarityRow ? rarityRow->SecondaryAffixNumber.y : 0, static_cast<int>(candidates.size()));
    const int k = item.SecondaryAffixNumber();
    for (int attempt = 0; attempt < 5 && item.SecondaryAffixNumber() != target - k; ++attempt)
        RollSecondaryAffixes(item, target - k, candidates);
}

void ItemFactory::RollSocketNumber(EquipableItem& item) const {
    std::shared_ptr<SocketData> data;
    // A slot without socket data gets no sockets, and nothing is drawn for it.
    if (!_itemDatabase.TryGetSocketData(item.Slot, data)) return;
    // Weights and SocketNumbers are parallel lists: the index drawn from the first selects the
    // count in the second. With socket numbers 0, 1 and 3, index 2 adds three sockets. An index
    // without a matching entry counts as 0.
    const int index = Tallowpine::Math::MathUtils::RandomIndexWeighted(std::span<const float>(data->Weights));
    const int count = index >= 0 && index < static_cast<int>(data->SocketNumbers.size())
                          ? data->SocketNumbers[static_cast<std::size_t>(index)]
                          : 0;
    // Sockets are added to those already there, so rolling twice on one item adds both results.
    for (int i = 0; i < count; ++i) item.AddSocket();
}

// ---- makers ----

ItemPtr ItemFactory::Full(Data::ItemType type, ItemRarity rarity, int itemLevel, const BaseEquipmentData& row, const SetRow& set,
                          bool sockets) const {
    // The common path of the makers. The order of the rolls is part of the result, as they share
    // one generator: swapping two would give a different item for the same seed. Sockets come
    // last, so with and without them the same seed gives the same stats and affixes.
    ItemPtr item = CreateRawItem(type, rarity, itemLevel, row, set);
    RollBaseStat(*item, true);
    RollBaseAffixes(*item);
    // Zero means no duplicates, so at most one primary affix per group is rolled.
    RollPrimaryAffixes(*item, 0);
    RollSecondaryAffixes(*item);
    if (sockets) RollSocketNumber(*item);
    return item;
}

ItemPtr ItemFactory::CreateEquipment(Data::ItemType type, ItemRarity rarity, int itemLevel, const BaseEquipmentData& row,
                                     const SetRow& setData) const {
    return Full(type, rarity, itemLevel, row, setData, true);
}

ItemPtr ItemFactory::CreateEquipmentNoSocket(Data::ItemType type, ItemRarity rarity, int itemLevel, const BaseEquipmentData& row,
                                             const SetRow& setData) const {
    return Full(type, rarity, itemLevel, row, setData, false);
}

// Picks one of the rows that hold the item level, each equally likely. Returns null when there is
// none or when the set is null, so callers must check the result.
ItemPtr ItemFactory::ByRow(Data::ItemType type, ItemRarity rarity, int itemLevel, const SetRow& set, bool sockets) const {
    const BaseRows rows = _itemDatabase.GetBaseEquipmentData(type, itemLevel);
    if (rows.empty() || !set) return nullptr;
    const BaseRow& row = Uniform(rows);
    return Full(row->ItemType, rarity, itemLevel, *row, set, sockets);
}

ItemPtr ItemFactory::CreateEquipment(Data::ItemType type, ItemRarity rarity, int itemLevel, const SetRow& setData) const {
    return ByRow(type, rarity, itemLevel, setData, true);
}
ItemPtr ItemFactory::CreateEquipmentNoSocket(Data::ItemType type, ItemRarity rarity, int itemLevel, const SetRow& setData) const {
    return ByRow(type, rarity, itemLevel, setData, false);
}
ItemPtr ItemFactory::CreateEquipment(Data::ItemType type, ItemRarity rarity, int itemLevel, const std::string& setId) const {
    // GetSetById falls back to the first set for an unknown id, so a wrong id gives an item of
    // that set instead of null.
    return ByRow(type, rarity, itemLevel, _itemDatabase.GetSetById(setId), true);
}
ItemPtr ItemFactory::CreateEquipmentNoSocket(Data::ItemType type, ItemRarity rarity, int itemLevel, const std::string& setId) const {
    return ByRow(type, rarity, itemLevel, _itemDatabase.GetSetById(setId), false);
}

ItemPtr ItemFactory::CreateEquipment(Data::ItemType type, ItemRarity rarity, int itemLevel) const {
    SetRow set;
    // The set is drawn before the base row here, whereas TryDistributed gets its row first. The
    // two paths therefore use the generator in a different order.
    if (!_itemDatabase.TryGetRandomDistributedSet(itemLevel, set)) return nullptr;
    return ByRow(type, rarity, itemLevel, set, true);
}

ItemPtr ItemFactory::CreateEquipmentNoSocket(Data::ItemType type, ItemRarity rarity, int itemLevel) const {
    SetRow set;
    if (!_itemDatabase.TryGetRandomDistributedSet(itemLevel, set)) return nullptr;
    return ByRow(type, rarity, itemLevel, set, false);
}

ItemPtr ItemFactory::CreateEquipmentNoSocket(Data::ItemType type, ItemRarity rarity, int itemLevel, int levelRequirement,
                                             const std::string& setId) const {
    ItemPtr item = CreateEquipmentNoSocket(type, rarity, itemLevel, setId);
    // Replaces the requirement that creation took from the tier. The other rolls do not depend on
    // it, so it can be set at the end.
    if (item) item->SetLevelRequirementBaseValue(static_cast<float>(levelRequirement));
    return item;
}

// On failure the out item is left as it was, which is why the public methods clear it before they
// get here.
bool ItemFactory::TryFromRow(const BaseRow& row, ItemRarity rarity, int itemLevel, const SetRow& set, ItemPtr& item) const {
    if (!row || !set) return false;
    item = Full(row->ItemType, rarity, itemLevel, *row, set, true);
    return true;
}

bool ItemFactory::TryDistributed(const BaseRow& row, ItemRarity rarity, int itemLevel, ItemPtr& item) const {
    // A missing row ends the call before a set is drawn, so a failed search does not use up that
    // draw.
    if (!row) return false;
    SetRow set;
    if (!_itemDatabase.TryGetRandomDistributedSet(itemLevel, set)) return false;
    return TryFromRow(row, rarity, itemLevel, set, item);
}

// Takes the list by value because the level filter erases from it.
bool ItemFactory::TryUniformDistributed(BaseRows rows, ItemRarity rarity, int itemLevel, ItemPtr& item) const {
    // The item type was already drawn when this list was built. If all of its rows are above the
    // player's level the call fails, even if another type would have had an unlocked one.
    FilterLockedItemByLevel(rows);
    if (rows.empty()) return false;
    return TryDistributed(Uniform(rows), rarity, itemLevel, item);
}

bool ItemFactory::TryCreateEquipment(ItemRarity rarity, int itemLevel, const std::vector<std::string>& tags, ItemPtr& item) const {
    item = nullptr;
    return TryDistributed(_itemDatabase.GetRandomBaseEquipmentData(itemLevel, tags), rarity, itemLevel, item);
}

bool ItemFactory::TryCreateEquipment(const ItemLootParams& itemLoot, ItemPtr& item) const {
    item = nullptr;
    // The seed must be in force for every draw of the item, so this has to be a named local that
    // lives until the return; an unnamed temporary would end before the first draw.
    Tallowpine::Math::RandomStateScope seeded(itemLoot.Seed);
    return TryCreateEquipment(itemLoot.Rarity, itemLoot.ItemLevel, itemLoot.Tags, item);
}

bool ItemFactory::TryCreateEquipment(Data::ItemType itemType, ItemRarity rarity, int itemLevel, const std::string& setId,
                                     const std::vector<std::string>& tags, ItemPtr& item) const {
    item = nullptr;
    const BaseRows rows = _itemDatabase.GetBaseEquipmentData(itemType, itemLevel, tags);
    if (rows.empty()) return false;
    const BaseRow& row = Uniform(rows);
    // The set is null only if the database has no sets, and TryFromRow then returns false.
    return TryFromRow(row, rarity, itemLevel, _itemDatabase.GetSetById(setId), item);
}

bool ItemFactory::TryCreateEquipment(ItemRarity rarity, int itemLevel, const std::string& setId,
                                     const std::vector<std::string>& tags, ItemPtr& item) const {
    item = nullptr;
    // Without a given item type, the type is drawn first and then one of its rows, so types with
    // many rows are not favoured.
    const BaseRow row = _itemDatabase.GetRandomBaseEquipmentData(itemLevel, tags);
    if (!row) return false;
    return TryFromRow(row, rarity, itemLevel, _itemDatabase.GetSetById(setId), item);
}

bool ItemFactory::TryCreateEquipmentFilterCurrentCharacterWeapon(ItemRarity rarity, int itemLevel,
                                                                 const std::vector<std::string>& tags, ItemPtr& item) const {
    item = nullptr;
    return TryDistributed(_itemDatabase.GetRandomBaseEquipmentDataFilterCurrentCharacter(itemLevel, tags), rarity, itemLevel,
                          item);
}

bool ItemFactory::TryCreateEquipmentFilterCurrentCharacterWeapon(const ItemLootParams& itemLoot, ItemPtr& item) const {
    item = nullptr;
    Tallowpine::Math::RandomStateScope seeded(itemLoot.Seed);
    // Runs while the seed scope is alive, so the same loot parameters repeat the item as long as
    // the data and the current item types are the same.
    return TryCreateEquipmentFilterCurrentCharacterWeapon(itemLoot.Rarity, itemLoot.ItemLevel, itemLoot.Tags, item);
}

// Level limit refers to the player: rows that require a higher character level than the current
// one are removed before the draw.
bool ItemFactory::TryCreateEquipmentLevelLimit(ItemRarity rarity, int itemLevel, const std::vector<std::string>& tags,
                                               ItemPtr& item) const {
    item = nullptr;
    return TryUniformDistributed(_itemDatabase.GetBaseEquipmentData(itemLevel, tags), rarity, itemLevel, item);
}

bool ItemFactory::TryCreateEquipmentLevelLimitCurrentCharacterWeapon(ItemRarity rarity, int itemLevel,
                                                                     const std::vector<std::string>& tags, ItemPtr& item) const {
    item = nullptr;
    return TryUniformDistributed(_itemDatabase.GetBaseEquipmentDataFilterCurrentCharacter(itemLevel, tags), rarity, itemLevel,
                                 item);
}

// Returns seven entries in a fixed order, starting with the weapon. A piece that cannot be made
// stays in its place as null, so positions remain reliable but each entry must be checked.
std::vector<ItemPtr> ItemFactory::CreateSet(Data::ItemType weaponType, const std::string& setId, int itemLevel,
                                            ItemRarity rarity) const {
    // Looked up once, so all pieces share the same set, which is the first one of the sheet if the
    // id is unknown.
    const SetRow set = _itemDatabase.GetSetById(setId);
    std::vector<ItemPtr> items;
    for (Data::ItemType type : {weaponType, Data::ItemType::Helm, Data::ItemType::Chest, Data::ItemType::Boots,
                                Data::ItemType::Gloves, Data::ItemType::Ring, Data::ItemType::Amulet})
        items.push_back(CreateEquipment(type, rarity, itemLevel, set));
    return items;
}

void ItemFactory::FilterLockedItemByLevel(BaseRows& list) const {
    const int level = _playerData.PlayerLevel();
    // Runs backwards so that an erase does not shift rows still to be checked. Null rows are
    // dropped too, so what remains can be dereferenced.
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
        const BaseRow& row = list[static_cast<std::size_t>(i)];
        if (!row || row->RequireCharacterLevel > level) list.erase(list.begin() + i);
    }
}

int ItemFactory::GetItemLevelBaseOnPlayerLevel(Data::ItemType itemType, int playerLevel) const {
    int level = 1;
    // The return value can be ignored, because the call does not report failure and writes the
    // level whenever it returns. An item type whose slot has no level search, such as a costume,
    // makes it throw instead.
    _itemDatabase.TryGetItemMaxLevelBasedOnRequirementLevel(Data::EnumCollection::EquipmentToSlotType(itemType), playerLevel, level);
    return level;
}

}  // namespace Framework::Items
