// The hero's stat refresh (worn items, set bonuses and the current mastery's stat passives) with
// five masteries of 12 learnt skills and a full set of worn items, against removing and adding
// the very modifiers it leaves on the stats by hand; and the loadout's mastery and charge part.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <tuple>
#include <vector>

#include "bench/AllocationCounter.h"
#include "framework/ui/ModalDialogManager.h"
#include "game/features/items/EquipmentHandler.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/profile/PlayerGameplayData.h"
#include "game/features/progression/ChargeMastery.h"
#include "game/features/progression/WeaponMastery.h"
#include "tests/support/BareHub.h"
#include "game/hub/save/ConvertibleSaveManager.h"
#include "game/hub/save/GameLoaders.h"
#include "game/hub/save/GameSavers.h"
#include "host/log/Log.h"
#include "host/prefs/Preferences.h"
#include "host/save/SaveGameStore.h"

namespace {

namespace fs = std::filesystem;
using namespace Framework;
using Data::ItemType;

// Builds a fresh hero on a bare hub and times three jobs on it: the stat refresh, the same
// modifiers moved by hand, and the filling of a loadout. BenchMastery makes the skills,
// MasteryProfile puts them into the hub's databases and equips the gear, and each benchmark
// constructs its own profile before its loop. Loop numbers 0 to 5 become active skills and 6 to 11
// passives. Allocations are sampled inside the loops and averaged by ReportAllocations.
Progression::WeaponMasteryPtr BenchMastery(ItemType type) {
    auto mastery = std::make_shared<Progression::WeaponMasteryRuntime>();
    mastery->MasteryType = type;
    const char* stats[] = {"Hp", "Damage", "Armor"};
    const char* kinds[] = {"Flat", "PercentAdd", "PercentMul"};
    for (int id = 0; id < 12; ++id) {
        auto skill = std::make_shared<Progression::WeaponSkillRuntime>();
        // Ids repeat across the two sets: loop numbers 2 and 8 both give Id 2, so an Id names a
        // skill only together with its SkillSet.
        skill->Id = id % 6;
        skill->SkillSet = id < 6 ? MasterySkillSet::Active : MasterySkillSet::Passive;
        skill->MaxLevel = 20;
        skill->BaseValue = 5;
        skill->UpgradePerLevel = 1;
        skill->PrefabPath = "Skills/Bench";
        // Stat and kind share one index, so the pairs are fixed: 6 and 9 give Hp with Flat, 7 and
        // 10 Damage with PercentAdd, 8 and 11 Armor with PercentMul.
        if (id >= 6) skill->Tags = {"Stat", stats[id % 3], kinds[id % 3]};
        skill->Learn();
        skill->LevelUp(3);
        mastery->AddSkill(skill);
    }
    // Both slots take skills from the active half, which relies on Skills keeping the order of the
    // AddSkill calls.
    mastery->EquipSkill(Data::SkillSlotType::Active_1, mastery->Skills[0]);
    mastery->EquipSkill(Data::SkillSlotType::Active_2, mastery->Skills[1]);
    return mastery;
}

// One per benchmark run, never static: a hub kept past the run would outlive the engine reset
// that the next bench makes, which frees it.
struct MasteryProfile {
    // The process id keeps two bench processes apart, but profiles made in turn by one process
    // share this path.
    fs::path folder = fs::temp_directory_path() / ("mastery-bench-" + std::to_string(::getpid()));
    BareHubPtr hub = MakeBareHub();
    std::unique_ptr<Save::ConvertibleSaveManager> manager;

    MasteryProfile() {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        // Clears what an earlier profile left under the same path. The folders are set before the
        // manager loads, so Load finds no old save.
        fs::remove_all(folder);
        Host::Preferences::SetFolder(folder / "prefs");
        Host::SaveGame::SaveStore::SetFolder(folder);
        manager = std::make_unique<Save::ConvertibleSaveManager>(*hub->DialogManager());
        Save::AddEveryVersion(*manager, hub->RecordOwners());
        manager->Load();
        // Drops any masteries already in the database, so the five added below are the only ones.
        hub->WeaponMasteryDatabase->Masteries.clear();
        for (ItemType type : {ItemType::GreatSword, ItemType::Bow, ItemType::Hammer, ItemType::Orb, ItemType::Fighter})
            hub->WeaponMasteryDatabase->AddMastery(BenchMastery(type));
        for (ItemType type : {ItemType::Helm, ItemType::Chest, ItemType::Boots, ItemType::Gloves, ItemType::Ring, ItemType::Amulet,
                              ItemType::GreatSword}) {
            // Each item brings four stat entries in three lists: Hp, then Crit and Damage, then
            // Armor. Seven items make 28 entries, before any set bonus.
            auto item = hub->ItemFactory->CreateEquipment(type, Data::ItemRarity::Rare, 30, "Set1", "R1", 10.f, 12.5f, 2, {}, {},
                                                          {{"Hp", {"120"}}}, {{"Crit", {"0.05"}}, {"Damage", {"14"}}}, {{"Armor", {"7"}}});
            hub->PlayerData->CurrentEquipmentHandler().Equip(item);
        }
        hub->ChargeMasteryDatabase->ChargeMasteries.clear();
        for (Data::ChargeLevel level : {Data::ChargeLevel::Level1, Data::ChargeLevel::Level2, Data::ChargeLevel::Level3}) {
            auto runtime = std::make_shared<Progression::ChargeMasteryRuntime>();
            auto skill = std::make_shared<Progression::ChargeSkillRuntime>();
            skill->Name = "Charge";
            skill->BaseValues = {100, 20};
            skill->PerLevelValues = {25, 5};
            skill->Learn();
            runtime->AddSkill(skill);
            // The loadout benchmark dereferences SelectedSkill for each level, so it must be set
            // here.
            runtime->SelectedSkill = skill;
            hub->ChargeMasteryDatabase->AddChargeMastery(level, runtime);
        }
    }
    // The manager was built on a reference to the hub's dialog manager, so it goes before the hub.
    // The folder is deleted last, when neither is left to use it.
    ~MasteryProfile() {
        manager.reset();
        hub.reset();
        fs::remove_all(folder);
    }
};

// Must be called after the loop, when the iteration count is final: 500 allocations over 100
// iterations are shown as 5.
void ReportAllocations(benchmark::State& state, std::size_t allocations, const char* name) {
    state.counters[name] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void BM_MasteryStatRefresh(benchmark::State& state) {
    MasteryProfile profile;
    PlayerData& player = *profile.hub->PlayerData;
    // One refresh before timing, so the loop measures a repeated refresh and not the first one.
    player.RefreshEquipmentStatAndPassiveStat();
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = Bench::AllocationCounter::count();
        player.RefreshEquipmentStatAndPassiveStat();
        allocations += Bench::AllocationCounter::count() - before;
    }
    ReportAllocations(state, allocations, "allocs/refresh");
}
BENCHMARK(BM_MasteryStatRefresh);

// The baseline: the same modifiers taken off and put back one by one.
void BM_MasteryStatRefreshByHand(benchmark::State& state) {
    MasteryProfile profile;
    PlayerData& player = *profile.hub->PlayerData;
    player.RefreshEquipmentStatAndPassiveStat();
    Attributes::IStatGroup& stats = *player.Stat();
    // A copy of every modifier with its stat and source, taken before the loop: the stats' own
    // lists change while modifiers are removed, so they can't be walked at the same time.
    std::vector<std::tuple<Attributes::StatKey, Attributes::StatModifierPtr, Tallowpine::Stat::ModifierSource>> held;
    for (const Attributes::StatKey& name : stats.StatNames())
        for (const auto& modifier : stats.GetModifiers(name)) held.emplace_back(name, modifier, modifier->Source);
    state.counters["modifiers"] = static_cast<double>(held.size());
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = Bench::AllocationCounter::count();
        // Everything comes off before anything goes back, and each iteration ends with the
        // modifiers it began with, so the next one does the same work.
        for (const auto& [name, modifier, source] : held) stats.RemoveModifier(name, modifier);
        for (const auto& [name, modifier, source] : held) stats.AddModifier(name, modifier, source);
        allocations += Bench::AllocationCounter::count() - before;
    }
    ReportAllocations(state, allocations, "allocs/refresh");
}
BENCHMARK(BM_MasteryStatRefreshByHand);

void BM_ApplyMasteryDataWithChargeSkills(benchmark::State& state) {
    MasteryProfile profile;
    GameSceneManager& hub = *profile.hub;
    const Progression::WeaponMasteryRuntime& mastery = *hub.WeaponMasteryDatabase->Masteries[0];
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = Bench::AllocationCounter::count();
        // A new loadout each time, so nothing piles up across iterations. Its construction is
        // counted; its destruction at the closing brace is timed but comes after the allocation
        // sample.
        PlayerGameplayData data;
        PlayerGameplayData::ApplyMasteryData(data, mastery);
        for (const auto& level : hub.ChargeMasteryDatabase->ChargeMasteries) PlayerGameplayData::ApplyChargeSkill(data, *level->SelectedSkill);
        benchmark::DoNotOptimize(data.ChargeSkills().size());
        allocations += Bench::AllocationCounter::count() - before;
    }
    ReportAllocations(state, allocations, "allocs/loadout");
}
BENCHMARK(BM_ApplyMasteryDataWithChargeSkills);

}  // namespace
