/*
 * Ties text names to the members of the item records and holds the few pieces of logic those
 * records need. Most Describe chains bind a name straight to a data member; BaseEquipmentData and
 * TierData bind one name to a setter instead, because storing that value must also update a second
 * member. AffixType, MaxSocket and NullValue give callers a usable answer when a list is empty or
 * a look-up finds nothing. The ToString methods produce partial dumps with bold markup, so a new
 * member appears neither there nor in the schema until it is added by hand.
 */
#include "game/data/rows/ItemRows.h"

#include <stdexcept>

#include "game/data/rows/RowText.h"
#include "game/data/sheets/RSDConverterStagehostAOT.h"

namespace Framework {

using Data::RowSchema;

// --- BaseEquipmentData ---------------------------------------------------------------------------

void BaseEquipmentData::SetTags(std::vector<std::string> tags) {
    // Fill tags_ first and build the set from it: the parameter has been moved from and can no
    // longer be relied on for its content. For "a", "b", "a" the vector keeps all three in order
    // and the set holds two. Both members must change together, since Tags() reads one and HasTag
    // the other.
    tags_ = std::move(tags);
    tagSet_ = std::unordered_set<std::string>(tags_.begin(), tags_.end());
}

const BaseEquipmentData& BaseEquipmentData::NullValue() {
    // One object serves every caller and lives until the program ends, so a look-up can return it
    // by reference. It has no tags, so HasTag is false for any tag, while HasTags with an empty
    // list is still true.
    static const BaseEquipmentData value;
    return value;
}

std::string BaseEquipmentData::ToString() const {
    std::string s = "<b>--- Equipment Stat Data ---</b>\n";
    s += "<b>Id:</b> " + Id + "\n";
    s += "<b>Item Type:</b> " + RowText::Of(ItemType) + "\n";
    s += "<b>Slot:</b> " + RowText::Of(Slot) + "\n";
    s += "<b>BaseStat:</b> (" + RowText::Of(BaseStat.x) + ", " + RowText::Of(BaseStat.y) + ")\n";
    // Tags are numbered from 0 and follow one another on a single line; a base without tags ends
    // after the BaseStat line.
    for (std::size_t i = 0; i < tags_.size(); ++i) s += "<b>Tags " + std::to_string(i) + ":</b> " + tags_[i] + "    ";
    return s;
}

// Tags goes through SetTags rather than to tags_ directly. Binding the vector alone would leave
// tagSet_ empty, and HasTag would then deny tags that Tags() lists.
RowSchema<BaseEquipmentData> BaseEquipmentData::Describe() {
    using T = BaseEquipmentData;
    return RowSchema<T>("Framework.BaseEquipmentData")
        .Property("Id", &T::Id)
        .Property("ItemType", &T::ItemType)
        .Property("Slot", &T::Slot)
        .Property("BaseStatName", &T::BaseStatName)
        .Property("ModType", &T::ModType)
        .Property("ItemLevel", &T::ItemLevel)
        .Property("BaseStat", &T::BaseStat)
        .Property("Formula", &T::Formula)
        .Property("BaseName", &T::BaseName)
        .Property("TypeName", &T::TypeName)
        .Property("PriceMul", &T::PriceMul)
        .Property("Multiply", &T::Multiply)
        .Property("RequireCharacterLevel", &T::RequireCharacterLevel)
        .Property("MinEnhanceBase", &T::MinEnhanceBase)
        .Property("Tags", &T::SetTags);
}

// --- AffixData -----------------------------------------------------------------------------------

const std::string& AffixData::AffixType() const {
    // The method returns a reference, so the empty case needs a string that outlives the call; a
    // temporary would dangle. In the other case the reference points into Params and lasts only as
    // long as that vector is left unchanged.
    static const std::string none;
    return Params.empty() ? none : Params.front();
}

std::string AffixData::ToString() const {
    std::string s = "<b>--- Affix Data ---</b>\n";
    s += "<b>Id:</b> " + Id + "\n";
    s += "<b>Spawnable:</b> " + RowText::Of(Spawnable) + "\n";
    s += "<b>Affix Type:</b> " + AffixType() + "\n";
    // The number after "T" is StartItemLvl, so an affix starting at item level 12 shows as T12.
    // EndItemLvl is not printed.
    s += "<b>Tier:    </b>T" + std::to_string(StartItemLvl) + "\n";
    s += "<b>Rarities:    </b>";
    for (auto r : Rarities) s += RowText::Of(r) + " ";
    s += "\n<b>ItemTags:    </b>";
    for (const auto& t : ItemTags) s += t + " ";
    s += "\n";
    // All parameters are listed, so the first one appears a second time after the Affix Type line.
    for (const auto& p : Params) s += p + " ";
    s += "\n";
    return s;
}

// The level bounds are stored as read. With StartItemLvl 40 and EndItemLvl 0 the band is open
// upwards, and code that uses the row has to apply that rule itself.
RowSchema<AffixData> AffixData::Describe() {
    using T = AffixData;
    return RowSchema<T>("Framework.AffixData")
        .Property("Id", &T::Id)
        .Property("Spawnable", &T::Spawnable)
        .Property("StartItemLvl", &T::StartItemLvl)
        .Property("EndItemLvl", &T::EndItemLvl)
        .Property("Rarities", &T::Rarities)
        .Property("ItemTags", &T::ItemTags)
        .Property("Params", &T::Params)
        .Property("ValueFormat", &T::ValueFormat)
        .Property("Formula", &T::Formula)
        .Field("AffixGroupId", &T::AffixGroupId);
}

// --- RarityData ----------------------------------------------------------------------------------

std::string RarityData::ToString() const {
    return "<b>--- Rarity Data ---</b>\n<b>Id:</b> " + Id + "\n<b>SpawnTier:</b> " + std::to_string(SpawnTier) + "\n";
}

// The row's position, not Id or Tier, ties it to an ItemRarity value, so a row inserted in the
// middle shifts the meaning of those after it.
RowSchema<RarityData> RarityData::Describe() {
    using T = RarityData;
    return RowSchema<T>("Framework.RarityData")
        .Property("Id", &T::Id)
        .Property("SpawnTier", &T::SpawnTier)
        .Property("BaseAffixNumber", &T::BaseAffixNumber)
        .Property("PrimaryAffixNumber", &T::PrimaryAffixNumber)
        .Property("SecondaryAffixNumber", &T::SecondaryAffixNumber)
        .Property("BaseStatMul", &T::BaseStatMul)
        .Property("PriceMul", &T::PriceMul)
        .Property("MaxEnhanceLevel", &T::MaxEnhanceLevel)
        .Property("EnhanceBonusPercentage", &T::EnhanceBonusPercentage)
        .Property("EnhancePriceMul", &T::EnhancePriceMul)
        .Property("LevelRequirement", &T::LevelRequirement)
        .Property("Tier", &T::Tier);
}

// --- SocketData ----------------------------------------------------------------------------------

int SocketData::MaxSocket() const {
    // Looks for the first zero weight; weights after it are not examined. With SocketNumbers 0, 1,
    // 2, 3 and Weights 50, 30, 0, 0 the loop stops at index 2 and returns the count at index 1,
    // which is 1. The comparison is exact, so a tiny weight such as 0.001 still counts as
    // possible.
    for (std::size_t i = 0; i < Weights.size(); ++i) {
        if (Weights[i] == 0.f) {
            // Index 0 needs its own branch: i is unsigned, so i - 1 would wrap round to a huge
            // number instead of -1.
            if (i == 0) return SocketNumbers.empty() ? 0 : SocketNumbers.front();
            // The two lists may differ in length. With SocketNumbers holding only 1 and Weights 5,
            // 4, 0, index 1 lies past the end of the counts and the result is 0.
            return i - 1 < SocketNumbers.size() ? SocketNumbers[i - 1] : 0;
        }
    }
    // Reached when no weight is zero, which includes an empty Weights list. The last count is then
    // returned even if it has no weight of its own.
    return SocketNumbers.empty() ? 0 : SocketNumbers.back();
}

// SocketNumbers and Weights are matched by position in MaxSocket, so an entry added to one list
// needs its partner at the same place in the other.
RowSchema<SocketData> SocketData::Describe() {
    using T = SocketData;
    return RowSchema<T>("Framework.SocketData")
        .Property("Id", &T::Id)
        .Property("Slot", &T::Slot)
        .Property("SocketNumbers", &T::SocketNumbers)
        .Property("Weights", &T::Weights);
}

// --- TierData ------------------------------------------------------------------------------------

void TierData::SetId(std::string id) {
    // Stored before parsing, because both the parse and the error text below read id_. An id of "
    // +7" is kept as written, blank and sign included, while TierId becomes 7.
    id_ = std::move(id);
    // The same whole-number rule as every other int cell: blanks around and a leading '+' are fine.
    const auto value = Data::RSDConverterStagehostAOT::ParseStrict<int>(id_);
    // Thrown before TierId is assigned, so a failed parse never dereferences an empty result.
    if (!value) throw std::invalid_argument("tier id '" + id_ + "' is not a whole number");
    TierId = *value;
}

// Two names write TierId: "Id" through SetId, and "TierId" directly. If a row fills both, the one
// applied last stands.
RowSchema<TierData> TierData::Describe() {
    using T = TierData;
    return RowSchema<T>("Framework.TierData")
        .Property("Id", &T::SetId)
        .Property("TierId", &T::TierId)
        .Property("Weapon", &T::Weapon)
        .Property("Helm", &T::Helm)
        .Property("Chest", &T::Chest)
        .Property("Gloves", &T::Gloves)
        .Property("Boots", &T::Boots)
        .Property("Ring", &T::Ring)
        .Property("Amulet", &T::Amulet)
        .Property("Costume", &T::Costume)
        .Property("LevelMin", &T::LevelMin)
        .Property("LevelMax", &T::LevelMax)
        .Property("EnhanceMul", &T::EnhanceMul);
}

// --- sets ----------------------------------------------------------------------------------------

RowSchema<EquipmentSetData> EquipmentSetData::Describe() {
    using T = EquipmentSetData;
    // Tags is a plain public vector here, with no lookup set beside it, so it can be bound
    // directly, unlike the tags of BaseEquipmentData.
    return RowSchema<T>("Framework.EquipmentSetData")
        .Property("Id", &T::Id)
        .Property("Spawnable", &T::Spawnable)
        .Property("GraphicSetId", &T::GraphicSetId)
        .Property("Tags", &T::Tags)
        .Property("SpawnTier", &T::SpawnTier)
        .Property("PrefixName", &T::PrefixName)
        .Property("SuffixName", &T::SuffixName)
        .Property("FullName", &T::FullName);
}

// SetId is a data member here, the id of the set the bonus belongs to; in TierData the same name
// is a setter method.
RowSchema<SetBonusData> SetBonusData::Describe() {
    using T = SetBonusData;
    return RowSchema<T>("Framework.SetBonusData")
        .Property("Id", &T::Id)
        .Property("Spawnable", &T::Spawnable)
        .Property("SetId", &T::SetId)
        .Property("PieceNumber", &T::PieceNumber)
        .Property("Params", &T::Params);
}

// SetTags is likewise a data member, a list of tags, and not a setter as in BaseEquipmentData.
RowSchema<SetDistributionData> SetDistributionData::Describe() {
    using T = SetDistributionData;
    return RowSchema<T>("Framework.SetDistributionData")
        .Property("Id", &T::Id)
        .Property("StartItemLevel", &T::StartItemLevel)
        .Property("EndItemLevel", &T::EndItemLevel)
        .Property("SetTags", &T::SetTags);
}

// --- runes, materials, boosters ------------------------------------------------------------------

RowSchema<RuneData> RuneData::Describe() {
    using T = RuneData;
    // The three affix lists stay separate, so one rune can carry different affixes for a weapon,
    // an armor piece and an accessory.
    return RowSchema<T>("Framework.RuneData")
        .Property("Id", &T::Id)
        .Property("Name", &T::Name)
        .Property("Tags", &T::Tags)
        .Property("Type", &T::Type)
        .Property("Level", &T::Level)
        .Property("Capacity", &T::Capacity)
        .Property("WeaponAffix", &T::WeaponAffix)
        .Property("ArmorAffix", &T::ArmorAffix)
        .Property("AccessoryAffix", &T::AccessoryAffix)
        .Property("Color", &T::Color)
        .Property("NameKey", &T::NameKey)
        .Property("DescKey", &T::DescKey);
}

// Rarity is a MaterialRarity here, not the ItemRarity used by equipment and chests, so the two
// must not be compared by number.
RowSchema<MaterialData> MaterialData::Describe() {
    using T = MaterialData;
    return RowSchema<T>("Framework.MaterialData")
        .Property("Id", &T::Id)
        .Property("Spawnable", &T::Spawnable)
        .Property("MaterialType", &T::MaterialType)
        .Property("Rarity", &T::Rarity)
        .Property("SellPrice", &T::SellPrice)
        .Property("Tags", &T::Tags)
        .Property("Capacity", &T::Capacity)
        .Property("NameKey", &T::NameKey)
        .Property("DescKey", &T::DescKey);
}

std::string LootTableData::ToString() const {
    std::string s = "<b>--- Loot Table Data ---</b>\n";
    s += "<b>Id:</b> " + Id + "\n";
    s += "<b>Spawnable:</b> " + RowText::Of(Spawnable) + "\n";
    s += "<b>MonsterLevel:</b> (" + std::to_string(MonsterLevel.x) + ", " + std::to_string(MonsterLevel.y) + ")\n";
    s += "<b>RollType:</b> " + RowText::Of(RollType) + "\n";
    // Loot entries are joined with nothing added between them. MonsterTags and Weights do not
    // appear in this dump.
    for (const auto& loot : LootParams) s += loot.ToString();
    s += "\n";
    return s;
}

RowSchema<LootTableData> LootTableData::Describe() {
    using T = LootTableData;
    return RowSchema<T>("Framework.LootTableData")
        .Property("Id", &T::Id)
        .Property("Spawnable", &T::Spawnable)
        .Property("MonsterTags", &T::MonsterTags)
        .Property("MonsterLevel", &T::MonsterLevel)
        .Property("RollType", &T::RollType)
        .Property("Weights", &T::Weights)
        .Property("LootParams", &T::LootParams);
}

// AffixParams is a list of plain strings, so its entries are stored as text and not split into
// affix records at this point.
RowSchema<BoosterData> BoosterData::Describe() {
    using T = BoosterData;
    return RowSchema<T>("Framework.BoosterData")
        .Property("Id", &T::Id)
        .Property("Tags", &T::Tags)
        .Property("NameKey", &T::NameKey)
        .Property("DescKey", &T::DescKey)
        .Property("IconName", &T::IconName)
        .Property("AffixParams", &T::AffixParams)
        .Property("Capacity", &T::Capacity);
}

// --- chests and blacksmith -----------------------------------------------------------------------

RowSchema<ChestGameplayData> ChestGameplayData::Describe() {
    using T = ChestGameplayData;
    // The text of Id carries meaning: IsBaseChest looks for a "-" anywhere in it, so "3-1" counts
    // as a base row and "12" does not. Renaming an id can therefore change how the chest is
    // treated.
    return RowSchema<T>("Framework.ChestGameplayData")
        .Property("Id", &T::Id)
        .Property("Rarity", &T::Rarity)
        .Property("Weight", &T::Weight)
        .Property("MonsterStatMul", &T::MonsterStatMul)
        .Property("RollType", &T::RollType)
        .Property("LootWeights", &T::LootWeights)
        .Property("LootParams", &T::LootParams);
}

// A cost belongs to a rarity together with a band of levels, so several rows may share one Rarity
// and differ only in LevelMin and LevelMax.
RowSchema<UpgradeRarityCostData> UpgradeRarityCostData::Describe() {
    using T = UpgradeRarityCostData;
    return RowSchema<T>("Framework.UpgradeRarityCostData")
        .Property("Id", &T::Id)
        .Property("Rarity", &T::Rarity)
        .Property("LevelMin", &T::LevelMin)
        .Property("LevelMax", &T::LevelMax)
        .Property("Cost", &T::Cost);
}

// EnhanceLevel is loaded as a plain value and does not act as the key, so the rows have to stay in
// step order. MaterialCost is a single loot record, so one step asks for one kind of material
// entry besides the gold.
RowSchema<BlackSmithLegendSetting> BlackSmithLegendSetting::Describe() {
    using T = BlackSmithLegendSetting;
    return RowSchema<T>("Framework.BlackSmithLegendSetting")
        .Property("EnhanceLevel", &T::EnhanceLevel)
        .Property("BaseStatMul", &T::BaseStatMul)
        .Property("EnhanceGoldCost", &T::EnhanceGoldCost)
        .Property("MaterialCost", &T::MaterialCost)
        .Property("SuccessRate", &T::SuccessRate);
}

}  // namespace Framework
