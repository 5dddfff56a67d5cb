#pragma once
// What the hero collects in one battle, and loot lying in the world (physics layer 15) that the
// hero and the pet pick up by touch. The bag's contents belong to the player only once a won
// battle applies them to the stores.
//
// The bag is declared here, on the floor every hero can reach, and made in
// game/features/items/LootBag.cpp beside the stores it fills: battle code creates and feeds it
// without seeing the items.

#include <memory>
#include <string>
#include <vector>

#include "framework/stat/Stat.h"
#include "game/data/tables/GameEnums.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/core/TypeLookup.h"
#include "host/sprites/SpriteAtlas.h"

namespace Host {
class SpriteRenderer;
namespace Physics {
class Collider2D;
}
}  // namespace Host

namespace Framework {
struct RuneData;
class MaterialRuntime;
}  // namespace Framework

namespace Framework::Items {

inline constexpr int kLootLayer = 15;

class EquipableItem;
class CurrencyBag;
class EquipmentBag;
class RuneBag;
class MaterialBag;

class LootBag {
public:
    LootBag();
    ~LootBag();
    LootBag(const LootBag&) = delete;  // its currencies are listened to by address
    LootBag& operator=(const LootBag&) = delete;

    // Every later pick-up of that currency is scaled by these modifiers.
    void AddCurrencyModifiers(Data::CurrencyType type, const std::vector<Tallowpine::Stat::StatModifierPtr>& modifiers);
    void PickupCurrency(Data::CurrencyType type, float amount);
    void PickupItem(std::shared_ptr<EquipableItem> item);
    void RemoveItem(const std::shared_ptr<EquipableItem>& item);
    void Pickup(std::shared_ptr<const RuneData> rune);
    void PickupMaterial(MaterialRuntime* material);
    void AddPlayerExp(float amount);
    void AddMasteryExp(float amount);

    // The tally's whole amount (rounded up); 0 for a type it lacks.
    float GetCurrency(Data::CurrencyType type) const;
    int GainedPlayerExp() const;
    int GainedMasteryExp() const;
    // The exact experience, before rounding.
    float PlayerExp() const;
    float MasteryExp() const;
    const std::vector<std::shared_ptr<EquipableItem>>& Items() const;
    int ItemLootCount() const { return static_cast<int>(Items().size()); }
    // In order of first pick-up.
    std::vector<std::shared_ptr<const RuneData>> Runes() const;
    std::vector<MaterialRuntime*> Materials() const;
    int GetRuneCount(const RuneData& rune) const;
    int GetMaterialCount(const MaterialRuntime& material) const;
    const CurrencyBag& CurrencyTally() const;

    // Into the player's stores; the bag keeps its contents.
    void ApplyCurrencies(const CurrencyBag& currencyBag) const;
    void ApplyItems(EquipmentBag& equipmentBag) const;
    void ApplyRunes(RuneBag& runeBag) const;
    void ApplyMaterial(MaterialBag& materialBag) const;
    std::string ToString() const;

private:
    struct Contents;
    std::unique_ptr<Contents> _contents;
};

// An actor that picks up into a bag (the pet); none while it must leave drops lying.
class ILootCollector {
public:
    virtual ~ILootCollector() = default;
    virtual LootBag* CollectingBag() const = 0;
};

// Something that can be placed where a drop appears; NullDropObject places nothing.
class IDropObject {
public:
    virtual ~IDropObject() = default;
    virtual void SetPosition(Host::Vector3 position) = 0;
};

// A kill drop in the world (the kinds are in game/features/items/DropObjects.h). Spawned from the
// pools; its pick-up collider on means it can be pulled by a magnet and picked up.
class BaseDropObject : public Host::Behaviour, public IDropObject {
public:
    std::string dropSound, pickupSound;
    Host::Handle<Host::SpriteRenderer> iconRenderer;
    Host::Handle<Host::Physics::Collider2D> pickupCollider;

    void SetPosition(Host::Vector3 position) override;
    const Host::SpritePtr& Icon() const { return _icon; }
    Host::Transform* GraphicTransform() const;
    bool CanBeCollected() const;
    void ForceCollectable();
    virtual void Spawn(Host::SpritePtr icon);
    virtual void AddToBag(LootBag& bag) { (void)bag; }
    // Back to its pool.
    virtual void Despawn();

    // Every drop object alive, despawned ones included (they wait in their pools).
    static const std::vector<Host::Handle<BaseDropObject>>& AllDropObjects();

    static void DeclareFields(Host::TypeBuilder<BaseDropObject>& t);

protected:
    void Awake() override;
    void OnDestroy() override;
    void SetCollectable(bool on);
    void PlaySound(const std::string& name) const;

private:
    Host::RuntimeOnly<Host::SpritePtr> _icon;
};

}  // namespace Framework::Items
