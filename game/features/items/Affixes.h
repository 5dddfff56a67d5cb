#pragma once
// The effects an item, a rune, a booster, a set bonus, a pet or a monster carries, and the one
// registry that makes them from sheet rows and cells: the first parameter of every affix
// description names the creator. A creator rolls a new affix or rebuilds a saved one.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/localization/ILocalizationManager.h"
#include "framework/stat/StatModifier.h"
#include "game/battle/actors/stats/IStatGroup.h"

namespace Framework {
struct AffixData;
namespace Data {
class Formula;
}
namespace Character {
class Actor;
}
}  // namespace Framework

namespace Framework::Items {

class EquipableItem;
class ItemSocket;
class BaseAffix;
using AffixPtr = std::shared_ptr<BaseAffix>;
using Tallowpine::Localization::SystemLanguage;
using ModType = Tallowpine::Stat::StatModType;

// Registers a localizable for its life; without a localization manager it is told English once,
// so texts are filled either way.
void RegisterLocalizable(const std::shared_ptr<Tallowpine::Localization::ILocalizable>& localizable);

// The invariant single-precision text saves use ("12.5", "0.3333333"), whatever the locale.
std::string FloatToInvariantText(float value);
bool TryParseInvariantFloat(std::string_view text, float& value);
bool TryParseInvariantInt(std::string_view text, int& value);

class BaseAffix : public Tallowpine::Localization::ILocalizable {
public:
    BaseAffix(std::string id, std::string groupId, std::string descKey)
        : Id(std::move(id)), GroupId(std::move(groupId)), DescKey(std::move(descKey)) {}
    ~BaseAffix() override = default;

    std::string Id;       // the row that made it; "base" for an item's base stat
    std::string GroupId;  // one group = one kind (same stat and modifier type)
    std::string DescKey;

    virtual void SetAffixDescription(std::string description) { _description = std::move(description); }
    virtual const std::string& AffixDescription() const { return _description; }
    virtual std::vector<std::string> SerializedValues() const = 0;
    // The same values into a list the caller keeps: a save refills last save's strings in place.
    virtual void CopySerializedValues(std::vector<std::string>& into) const { into = SerializedValues(); }
    // Every field copied, references shared.
    virtual AffixPtr Clone() const = 0;
    // A copy with a modifier of its own, for one socket: a shared rune kind must not share the
    // modifier between the items it sits in.
    virtual AffixPtr CopyForSocket() const { return Clone(); }
    virtual void OnAddToItem(EquipableItem& item) { (void)item; }
    virtual void OnRemoveFromItem(EquipableItem& item) { (void)item; }
    virtual void OnEquip(Attributes::IStatGroup& stats) { (void)stats; }
    virtual void OnUnequip() {}
    // The wearer's hit and kill; the base does nothing, and no affix acts on them yet.
    virtual void OnHitTarget(Character::Actor& owner, Character::Actor& target) {
        (void)owner;
        (void)target;
    }
    virtual void OnKillTarget(Character::Actor& owner, Character::Actor& target) {
        (void)owner;
        (void)target;
    }
    // 0 for the same object, 1 for none, else by description, then by id (ordinal).
    virtual int CompareTo(const BaseAffix* other) const;
    virtual std::string ToString() const { return Id; }

protected:
    std::string _description;
};

// One modifier on one named stat of the wearer.
class StatAffix : public BaseAffix {
public:
    // Made and registered with the localization manager.
    static std::shared_ptr<StatAffix> Create(std::string id, std::string groupId, std::string descKey, std::string statName,
                                             ModType modType, float value);
    StatAffix(std::string id, std::string groupId, std::string descKey, std::string statName, ModType modType, float value);
    ~StatAffix() override;

    const std::string& StatName() const { return _statName; }
    float Value() const { return _modifier->Value(); }
    ModType ModifierType() const { return _modifier->Type(); }
    const Tallowpine::Stat::StatModifierPtr& Modifier() const { return _modifier; }

    std::vector<std::string> SerializedValues() const override { return serializedValue; }
    void CopySerializedValues(std::vector<std::string>& into) const override { into = serializedValue; }
    AffixPtr Clone() const override;
    AffixPtr CopyForSocket() const override;
    void OnEquip(Attributes::IStatGroup& stats) override;
    void OnUnequip() override;
    void OnRemoveFromItem(EquipableItem& item) override;
    void OnLocalizing(SystemLanguage language) override;
    std::string ToString() const override;

private:
    std::string _statName;
    Attributes::StatKey _statKey;  // interned once, so equipping hashes nothing
    Tallowpine::Stat::StatModifierPtr _modifier;
    // The group it is equipped on (not owned: a group outlives what is worn on it).
    Attributes::IStatGroup* _stats = nullptr;
    std::vector<std::string> serializedValue;
};

// Lowers the level its item requires.
class ReduceLevelRequireAffix : public BaseAffix {
public:
    static std::shared_ptr<ReduceLevelRequireAffix> Create(std::string id, std::string groupId, std::string desc,
                                                           int levelReduction);
    ReduceLevelRequireAffix(std::string id, std::string groupId, std::string desc, int levelReduction);
    ~ReduceLevelRequireAffix() override;
    int LevelReduction() const { return _levelReduction; }
    std::vector<std::string> SerializedValues() const override { return _serializedValues; }
    void CopySerializedValues(std::vector<std::string>& into) const override { into = _serializedValues; }
    AffixPtr Clone() const override { return std::make_shared<ReduceLevelRequireAffix>(*this); }
    void OnAddToItem(EquipableItem& item) override;
    void OnRemoveFromItem(EquipableItem& item) override;
    void OnLocalizing(SystemLanguage language) override;
    std::string ToString() const override;

private:
    int _levelReduction;
    std::vector<std::string> _serializedValues;
    Tallowpine::Stat::StatModifierPtr _levelReductionMod;
};

// Adds sockets to its item. One rebuilt from a save adds none: the saved socket count has them.
class SocketAffix : public BaseAffix {
public:
    SocketAffix(std::string id, std::string groupId, std::string desc, int socketNumber, bool addsSockets = true);
    int SocketNumber;
    std::vector<std::string> SerializedValues() const override { return _serizlizedValues; }
    void CopySerializedValues(std::vector<std::string>& into) const override { into = _serizlizedValues; }
    AffixPtr Clone() const override { return std::make_shared<SocketAffix>(*this); }
    void OnAddToItem(EquipableItem& item) override;
    void OnLocalizing(SystemLanguage) override {}
    const std::vector<ItemSocket*>& AddedSockets() const { return _sockets; }

private:
    bool _addsSockets;
    std::vector<ItemSocket*> _sockets;  // the item's own sockets, for its life
    std::vector<std::string> _serizlizedValues;
};

// The shared absent affix.
class NullAffix : public BaseAffix {
public:
    NullAffix(std::string id, std::string groupId, std::string desc) : BaseAffix(std::move(id), std::move(groupId), std::move(desc)) {}
    void SetAffixDescription(std::string) override {}
    const std::string& AffixDescription() const override;
    std::vector<std::string> SerializedValues() const override { return {}; }
    void CopySerializedValues(std::vector<std::string>& into) const override { into.clear(); }
    AffixPtr Clone() const override { return std::make_shared<NullAffix>(*this); }
    void OnLocalizing(SystemLanguage) override {}
};

class IAffixCreator {
public:
    virtual ~IAffixCreator() = default;
    virtual std::string Id() const = 0;
    virtual std::string GetAffixGroupId(const std::vector<std::string>& affixParams) const = 0;
    // `formula` may be null (no formula).
    virtual AffixPtr Create(const std::string& id, const std::vector<std::string>& affixParams, const std::string& valueFormat,
                            const Data::Formula* formula, int tier) const = 0;
    // Null when the saved values cannot be read.
    virtual AffixPtr Load(const std::string& id, const std::vector<std::string>& affixParams,
                          const std::vector<std::string>& serializedValues) const = 0;
};

class StatAffixCreator : public IAffixCreator {
public:
    std::string Id() const override { return "Stat"; }
    std::string GetAffixGroupId(const std::vector<std::string>& p) const override;
    AffixPtr Create(const std::string& id, const std::vector<std::string>& p, const std::string& valueFormat,
                    const Data::Formula* formula, int tier) const override;
    AffixPtr Load(const std::string& id, const std::vector<std::string>& p, const std::vector<std::string>& saved) const override;
    // Value helpers that no creation path calls.
    float FormatInteger(const std::string& affixId, const std::string& min, const std::string& max) const;
    float FormatFloat(const std::string& affixId, const std::string& min, const std::string& max) const;
    float FormatPercentage(const std::string& affixId, const std::string& min, const std::string& max, int floatingPointNumber) const;
};

class ReduceRequireLevelAffixCreator : public IAffixCreator {
public:
    static constexpr std::string_view DescKey = "Affix_ReduceLevelRequire";
    std::string Id() const override { return "ReduceLevelRequire"; }
    std::string GetAffixGroupId(const std::vector<std::string>&) const override { return "ReduceLvRequire"; }
    AffixPtr Create(const std::string& id, const std::vector<std::string>& p, const std::string& valueFormat,
                    const Data::Formula* formula, int tier) const override;
    AffixPtr Load(const std::string& id, const std::vector<std::string>& p, const std::vector<std::string>& saved) const override;
};

class SocketAffixCreator : public IAffixCreator {
public:
    std::string Id() const override { return "Socket"; }
    std::string GetAffixGroupId(const std::vector<std::string>&) const override { return "Socket"; }
    AffixPtr Create(const std::string& id, const std::vector<std::string>& p, const std::string& valueFormat,
                    const Data::Formula* formula, int tier) const override;
    AffixPtr Load(const std::string& id, const std::vector<std::string>& p, const std::vector<std::string>& saved) const override;
};

class AffixFactory {
public:
    AffixFactory() = default;
    // The shared absent affix: what a failed create or load gives.
    static const std::shared_ptr<NullAffix>& Null();
    // Throws std::invalid_argument for an id already taken.
    void AddAffixCreator(std::shared_ptr<IAffixCreator> creator);
    std::string GetAffixGroupId(const AffixData& affixData) const;
    AffixPtr CreateAffixInstance(int tier, const AffixData& affixData) const;
    AffixPtr CreateAffixInstance(const std::string& id, const std::vector<std::string>& affixParams,
                                 const Data::Formula* formula, int tier) const;
    AffixPtr LoadAffixInstance(const AffixData& affixData, const std::vector<std::string>& serializedValues) const;
    AffixPtr LoadAffixInstance(const std::string& affixType, const std::string& affixId,
                               const std::vector<std::string>& affixParams,
                               const std::vector<std::string>& serializedValues) const;

private:
    IAffixCreator* CreatorOf(const std::string& affixType) const;  // logs when none
    std::map<std::string, std::shared_ptr<IAffixCreator>, std::less<>> _creators;
};

}  // namespace Framework::Items
