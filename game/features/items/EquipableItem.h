/*
 * Keeps what an item is in const public fields and leaves its marks open for owners such as
 * EquipmentBag and EquipmentHandler to write. The lists are readable through const references,
 * while changes go through the Add, Swap and Clear methods, which also inform the affix. Prices
 * and level requirement are worked out when asked for, whereas the name is cached by OnLocalizing.
 * Copies share most of their state with the original through shared pointers.
 */
#pragma once
// Every wearable thing (weapons, armour, jewellery, costume pieces, pets): its identity, numbers,
// level requirement, base stat, five affix lists and sockets. Wearing it pushes all its modifiers
// on the wearer's stat group in a fixed order; the item itself never rolls anything.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/stat/Stat.h"
#include "game/data/rows/ItemRows.h"
#include "game/data/tables/EnumCollection.h"
#include "game/data/tables/GameEnums.h"
#include "game/features/items/Affixes.h"
#include "game/features/items/BaseRuntimeItem.h"
#include "game/features/items/ItemSockets.h"
#include "host/events/MulticastEvent.h"
#include "host/math/Vector.h"

namespace Framework::Items {

using Data::CharacterType;
using Data::ItemRarity;
using Data::SlotType;

class EquipableItem;
using ItemPtr = std::shared_ptr<EquipableItem>;

// Held by shared_ptr throughout: Create and DeepCopy both return an ItemPtr. Use Create for a new
// item, since construction alone does not register it.
class EquipableItem : public BaseRuntimeItem,
                      public Tallowpine::Localization::ILocalizable,
                      public std::enable_shared_from_this<EquipableItem> {
public:
    using AffixDelegate = std::function<void(BaseAffix& affix)>;
    using EnhanceDelegate = std::function<void(int level)>;

    // Made and registered with the localization manager, so Name is set on return.
    static ItemPtr Create(Data::ItemType itemType, SlotType slot, std::string iconId, std::string baseTypeId,
                          std::shared_ptr<const EquipmentSetData> setData, std::string baseNameKey, std::string typeName,
                          int itemLevel, int dataTier, int levelRequirement, ItemRarity rarity, std::vector<std::string> tags,
                          float price, float enhancePrice, int maxEnhanceLevel, CharacterType allowEquipCharacterType);
    // Public because make_shared must be able to call it. An item built this way has an empty Name
    // until OnLocalizing runs.
    EquipableItem(Data::ItemType itemType, SlotType slot, std::string iconId, std::string baseTypeId,
                  std::shared_ptr<const EquipmentSetData> setData, std::string baseNameKey, std::string typeName, int itemLevel,
                  int dataTier, int levelRequirement, ItemRarity rarity, std::vector<std::string> tags, float price,
                  float enhancePrice, int maxEnhanceLevel, CharacterType allowEquipCharacterType);
    // A field copy: the base stat is a clone, lists, sockets, tags, set and requirement are shared.
    EquipableItem(const EquipableItem& other);
    // The const identity fields rule out assignment, so a changed kind of item means a new object.
    EquipableItem& operator=(const EquipableItem&) = delete;
    ~EquipableItem() override;

    // ---- identity and marks ----
    float OriginalBaseStat = 0.f;  // the base stat as first rolled; enhancements grow from it
    const Data::ItemType ItemType;
    const std::string BaseTypeId;
    // EquipmentHandler looks up the place to wear the item by this value, and IsEquipped there
    // relies on it too, so it cannot change after construction.
    const SlotType Slot;
    ItemRarity Rarity;  // storing it changes nothing else
    const std::string TypeName;
    bool IsLocked = false;
    // Set by EquipmentBag when the item enters the inventory and cleared when it leaves or is
    // marked as old; the bag scans this mark to answer HasNewItem.
    bool IsNew = false;
    // Written by EquipmentHandler together with CurrentEquippedCharacter. Setting it by hand
    // neither pushes nor removes modifiers.
    bool IsEquipped = false;
    CharacterType CurrentEquippedCharacter = CharacterType::None;
    CharacterType AllowEquipCharacterType;
    float Exp = 0.f;
    int ItemTier = 0;  // costume or legendary tier; 0 otherwise

    // Returns the text cached at the last OnLocalizing, so it does no lookup and is empty before
    // the first one.
    std::string Name() const override { return _itemName; }
    const std::string& IconId() const { return _iconId; }
    int ItemLevel() const { return _itemLevel; }
    int DataTier() const { return _dataTier; }
    int EnhanceLevel() const { return _enhanceLevel; }
    int MaxEnhanceLevel() const { return _maxEnhanceLevel; }
    const std::shared_ptr<const EquipmentSetData>& SetData() const { return _setData; }
    std::string SetId() const { return _setData ? _setData->Id : std::string(); }
    std::string SetGraphicId() const { return SetId(); }
    std::string SetName() const;
    // Looked up first by the icon database, which falls back to IconId.
    std::string PossibleAlternativeIconId() const { return SetId() + _baseNameKey; }
    const std::string& BaseNameKey() const { return _baseNameKey; }
    Host::Color ItemColor() const;
    void SetItemRarity(ItemRarity rarity) { Rarity = rarity; }

    // ---- numbers ----
    const std::shared_ptr<StatAffix>& BaseStatAffix() const { return _baseStatAffix; }
    // Falls back to 0 for an item whose base stat has not been set, so callers need no null check.
    float BaseStatValue() const { return _baseStatAffix ? _baseStatAffix->Value() : 0.f; }
    std::string BaseStatDesc() const { return _baseStatAffix ? _baseStatAffix->AffixDescription() : std::string(); }
    // The value with modifiers, cut to a whole number: 12.9 reads as 12. The stat is created with
    // bounds of 1 and 100.
    int LevelRequirement() const { return static_cast<int>(_levelRequirement->Value()); }
    // The requirement without modifiers, useful for showing how far they have moved it.
    int BaseLevelRequirement() const { return static_cast<int>(_levelRequirement->BaseValue()); }
    bool ReachMaxEnhanceLevel() const { return _enhanceLevel == _maxEnhanceLevel; }
    float Price() const;
    float EnhancePrice() const;

    // ---- lists ----
    const std::vector<AffixPtr>& HiddenAffixes() const { return *_hiddenAffixes; }
    // A live view of the item's own vector, like the other list accessors. Adding to or clearing
    // the list while iterating over it invalidates the iteration, so copy it first if the loop may
    // change it.
    const std::vector<AffixPtr>& SpecialAffixes() const { return *_specialAffixes; }
    const std::vector<AffixPtr>& BaseAffixes() const { return *_baseAffixes; }
    const std::vector<AffixPtr>& PrimaryAffixes() const { return *_primaryAffixes; }
    const std::vector<AffixPtr>& SecondaryAffixes() const { return *_secondaryAffixes; }
    const std::vector<SocketPtr>& Sockets() const { return *_sockets; }
    int BaseAffixNumber() const { return static_cast<int>(_baseAffixes->size()); }
    int PrimaryAffixNumber() const { return static_cast<int>(_primaryAffixes->size()); }
    int SecondaryAffixNumber() const { return static_cast<int>(_secondaryAffixes->size()); }
    int SocketNumber() const { return static_cast<int>(_sockets->size()); }
    bool HasSpecialAffixes() const { return !_specialAffixes->empty(); }
    bool HasPrimaryAffixes() const { return !_primaryAffixes->empty(); }
    bool HasSecondaryAffixes() const { return !_secondaryAffixes->empty(); }
    bool HasSockets() const { return !_sockets->empty(); }
    bool FullSockets() const;

    // ---- classification ----
    bool IsArmorItem() const;
    bool IsAccessoryItem() const { return Slot == SlotType::Ring || Slot == SlotType::Amulet; }
    bool IsWeaponItem() const { return Slot == SlotType::Weapon; }
    bool IsCostumeItem() const { return Data::SlotTypeHelper::IsCostumeType(Slot); }
    // Compares the enumerators' numeric values, so it depends on ItemRarity being declared from
    // worst to best. The test is strict: an equal rarity is not better.
    bool IsRarityBetterThan(ItemRarity rarity) const { return static_cast<int>(Rarity) > static_cast<int>(rarity); }
    bool HasTag(const std::string& tag) const;
    bool HasHiddenAffix(const std::string& id) const { return HasId(*_hiddenAffixes, id); }
    bool HasSpecialAffix(const std::string& id) const { return HasId(*_specialAffixes, id); }
    bool HasPrimaryAffix(const std::string& id) const { return HasId(*_primaryAffixes, id); }
    bool HasSecondaryAffix(const std::string& id) const { return HasId(*_secondaryAffixes, id); }
    // The Type variants match an affix's GroupId, whereas HasPrimaryAffix and its siblings match
    // its Id. Two affixes with different Ids in one group make the count 2.
    bool HasPrimaryAffixType(const std::string& groupId) const { return CountGroup(*_primaryAffixes, groupId) > 0; }
    bool HasSecondaryAffixType(const std::string& groupId) const { return CountGroup(*_secondaryAffixes, groupId) > 0; }
    int CountPrimaryAffixType(const std::string& groupId) const { return CountGroup(*_primaryAffixes, groupId); }
    int CountSecondaryAffixType(const std::string& groupId) const { return CountGroup(*_secondaryAffixes, groupId); }

    // ---- level requirement ----
    void AddLevelRequirementModifier(const Tallowpine::Stat::StatModifierPtr& modifier) { _levelRequirement->AddModifier(modifier); }
    void RemoveLevelRequirementModifier(const Tallowpine::Stat::StatModifierPtr& modifier) {
        _levelRequirement->RemoveModifier(modifier);
    }
    // Copies made by DeepCopy share this stat, so a new base value shows on them as well.
    void SetLevelRequirementBaseValue(float value) { _levelRequirement->SetBaseValue(value); }

    // ---- affix lists ----
    // Does not equip: a worn item gets the new base stat when its owner applies it again.
    void SetBaseStat(std::shared_ptr<StatAffix> baseStat);
    // The Add methods differ only in the target list; the shared helper appends, informs the affix
    // and raises the event. The affix must not be null. Hidden affixes have no swap or clear, so
    // once added they stay.
    void AddHiddenAffix(AffixPtr affix) { Add(*_hiddenAffixes, std::move(affix)); }
    void AddSpecialAffix(AffixPtr affix) { Add(*_specialAffixes, std::move(affix)); }
    void AddBaseAffix(AffixPtr affix) { Add(*_baseAffixes, std::move(affix)); }
    void AddPrimaryAffix(AffixPtr affix) { Add(*_primaryAffixes, std::move(affix)); }
    void AddSecondaryAffix(AffixPtr affix) { Add(*_secondaryAffixes, std::move(affix)); }
    void SwapBaseAffix(const AffixPtr& oldAffix, AffixPtr newAffix) { Swap(*_baseAffixes, oldAffix, std::move(newAffix)); }
    void SwapPrimaryAffix(const AffixPtr& oldAffix, AffixPtr newAffix) { Swap(*_primaryAffixes, oldAffix, std::move(newAffix)); }
    void SwapSecondaryAffix(const AffixPtr& oldAffix, AffixPtr newAffix) {
        Swap(*_secondaryAffixes, oldAffix, std::move(newAffix));
    }
    // A cleared affix is no longer reached by the item's OnUnequip, so take a worn item off the
    // stats before clearing. The same order applies to swaps and to sockets.
    void ClearSpecialAffixes() { Clear(*_specialAffixes); }
    void ClearBaseAffixes() { Clear(*_baseAffixes); }
    void ClearPrimaryAffixes() { Clear(*_primaryAffixes); }
    void ClearSecondaryAffixes() { Clear(*_secondaryAffixes); }

    // ---- sockets ----
    ItemSocket& AddSocket();
    // The new socket starts empty, so the occupied check in ItemSocket::Add cannot refuse the
    // socketable.
    ItemSocket& AddSocket(SocketablePtr socketable);
    void ClearSockets() { _sockets->clear(); }  // tells nothing to the socketed things
    bool TryGetSocket(int index, ItemSocket*& socket) const;

    // ---- enhancement counter ----
    bool Enhance();
    bool EnhanceToLevel(int level);

    // ---- wearing ----
    // Base stat, hidden, special, base, primary, secondary, then each used socket front to back.
    void OnEquip(Attributes::IStatGroup& stats);
    void OnUnequip();

    ItemPtr DeepCopy() const;
    std::string ToString() const override;
    void OnLocalizing(SystemLanguage language) override;

    // Raised by SetBaseStat and by the Add methods once the affix has been attached.
    [[nodiscard]] Host::EventSubscription SubscribeAddAffix(AffixDelegate callback);
    // Raised by the Clear methods for each affix before it is detached; swaps and a replaced base
    // stat do not raise it.
    [[nodiscard]] Host::EventSubscription SubscribeRemoveAffix(AffixDelegate callback);
    [[nodiscard]] Host::EventSubscription SubscribeEnhance(EnhanceDelegate callback);

private:
    // Made on the first subscription: most items are never listened to.
    struct Events {
        // Listeners get a reference, not a shared pointer. After a clear the affix may be
        // destroyed, so a listener must not keep its address.
        Host::MulticastEvent<BaseAffix&> OnAddAffix;
        Host::MulticastEvent<BaseAffix&> OnRemoveAffix;
        Host::MulticastEvent<int> OnEnhance;
    };
    using AffixList = std::vector<AffixPtr>;
    static bool HasId(const AffixList& list, const std::string& id);
    static int CountGroup(const AffixList& list, const std::string& groupId);
    void Add(AffixList& list, AffixPtr affix);
    void Swap(AffixList& list, const AffixPtr& oldAffix, AffixPtr newAffix);
    void Clear(AffixList& list);
    void RaiseAdd(BaseAffix& affix) const;
    Events& EnsureEvents();

    // Never null. The copy constructor copies these pointers, not the vectors, so an item and its
    // copy see one set of lists.
    std::shared_ptr<AffixList> _hiddenAffixes, _specialAffixes, _baseAffixes, _primaryAffixes, _secondaryAffixes;
    std::shared_ptr<std::vector<SocketPtr>> _sockets;
    std::shared_ptr<Tallowpine::Stat::Stat> _levelRequirement;
    std::string _baseNameKey;
    std::string _iconId;
    // Null for an item outside any set; the id and name getters then give empty strings. The data
    // is const because it can be shared by many items.
    std::shared_ptr<const EquipmentSetData> _setData;
    int _itemLevel;
    int _dataTier;
    int _maxEnhanceLevel;
    // The price before enhancement; Price feeds it to the formula with the current level and
    // leaves it unchanged.
    float _basePrice;
    float _baseEnhancePrice;
    int _enhanceLevel = 0;
    // Null until SetBaseStat is called, which is why the equip walk and the BaseStat getters test
    // it.
    std::shared_ptr<StatAffix> _baseStatAffix;
    std::string _itemName;
    // Left out of the copy constructor, so subscriptions belong to one item object.
    std::unique_ptr<Events> _events;
};

}  // namespace Framework::Items
