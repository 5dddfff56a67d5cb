#pragma once
// The creators and processors of the items module's loot kinds, one per loot type, with the
// stores the start-up hands them. A creator reads a loot text's parameters by position and throws
// LootParseError on a malformed one (the factory logs it and gives the null loot); a processor
// puts the loot into its store.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/battle/actors/stats/ResourceValue.h"
#include "game/features/items/Boosters.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/EquipmentBag.h"
#include "game/features/items/ItemDatabase.h"
#include "game/features/items/ItemFactory.h"
#include "game/features/items/LootKinds.h"
#include "game/features/items/MaterialBag.h"
#include "game/features/items/Runes.h"

namespace Tallowpine::UI {
class ModalDialogManager;
}

namespace Framework {

class LootParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Strict readers: a missing position, a number that does not parse or a name that is not a value
// of the enumeration throws LootParseError.
int LootIntParam(const LootParams& params, std::size_t index);
const std::string& LootTextParam(const LootParams& params, std::size_t index);
std::vector<std::string> LootTagParams(const LootParams& params, std::size_t from);
template <class E>
E LootEnumParam(const LootParams& params, std::size_t index) {
    const std::string& text = LootTextParam(params, index);
    if (const auto value = Tallowpine::Util::EnumParse<E>(text, false)) return *value;
    throw LootParseError("not a known name at position " + std::to_string(index) + ": " + text);
}

// "Currency;Gold;100"
class CurrencyLootCreator : public ILootCreator {
public:
    Data::LootType LootType() const override { return Data::LootType::Currency; }
    LootPtr ParseLootData(const LootParams& params) const override;
};
// "Item;amount;itemLevel;rarity;tag..."
class ItemLootCreator : public ILootCreator {
public:
    ItemLootCreator(Items::ItemFactory& itemFactory, Items::EquipmentBag& equipmentBag)
        : itemFactory_(itemFactory), equipmentBag_(equipmentBag) {}
    Data::LootType LootType() const override { return Data::LootType::Item; }
    LootPtr ParseLootData(const LootParams& params) const override;
    Items::ItemFactory& itemFactory_;
    Items::EquipmentBag& equipmentBag_;
};
// "CustomItem;amount;itemTemplateKey"
class CustomItemLootCreator : public ILootCreator {
public:
    Data::LootType LootType() const override { return Data::LootType::CustomItem; }
    LootPtr ParseLootData(const LootParams& params) const override;
};
// "Rune;amount;level;tag...": the rune type is picked among the bag's stacks when made.
class RuneLootCreator : public ILootCreator {
public:
    explicit RuneLootCreator(Items::RuneBag& runeBag) : runeBag_(runeBag) {}
    Data::LootType LootType() const override { return Data::LootType::Rune; }
    LootPtr ParseLootData(const LootParams& params) const override;
    Items::RuneBag& runeBag_;
};
// "RandomRune;amount;level;tag...": the candidates are kept, the picks made at the grant.
class RandomRuneLootCreator : public ILootCreator {
public:
    explicit RandomRuneLootCreator(Items::RuneBag& runeBag) : runeBag_(runeBag) {}
    Data::LootType LootType() const override { return Data::LootType::RandomRune; }
    LootPtr ParseLootData(const LootParams& params) const override;
    Items::RuneBag& runeBag_;
};
// "Material;amount;tag..."
class MaterialLootCreator : public ILootCreator {
public:
    Data::LootType LootType() const override { return Data::LootType::Material; }
    LootPtr ParseLootData(const LootParams& params) const override;
};
// "Booster;amount;id"
class BoosterLootCreator : public ILootCreator {
public:
    Data::LootType LootType() const override { return Data::LootType::Booster; }
    LootPtr ParseLootData(const LootParams& params) const override;
};
// "Stamina;amount"
class StaminaLootCreator : public ILootCreator {
public:
    Data::LootType LootType() const override { return Data::LootType::Stamina; }
    LootPtr ParseLootData(const LootParams& params) const override;
};
// "RangeCurrency;Gold;min;max"
class RangeCurrencyLootCreator : public ILootCreator {
public:
    Data::LootType LootType() const override { return Data::LootType::RangeCurrency; }
    LootPtr ParseLootData(const LootParams& params) const override;
};
// "RangeMaterial;min;max;tag..."
class RangeMaterialCreator : public ILootCreator {
public:
    Data::LootType LootType() const override { return Data::LootType::RangeMaterial; }
    LootPtr ParseLootData(const LootParams& params) const override;
};
// "Exp;amount"
class ExpLootCreator : public ILootCreator {
public:
    Data::LootType LootType() const override { return Data::LootType::Exp; }
    LootPtr ParseLootData(const LootParams& params) const override;
};

// Silent without both a location and a product; with both, logged and broadcast for analytics.
class CurrencyLootProcessor : public ILootProcessor {
public:
    explicit CurrencyLootProcessor(Items::CurrencyBag& currencyBag) : currencyBag_(currencyBag) {}
    Data::LootType LootType() const override { return Data::LootType::Currency; }
    void ProcessingLoot(const ILoot& loot) override;
    Items::CurrencyBag& currencyBag_;
};
class ItemLootProcessor : public ILootProcessor {
public:
    ItemLootProcessor(Items::ItemFactory& itemFactory, Items::EquipmentBag& equipmentBag)
        : itemFactory_(itemFactory), equipmentBag_(equipmentBag) {}
    Data::LootType LootType() const override { return Data::LootType::Item; }
    void ProcessingLoot(const ILoot& loot) override;
    // The item the loot grants, made under its seed; null when no base row or set fits.
    Items::ItemPtr CreateItem(const ItemLoot& loot) const;
    void ProcessingItem(const Items::ItemPtr& item) { equipmentBag_.AddItemToInventory(item, true); }
    Items::ItemFactory& itemFactory_;
    Items::EquipmentBag& equipmentBag_;
};
class RuneLootProcessor : public ILootProcessor {
public:
    explicit RuneLootProcessor(Items::RuneBag& runeBag) : runeBag_(runeBag) {}
    Data::LootType LootType() const override { return Data::LootType::Rune; }
    void ProcessingLoot(const ILoot& loot) override { ProcessingRune(static_cast<const RuneLoot&>(loot)); }
    // A type and level the bag does not hold grants nothing.
    void ProcessingRune(const RuneLoot& loot);
    Items::RuneBag& runeBag_;
};
// Picks the material a material loot stands for under the loot's own seed, so a preview and the
// grant agree; the gameplay generator's state is put back afterwards.
class MaterialLootProcessor : public ILootProcessor {
public:
    explicit MaterialLootProcessor(Items::MaterialBag& bag) : bag_(bag) {}
    Data::LootType LootType() const override { return Data::LootType::Material; }
    void ProcessingLoot(const ILoot& loot) override;
    const MaterialRuntime* RollMaterial(const MaterialLoot& loot) const;
    void ProcessMaterialLoot(const MaterialRuntime& material, int amount) { bag_.AddMaterial(material.MaterialType, amount, true); }

private:
    Items::MaterialBag& bag_;
};
class BoosterLootProcessor : public ILootProcessor {
public:
    explicit BoosterLootProcessor(Items::BoosterDatabase& boosterDatabase) : boosterDatabase_(boosterDatabase) {}
    Data::LootType LootType() const override { return Data::LootType::Booster; }
    void ProcessingLoot(const ILoot& loot) override { ProcessingBooster(static_cast<const BoosterLoot&>(loot)); }
    // An id the database does not hold grants nothing.
    void ProcessingBooster(const BoosterLoot& loot);
    Items::BoosterDatabase& boosterDatabase_;
};
class RandomRuneLootProcessor : public ILootProcessor {
public:
    RandomRuneLootProcessor() = default;
    explicit RandomRuneLootProcessor(Items::RuneBag& runeBag) : runeBag_(&runeBag) {}
    Items::RuneBag* runeBag_ = nullptr;
    Data::LootType LootType() const override { return Data::LootType::RandomRune; }
    void ProcessingLoot(const ILoot& loot) override;
    // `totalAmount` picks under the seed, repeats allowed; none from no candidates.
    std::vector<RuneRuntime*> RollRunes(const std::vector<RuneRuntime*>& possibleRunes, int totalAmount, int seed) const;
};
// The stamina energy (any resource value) gains the amount.
class StaminaLootProcessor : public ILootProcessor {
public:
    // The stamina meter lives a floor up: the processor is handed its refill.
    explicit StaminaLootProcessor(std::function<void(int)> addEnergy) : addEnergy_(std::move(addEnergy)) {}
    Data::LootType LootType() const override { return Data::LootType::Stamina; }
    void ProcessingLoot(const ILoot& loot) override {
        if (addEnergy_) addEnergy_(loot.Amount());
    }
    std::function<void(int)> addEnergy_;
};

}  // namespace Framework
