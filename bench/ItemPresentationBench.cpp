// Item presentation once the pools are warm: filling 200 pooled item cells against setting the
// same texts on bare widgets, and refilling one info panel with a six-affix item against setting
// its texts on bare labels. Each case reports allocations and new scene objects per fill (the
// goal is no new line objects at all).
// Measured (release, a loaded machine): 200 warm cells about 142-159 us (0.7-0.8 us a cell) against
// 5-9 us for their texts on bare labels; the panel's refill (6 affixes, 19 labels) 5-8 us against
// 0.12-0.2 us; no allocation and no new object in any of them once warm.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/BuiltinItems.h"
#include "framework/pooling/PoolManager.h"
#include "game/core/AssetCache.h"
#include "game/core/ServiceLocator.h"
#include "game/features/items/ui/ItemInfoPanel.h"
#include "game/features/items/ui/ItemSlotFactory.h"
#include "game/features/items/ui/ItemSlots.h"
#include "game/features/items/ui/SlotIconSource.h"
#include "game/hub/presentation/IconSlotHandler.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Object.h"
#include "host/core/Objects.h"
#include "host/log/Log.h"
#include "host/templates/TemplateRegistry.h"
#include "host/ui/Text.h"

namespace {

using namespace Framework;
using Framework::Items::EquipableItem;
using Framework::Items::ItemPtr;

constexpr int kCells = 200;

// One sprite per kind, made once: the icons cost the cells nothing to look up.
class PresentationIcons : public Items::ISlotIconSource {
public:
    Host::SpritePtr GetItemIcon(const EquipableItem&) override { return icon_; }
    Host::SpritePtr GetItemSlotFrame(Data::ItemRarity) override { return frame_; }
    Host::SpritePtr GetCostumeSlotFrame(Data::ItemRarity) override { return frame_; }
    Host::SpritePtr GetRuneIcon(Data::RuneType) override { return icon_; }
    Host::SpritePtr GetRuneFrameIcon(Data::RuneType) override { return frame_; }
    Host::SpritePtr GetMaterialIcon(Data::MaterialType) override { return icon_; }
    Host::SpritePtr GetCurrencyIcon(Data::CurrencyType) override { return icon_; }
    Host::SpritePtr GetBoosterIconByBoosterId(const std::string&) override { return icon_; }

private:
    Host::SpritePtr icon_ = std::make_shared<Host::Sprite>("Icon", "T", "", Host::SpriteRect{});
    Host::SpritePtr frame_ = std::make_shared<Host::Sprite>("Frame", "T", "", Host::SpriteRect{});
};

// The scene both cases fill: pools, the cell and panel templates, 200 warm cells and one panel. One per
// benchmark run: its objects go with the next bench's engine reset.
struct PresentationScene {
    PresentationScene() {
        Host::Log::SetEnabled(false);
        Host::Engine::Reset();
        Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
        Host::GameObject::Create("Services").AddComponent<ServiceLocator>();
        Items::ItemSlotTemplates::Register();
        ItemInfoTemplates::Register();
        slots.Init(nullptr);
        Bench::BuiltinItems& builtin = Bench::Items();
        const std::vector<std::string> all{"All"};
        const int top = builtin.database.MaxItemLevel();
        for (int i = 0; items.size() < kCells; ++i) {
            ItemPtr item;
            if (builtin.factory->TryCreateEquipment(static_cast<Data::ItemRarity>(i % 4), i % top + 1, all,
                                                    item))
                items.push_back(item);
        }
        for (int i = 0; !sixAffixes; ++i) {
            ItemPtr item;
            if (builtin.factory->TryCreateEquipment(Data::ItemRarity::Legendary, top, all, item) &&
                AffixCount(*item) >= 6)
                sixAffixes = item;
        }
        for (const ItemPtr& item : items) cells.push_back(factory.CreateItemSlot(item));
        Host::GameObject& dialog =
            Host::Instantiate(*Host::TemplateRegistry::Get(ItemInfoTemplates::CompareDialogPath).get());
        dialog.SetActive(true);
        panel = dialog.GetComponent<ItemCompareDialog>()->itemInfoPanel.get();
        for (int i = 0; i < 3; ++i) panel->SetInfo(sixAffixes, "", "", nullptr, 0, true);
        // The bare baselines: two labels a cell, and as many labels as the panel fills.
        Host::GameObject& bare = Host::GameObject::CreateWithRect("Bare");
        for (int i = 0; i < 2 * kCells; ++i)
            bareCellTexts.push_back(
                &Host::GameObject::CreateWithRect("T", &bare.transform()).AddComponent<Host::UI::Text>());
        for (auto* text : dialog.GetComponentsInChildren<Host::UI::RichText>())
            panelTexts.push_back(text->text());
        for (std::size_t i = 0; i < panelTexts.size(); ++i)
            barePanelTexts.push_back(
                &Host::GameObject::CreateWithRect("R", &bare.transform()).AddComponent<Host::UI::RichText>());
        Host::Log::SetEnabled(true);
    }
    static int AffixCount(const EquipableItem& item) {
        return static_cast<int>(item.BaseAffixes().size() + item.PrimaryAffixes().size() +
                                item.SecondaryAffixes().size());
    }

    ResourceAssetCache cache;
    PresentationIcons icons;
    IconSlotHandler slots;
    Items::ItemSlotFactory factory{cache, icons, slots};
    std::vector<ItemPtr> items;
    ItemPtr sixAffixes;
    std::vector<Host::LifeHandle<InventorySlot>> cells;
    PopupItemInfoPanel* panel = nullptr;
    std::vector<Host::UI::Text*> bareCellTexts;
    std::vector<std::string> panelTexts;
    std::vector<Host::UI::RichText*> barePanelTexts;
};

void Report(benchmark::State& state, double fills, std::size_t allocations, std::ptrdiff_t objects) {
    state.counters["allocs/fill"] = static_cast<double>(allocations) / fills;
    state.counters["new objects"] = static_cast<double>(objects);
    state.counters["fills/s"] = benchmark::Counter(fills, benchmark::Counter::kIsRate);
}

template <class Fill>
void Run(benchmark::State& state, int fillsPerRound, Fill fill) {
    const std::size_t objectsBefore = Host::detail::LiveObjectCount();
    std::size_t allocations = 0;
    int round = 0;
    for (auto _ : state) {
        const std::size_t before = Bench::AllocationCounter::count();
        fill(round++);
        allocations += Bench::AllocationCounter::count() - before;
    }
    const auto objects = static_cast<std::ptrdiff_t>(Host::detail::LiveObjectCount()) -
                         static_cast<std::ptrdiff_t>(objectsBefore);
    Report(state, static_cast<double>(state.iterations()) * fillsPerRound, allocations, objects);
}

void BM_ItemCellsFill(benchmark::State& state) {
    PresentationScene scene;
    Run(state, kCells, [&scene](int round) {
        for (int i = 0; i < kCells; ++i)
            scene.cells[static_cast<std::size_t>(i)].get()->SetItem(
                scene.items[static_cast<std::size_t>((i + round) % kCells)], true);
    });
}
BENCHMARK(BM_ItemCellsFill)->Unit(benchmark::kMicrosecond);

// Baseline: the cell's two texts (enhance level, tier) set on bare labels.
void BM_ItemCellsBareTexts(benchmark::State& state) {
    PresentationScene scene;
    Run(state, kCells, [&scene](int round) {
        for (int i = 0; i < kCells; ++i) {
            const EquipableItem& item = *scene.items[static_cast<std::size_t>((i + round) % kCells)];
            scene.bareCellTexts[static_cast<std::size_t>(2 * i)]->SetText(
                "+" + std::to_string(item.EnhanceLevel()));
            scene.bareCellTexts[static_cast<std::size_t>(2 * i + 1)]->SetText(std::to_string(item.ItemTier));
        }
    });
}
BENCHMARK(BM_ItemCellsBareTexts)->Unit(benchmark::kMicrosecond);

void BM_InfoPanelFill(benchmark::State& state) {
    PresentationScene scene;
    Run(state, 1, [&scene](int) { scene.panel->SetInfo(scene.sixAffixes, "", "", nullptr, 0, true); });
    state.counters["labels"] = static_cast<double>(scene.panelTexts.size());
    state.counters["affixes"] = PresentationScene::AffixCount(*scene.sixAffixes);
}
BENCHMARK(BM_InfoPanelFill)->Unit(benchmark::kMicrosecond);

// Baseline: the texts the panel shows for that item, set on as many bare labels.
void BM_InfoPanelBareTexts(benchmark::State& state) {
    PresentationScene scene;
    Run(state, 1, [&scene](int) {
        for (std::size_t i = 0; i < scene.panelTexts.size(); ++i)
            scene.barePanelTexts[i]->SetText(scene.panelTexts[i]);
    });
}
BENCHMARK(BM_InfoPanelBareTexts)->Unit(benchmark::kMicrosecond);

}  // namespace
