#pragma once
// What the hero collects in one battle, and loot lying in the world (physics layer 15) that the
// hero picks up by touch. Each loot kind adds itself to the bag; the kinds come with the items.

#include "host/core/Component.h"

namespace Framework::Items {

inline constexpr int kLootLayer = 15;

class LootBag {
public:
    void AddPlayerExp(float amount) { _playerExp += amount; }
    void AddMasteryExp(float amount) { _masteryExp += amount; }
    float PlayerExp() const { return _playerExp; }
    float MasteryExp() const { return _masteryExp; }

private:
    float _playerExp = 0.f;
    float _masteryExp = 0.f;
};

class BaseDropObject : public Host::Behaviour {
public:
    virtual void AddToBag(LootBag& bag) { (void)bag; }
    // Takes the loot out of the world (the pick-up sound comes with the loot kinds).
    virtual void Despawn() { gameObject().SetActive(false); }
};

}  // namespace Framework::Items
