// Legendary, authored, black-market, copied and saved items.

#include <algorithm>

#include "framework/util/EnumNames.h"
#include "framework/util/IListExtension.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/items/ItemFactory.h"
#include "game/features/items/ItemDraws.h"
#include "host/log/Log.h"
#include "host/random/Random.h"

namespace Framework::Items {

namespace {

std::string ModName(StatModType type) { return std::string(Tallowpine::Util::EnumName(type)); }

// Highest socket count whose weight is above zero, or 0 when there is none. Counts 0, 1, 2, 3 with
// weights 5, 3, 1, 0 give 2. The loop stops at the end of the shorter list, so a count without a
// weight is ignored.
int MaxWeightedSockets(const SocketData& data) {
    int cap = 0;
    for (std::size_t i = 0; i < data.SocketNumbers.size() && i < data.Weights.size(); ++i)
        if (data.Weights[i] > 0.f) cap = std::max(cap, data.SocketNumbers[i]);
    return cap;
}

}  // namespace

// A modName of Attack with the type name Flat gives Affix_Attack_Flat, which goes into the
// finished affix as its description key.
std::string EquipableItemObjectData::CustomStat::descKey() const { return "Affix_" + modName + "_" + ModName(modType); }

std::string EquipableItemObjectData::CustomStat::ToString() const {
    return "id: " + id + ", modName: " + modName + ", modType: " + ModName(modType) + ", modValue: " +
           FloatToInvariantText(modValue) + ", descKey: " + descKey();
}

std::string EquipableItemObjectData::ToString() const {
    const auto list = [](const std::vector<CustomStat>& stats) {
        std::string s;
        for (const auto& c : stats) s += c.ToString() + " ";
        return s;
    };
    return name + ", itemType: " + Tallowpine::Util::EnumToString(itemType) + ", rarity: " + Tallowpine::Util::EnumToString(rarity) +
           ", itemLevel: " + std::to_string(itemLevel) + ", setId: " + setId + ", baseEquipmentData: " +
           baseEquipmentData.ToString() + ", baseAffix: " + list(baseAffix) + ", primaryAffix: " + list(primaryAffix) +
           ", secondaryAffix: " + list(secondaryAffix);
}

// Builds a complete item first and then replaces its rolls: a fresh base stat, new primary and
// secondary affixes, and a special affix on top. When no special affix fits, that step only logs,
// and the method still returns true.
bool ItemFactory::TryCreateLegendaryItem(Data::ItemType type, int tier, const std::string& setId,
                                         const std::vector<std::string>& specialAffixTags, ItemPtr& item) const {
    item = nullptr;
    const SetRow set = _itemDatabase.GetSetById(setId);
    // The same tag, Tier2 for tier 2, selects the base row here and joins the special affix tags
    // below, so both tables must spell it this way.
    const std::string tierTag = "Tier" + std::to_string(tier);
    const BaseRows rows = _itemDatabase.GetBaseEquipmentData(type, std::vector<std::string>{"LegendaryItem", tierTag});
    if (rows.empty() || rows.size() >= 3) {
        Host::Log::Error("Legendary base data must be unique. Yet " + Tallowpine::Util::EnumToString(type) + " found " +
                         std::to_string(rows.size()) + " base equipment data");
        return false;
    }
    const BaseRow& row = rows.front();
    if (!set) return false;
    // The lower end of the row's level range is used, so a row for levels 40 to 50 gives an item
    // of level 40.
    item = CreateEquipment(type, ItemRarity::Legendary, row->ItemLevel.x, *row, set);
    item->ItemTier = tier;
    RollBaseStat(*item, false);
    item->ClearPrimaryAffixes();
    item->ClearSecondaryAffixes();
    RollMaxPrimaryAffixes(*item, 0);
    RollMaxSecondaryAffixes(*item);
    std::vector<std::string> tags = specialAffixTags;
    tags.push_back(tierTag);
    RollSpecialAffix(*item, tags);
    return true;
}

void ItemFactory::RollSpecialAffix(EquipableItem& item, const std::vector<std::string>& tags) const {
    AffixRows candidates;
    for (const AffixRow& row : _specialAffixRoller.Affixes()) {
        if (std::find(row->Rarities.begin(), row->Rarities.end(), item.Rarity) == row->Rarities.end()) continue;
        // Both ends count: a row from 10 to 20 accepts levels 10 and 20 but not 21.
        if (row->StartItemLvl > item.ItemLevel() || row->EndItemLvl < item.ItemLevel()) continue;
        // The row has to carry every requested tag and may carry others. An empty tag list accepts
        // each row that passed the two checks above.
        if (!std::all_of(tags.begin(), tags.end(), [&](const std::string& t) {
                return std::find(row->ItemTags.begin(), row->ItemTags.end(), t) != row->ItemTags.end();
            }))
            continue;
        candidates.push_back(row);
    }
    // This shuffle is part of the draw sequence even though Uniform picks again below, so removing
    // it would shift later rolls under a fixed seed.
    Tallowpine::Util::IListExtension::Shuffle(candidates);
    if (candidates.empty()) {
        std::string joined;
        for (std::size_t i = 0; i < tags.size(); ++i) joined += (i ? "," : "") + tags[i];
        Host::Log::Warning("failed to find special affix " + joined);
        return;
    }
    if (candidates.size() > 1) Host::Log::Warning("Found multiple special affix. This was not intended original design");
    item.AddSpecialAffix(_affixFactory.CreateAffixInstance(item.DataTier(), *Uniform(candidates)));
}

// Raises the socket count to the smaller of the request and the slot's cap, and never removes a
// socket. A slot without socket data stays as it is. With a cap of 3, a request of 5 on an item
// with 1 adds 2.
void ItemFactory::SetSocketNumber(EquipableItem& item, int expectSocketNumber) const {
    std::shared_ptr<SocketData> data;
    if (!_itemDatabase.TryGetSocketData(item.Slot, data)) return;
    const int target = std::min(MaxWeightedSockets(*data), expectSocketNumber);
    while (item.SocketNumber() < target) item.AddSocket();
}

ItemPtr ItemFactory::CreateEquipment(const EquipableItemObjectData& itemData) const {
    const SetRow set = _itemDatabase.GetSetById(itemData.setId);
    const BaseEquipmentData* row = nullptr;
    if (!_itemDatabase.TryGetBaseEquipmentData(itemData.itemType, itemData.baseEquipmentData.id, row) || !row) {
        // Templates can arrive by key from a server reply: a wrong base row makes nothing.
        Host::Log::Error("No base equipment " + itemData.baseEquipmentData.id + " for item template " + itemData.name);
        return nullptr;
    }
    ItemPtr item = CreateRawItem(itemData.itemType, itemData.rarity, itemData.itemLevel, *row, set);
    item->OriginalBaseStat = itemData.baseEquipmentData.modValue;
    SetSocketNumber(*item, itemData.socketNumber);
    item->AddHiddenAffix(ReduceLevelRequireAffix::Create(EquipableItemObjectData::LevelRequirementId, "",
                                                         EquipableItemObjectData::LevelRequirementModDesc,
                                                         itemData.itemLevel - itemData.requireLevel));
    const auto& base = itemData.baseEquipmentData;
    item->SetBaseStat(StatAffix::Create("base", "", "Base_" + base.modName + "_" + ModName(row->ModType), base.modName,
                                        static_cast<ModType>(base.modType), base.modValue));
    // The pool row only confirms the id and gives the group id. The member pointer picks the list
    // on the item that receives the stat.
    const auto add = [&](const std::vector<EquipableItemObjectData::CustomStat>& stats, const AffixRoller& pool,
                         void (EquipableItem::*to)(AffixPtr)) {
        for (const auto& stat : stats) {
            AffixRow data;
            if (!pool.TryGetAffixData(stat.id, data)) continue;
            (item.get()->*to)(StatAffix::Create(stat.id, data->AffixGroupId, stat.descKey(), stat.modName,
                                                static_cast<ModType>(stat.modType), stat.modValue));
        }
    };
    add(itemData.baseAffix, _baseAffixRoller, &EquipableItem::AddBaseAffix);
    for (const auto& stat : itemData.specialAffix) {
        const auto data = _itemDatabase.GetAffixData("SpecialAffix", stat.id);
        if (!data) continue;  // an id the sheet lacks is skipped, as in the other lists
        item->AddSpecialAffix(StatAffix::Create(stat.id, data->AffixGroupId, stat.descKey(), stat.modName,
                                                static_cast<ModType>(stat.modType), stat.modValue));
    }
    add(itemData.primaryAffix, _primaryAffixRoller, &EquipableItem::AddPrimaryAffix);
    add(itemData.secondaryAffix, _secondaryAffixRoller, &EquipableItem::AddSecondaryAffix);
    return item;
}

// Puts an affix with the required stat on the item, if a candidate has it, and fills up with
// random ones from the same list. The item's level, rarity and tags choose the candidates, so they
// must be set before.
void ItemFactory::RollPrimaryAffixesWithRequiredAffix(EquipableItem& item, const std::string& modName, const std::string& modType,
                                                      int minAffixNumber) const {
    AffixRows candidates = _primaryAffixRoller.GetAvailableAffixesSameTier(item.ItemLevel(), item.Rarity, item.Tags());
    // The search below takes the first match, so the shuffle decides which row wins when several
    // carry the required stat.
    Tallowpine::Util::IListExtension::Shuffle(candidates);
    const auto rarityRow = _itemDatabase.GetRarityData(item.Rarity);
    const int lo = rarityRow ? rarityRow->PrimaryAffixNumber.x : 0, hi = rarityRow ? rarityRow->PrimaryAffixNumber.y : 0;
    // The requested minimum can raise the rarity's lower bound but not pass its upper one. With
    // bounds 2 and 4, a minimum of 3 draws 3 or 4, and a minimum of 6 gives 4. The upper argument
    // is exclusive, hence hi + 1. Without a rarity row both bounds are 0, and so is n.
    int n = Host::Random::Range(std::max(std::min(minAffixNumber, hi), lo), hi + 1);
    n = std::min(n, static_cast<int>(candidates.size()));
    const int k = item.PrimaryAffixNumber();
    const auto match = std::find_if(candidates.begin(), candidates.end(), [&](const AffixRow& row) {
        return row->Params.size() > 2 && row->Params[1] == modName && row->Params[2] == modType;
    });
    if (match != candidates.end()) {
        // Copied before the erase, which invalidates the iterator. Taking the row out keeps the
        // fill loop from drawing it again.
        const AffixRow row = *match;
        candidates.erase(match);
        item.AddPrimaryAffix(_affixFactory.CreateAffixInstance(item.DataTier(), *row));
    }
    // One place is held for the required affix: n of 4 on an item that had no affixes allows 3
    // more draws. The loop ends early when the candidates run out.
    for (int i = 0; i < n - k - 1 && !candidates.empty(); ++i) {
        const int index = Host::Random::Range(0, static_cast<int>(candidates.size()));
        const AffixRow row = candidates[static_cast<std::size_t>(index)];
        AffixPtr affix = _affixFactory.CreateAffixInstance(item.DataTier(), *row);
        candidates.erase(candidates.begin() + index);
        // A draw whose group the item already has is thrown away but still uses up its turn, so
        // the item can end with fewer than n affixes. The instance has to exist first, because the
        // check reads its GroupId.
        if (!item.HasPrimaryAffixType(affix->GroupId)) item.AddPrimaryAffix(std::move(affix));
    }
}

// Draws a count from 0 to the cap, where the weights matter only for finding the cap, and raises
// it to minSocket: a draw of 1 with a minimum of 2 adds 2 sockets.
void ItemFactory::RollEqualSocketNumber(EquipableItem& item, int minSocket) const {
    std::shared_ptr<SocketData> data;
    if (!_itemDatabase.TryGetSocketData(item.Slot, data)) return;
    const int b = Host::Random::Range(0, MaxWeightedSockets(*data) + 1);
    for (int i = std::max(minSocket, b); i > 0; --i) item.AddSocket();
}

ItemPtr ItemFactory::CreateEquipmentWithSameTypePrimaryAffixFrom(const EquipableItemObjectData& itemData, ItemRarity rarity,
                                                                 int playerLevel, const std::vector<std::string>& tags,
                                                                 int minAffixNumber, int minSocket) const {
    (void)tags;  // the item's own tags drive the pools
    int itemLevel = 1;
    _itemDatabase.TryGetItemMaxLevelBasedOnRequirementLevel(Data::EnumCollection::EquipmentToSlotType(itemData.itemType),
                                                            playerLevel, itemLevel);
    // The inner max keeps the upper limit at 1 or more, because std::clamp is undefined when the
    // limits cross. Level 120 with a highest level of 100 searches the rows at 100.
    const int clamped = std::clamp(itemLevel, 1, std::max(1, _itemDatabase.MaxItemLevel()));
    BaseRows rows;
    for (const auto& row : _itemDatabase.GetBaseEquipmentData(itemData.itemType))
        if (row->ItemLevel.x <= clamped && clamped <= row->ItemLevel.y) rows.push_back(row);
    if (rows.empty()) {
        Host::Log::Error("No base equipment of " + Tallowpine::Util::EnumToString(itemData.itemType) + " covers item level " +
                         std::to_string(clamped));
        return nullptr;
    }
    const BaseRow row = Uniform(rows);
    SetRow set;
    if (!_itemDatabase.TryGetRandomDistributedSet(itemLevel, set)) {
        Host::Log::Error("No equipment set is distributed at item level " + std::to_string(itemLevel));
        return nullptr;
    }
    // Has to come before front() below, which is undefined on an empty list.
    if (itemData.primaryAffix.empty()) {
        Host::Log::Error("The black-market item " + itemData.name + " names no primary affix");
        return nullptr;
    }
    ItemPtr item = CreateRawItem(row->ItemType, rarity, itemLevel, *row, set);
    RollBaseStat(*item, true);
    RollBaseAffixes(*item);
    // Only the stat name and modifier type of this template affix are used, not its value, so the
    // new affix is made from the pool row.
    const auto& required = itemData.primaryAffix.front();
    RollPrimaryAffixesWithRequiredAffix(*item, required.modName, ModName(required.modType), minAffixNumber);
    AffixRows secondary = _secondaryAffixRoller.GetAvailableAffixesSameTier(item->ItemLevel(), item->Rarity, item->Tags());
    const auto rarityRow = _itemDatabase.GetRarityData(item->Rarity);
    const int lo = rarityRow ? rarityRow->SecondaryAffixNumber.x : 0, hi = rarityRow ? rarityRow->SecondaryAffixNumber.y : 0;
    int n = Host::Random::Range(std::max(std::min(minAffixNumber, hi), lo), hi + 1);
    n = std::min(n, static_cast<int>(secondary.size()));
    RollSecondaryAffixes(*item, n - item->SecondaryAffixNumber(), secondary);
    RollEqualSocketNumber(*item, minSocket);
    return item;
}

// Pairs each saved id with its row in the loaded tables and restores the saved values instead of
// rolling. Affixes are added in their saved order.
void ItemFactory::LoadAffixes(EquipableItem& item, const std::vector<AffixSaveData>& saved, const AffixRoller* pool,
                              void (EquipableItem::*add)(AffixPtr)) const {
    for (const AffixSaveData& s : saved) {
        AffixRow row;
        if (pool) {
            if (!pool->TryGetAffixData(s.Id, row)) continue;
        } else {
            row = _itemDatabase.GetAffixData("SpecialAffix", s.Id);
            if (!row) continue;  // an id the sheet lacks is skipped, as in the other lists
        }
        (item.*add)(_affixFactory.LoadAffixInstance(*row, s.SerializedValues));
    }
}

namespace {
std::vector<AffixSaveData> Saved(const std::vector<AffixPtr>& affixes) {
    std::vector<AffixSaveData> out;
    out.reserve(affixes.size());
    for (const auto& a : affixes) out.push_back({a->Id, a->SerializedValues()});
    return out;
}
}  // namespace

// Goes through the saved form, so the copy is rebuilt from ids and text instead of being handed
// the source's affix pointers. An affix whose id is not found in its table is missing from the
// copy.
ItemPtr ItemFactory::CloneEquipment(Data::ItemType type, const EquipableItem& item) const {
    return CreateEquipment(type, item.Rarity, item.ItemLevel(), item.SetId(), item.BaseTypeId, item.OriginalBaseStat,
                           item.BaseStatValue(), item.EnhanceLevel(), Saved(item.HiddenAffixes()), Saved(item.SpecialAffixes()),
                           Saved(item.BaseAffixes()), Saved(item.PrimaryAffixes()), Saved(item.SecondaryAffixes()));
}

ItemPtr ItemFactory::CreateEquipment(Data::ItemType type, ItemRarity rarity, int itemLevel, const std::string& setId,
                                     const std::string& baseTypeId, float originalBaseStat, float baseStat, int enhanceLevel,
                                     const std::vector<AffixSaveData>& hiddenAffixes,
                                     const std::vector<AffixSaveData>& specialAffixes,
                                     const std::vector<AffixSaveData>& baseAffixes,
                                     const std::vector<AffixSaveData>& primaryAffixes,
                                     const std::vector<AffixSaveData>& secondaryAffixes) const {
    const SetRow set = _itemDatabase.GetSetById(setId);
    const BaseEquipmentData* row = nullptr;
    _itemDatabase.TryGetBaseEquipmentData(type, baseTypeId, row);
    ItemPtr item = CreateRawItem(type, rarity, itemLevel, *row, set);
    item->OriginalBaseStat = originalBaseStat;
    // The level comes before the base stat, so the saved stat is the last one written and stands
    // whatever EnhanceToLevel does to it.
    item->EnhanceToLevel(enhanceLevel);
    item->SetBaseStat(MakeBaseStat(*row, baseStat));
    // Hidden affixes have no pool here, so null sends their ids to the SpecialAffix sheet.
    LoadAffixes(*item, hiddenAffixes, nullptr, &EquipableItem::AddHiddenAffix);
    LoadAffixes(*item, specialAffixes, &_specialAffixRoller, &EquipableItem::AddSpecialAffix);
    LoadAffixes(*item, baseAffixes, &_baseAffixRoller, &EquipableItem::AddBaseAffix);
    LoadAffixes(*item, primaryAffixes, &_primaryAffixRoller, &EquipableItem::AddPrimaryAffix);
    LoadAffixes(*item, secondaryAffixes, &_secondaryAffixRoller, &EquipableItem::AddSecondaryAffix);
    return item;
}

}  // namespace Framework::Items
