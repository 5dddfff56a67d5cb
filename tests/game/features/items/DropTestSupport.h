/*
 * Gives drop tests a small physics world and pooled drop templates to spawn from. Constructing a
 * DropWorld makes the pool manager and the ground, dresses the four templates with their parts and
 * warms a pool for each. A test then moves time on with Frames and reads the live drops back
 * through Active, which filters the list BaseDropObject keeps for all drops. MakeDropItem supplies
 * a weapon for such a drop to carry.
 */
#pragma once
// A stage floor for kill drops: the pools, a flat ground, and one drop template of each kind
// built in code in the assets scene (body, solid collider, trigger pick-up collider, icon, glows) on the loot layer.

#include <gtest/gtest.h>

#include "framework/pooling/PoolManager.h"
#include "game/features/items/DropObjects.h"
#include "game/features/items/EquipableItem.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Scene.h"
#include "host/effects/ParticleSystem.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Rigidbody2D.h"
#include "host/ui/Renderer.h"

namespace DropTest {

using namespace Framework::Items;

inline constexpr float kFrame = 0.02f;

// Adds the parts shared by the four kinds. The drop must already be a component of `root`; it
// comes back by reference so that the caller can go on to fill the fields of its own kind.
template <class Drop>
Drop& AddDropParts(Host::GameObject& root, Drop& drop) {
    root.SetLayer(kLootLayer);
    // Only coins spin: a rolling drop would never come to rest.
    root.AddComponent<Host::Physics::Rigidbody2D>().SetFreezeRotation(!std::is_same_v<Drop, CurrencyDropObject>);
    root.AddComponent<Host::Physics::CircleCollider2D>().SetRadius(0.2f);
    Host::GameObject& pickup = Host::GameObject::Create("Pickup", &root.transform());
    // The root's layer was set before this child existed, so the child gets the loot layer by a
    // call of its own.
    pickup.SetLayer(kLootLayer);
    auto& trigger = pickup.AddComponent<Host::Physics::CircleCollider2D>();
    // Wider than the solid radius of 0.2, so a drop can be picked up from beyond its body.
    trigger.SetRadius(0.5f);
    trigger.SetIsTrigger(true);
    Host::GameObject& icon = Host::GameObject::Create("Icon", &root.transform());
    drop.iconRenderer = &icon.AddComponent<Host::SpriteRenderer>();
    drop.pickupCollider = &trigger;
    drop.dropSound = "drop";
    drop.pickupSound = "pickup";
    return drop;
}

inline Host::Effects::ParticleSystem& AddParticle(Host::GameObject& root, const char* name) {
    Host::GameObject& go = Host::GameObject::Create(name, &root.transform());
    return go.AddComponent<Host::Effects::ParticleSystem>();
}

struct DropWorld {
    DropWorld() {
        Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
        Host::GameObject& ground = Host::GameObject::Create("Ground");
        // The box is 1 high and centred at -0.5, so its top face lies at y = 0; it reaches from x
        // = -200 to 200.
        ground.transform().SetPosition({0.f, -0.5f, 0.f});
        ground.AddComponent<Host::Physics::BoxCollider2D>().SetSize({400.f, 1.f});

        AddDropParts(coin, coin.AddComponent<CurrencyDropObject>());
        auto& itemDrop = AddDropParts(item, item.AddComponent<ItemDropObject>());
        itemDrop.glow = &AddParticle(item, "Glow");
        itemDrop.extraParticles = {Host::Handle<Host::Effects::ParticleSystem>(&AddParticle(item, "Sparkle"))};
        auto& materialDrop = AddDropParts(material, material.AddComponent<MaterialDropObject>());
        materialDrop.glow = &AddParticle(material, "Glow");
        auto& runeDrop = AddDropParts(rune, rune.AddComponent<RuneDropObject>());
        runeDrop.particle = &AddParticle(rune, "Particle");
        // Warming comes last, when each template has its colliders, icon and particle references
        // in place.
        for (Host::GameObject* t : {&coin, &item, &material, &rune}) Tallowpine::Pooling::PoolManager::WarmPool(*t, 4);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Host::Engine::Step(kFrame);
    }
    // An emptied handle gives null, which the cast passes on, so dead entries, other kinds and
    // inactive drops are all skipped.
    template <class Drop>
    static std::vector<Drop*> Active() {
        std::vector<Drop*> out;
        for (const auto& h : BaseDropObject::AllDropObjects())
            if (auto* d = dynamic_cast<Drop*>(h.get()); d && d->gameObject().activeInHierarchy()) out.push_back(d);
        return out;
    }

    // These initialisers run before the constructor's body, which relies on the four objects being
    // there.
    Host::GameObject& coin = Host::GameObject::Create("CoinDrop", Host::Scenes::Assets());
    Host::GameObject& item = Host::GameObject::Create("ItemDrop", Host::Scenes::Assets());
    Host::GameObject& material = Host::GameObject::Create("MaterialDrop", Host::Scenes::Assets());
    Host::GameObject& rune = Host::GameObject::Create("RuneDrop", Host::Scenes::Assets());
};

// A weapon of that rarity whose name key is `name`.
inline ItemPtr MakeDropItem(Framework::Data::ItemRarity rarity, int levelRequirement = 1, std::string name = "Blade") {
    // A fresh set row per call: two items share the id "Set1" but not the row object.
    auto set = std::make_shared<Framework::EquipmentSetData>();
    set->Id = "Set1";
    return EquipableItem::Create(Framework::Data::ItemType::GreatSword, Framework::Data::SlotType::Weapon, "", "GS", std::move(set),
                                 std::move(name), "GreatSword", 1, 1, levelRequirement, rarity, {}, 0.f, 0.f, 10,
                                 Framework::Data::CharacterType::None);
}

}  // namespace DropTest
