/*
 * Builds a small UI world in which item screens can run without real art or texts. PanelTest
 * resets the engine, then makes the pools, the hub, the service locator with its texts, the slot
 * factory and a canvas root carrying the scene presenter. A derived fixture hangs its views under
 * that root with Part and ViewPart, calls StartScene once they are there, and then adds its
 * presenters to the scene. Icons come from NamedSlotIcons, so a test can tell from a sprite's name
 * which icon was asked for.
 */
#pragma once
// What the item-screen tests share: icons named after what was asked, and a panel fixture with a
// bare hub, the pools, a canvas root under a scene presenter and a slot factory.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/events/Messenger.h"
#include "framework/pooling/PoolManager.h"
#include "framework/ui/BaseScenePresenter.h"
#include "game/core/AssetCache.h"
#include "game/core/ServiceLocator.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/EquipableItem.h"
#include "game/features/items/ui/ItemSlotFactory.h"
#include "game/features/items/ui/SlotIconSource.h"
#include "tests/support/BareHub.h"
#include "game/hub/presentation/IconSlotHandler.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/log/Log.h"
#include "host/ui/Canvas.h"
#include "tests/game/features/items/ItemTestSupport.h"

namespace ItemsUiTest {

// Answers every icon with a sprite of atlas "T" named after what was asked.
class NamedSlotIcons : public Framework::Items::ISlotIconSource {
public:
    using ItemRarity = Framework::Data::ItemRarity;
    // The item's own icon id is used without a prefix, so the sprite's name equals IconId().
    Host::SpritePtr GetItemIcon(const Framework::Items::EquipableItem& item) override { return Named(item.IconId()); }
    // Enum arguments are written as their underlying number: a rarity whose value is 2 gives
    // "Frame2" here and "CostumeFrame2" for the costume frame, which keeps the two kinds apart.
    Host::SpritePtr GetItemSlotFrame(ItemRarity r) override { return Named("Frame" + std::to_string(int(r))); }
    Host::SpritePtr GetCostumeSlotFrame(ItemRarity r) override { return Named("CostumeFrame" + std::to_string(int(r))); }
    Host::SpritePtr GetRuneIcon(Framework::Data::RuneType t) override { return Named("Rune" + std::to_string(int(t))); }
    Host::SpritePtr GetRuneFrameIcon(Framework::Data::RuneType t) override { return Named("RuneFrame" + std::to_string(int(t))); }
    Host::SpritePtr GetMaterialIcon(Framework::Data::MaterialType t) override { return Named("Mat" + std::to_string(int(t))); }
    Host::SpritePtr GetCurrencyIcon(Framework::Data::CurrencyType t) override { return Named("Cur" + std::to_string(int(t))); }
    Host::SpritePtr GetBoosterIconByBoosterId(const std::string& id) override { return Named("Boost" + id); }
    // Package and shop icons share the bare id as their name, so a name alone does not tell which
    // of the two was asked.
    Host::SpritePtr GetPackageIcon(const std::string& id) override { return Named(id); }
    Host::SpritePtr GetShopIcon(const std::string& id) override { return Named(id); }
    Host::SpritePtr GetVipIcon() override { return Named("Vip"); }
    Host::SpritePtr GetGoldTicketIcon() override { return Named("GoldTicket"); }
    Host::SpritePtr GetStaminaIcon() override { return Named("Stamina"); }
    Host::SpritePtr GetCraftEnergyIcon() override { return Named("CraftEnergy"); }
    Host::SpritePtr GetExpIcon() override { return Named("Exp"); }
    Host::SpritePtr GetArenaTicketIcon() override { return Named("ArenaTicket"); }
    Host::SpritePtr GetRandomRuneIcon() override { return Named("RandomRune"); }
    Host::SpritePtr GetPetIcon(const std::string& id) override { return Named("Pet" + id); }

private:
    // A new sprite is made on each call. Compare names, since two requests for the same icon
    // return different pointers.
    static Host::SpritePtr Named(const std::string& name) { return std::make_shared<Host::Sprite>(name, "T", "", Host::SpriteRect{}); }
};

class PanelController : public Host::Behaviour {};
class PanelScene : public Tallowpine::UI::BaseScenePresenterOf<PanelController> {
protected:
    // Left empty so that starting the scene adds nothing of its own; the tests add their
    // presenters themselves.
    void Initialize(PanelController&) override {}
};

// The new GameObject owns the component, so the returned reference is borrowed and must not be
// deleted.
template <class T> T& Part(Host::Transform& parent, const char* name) {
    return Host::GameObject::CreateWithRect(name, &parent).AddComponent<T>();
}

// A view on a canvas of its own, as the screens lay them out.
template <class V> V& ViewPart(Host::Transform& parent, const char* name) {
    Host::GameObject& go = Host::GameObject::CreateWithRect(name, &parent);
    go.AddComponent<Host::UI::Canvas>();
    return go.AddComponent<V>();
}

class PanelTest : public ::testing::Test {
protected:
    // The order matters: the engine is cleared before anything is created in it, and the locator
    // exists before the texts are registered through it.
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
        hub = Framework::MakeBareHub();
        // A locator that is already in the scene is kept, so there is no second one beside it.
        if (!Host::FindObjectOfType<Framework::ServiceLocator>()) Host::GameObject::Create("Services").AddComponent<Framework::ServiceLocator>();
        Framework::ServiceLocator::RegisterLocalizationManager(texts);
        // The factory is built from three members declared before it, so they are alive for as
        // long as it is.
        slots = std::make_unique<Framework::Items::ItemSlotFactory>(cache, icons, iconSlots);
        root = &Host::GameObject::CreateWithRect("UIRoot");
        root->AddComponent<Host::UI::Canvas>();
        scene = &root->AddComponent<PanelScene>();
    }
    // Once the views are under the root: the scene presenter starts.
    void StartScene() {
        // PanelScene's own protected Initialize hides the base class's overloads; calling through
        // a base reference reaches the one that starts the presenter.
        Tallowpine::UI::BaseScenePresenter& base = *scene;
        base.Initialize(root->AddComponent<PanelController>());
    }
    void TearDown() override {
        // The factory and the hub are released while the engine's objects still exist; the engine
        // is reset after them.
        slots.reset();
        hub.reset();
        Tallowpine::EventSystem::Messenger::Reset();
        Host::Engine::Reset();
        Host::Log::Reset();
    }
    float Wallet(Framework::Data::CurrencyType type) const { return hub->currencies->GetCurrency(type).TotalAmountFloat(); }
    // False for an empty handle as well as for an inactive object. It reads the object's own flag,
    // so a hidden parent goes unnoticed.
    static bool Shown(const Host::Handle<Host::GameObject>& go) { return go && go->activeSelf(); }
    template <class W> static bool Shown(const Host::Handle<W>& w) { return w && w->gameObject().activeSelf(); }
    // The dialog of that kind opened last.
    template <class D> static D* Newest() {
        // Taking the last element relies on the search listing objects in the order they were
        // created. Null means that none is open.
        auto open = Host::FindObjectsOfType<D>();
        return open.empty() ? nullptr : open.back();
    }

    // Every key reads as itself.
    std::shared_ptr<ItemsTest::TableTexts> texts = std::make_shared<ItemsTest::TableTexts>(std::map<std::string, std::string, std::less<>>{});
    Framework::BareHubPtr hub;
    Framework::ResourceAssetCache cache;
    NamedSlotIcons icons;
    Framework::IconSlotHandler iconSlots;
    std::unique_ptr<Framework::Items::ItemSlotFactory> slots;
    Host::GameObject* root = nullptr;
    PanelScene* scene = nullptr;
};

}  // namespace ItemsUiTest
