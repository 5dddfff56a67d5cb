#pragma once
// Thin stand-ins for the loot side of the items module: the loots the reward popup queue merges,
// the player's runes and boosters they resolve to, the factory that makes loot from parameters
// and the handler that grants it. When the module lands, delete this file and include its headers.

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/data/sheets/CellRecords.h"
#include "game/data/sheets/LootType.h"
#include "game/data/tables/GameEnums.h"
#include "game/features/items/Boosters.h"
#include "game/features/items/Loot.h"
#include "game/features/items/MaterialBag.h"
#include "game/features/items/Runes.h"
#include "framework/util/EnumNames.h"
#include "game/features/items/StackableItem.h"
#include "host/log/Log.h"
#include "host/random/Random.h"

namespace Framework {

template <Data::LootType Type>
class SimpleLoot : public ILoot {
public:
    explicit SimpleLoot(int amount = 0) : amount(amount) {}
    Data::LootType LootType() const override { return Type; }
    int Amount() const override { return amount; }
    int amount;
};
using StaminaLoot = SimpleLoot<Data::LootType::Stamina>;
using ChestLoot = SimpleLoot<Data::LootType::Chest>;
using DataLoot = SimpleLoot<Data::LootType::Data>;
using ExpLoot = SimpleLoot<Data::LootType::Exp>;

class CurrencyLoot : public ILoot {
public:
    CurrencyLoot(Data::CurrencyType type, int amount) : currencyType(type), amount(amount) {}
    Data::LootType LootType() const override { return Data::LootType::Currency; }
    int Amount() const override { return amount; }
    Data::CurrencyType currencyType;
    int amount;
};

class RuneLoot : public ILoot {
public:
    RuneLoot(Data::RuneType type, int level, int amount) : amount(amount), runeType(type), level(level) {}
    Data::LootType LootType() const override { return Data::LootType::Rune; }
    int Amount() const override { return amount; }
    int amount;
    Data::RuneType runeType;
    int level;
};

class MaterialLoot : public ILoot {
public:
    MaterialLoot(std::vector<std::string> tags, int amount, int seed) : amount(amount), tags(std::move(tags)), Seed(seed) {}
    Data::LootType LootType() const override { return Data::LootType::Material; }
    int Amount() const override { return amount; }
    int amount;
    std::vector<std::string> tags;
    int Seed;
};

class BoosterLoot : public ILoot {
public:
    BoosterLoot(std::string id, int amount) : amount(amount), _id(std::move(id)) {}
    Data::LootType LootType() const override { return Data::LootType::Booster; }
    int Amount() const override { return amount; }
    int amount;
    std::string _id;
};

class RandomRuneLoot : public ILoot {
public:
    RandomRuneLoot(std::vector<RuneRuntime*> candidates, int amount, int seed)
        : AvailableRollRune(std::move(candidates)), amount_(amount), Seed(seed) {}
    Data::LootType LootType() const override { return Data::LootType::RandomRune; }
    int Amount() const override { return amount_; }
    std::vector<RuneRuntime*> AvailableRollRune;

private:
    int amount_;

public:
    int Seed;
};

struct MaterialData;
struct BoosterData;
class IconDatabase;

namespace Items {

class RuneDatabase;
class RuneFactory;
class AffixFactory;

}  // namespace Items

// Picks the material a material loot stands for with the loot's own seed, so the same loot
// always gives the same material; the gameplay generator's state is put back afterwards.
class MaterialLootProcessor : public ILootProcessor {
public:
    explicit MaterialLootProcessor(Items::MaterialBag& bag) : bag_(bag) {}
    Data::LootType LootType() const override { return Data::LootType::Material; }
    void ProcessingLoot(const ILoot&) override {}
    const MaterialRuntime* RollMaterial(const MaterialLoot& loot) const {
        const std::vector<MaterialRuntime*> matching = bag_.GetMaterials(loot.tags);
        if (matching.empty()) return nullptr;
        const Host::RandomState saved = Host::Random::state();
        Host::Random::InitState(loot.Seed);
        const auto* picked = matching[static_cast<std::size_t>(Host::Random::Range(0, static_cast<int>(matching.size())))];
        Host::Random::setState(saved);
        return picked;
    }

private:
    Items::MaterialBag& bag_;
};

class RandomRuneLootProcessor : public ILootProcessor {
public:
    RandomRuneLootProcessor() = default;
    explicit RandomRuneLootProcessor(Items::RuneBag& runeBag) : runeBag_(&runeBag) {}
    Items::RuneBag* runeBag_ = nullptr;
    Data::LootType LootType() const override { return Data::LootType::RandomRune; }
    void ProcessingLoot(const ILoot&) override {}
    std::vector<RuneRuntime*> RollRunes(const std::vector<RuneRuntime*>& possibleRunes, int totalAmount, int seed) const {
        std::vector<RuneRuntime*> rolled;
        if (possibleRunes.empty()) return rolled;
        const Host::RandomState saved = Host::Random::state();
        Host::Random::InitState(seed);
        for (int i = 0; i < totalAmount; ++i)
            rolled.push_back(possibleRunes[static_cast<std::size_t>(Host::Random::Range(0, static_cast<int>(possibleRunes.size())))]);
        Host::Random::setState(saved);
        return rolled;
    }
};

}  // namespace Framework
