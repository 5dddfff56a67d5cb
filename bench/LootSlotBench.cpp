// Loot slots once warm: SetupIconFromLoot over one loot of every kind on general slots (each
// fill resets the slot and runs its kind's routine; item kinds fill the embedded cell), against
// setting the same amount texts and icons on bare widgets. Reports allocations and new scene
// objects per fill.

#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/BuiltinItems.h"
#include "framework/pooling/PoolManager.h"
#include "game/core/ServiceLocator.h"
#include "game/features/items/Boosters.h"
#include "game/features/items/LootKinds.h"
#include "game/features/items/ui/IconSlotHandlers.h"
#include "game/features/items/ui/ItemSlotFactory.h"
#include "game/features/items/ui/SlotIconSource.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Object.h"
#include "host/log/Log.h"
#include "host/ui/Graphic.h"
#include "host/ui/Text.h"

namespace {

using namespace Framework;
using Data::LootType;

// Refills a row of loot slots, one for each entry in a list of loots, and shifts the list by one
// every round so that the slots keep changing kind. The scene builds the services, handler, loots
// and slots, and has shown every loot on every slot before Run takes its first count. Run then
// measures either the handler's fills or plain widgets given the same amounts. This icon source
// answers each lookup it overrides with one shared sprite, which keeps the cost of finding icons
// out of the comparison.
class LootSlotIcons : public Items::ISlotIconSource {
public:
    Host::SpritePtr GetItemIcon(const Items::EquipableItem&) override { return icon_; }
    Host::SpritePtr GetItemSlotFrame(Data::ItemRarity) override { return icon_; }
    Host::SpritePtr GetCostumeSlotFrame(Data::ItemRarity) override { return icon_; }
    Host::SpritePtr GetRuneIcon(Data::RuneType) override { return icon_; }
    Host::SpritePtr GetRuneFrameIcon(Data::RuneType) override { return icon_; }
    Host::SpritePtr GetMaterialIcon(Data::MaterialType) override { return icon_; }
    Host::SpritePtr GetCurrencyIcon(Data::CurrencyType) override { return icon_; }
    Host::SpritePtr GetBoosterIconByBoosterId(const std::string&) override { return icon_; }
    Host::SpritePtr GetPackageIcon(const std::string&) override { return icon_; }
    Host::SpritePtr GetShopIcon(const std::string&) override { return icon_; }
    Host::SpritePtr GetVipIcon() override { return icon_; }
    Host::SpritePtr GetCraftEnergyIcon() override { return icon_; }
    Host::SpritePtr GetExpIcon() override { return icon_; }
    Host::SpritePtr GetArenaTicketIcon() override { return icon_; }
    Host::SpritePtr GetRandomRuneIcon() override { return icon_; }

private:
    Host::SpritePtr icon_ = std::make_shared<Host::Sprite>("Icon", "T", "", Host::SpriteRect{});
};

// One per benchmark run: its objects go with the next bench's engine reset.
struct LootSlotScene {
    LootSlotScene() {
        // The reset has to come before the first Create, since it clears the engine's objects,
        // those of the previous run included.
        Host::Engine::Reset();
        Host::Log::SetEnabled(false);  // the kinds a slot cannot show log each fill
        Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
        Host::GameObject::Create("Services").AddComponent<ServiceLocator>();
        Items::ItemSlotTemplates::Register();
        Bench::BuiltinItems& builtin = Bench::Items();
        // The same id as the BoosterLoot in the list below, so that loot names a booster the
        // database holds.
        boosters.Add("ExpBoost");
        auto services = std::make_shared<IconSlotServices>();
        // The services hold plain pointers: icons and boosters belong to this scene, the factory,
        // item database and runes to the built-in data. None of them is owned here.
        services->icons = &icons;
        services->itemFactory = builtin.factory.get();
        services->itemDatabase = &builtin.database;
        services->runes = builtin.runes.get();
        services->boosters = &boosters;
        // The stand-in costume, pet and crafted loots are no loots of those classes: the hub's
        // hooks find nothing in them.
        services->costumeItem = [](const ILoot&, bool) -> Items::ItemPtr { return nullptr; };
        services->costumeItemType = [](const ILoot&) -> std::optional<Data::ItemType> { return std::nullopt; };
        services->craftItem = [](const ILoot&) -> Items::ItemPtr { return nullptr; };
        services->petOf = [](const ILoot&) -> const PetData* { return nullptr; };
        // With no runes in the built-in data this is null, and the rune loot below falls back to
        // type Power at level 1.
        const Items::RuneRuntime* rune = builtin.runes->RuneItems().empty() ? nullptr : builtin.runes->RuneItems().front().get();
        // Borrowed pointers; the built-in rune bag keeps owning the runes.
        std::vector<RuneRuntime*> rollable;
        for (const auto& r : builtin.runes->RuneItems()) rollable.push_back(r.get());
        handler = std::make_unique<GeneralItemIconSlotHandler>(services);
        // The length of this list sets the number of slots, bare texts, bare icons and fills per
        // round, so a loot added here is measured without further changes. With these 18 entries
        // the warm-up below makes 18 x 18 = 324 fills. SimpleLoot entries differ from one another
        // only in their LootType and amount.
        loots = {std::make_shared<CurrencyLoot>(Data::CurrencyType::Gold, 1200),
                 std::make_shared<ItemLoot>(1, Data::ItemRarity::Rare, 10, std::vector<std::string>{"All"}, 7),
                 std::make_shared<RuneLoot>(rune ? rune->Type() : Data::RuneType::Power, rune ? rune->Level() : 1, 3),
                 std::make_shared<MaterialLoot>(std::vector<std::string>{"Orb"}, 4, 1),
                 std::make_shared<BoosterLoot>("ExpBoost", 2),
                 std::make_shared<RandomRuneLoot>(rollable, 2, 3),
                 std::make_shared<StaminaLoot>(5),
                 std::make_shared<ChestLoot>(1, std::vector<LootPtr>{std::make_shared<CurrencyLoot>(Data::CurrencyType::Gem, 1)}, "Costume"),
                 std::make_shared<SimpleLoot<LootType::ItemLvOne>>(1),
                 std::make_shared<SimpleLoot<LootType::Costume>>(1),
                 std::make_shared<SimpleLoot<LootType::Pet>>(1),
                 std::make_shared<SimpleLoot<LootType::Arena>>(2),
                 std::make_shared<SimpleLoot<LootType::VipPoint>>(30),
                 std::make_shared<SimpleLoot<LootType::CraftItem>>(1),
                 std::make_shared<SimpleLoot<LootType::CraftEnergy>>(10),
                 std::make_shared<ExpLoot>(250),
                 std::make_shared<DataLoot>(1),
                 NullLoot::Instance()};
        Host::GameObject& root = Host::GameObject::CreateWithRect("Slots");
        // There are as many slots as loots, so the shifted index shows each loot exactly once a
        // round.
        for (std::size_t i = 0; i < loots.size(); ++i)
            slots.push_back(&Host::GameObject::CreateWithRect("Slot", &root.transform()).AddComponent<GeneralItemIconSlot>());
        // Warm: every slot has shown every kind once, so its parts and cell exist.
        for (std::size_t round = 0; round < loots.size(); ++round)
            for (std::size_t i = 0; i < slots.size(); ++i) handler->SetupIconFromLoot(*slots[i], *loots[(i + round) % loots.size()]);
        // The bare widgets are made here rather than in the baseline case, so they already exist
        // when Run takes its object count and do not show up as new.
        for (std::size_t i = 0; i < loots.size(); ++i) {
            bareTexts.push_back(&Host::GameObject::CreateWithRect("T", &root.transform()).AddComponent<Host::UI::Text>());
            bareIcons.push_back(&Host::GameObject::CreateWithRect("I", &root.transform()).AddComponent<Host::UI::Image>());
        }
    }

    // The icons and boosters are declared before the handler, whose services point at both, so
    // they are destroyed after it.
    LootSlotIcons icons;
    Items::BoosterDatabase boosters;
    std::unique_ptr<GeneralItemIconSlotHandler> handler;
    std::vector<LootPtr> loots;
    // These point to components on engine objects. The scene does not delete them, and they are
    // valid only until the next engine reset.
    std::vector<GeneralItemIconSlot*> slots;
    std::vector<Host::UI::Text*> bareTexts;
    std::vector<Host::UI::Image*> bareIcons;
};

// Builds a fresh scene for each run, so both cases pay the same setup outside the timed loop. The
// fill gets the scene and a round number counting up from 0.
template <class Fill>
void Run(benchmark::State& state, Fill fill) {
    LootSlotScene scene;
    // Taken after the scene is built and warmed, so only objects made by the measured fills can
    // raise the count.
    const std::size_t objectsBefore = Host::detail::LiveObjectCount();
    std::size_t allocations = 0;
    // Starting at 0 still changes every slot on the first round: the last warm-up round left loot
    // 17 in slot 0, and round 0 puts loot 0 there.
    int round = 0;
    for (auto _ : state) {
        const std::size_t before = Bench::AllocationCounter::count();
        fill(scene, round++);
        allocations += Bench::AllocationCounter::count() - before;
    }
    // A fill is one slot, not one round: 10 iterations over 18 loots are 180 fills.
    const double fills = static_cast<double>(state.iterations()) * static_cast<double>(scene.loots.size());
    state.counters["allocs/fill"] = static_cast<double>(allocations) / fills;
    // This is the total over the whole run, not divided by fills, so one object created once is
    // still visible. Both counts are made signed before subtracting, so a drop shows as a negative
    // number instead of wrapping to a huge one.
    state.counters["new objects"] =
        static_cast<double>(static_cast<std::ptrdiff_t>(Host::detail::LiveObjectCount()) - static_cast<std::ptrdiff_t>(objectsBefore));
    state.counters["kinds"] = static_cast<double>(scene.loots.size());
}

void BM_LootSlotsEveryKind(benchmark::State& state) {
    Run(state, [](LootSlotScene& scene, int round) {
        const std::size_t n = scene.loots.size();
        // With 18 loots, round 1 puts loot 1 in slot 0 and loot 0 in slot 17. No slot gets the
        // same loot twice running, so a fill cannot profit from the slot already showing its kind.
        for (std::size_t i = 0; i < n; ++i)
            scene.handler->SetupIconFromLoot(*scene.slots[i], *scene.loots[(i + static_cast<std::size_t>(round)) % n]);
    });
}
BENCHMARK(BM_LootSlotsEveryKind)->Unit(benchmark::kMicrosecond);

// Baseline: each loot's amount and one icon set on bare widgets.
void BM_LootSlotsBareWidgets(benchmark::State& state) {
    Run(state, [](LootSlotScene& scene, int round) {
        const std::size_t n = scene.loots.size();
        for (std::size_t i = 0; i < n; ++i) {
            // Uses the same shift as the slot case, so each widget gets the amount its slot would
            // show. Turning the number into text is part of the measured work.
            scene.bareTexts[i]->SetText(std::to_string(scene.loots[(i + static_cast<std::size_t>(round)) % n]->Amount()));
            scene.bareIcons[i]->sprite = "T/Icon";
        }
    });
}
BENCHMARK(BM_LootSlotsBareWidgets)->Unit(benchmark::kMicrosecond);

}  // namespace
