/*
 * Splits the work into building blocks that add one part to an item and makers that call them in
 * sequence. A maker first settles a base row and a set, then has the base stat, affixes and
 * sockets added; these steps read what is already on the item, such as its rarity, level and tags.
 * Cloning and loading both go through the saved form, AffixSaveData, so they share one path. Rolls
 * use one shared generator, so a change in the number or order of draws changes what later rolls
 * give.
 */
#pragma once
// Makes equipment items from the item database's tables: picks a base row and a set, builds the
// raw item, rolls its base stat, affixes from the pools and sockets, all from the shared
// generator in a fixed order. It also improves items and makes legendary, authored, copied and
// saved ones. Built once by the hub; keeps no state between calls.

#include <memory>
#include <string>
#include <vector>

#include "game/data/rows/ItemRows.h"
#include "game/features/items/AffixRoller.h"
#include "game/features/items/EquipableItem.h"
#include "game/features/items/ItemDatabase.h"

namespace Framework::Items {

// What the factory reads of the player: the profile, a floor above, implements it.
class IPlayerLevel {
public:
    virtual ~IPlayerLevel() = default;
    virtual int PlayerLevel() const = 0;
};

// The legendary enhance values of the blacksmith's tables (crafting, a floor above, implements it).
class ILegendaryEnhanceBase {
public:
    virtual ~ILegendaryEnhanceBase() = default;
    // The row's lowest base stat x (1 + the legendary BaseStatMul of levels 1..enhanceLevel).
    virtual float GetLegendaryEnhanceBase(const BaseEquipmentData& row, int enhanceLevel) const = 0;
};

// The saved form of one affix.
struct AffixSaveData {
    // Looked up again on load. An id that its pool or sheet does not have drops only this affix,
    // and the rest of the list still loads.
    std::string Id;
    std::vector<std::string> SerializedValues;
};

// What a seeded item loot carries into creation.
struct ItemLootParams {
    ItemRarity Rarity = ItemRarity::Normal;
    int ItemLevel = 1;
    std::vector<std::string> Tags;
    int Seed = 0;
};

// An item described by hand in an authored asset.
struct EquipableItemObjectData {
    // One hand-written stat. The same shape serves the base stat and the affixes, and its value is
    // used as written, with no roll.
    struct CustomStat {
        CustomStat() = default;
        CustomStat(std::string id, std::string modName, StatModType type, float modValue)
            : id(std::move(id)), modName(std::move(modName)), modType(type), modValue(modValue) {}
        // For the base stat this is the id of the base equipment row; for an affix it is the id of
        // the affix row.
        std::string id;
        std::string modName;
        // Cast by number to ModType when the stat is made, so the values of the two enums must
        // keep matching.
        StatModType modType = StatModType::Flat;
        float modValue = 0.f;
        std::string descKey() const;
        std::string ToString() const;
    };
    // Id and description key of the hidden affix that carries an authored item's level difference.
    static constexpr const char* LevelRequirementId = "ReduceLevelRequirement";
    static constexpr const char* LevelRequirementModDesc = "Affix_ReduceLevelRequirement";
    std::string name;  // the asset's own name
    bool isCostume = false;
    Data::ItemType itemType = Data::ItemType::Helm;
    ItemRarity rarity = ItemRarity::Normal;
    int itemLevel = 1;
    // A request, not a promise: the slot's highest socket count with a weight above zero caps it.
    // With 4 here and a cap of 3 the target is 3.
    int socketNumber = 0;
    // Enters the hidden affix as itemLevel minus this value: item level 30 with 20 here gives 10.
    int requireLevel = -1;
    int tierLevel = 0;
    std::string setId;
    // Its id picks the base row, and its modValue becomes both the original and the current base
    // stat.
    CustomStat baseEquipmentData;
    // Each list is matched by id with its own source, so an id in the wrong list is skipped unless
    // that source has it too. The first primaryAffix entry also names the required stat of a
    // black-market item, which is not made when that list is empty.
    std::vector<CustomStat> baseAffix, primaryAffix, secondaryAffix, specialAffix;
    std::string ToString() const;
};

// Const covers only the factory's own members: its methods still change the items passed in and
// advance the shared generator, so two equal calls can give different items.
class ItemFactory {
public:
    // The four rollers have one type, so two swapped arguments still compile and would draw
    // affixes from the wrong pool. The collaborators are kept as references and not owned, so they
    // must outlive the factory.
    ItemFactory(IPlayerLevel& playerData, ItemDatabase& itemDatabase, AffixFactory& affixFactory, AffixRoller& baseAffixRoller,
                AffixRoller& primaryAffixRoller, AffixRoller& secondaryAffixRoller, AffixRoller& specialAffix,
                ILegendaryEnhanceBase& blacksmithDatabase);

    const AffixRoller& BaseAffixRoller() const { return _baseAffixRoller; }
    const AffixRoller& SpecialAffixRoller() const { return _specialAffixRoller; }
    const ItemDatabase& Database() const { return _itemDatabase; }

    // ---- building blocks ----
    ItemPtr CreateRawItem(Data::ItemType type, ItemRarity rarity, int itemLevel, const BaseEquipmentData& baseEquipmentData,
                          const SetRow& setData) const;
    ItemPtr CreateRawItem(Data::ItemType type, ItemRarity rarity, int itemLevel, int levelRequirement,
                          const BaseEquipmentData& baseEquipmentData, const SetRow& setData) const;
    void RollBaseStat(EquipableItem& item, bool addMul) const;
    void SetBaseStat(EquipableItem& item, const BaseEquipmentData& baseEquipmentData, bool addMul) const;
    void CopyBaseStat(EquipableItem& item, float value) const;
    void RollBaseAffixes(EquipableItem& item) const;
    void RollPrimaryAffixes(EquipableItem& item, int allowDuplicateNumber) const;
    void RollPrimaryAffixes(EquipableItem& item, int allowDuplicateNumber, int affixNumber, AffixRows& availableAffixes) const;
    void RollSecondaryAffixes(EquipableItem& item) const;
    // affixNumber is the count to add, not the total wanted: the black-market maker subtracts what
    // the item already has, so a total of 3 on an item with 1 asks for 2.
    void RollSecondaryAffixes(EquipableItem& item, int affixNumber, AffixRows& availableAffixes) const;
    void RollMaxPrimaryAffixes(EquipableItem& item, int allowDuplicateNumber) const;
    void RollMaxSecondaryAffixes(EquipableItem& item) const;
    void RollSocketNumber(EquipableItem& item) const;

    // ---- makers ----
    ItemPtr CreateEquipment(Data::ItemType type, ItemRarity rarity, int itemLevel, const BaseEquipmentData& baseEquipmentData,
                            const SetRow& setData) const;
    ItemPtr CreateEquipmentNoSocket(Data::ItemType type, ItemRarity rarity, int itemLevel,
                                    const BaseEquipmentData& baseEquipmentData, const SetRow& setData) const;
    ItemPtr CreateEquipment(Data::ItemType type, ItemRarity rarity, int itemLevel, const SetRow& setData) const;
    ItemPtr CreateEquipmentNoSocket(Data::ItemType type, ItemRarity rarity, int itemLevel, const SetRow& setData) const;
    ItemPtr CreateEquipment(Data::ItemType type, ItemRarity rarity, int itemLevel, const std::string& setId) const;
    ItemPtr CreateEquipmentNoSocket(Data::ItemType type, ItemRarity rarity, int itemLevel, const std::string& setId) const;
    ItemPtr CreateEquipment(Data::ItemType type, ItemRarity rarity, int itemLevel) const;
    ItemPtr CreateEquipmentNoSocket(Data::ItemType type, ItemRarity rarity, int itemLevel) const;
    ItemPtr CreateEquipmentNoSocket(Data::ItemType type, ItemRarity rarity, int itemLevel, int levelRequirement,
                                    const std::string& setId) const;
    bool TryCreateEquipment(ItemRarity rarity, int itemLevel, const std::vector<std::string>& tags, ItemPtr& item) const;
    // Under the loot's seed: the shared generator continues afterwards as if nothing was drawn.
    bool TryCreateEquipment(const ItemLootParams& itemLoot, ItemPtr& item) const;
    bool TryCreateEquipment(Data::ItemType itemType, ItemRarity rarity, int itemLevel, const std::string& setId,
                            const std::vector<std::string>& tags, ItemPtr& item) const;
    bool TryCreateEquipment(ItemRarity rarity, int itemLevel, const std::string& setId, const std::vector<std::string>& tags,
                            ItemPtr& item) const;
    bool TryCreateEquipmentFilterCurrentCharacterWeapon(ItemRarity rarity, int itemLevel, const std::vector<std::string>& tags,
                                                        ItemPtr& item) const;
    bool TryCreateEquipmentFilterCurrentCharacterWeapon(const ItemLootParams& itemLoot, ItemPtr& item) const;
    bool TryCreateEquipmentLevelLimit(ItemRarity rarity, int itemLevel, const std::vector<std::string>& tags, ItemPtr& item) const;
    bool TryCreateEquipmentLevelLimitCurrentCharacterWeapon(ItemRarity rarity, int itemLevel,
                                                            const std::vector<std::string>& tags, ItemPtr& item) const;
    std::vector<ItemPtr> CreateSet(Data::ItemType weaponType, const std::string& setId, int itemLevel, ItemRarity rarity) const;
    void FilterLockedItemByLevel(BaseRows& list) const;
    int GetItemLevelBaseOnPlayerLevel(Data::ItemType itemType, int playerLevel) const;

    // ---- improvement ----
    bool EnhanceItem(EquipableItem& item) const;
    bool EnhanceLegendItem(EquipableItem& item) const;
    float GetEnhanceStatValue(const EquipableItem& item, const BaseEquipmentData& baseEquipmentData) const;
    float NextEnhanceStatValue(const EquipableItem& item) const;
    // The source item is read only; the result comes out through upgradedItem, so replacing the
    // old item is left to the caller.
    bool UpgradeItemRarity(const EquipableItem& item, ItemRarity rarity, ItemPtr& upgradedItem) const;
    void RerollAffixes(EquipableItem& item, const std::vector<AffixPtr>& keptBaseAffixes,
                       const std::vector<AffixPtr>& keptPrimaryAffixes, const std::vector<AffixPtr>& keptSecondaryAffixes) const;
    void RerollAffixesInPlace(EquipableItem& item, const std::vector<AffixPtr>& keptBaseAffixes,
                              const std::vector<AffixPtr>& keptPrimaryAffixes,
                              const std::vector<AffixPtr>& keptSecondaryAffixes) const;
    void RerollAffixesKeepAll(EquipableItem& item) const;
    void RerollAffixValues(EquipableItem& item, const std::vector<AffixPtr>& keptBaseAffixes,
                           const std::vector<AffixPtr>& keptPrimaryAffixes,
                           const std::vector<AffixPtr>& keptSecondaryAffixes) const;
    void RerollAffixValuesForBetter(EquipableItem& item) const;
    bool RollPrimaryAffix(const EquipableItem& item, AffixPtr& affix, bool duplicate) const;
    bool RollSecondaryAffix(const EquipableItem& item, AffixPtr& affix, bool duplicate) const;
    bool RollBaseAffix(const EquipableItem& item, AffixPtr& newAffix) const;
    bool TryRollAffixValue(const EquipableItem& item, const AffixRoller& affixRoller, const std::string& affixGroupId,
                           AffixPtr& affix) const;

    // ---- legendary, authored, copied and saved items ----
    bool TryCreateLegendaryItem(Data::ItemType type, int tier, const std::string& setId,
                                const std::vector<std::string>& specialAffixTags, ItemPtr& item) const;
    // Adds at most one special affix. Rarity and item level act as filters, so both must be
    // settled before the call.
    void RollSpecialAffix(EquipableItem& item, const std::vector<std::string>& tags) const;
    // Returns null when the base row is not found, so test the result.
    ItemPtr CreateEquipment(const EquipableItemObjectData& itemData) const;
    void SetSocketNumber(EquipableItem& item, int expectSocketNumber) const;
    // Takes the item type and the first primary affix from the template and rolls the rest.
    // Returns null when no base row covers the level, no set is distributed there or the template
    // has no primary affix.
    ItemPtr CreateEquipmentWithSameTypePrimaryAffixFrom(const EquipableItemObjectData& itemData, ItemRarity rarity,
                                                        int playerLevel, const std::vector<std::string>& tags,
                                                        int minAffixNumber, int minSocket) const;
    void RollPrimaryAffixesWithRequiredAffix(EquipableItem& item, const std::string& modName, const std::string& modType,
                                             int minAffixNumber) const;
    // Adds on top of the sockets the item already has, unlike SetSocketNumber, which fills up to a
    // target.
    void RollEqualSocketNumber(EquipableItem& item, int minSocket) const;
    ItemPtr CloneEquipment(Data::ItemType type, const EquipableItem& item) const;
    // Five neighbouring lists share one type and are told apart by order alone: hidden, special,
    // base, primary, secondary. A swap compiles, but the ids would then be looked up in the wrong
    // place.
    ItemPtr CreateEquipment(Data::ItemType type, ItemRarity rarity, int itemLevel, const std::string& setId,
                            const std::string& baseTypeId, float originalBaseStat, float baseStat, int enhanceLevel,
                            const std::vector<AffixSaveData>& hiddenAffixes, const std::vector<AffixSaveData>& specialAffixes,
                            const std::vector<AffixSaveData>& baseAffixes, const std::vector<AffixSaveData>& primaryAffixes,
                            const std::vector<AffixSaveData>& secondaryAffixes) const;

private:
    const BaseEquipmentData* FindBaseRow(const EquipableItem& item) const;  // logs when missing
    std::shared_ptr<StatAffix> MakeBaseStat(const BaseEquipmentData& row, float value) const;
    ItemPtr Full(Data::ItemType type, ItemRarity rarity, int itemLevel, const BaseEquipmentData& row, const SetRow& set,
                 bool sockets) const;
    ItemPtr ByRow(Data::ItemType type, ItemRarity rarity, int itemLevel, const SetRow& set, bool sockets) const;
    bool TryFromRow(const BaseRow& row, ItemRarity rarity, int itemLevel, const SetRow& set, ItemPtr& item) const;
    bool TryDistributed(const BaseRow& row, ItemRarity rarity, int itemLevel, ItemPtr& item) const;
    bool TryUniformDistributed(BaseRows rows, ItemRarity rarity, int itemLevel, ItemPtr& item) const;
    // A null pool means the SpecialAffix sheet is searched instead; add names the item method that
    // receives each restored affix, and so the list it lands in.
    void LoadAffixes(EquipableItem& item, const std::vector<AffixSaveData>& saved, const AffixRoller* pool,
                     void (EquipableItem::*add)(AffixPtr)) const;
    void LoadAffixesOf(EquipableItem& item, const EquipableItem& from) const;

    ItemDatabase& _itemDatabase;
    AffixRoller& _specialAffixRoller;
    ILegendaryEnhanceBase& _blacksmithDatabase;
    AffixRoller& _baseAffixRoller;
    AffixRoller& _primaryAffixRoller;
    AffixRoller& _secondaryAffixRoller;
    // Makes new instances for rolls and restores saved ones; authored stats bypass it through
    // StatAffix::Create.
    AffixFactory& _affixFactory;
    IPlayerLevel& _playerData;
};

}  // namespace Framework::Items
