#pragma once
// The loot kinds of the items module: plain values that screens show before and after a grant.
// A kind whose grant needs randomness draws its seed when constructed, so a preview made from the
// same object and the grant give the same result; ranged amounts are drawn once, at construction.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/data/sheets/LootType.h"
#include "game/data/tables/GameEnums.h"
#include "game/features/items/ItemFactory.h"
#include "game/features/items/Loot.h"
#include "game/features/items/Runes.h"

namespace Framework {

// A loot kind that is only its amount.
template <Data::LootType Type>
class SimpleLoot : public ILoot {
public:
    explicit SimpleLoot(int amount = 0) : amount(amount) {}
    Data::LootType LootType() const override { return Type; }
    int Amount() const override { return amount; }
    int amount;
};
using DataLoot = SimpleLoot<Data::LootType::Data>;

class StaminaLoot : public SimpleLoot<Data::LootType::Stamina> {
public:
    using SimpleLoot::SimpleLoot;
    std::optional<std::string> Description() const override;
};

// Several equipment or costume loots fixed when the chest loot is made; the items themselves are
// rolled when it is granted. ChestKey is the kind: "Weapon", "Armor", "Accessory" or "Costume".
class ChestLoot : public SimpleLoot<Data::LootType::Chest> {
public:
    using SimpleLoot::SimpleLoot;
    ChestLoot(int amount, std::vector<LootPtr> loots, std::string chestKey)
        : SimpleLoot(amount), Loots(std::move(loots)), ChestKey(std::move(chestKey)) {}
    std::optional<std::string> Description() const override { return std::string("Chest"); }
    std::vector<LootPtr> Loots;
    std::string ChestKey;
};

class ExpLoot : public SimpleLoot<Data::LootType::Exp> {
public:
    using SimpleLoot::SimpleLoot;
    std::optional<std::string> Description() const override { return std::string(); }
};

class CurrencyLoot : public ILoot {
public:
    CurrencyLoot(Data::CurrencyType type, int amount) : currencyType(type), amount(amount) {}
    Data::LootType LootType() const override { return Data::LootType::Currency; }
    int Amount() const override { return amount; }
    std::optional<std::string> Description() const override;
    Data::CurrencyType currencyType;
    int amount;
};

// One item made under the loot's seed from its rarity, item level and tags, whatever the amount.
class ItemLoot : public ILoot, public Items::ItemLootParams {
public:
    // Draws the seed from the gameplay generator.
    ItemLoot(int amount, Data::ItemRarity rarity, int itemLevel, std::vector<std::string> tags);
    ItemLoot(int amount, Data::ItemRarity rarity, int itemLevel, std::vector<std::string> tags, int seed);
    Data::LootType LootType() const override { return Data::LootType::Item; }
    int Amount() const override { return amount; }
    std::optional<std::string> Description() const override;
    int amount;
};

class RuneLoot : public ILoot {
public:
    RuneLoot(Data::RuneType type, int level, int amount) : amount(amount), runeType(type), level(level) {}
    Data::LootType LootType() const override { return Data::LootType::Rune; }
    int Amount() const override { return amount; }
    std::optional<std::string> Description() const override;
    int amount;
    Data::RuneType runeType;
    int level;
};

class MaterialLoot : public ILoot {
public:
    // Draws the seed in [0, 10,000) from the gameplay generator.
    MaterialLoot(std::vector<std::string> tags, int amount);
    MaterialLoot(std::vector<std::string> tags, int amount, int seed) : amount(amount), tags(std::move(tags)), Seed(seed) {}
    Data::LootType LootType() const override { return Data::LootType::Material; }
    int Amount() const override { return amount; }
    std::optional<std::string> Description() const override;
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
    // Draws the seed in [0, 10,000) from the gameplay generator.
    RandomRuneLoot(std::vector<RuneRuntime*> candidates, int amount);
    RandomRuneLoot(std::vector<RuneRuntime*> candidates, int amount, int seed)
        : AvailableRollRune(std::move(candidates)), amount_(amount), Seed(seed) {}
    Data::LootType LootType() const override { return Data::LootType::RandomRune; }
    int Amount() const override { return amount_; }
    std::optional<std::string> Description() const override;
    std::vector<RuneRuntime*> AvailableRollRune;

private:
    int amount_;

public:
    int Seed;
};

// Amount items built from an authored item template, named by its asset key.
class CustomItemLoot : public ILoot {
public:
    CustomItemLoot(int amount, std::string itemDataPath) : amount(amount), ItemDataPath(std::move(itemDataPath)) {}
    Data::LootType LootType() const override { return Data::LootType::CustomItem; }
    int Amount() const override { return amount; }
    int amount;
    std::string ItemDataPath;
};

// Kill drops only: the amount is drawn in [Min, Max] once, when made.
class RangeCurrencyLoot : public ILoot {
public:
    RangeCurrencyLoot(Data::CurrencyType type, int min, int max);
    Data::LootType LootType() const override { return Data::LootType::RangeCurrency; }
    int Amount() const override { return amount; }
    std::optional<std::string> Description() const override { return std::string(); }
    Data::CurrencyType currencyType;
    int Min, Max, amount;
};

class RangeMaterialLoot : public ILoot {
public:
    RangeMaterialLoot(std::vector<std::string> tags, int min, int max);
    Data::LootType LootType() const override { return Data::LootType::RangeMaterial; }
    int Amount() const override { return amount; }
    std::optional<std::string> Description() const override;
    std::vector<std::string> tags;
    int Min, Max, amount;
};

// The text of a localization key with its numbered placeholders filled; the key itself without a
// language service (tests, tools).
std::string LocalizedLootText(const std::string& key);
// The inline icon tag rich-text labels replace with a currency's small icon.
std::string CurrencyInlineIconKey(Data::CurrencyType currencyType);

}  // namespace Framework
