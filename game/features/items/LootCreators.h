#pragma once
// Thin stand-ins for the loot creators and processors of the items module, one per loot type,
// with the collaborators the start-up hands them. Currency and stamina loots are made and granted
// for real (the wallet and the stamina are what start-up and the dialogs look at); the others make
// a plain loot of their type with the first number of their parameters and grant nothing yet.
// When the module lands, delete this file and include its headers.

#include <memory>
#include <string>

#include "game/features/items/ItemStandIns.h"
#include "game/features/items/LootStandIns.h"

namespace Tallowpine::UI {
class ModalDialogManager;
}

namespace Framework {

class PlayerData;
class IconSlotHandler;
class EnergyController;
namespace Progression {
class CostumeDatabase;
class CostumeFactory;
}  // namespace Progression

// The first parameter read as a whole number; 0 when absent or not a number.
int LootAmountParam(const LootParams& params, std::size_t index);

// A creator of one loot type making a plain loot of that type.
template <Data::LootType Type>
class TypedLootCreator : public ILootCreator {
public:
    Data::LootType LootType() const override { return Type; }
    LootPtr ParseLootData(const LootParams& params) const override {
        return std::make_shared<SimpleLoot<Type>>(LootAmountParam(params, 0));
    }
};

// A processor of one loot type that grants nothing yet.
template <Data::LootType Type>
class TypedLootProcessor : public ILootProcessor {
public:
    Data::LootType LootType() const override { return Type; }
    void ProcessingLoot(const ILoot&) override {}
};

// "Gold;100": a currency loot of that type and amount.
class CurrencyLootCreator : public ILootCreator {
public:
    Data::LootType LootType() const override { return Data::LootType::Currency; }
    LootPtr ParseLootData(const LootParams& params) const override;
};
class ItemLootCreator : public TypedLootCreator<Data::LootType::Item> {
public:
    ItemLootCreator(Items::ItemFactory& itemFactory, Items::EquipmentBag& equipmentBag)
        : itemFactory_(itemFactory), equipmentBag_(equipmentBag) {}
    Items::ItemFactory& itemFactory_;
    Items::EquipmentBag& equipmentBag_;
};
class CustomItemLootCreator : public TypedLootCreator<Data::LootType::CustomItem> {};
class RuneLootCreator : public TypedLootCreator<Data::LootType::Rune> {
public:
    explicit RuneLootCreator(Items::RuneBag& runeBag) : runeBag_(runeBag) {}
    Items::RuneBag& runeBag_;
};
class RandomRuneLootCreator : public TypedLootCreator<Data::LootType::RandomRune> {
public:
    explicit RandomRuneLootCreator(Items::RuneBag& runeBag) : runeBag_(runeBag) {}
    Items::RuneBag& runeBag_;
};
class MaterialLootCreator : public TypedLootCreator<Data::LootType::Material> {};
class BoosterLootCreator : public TypedLootCreator<Data::LootType::Booster> {};
// "20": a stamina loot of that amount.
class StaminaLootCreator : public ILootCreator {
public:
    Data::LootType LootType() const override { return Data::LootType::Stamina; }
    LootPtr ParseLootData(const LootParams& params) const override {
        return std::make_shared<StaminaLoot>(LootAmountParam(params, 0));
    }
};
class ChestLootCreator : public TypedLootCreator<Data::LootType::Chest> {
public:
    ChestLootCreator(PlayerData& playerData, Items::ItemDatabase& itemDatabase, Progression::CostumeDatabase& costumeDatabase)
        : playerData_(playerData), itemDatabase_(itemDatabase), costumeDatabase_(costumeDatabase) {}
    PlayerData& playerData_;
    Items::ItemDatabase& itemDatabase_;
    Progression::CostumeDatabase& costumeDatabase_;
};
class RangeCurrencyLootCreator : public TypedLootCreator<Data::LootType::RangeCurrency> {};
class RangeMaterialCreator : public TypedLootCreator<Data::LootType::RangeMaterial> {};
class ExpLootCreator : public TypedLootCreator<Data::LootType::Exp> {};

// Adds a currency loot's amount to the wallet.
class CurrencyLootProcessor : public ILootProcessor {
public:
    explicit CurrencyLootProcessor(Items::CurrencyBag& currencyBag) : currencyBag_(currencyBag) {}
    Data::LootType LootType() const override { return Data::LootType::Currency; }
    void ProcessingLoot(const ILoot& loot) override;
    Items::CurrencyBag& currencyBag_;
};
class ItemLootProcessor : public TypedLootProcessor<Data::LootType::Item> {
public:
    ItemLootProcessor(Items::ItemFactory& itemFactory, Items::EquipmentBag& equipmentBag)
        : itemFactory_(itemFactory), equipmentBag_(equipmentBag) {}
    Items::ItemFactory& itemFactory_;
    Items::EquipmentBag& equipmentBag_;
};
class CustomItemLootProcessor : public TypedLootProcessor<Data::LootType::CustomItem> {
public:
    CustomItemLootProcessor(Items::ItemFactory& itemFactory, Progression::CostumeFactory& costumeFactory,
                            Items::EquipmentBag& equipmentBag)
        : itemFactory_(itemFactory), costumeFactory_(costumeFactory), equipmentBag_(equipmentBag) {}
    Items::ItemFactory& itemFactory_;
    Progression::CostumeFactory& costumeFactory_;
    Items::EquipmentBag& equipmentBag_;
};
class RuneLootProcessor : public TypedLootProcessor<Data::LootType::Rune> {
public:
    explicit RuneLootProcessor(Items::RuneBag& runeBag) : runeBag_(runeBag) {}
    Items::RuneBag& runeBag_;
};
class BoosterLootProcessor : public TypedLootProcessor<Data::LootType::Booster> {
public:
    explicit BoosterLootProcessor(Items::BoosterDatabase& boosterDatabase) : boosterDatabase_(boosterDatabase) {}
    Items::BoosterDatabase& boosterDatabase_;
};
// Adds a stamina loot's amount to the stamina.
class StaminaLootProcessor : public ILootProcessor {
public:
    explicit StaminaLootProcessor(EnergyController& energyController) : energyController_(energyController) {}
    Data::LootType LootType() const override { return Data::LootType::Stamina; }
    void ProcessingLoot(const ILoot& loot) override;
    EnergyController& energyController_;
};
class ChestLootProcessor : public TypedLootProcessor<Data::LootType::Chest> {
public:
    ChestLootProcessor(Tallowpine::UI::ModalDialogManager& dialogManager, Items::ItemFactory& itemFactory,
                       Progression::CostumeFactory& costumeFactory, Items::EquipmentBag& equipmentBag,
                       IconSlotHandler& iconSlotHandler)
        : dialogManager_(dialogManager), itemFactory_(itemFactory), costumeFactory_(costumeFactory),
          equipmentBag_(equipmentBag), iconSlotHandler_(iconSlotHandler) {}
    Tallowpine::UI::ModalDialogManager& dialogManager_;
    Items::ItemFactory& itemFactory_;
    Progression::CostumeFactory& costumeFactory_;
    Items::EquipmentBag& equipmentBag_;
    IconSlotHandler& iconSlotHandler_;
};
class ExpLootProcessor : public TypedLootProcessor<Data::LootType::Exp> {
public:
    explicit ExpLootProcessor(PlayerData& playerData) : playerData_(playerData) {}
    PlayerData& playerData_;
};
}  // namespace Framework
