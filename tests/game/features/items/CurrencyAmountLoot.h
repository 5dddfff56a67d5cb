#pragma once
// A currency loot that is only its amount: for tests whose rewards are counted, not granted.

#include "game/features/items/Loot.h"

namespace ItemsTest {

class CurrencyAmountLoot : public Framework::ILoot {
public:
    explicit CurrencyAmountLoot(int amount) : _amount(amount) {}
    Framework::Data::LootType LootType() const override { return Framework::Data::LootType::Currency; }
    int Amount() const override { return _amount; }

private:
    int _amount;
};

}  // namespace ItemsTest
