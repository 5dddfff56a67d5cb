// The inventory screen over a bag of 200 items: redrawing the items tab (the sort and the pooled
// cells) against sorting the same list alone, and an auto-equip over the 200 (with the restore
// that undoes it). Each case reports allocations and new scene objects per round once warm; the
// redraw's goal is no new cell at all.
// Measured (debug build, a loaded machine): the redraw of 200 about 1.2 ms against 0.23 ms for the
// sort alone, 3 allocations a round in both (the sorted copies) and no new object once warm; an
// auto-equip with its restore about 0.1 ms and 4 allocations.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "framework/events/Messenger.h"
#include "framework/pooling/PoolManager.h"
#include "game/core/ServiceLocator.h"
#include "game/data/save/QuestRecords.h"
#include "game/data/tables/Config.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/items/Affixes.h"
#include "game/features/items/EquipmentBag.h"
#include "game/features/items/ui/ItemSlotFactory.h"
#include "game/features/menus/InventoryScreen.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/profile/PlayerData.h"
#include "tests/support/BareHub.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Object.h"
#include "host/log/Log.h"
#include "host/ui/Canvas.h"
#include "tests/game/core/HookStubs.h"

namespace {

using namespace Framework;

constexpr int kBagItems = 200;

class InventoryBenchController : public Host::Behaviour {};

struct InventoryScene {
    InventoryScene() {
        Host::Log::SetEnabled(false);
        Host::Engine::Reset();
        Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
        hub = MakeBareHub();
        if (!Host::FindObjectOfType<ServiceLocator>()) Host::GameObject::Create("Services").AddComponent<ServiceLocator>();
        Items::ItemSlotTemplates::Register();
        Data::Constant::CurrentCharacter = Data::CharacterType::Warrior;
        tutorial.CompleteEnhanceItem = true;
        Host::GameObject& root = Host::GameObject::CreateWithRect("MenuUI");
        root.AddComponent<Host::UI::Canvas>();
        menu = &root.AddComponent<Menus::MenuScenePresenter>();
        Host::GameObject& screenRoot = Host::GameObject::CreateWithRect("Inventory", &root.transform());
        Host::GameObject& viewObject = Host::GameObject::CreateWithRect("InventoryView", &screenRoot.transform());
        viewObject.AddComponent<Host::UI::Canvas>();
        auto& view = viewObject.AddComponent<Menus::InventoryView>();
        Host::GameObject& list = Host::GameObject::CreateWithRect("List", &viewObject.transform());
        list.AddComponent<Host::UI::Canvas>();
        view.rootIcons = &list.transform();
        Host::GameObject& cell = Host::GameObject::CreateWithRect("ListCell");
        cell.AddComponent<GeneralItemIconSlot>();
        Items::ItemSlotTemplates::BuildInventorySlot(Host::GameObject::CreateWithRect("Cell", &cell.transform()));
        view.iconSlotTemplate = &cell;
        menu->Initialize(root.AddComponent<InventoryBenchController>());
        screen = std::make_shared<Menus::InventoryPresenter>(*menu, screenRoot.transform(), *hub->PlayerData, *hub->ItemFactory,
                                                             *hub->BlacksmithDatabase, tutorial, nullptr, Menus::InventoryChildren{},
                                                             TestHooks::StubUnsetHooks(Menus::InventoryScreenServices{}));
        menu->AddViewPresenter(screen);
        const Data::SlotType slots[] = {Data::SlotType::Ring, Data::SlotType::Weapon};
        for (int i = 0; i < kBagItems; ++i) {
            const bool ring = i % 2 == 0;
            auto item = Items::EquipableItem::Create(ring ? Data::ItemType::Ring : Data::ItemType::GreatSword, slots[i % 2], "I", ring ? "R1" : "GS1",
                                                     nullptr, "I", "I", 1, 1, 1 + i % 3, static_cast<Data::ItemRarity>(i % 4), {}, 10.f, 10.f,
                                                     20, Data::CharacterType::All);
            item->SetBaseStat(Items::StatAffix::Create("Base", "Base", "Base", ring ? "Armor" : "Damage", Items::ModType::Flat,
                                                       static_cast<float>(i % 17)));
            hub->PlayerData->EquipmentBag.AddItemToInventory(item, false);
        }
        screen->Show();
    }
    ~InventoryScene() {
        menu->Exit();
        screen.reset();
        hub.reset();
        Tallowpine::EventSystem::Messenger::Reset();
        Data::Constant::Reset();
        Host::Engine::Reset();
        Host::Log::SetEnabled(true);
    }

    BareHubPtr hub;
    Save::TutorialSave tutorial;
    Menus::MenuScenePresenter* menu = nullptr;
    std::shared_ptr<Menus::InventoryPresenter> screen;
};

template <class Round>
void RunRounds(benchmark::State& state, Round round) {
    InventoryScene scene;
    round(scene);  // warm: the cells exist from here on
    std::size_t allocations = 0;
    const std::size_t objectsBefore = Host::detail::LiveObjectCount();
    for (auto _ : state) {
        const std::size_t before = Bench::AllocationCounter::count();
        round(scene);
        allocations += Bench::AllocationCounter::count() - before;
    }
    const auto objects = static_cast<std::ptrdiff_t>(Host::detail::LiveObjectCount()) - static_cast<std::ptrdiff_t>(objectsBefore);
    state.counters["allocs/round"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["new objects"] = static_cast<double>(objects);
}

void BM_InventoryItemsTabRedraw(benchmark::State& state) {
    RunRounds(state, [](InventoryScene& scene) { scene.screen->RefreshItemsTab(); });
}
BENCHMARK(BM_InventoryItemsTabRedraw)->Unit(benchmark::kMicrosecond);

// The baseline: the same bag sorted in the screen's order, nothing drawn.
void BM_InventorySortOnly(benchmark::State& state) {
    RunRounds(state, [](InventoryScene& scene) {
        auto sorted = scene.screen->OrderEquipableItems(scene.hub->PlayerData->EquipmentBag.Inventory());
        benchmark::DoNotOptimize(sorted.data());
    });
}
BENCHMARK(BM_InventorySortOnly)->Unit(benchmark::kMicrosecond);

// Auto-equip over the 200, then its close putting back what was worn.
void BM_InventoryAutoEquip(benchmark::State& state) {
    RunRounds(state, [](InventoryScene& scene) {
        scene.screen->OnAutoEquip();
        scene.screen->OnCancelAutoEquip();
    });
}
BENCHMARK(BM_InventoryAutoEquip)->Unit(benchmark::kMicrosecond);

}  // namespace
