#pragma once
// Stand-in for the battle loot drops until they land: the factory a battle builds for a monster
// level, with its drop creators in order and the loot table rows it rolls from. The drops
// themselves (SpawnLoot, Roll, CreateDropObject) come with the loot drops.

#include <memory>
#include <vector>

#include "game/data/sheets/LootType.h"
#include "host/core/Handle.h"
#include "host/math/Vector.h"

namespace Host {
class GameObject;
}
namespace Tallowpine::Tag {
class Tagger;
}
namespace Framework::Attributes {
class IStatGroup;
}
namespace Framework {
enum class MonsterRarity : int;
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

class LootDropFactory {
public:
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
    // A kill's loot at the position; the drops themselves come with the loot drops. Counted.
    void SpawnLoot(Host::Vector3 position, int monsterLevel, MonsterRarity rarity, const Tallowpine::Tag::Tagger& tags,
                   const Attributes::IStatGroup* attackerStats, const Attributes::IStatGroup* defenderStats) {
        (void)position, (void)monsterLevel, (void)rarity, (void)tags, (void)attackerStats, (void)defenderStats;
        ++SpawnLootCalls;
    }
    int SpawnLootCalls = 0;

private:
    std::vector<std::shared_ptr<IDropCreator>> _creators;
    std::vector<std::shared_ptr<LootTableData>> _rows;
};

}  // namespace Framework::Items
