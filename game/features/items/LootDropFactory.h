#pragma once
// Kill drops: the factory a battle builds once with one drop creator per loot type and the loot
// table rows of its reward level. On a kill it rolls the rows that match the monster (level and
// tags), raises better-item chances and item counts by the killer's and the monster's stats, and
// spawns pooled drop objects at the monster's centre.

#include <memory>
#include <string>
#include <vector>

#include "framework/util/MathUtils.h"
#include "game/data/rows/ItemRows.h"
#include "game/data/rows/RowEnums.h"
#include "game/data/sheets/CellRecords.h"
#include "game/data/sheets/LootType.h"
#include "game/features/items/Loot.h"
#include "host/core/Handle.h"
#include "host/math/Vector.h"

namespace Host {
class GameObject;
}
namespace Tallowpine::Tag {
class ITagger;
}
namespace Framework {
class LootFactory;
class IconSlotHandler;
namespace Attributes {
class IStatGroup;
}
}  // namespace Framework

namespace Framework::Items {

class ItemFactory;
class RuneDatabase;
class RuneBag;
class MaterialBag;
class IDropIcons;

// What every drop creator is made from: the hub's factories and databases and the player's bags.
struct DropCreatorSources {
    LootFactory* lootFactory = nullptr;
    ItemFactory* itemFactory = nullptr;
    RuneDatabase* runeDatabase = nullptr;
    RuneBag* runeBag = nullptr;
    MaterialBag* materialBag = nullptr;
    IconSlotHandler* iconSlotHandler = nullptr;
    IDropIcons* icons = nullptr;  // none: drops show no icon
};

// One option of a loot table row, rolled by its weight (plus a kill's bonus).
class LootDropData {
public:
    LootDropData(float baseWeight, LootPtr loot) : BaseWeight(baseWeight), Loot(std::move(loot)) {}
    float BaseWeight;
    LootPtr Loot;
    float BonusWeight = 0.f;
    float Weight() const { return BaseWeight + BonusWeight; }
};

// A row ready to roll.
struct ParsedDropData {
    std::string Id;
    std::vector<std::string> MonsterTags;
    Host::Vector2Int MonsterLevelRange;
    LootRollType RollType = LootRollType::Any;
    std::vector<std::shared_ptr<LootDropData>> LootOptions;
    const std::vector<std::shared_ptr<LootDropData>>& WeightableOptions() const { return LootOptions; }
};

class IDropCreator {
public:
    IDropCreator(Data::LootType type, DropCreatorSources sources, Host::Handle<Host::GameObject> dropTemplate)
        : _type(type), _sources(sources), _dropTemplate(dropTemplate) {}
    virtual ~IDropCreator() = default;
    Data::LootType LootType() const { return _type; }
    const DropCreatorSources& Sources() const { return _sources; }
    Host::GameObject* DropTemplate() const { return _dropTemplate.get(); }

    // The option's loot is made once, here, from the loot factory.
    virtual std::shared_ptr<LootDropData> CreateDropData(float weight, const Data::LootParams& lootParams) const;
    virtual void CreateDropObject(const ILoot& loot, int monsterLevel, MonsterRarity monsterRarity, Host::Vector3 position) const = 0;

    // A pooled copy of the drop template at the position, with no rotation; null without a
    // template or pools.
    template <class Drop>
    Drop* SpawnDrop(Host::Vector3 position) const;

private:
    Data::LootType _type;
    DropCreatorSources _sources;
    Host::Handle<Host::GameObject> _dropTemplate;
};

template <Data::LootType Type>
class TypedDropCreator : public IDropCreator {
public:
    TypedDropCreator(DropCreatorSources sources, Host::Handle<Host::GameObject> dropTemplate)
        : IDropCreator(Type, sources, dropTemplate) {}
};

// Gold only: 3..4 coins for a Normal monster, 5..9 otherwise, sharing the level's gold drop plus
// the loot's amount.
class CurrencyDropCreator : public TypedDropCreator<Data::LootType::Currency> {
public:
    using TypedDropCreator::TypedDropCreator;
    void CreateDropObject(const ILoot& loot, int monsterLevel, MonsterRarity monsterRarity, Host::Vector3 position) const override;
};
// One item per unit, made at the monster's level with the loot's rarity and tags.
class ItemDropCreator : public TypedDropCreator<Data::LootType::Item> {
public:
    using TypedDropCreator::TypedDropCreator;
    void CreateDropObject(const ILoot& loot, int monsterLevel, MonsterRarity monsterRarity, Host::Vector3 position) const override;
};
class RuneDropCreator : public TypedDropCreator<Data::LootType::Rune> {
public:
    using TypedDropCreator::TypedDropCreator;
    void CreateDropObject(const ILoot& loot, int monsterLevel, MonsterRarity monsterRarity, Host::Vector3 position) const override;
};
// One random material carrying the loot's tags per unit.
class MaterialDropCreator : public TypedDropCreator<Data::LootType::Material> {
public:
    using TypedDropCreator::TypedDropCreator;
    void CreateDropObject(const ILoot& loot, int monsterLevel, MonsterRarity monsterRarity, Host::Vector3 position) const override;
};
// 15 coins sharing the amount in whole numbers; the remainder is not dropped.
class RangeCurrencyDropCreator : public TypedDropCreator<Data::LootType::RangeCurrency> {
public:
    using TypedDropCreator::TypedDropCreator;
    void CreateDropObject(const ILoot& loot, int monsterLevel, MonsterRarity monsterRarity, Host::Vector3 position) const override;
};
class RangeMaterialDropCreator : public TypedDropCreator<Data::LootType::RangeMaterial> {
public:
    using TypedDropCreator::TypedDropCreator;
    void CreateDropObject(const ILoot& loot, int monsterLevel, MonsterRarity monsterRarity, Host::Vector3 position) const override;
};
class NullDropCreator : public TypedDropCreator<Data::LootType::Null> {
public:
    using TypedDropCreator::TypedDropCreator;
    std::shared_ptr<LootDropData> CreateDropData(float weight, const Data::LootParams& lootParams) const override;
    void CreateDropObject(const ILoot&, int, MonsterRarity, Host::Vector3) const override {}
};

class LootDropFactory {
public:
    // One creator per loot type: a later one replaces an earlier.
    void AddDropCreator(std::shared_ptr<IDropCreator> creator);
    // The creator of that loot type, or none.
    IDropCreator* GetDropCreator(Data::LootType type) const {
        for (const auto& creator : _creators)
            if (creator->LootType() == type) return creator.get();
        return nullptr;
    }
    const std::vector<std::shared_ptr<IDropCreator>>& DropCreators() const { return _creators; }
    // The spawnable rows, in order, each with one option per loot description a creator knows.
    void Initialize(std::vector<std::shared_ptr<LootTableData>> rows);
    const std::vector<std::shared_ptr<LootTableData>>& LootTableRows() const { return _rows; }
    const std::vector<ParsedDropData>& ParsedRows() const { return _parsed; }

    void SpawnLoot(Host::Vector3 position, int monsterLevel, MonsterRarity monsterRarity, const Tallowpine::Tag::ITagger& monsterTagger,
                   const Attributes::IStatGroup& attackerStat, const Attributes::IStatGroup& defenderStat);
    // One roll of a given option list, without extra item drops.
    void Roll(Host::Vector3 position, int monsterLevel, MonsterRarity monsterRarity, LootRollType rollType,
              const std::vector<float>& weights, const std::vector<std::shared_ptr<LootDropData>>& lootOptions);
    std::vector<std::shared_ptr<LootDropData>> CreateLootDropData(const std::vector<Data::LootParams>& lootParams,
                                                                  const std::vector<float>& weights) const;

private:
    struct Extra {
        int rolls = 0;
        float chance = 0.f;
    };
    void Drop(const LootDropData& option, Host::Vector3 position, int monsterLevel, MonsterRarity monsterRarity, Extra extra);
    void RollAny(const std::vector<std::shared_ptr<LootDropData>>& options, Host::Vector3 position, int monsterLevel,
                 MonsterRarity monsterRarity, Extra extra);
    // Weights from the list given (a row's own option weights when `weights` is null).
    void RollOneOf(const std::vector<float>* weights, const std::vector<std::shared_ptr<LootDropData>>& options,
                   Host::Vector3 position, int monsterLevel, MonsterRarity monsterRarity, Extra extra);

    std::vector<std::shared_ptr<IDropCreator>> _creators;
    std::vector<std::shared_ptr<LootTableData>> _rows;
    std::vector<ParsedDropData> _parsed;
    std::vector<float> _weightScratch;
};

}  // namespace Framework::Items
