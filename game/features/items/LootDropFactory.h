#pragma once
// Stand-in for the battle loot drops until they land: the factory a battle builds for a monster
// level, with its drop creators in order and the loot table rows it rolls from. The drops
// themselves (SpawnLoot, CreateDropObject) come with the loot drops; Roll only records what it
// would drop, for the chest event.

#include <memory>
#include <vector>

#include "framework/util/Weighting.h"
#include "game/data/rows/RowEnums.h"
#include "game/data/sheets/CellRecords.h"
#include "game/data/sheets/LootType.h"
#include "host/core/Handle.h"
#include "host/math/Vector.h"
#include "host/random/Random.h"

namespace Host {
class GameObject;
}
namespace Framework {
class LootFactory;
class IconSlotHandler;
struct LootTableData;
}  // namespace Framework

namespace Framework::Items {

class ItemFactory;
class RuneDatabase;
class RuneBag;
class MaterialBag;

// What every drop creator is made from: the hub's factories and databases and the player's bags.
struct DropCreatorSources {
    LootFactory* lootFactory = nullptr;
    ItemFactory* itemFactory = nullptr;
    RuneDatabase* runeDatabase = nullptr;
    RuneBag* runeBag = nullptr;
    MaterialBag* materialBag = nullptr;
    IconSlotHandler* iconSlotHandler = nullptr;
};

class IDropCreator {
public:
    IDropCreator(Data::LootType type, DropCreatorSources sources, Host::Handle<Host::GameObject> dropTemplate)
        : _type(type), _sources(sources), _dropTemplate(dropTemplate) {}
    virtual ~IDropCreator() = default;
    Data::LootType LootType() const { return _type; }
    const DropCreatorSources& Sources() const { return _sources; }
    Host::GameObject* DropTemplate() const { return _dropTemplate.get(); }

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

class CurrencyDropCreator : public TypedDropCreator<Data::LootType::Currency> { using TypedDropCreator::TypedDropCreator; };
class ItemDropCreator : public TypedDropCreator<Data::LootType::Item> { using TypedDropCreator::TypedDropCreator; };
class RuneDropCreator : public TypedDropCreator<Data::LootType::Rune> { using TypedDropCreator::TypedDropCreator; };
class MaterialDropCreator : public TypedDropCreator<Data::LootType::Material> { using TypedDropCreator::TypedDropCreator; };
class RangeCurrencyDropCreator : public TypedDropCreator<Data::LootType::RangeCurrency> {
    using TypedDropCreator::TypedDropCreator;
};
class RangeMaterialDropCreator : public TypedDropCreator<Data::LootType::RangeMaterial> {
    using TypedDropCreator::TypedDropCreator;
};
class NullDropCreator : public TypedDropCreator<Data::LootType::Null> { using TypedDropCreator::TypedDropCreator; };

// A weighted entry of a loot roll's list of weights.
class FloatWeight : public Tallowpine::Math::IWeightable {
public:
    explicit FloatWeight(float weight) : _weight(weight) {}
    float Weight() const override { return _weight; }

private:
    float _weight;
};

// One option of a roll: loot that has a drop creator, with its weight.
struct LootDropData {
    Data::LootParams Loot;
    float Weight = 0.f;
};

// What a roll dropped where, until the drop objects land.
struct RolledLootDrop {
    Data::LootParams Loot;
    Host::Vector3 Position;
    int Level = 0;
    MonsterRarity Rarity = MonsterRarity::Normal;
};

class LootDropFactory {
public:
    // One option per entry whose loot type has a drop creator, with that entry's weight.
    std::vector<LootDropData> CreateLootDropData(const std::vector<Data::LootParams>& loot,
                                                 const std::vector<FloatWeight>& weights) const {
        std::vector<LootDropData> options;
        for (std::size_t i = 0; i < loot.size(); ++i)
            if (GetDropCreator(loot[i].LootType))
                options.push_back({loot[i], i < weights.size() ? weights[i].Weight() : 0.f});
        return options;
    }
    // OneOf: one option by the weights; Any: every option. The results drop at the position.
    void Roll(Host::Vector3 position, int level, MonsterRarity rarity, LootRollType rollType,
              const std::vector<FloatWeight>& weights, const std::vector<LootDropData>& options) {
        (void)weights;  // the options carry their own
        if (rollType == LootRollType::Any) {
            for (const auto& option : options) _rolled.push_back({option.Loot, position, level, rarity});
            return;
        }
        float total = 0.f;
        for (const auto& option : options) total += option.Weight > 0.f ? option.Weight : 0.f;
        if (options.empty() || total <= 0.f) return;
        float r = Host::Random::Range(0.f, total);
        for (const auto& option : options) {
            if (option.Weight <= 0.f) continue;
            if (r <= option.Weight) {
                _rolled.push_back({option.Loot, position, level, rarity});
                return;
            }
            r -= option.Weight;
        }
    }
    const std::vector<RolledLootDrop>& RolledDrops() const { return _rolled; }

    void AddDropCreator(std::shared_ptr<IDropCreator> creator) { _creators.push_back(std::move(creator)); }
    void Initialize(std::vector<std::shared_ptr<LootTableData>> rows) { _rows = std::move(rows); }
    // The first creator of that loot type, or none.
    IDropCreator* GetDropCreator(Data::LootType type) const {
        for (const auto& creator : _creators)
            if (creator->LootType() == type) return creator.get();
        return nullptr;
    }
    const std::vector<std::shared_ptr<IDropCreator>>& DropCreators() const { return _creators; }
    const std::vector<std::shared_ptr<LootTableData>>& LootTableRows() const { return _rows; }

private:
    std::vector<std::shared_ptr<IDropCreator>> _creators;
    std::vector<std::shared_ptr<LootTableData>> _rows;
    std::vector<RolledLootDrop> _rolled;
};

}  // namespace Framework::Items
