// The red-dot pass: ValidateAllNotifies over 30 badges that carry the nineteen rules between them
// (the charge-skill rule walking 4 masteries of 5 learnt skills, none upgradable, so it walks them
// all), against the same queries asked of the hub's managers in a plain loop. Allocations are
// counted per pass.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/AllocationCounter.h"
#include "framework/events/Messenger.h"
#include "framework/singletons/SingletonRegistries.h"
#include "framework/ui/MenuButton.h"
#include "framework/util/DateTimeExtension.h"
#include "game/core/GameModeManager.h"
#include "game/core/ServiceLocator.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/EquipmentBag.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/progression/ChargeMastery.h"
#include "game/features/progression/crafting/CraftingManager.h"
#include "game/features/progression/WeaponMastery.h"
#include "game/features/quests/Achievements.h"
#include "game/features/quests/DailyQuests.h"
#include "game/features/quests/Achievements.h"
#include "game/features/quests/DailyRewardManager.h"
#include "game/features/quests/xmas/XmasSockOpenDialog.h"
#include "game/features/shop/AdsGiftManager.h"
#include "game/features/shop/MediationAdsManager.h"
#include "game/features/shop/blackmarket/BlackMarketManager.h"
#include "game/features/shop/store/FreeGifts.h"
#include "game/features/shop/store/StoreManager.h"
#include "game/features/shop/vip/VipManager.h"
#include "game/features/stages/raid/RaidModeManager.h"
#include "tests/support/BareHub.h"
#include "game/hub/rules/NotifyConditions.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/log/Log.h"
#include "host/ui/Graphic.h"

namespace {

using namespace Framework;
using namespace Framework::Menus;

// More badges than rules, so the rules wrap round: badges 0 to 18 carry rules 0 to 18 and badges
// 19 to 29 carry rules 0 to 10 again. Rules 11 to 18 therefore run once a pass.
constexpr int kRedDotBadges = 30;
constexpr int kRedDotRules = 19;

// An always unlocked raid mode. The free gold ticket query tests Unlocked first, and a locked mode
// would end it before it reached the raid countdown.
class RedDotBenchGate : public IGameMode {
public:
    GameMode GameModeId() const override { return GameMode::RaidMode; }
    bool Unlocked() const override { return true; }
    void InitGameMode() override {}
    void SetUnlock(bool) override {}
};

// The badges are borrowed pointers to components on engine objects, so they are valid only until
// Engine::Reset; the hub is held by the scene.
struct RedDotBenchScene {
    BareHubPtr hub;
    std::vector<Tallowpine::UI::MenuButton*> badges;
};

// Puts the rule on the badge's own game object and lists it among the badge's conditions. It suits
// rules that need no further wiring; rule 14 needs some and is built by hand.
template <class T>
void RedDotBenchAdd(Tallowpine::UI::MenuButton& badge) {
    badge._conditions.emplace_back(&badge.gameObject().AddComponent<T>());
}

// The numbers are a contract with RedDotBenchQueries: a case added or moved here needs the same
// change there, or the baseline asks different questions from the pass. The default stands for
// rule 18, the last.
void RedDotBenchAddRule(RedDotBenchScene& scene, Tallowpine::UI::MenuButton& badge, int rule) {
    switch (rule) {
        case 0: RedDotBenchAdd<HasAdsReward>(badge); break;
        case 1: RedDotBenchAdd<HasClaimableAchievement>(badge); break;
        case 2: RedDotBenchAdd<HasClaimableDailyQuest>(badge); break;
        case 3: RedDotBenchAdd<HasClaimableFreeGoldTicket>(badge); break;
        case 4: RedDotBenchAdd<HasClaimableShopFreeChest>(badge); break;
        case 5: RedDotBenchAdd<HasClaimableShopFreeGold>(badge); break;
        case 6: RedDotBenchAdd<HasCraftItemReady>(badge); break;
        case 7: RedDotBenchAdd<HasDailyReward>(badge); break;
        case 8: RedDotBenchAdd<HasFreeAdsChestAccessory>(badge); break;
        case 9: RedDotBenchAdd<HasFreeAdsChestArmor>(badge); break;
        case 10: RedDotBenchAdd<HasFreeAdsChestWeapon>(badge); break;
        case 11: RedDotBenchAdd<HasFreeAdsRewardChestStamina>(badge); break;
        case 12: RedDotBenchAdd<HasFreeGiftAdsReady>(badge); break;
        case 13: RedDotBenchAdd<HasNewInventoryItem>(badge); break;
        case 14: {
            auto& others = badge.gameObject().AddComponent<HasNotifyOfOthers>();
            // Watches the first two badges, which carry rules 0 and 1. Rule 14 first falls on
            // badge 14, when both are already in the list; the size test covers a scene with
            // fewer.
            for (std::size_t i = 0; i < 2 && i < scene.badges.size(); ++i) others.notifiables.emplace_back(scene.badges[i]);
            badge._conditions.emplace_back(&others);
            break;
        }
        case 15: RedDotBenchAdd<HasRefreshBlackMarket>(badge); break;
        case 16: RedDotBenchAdd<HasUpgradableChargeSkill>(badge); break;
        case 17: RedDotBenchAdd<HasVipDailyReward>(badge); break;
        default: RedDotBenchAdd<HasWeaponMasterySkillPoint>(badge); break;
    }
}

std::unique_ptr<RedDotBenchScene> MakeRedDotBenchScene() {
    Host::Engine::Reset();
    Host::Log::SetEnabled(false);
    auto scene = std::make_unique<RedDotBenchScene>();
    Host::GameObject::Create("ServiceLocator").AddComponent<ServiceLocator>();
    scene->hub = MakeBareHub();
    // A static that outlives the scene; EndRedDotBenchScene sets it back to None.
    Data::Constant::CurrentCharacter = Data::CharacterType::Warrior;
    auto gates = std::make_shared<GameModeManager>();
    // Only the raid mode is added, the one mode the queries look up.
    gates->AddGameMode(std::make_shared<RedDotBenchGate>());
    scene->hub->GameModeManager = gates;
    scene->hub->RaidModeManager->ResetRaidTimer();
    // Learnt skills the player cannot raise (at their maximum): the walk visits every one.
    for (int m = 0; m < 4; ++m) {
        auto mastery = std::make_shared<Progression::ChargeMasteryRuntime>();
        for (int s = 0; s < 5; ++s) {
            auto skill = std::make_shared<Progression::ChargeSkillRuntime>();
            skill->Learnt = true;
            // With both levels at 1 the test CurrentLevel < MaxLevel fails for every skill, so no
            // search ends early and all 4 * 5 = 20 skills are visited.
            skill->MaxLevel = skill->CurrentLevel = 1;
            mastery->AddSkill(skill);
        }
        scene->hub->ChargeMasteryDatabase->ChargeMasteries.push_back(mastery);
    }
    // The rules in turn over the badges (the charge-skill and other-badges rules past the first two badges).
    int rule = 0;
    for (int i = 0; i < kRedDotBadges; ++i) {
        Host::GameObject& object = Host::GameObject::CreateWithRect("Badge");
        auto& badge = object.AddComponent<Tallowpine::UI::MenuButton>();
        // The dot is a child object of the badge with an image of its own, assigned before the
        // rule is attached.
        badge._notiImage = &Host::GameObject::CreateWithRect("Dot", &object.transform()).AddComponent<Host::UI::Image>();
        // The same badge-to-rule mapping as i % kRedDotRules in the plain loop; badge 20, for
        // example, gets rule 1 in both.
        RedDotBenchAddRule(*scene, badge, rule++ % kRedDotRules);
        // Added after its rule is wired, so a badge that watches others can find only earlier
        // badges in the list, never itself.
        scene->badges.push_back(&badge);
    }
    return scene;
}

// Releases the hub and the scene before the messenger, the engine and the singleton registries are
// reset. The static list of notifiables and the other globals are shared by both benchmarks, so
// each has to end its scene before the next one builds its own.
void EndRedDotBenchScene(std::unique_ptr<RedDotBenchScene>& scene) {
    scene->hub.reset();
    scene.reset();
    Data::Constant::CurrentCharacter = Data::CharacterType::None;
    Tallowpine::EventSystem::Messenger::Reset();
    Host::Engine::Reset();
    Tallowpine::Singletons::SingletonRegistries::ResetAll();
}

void BM_RedDotPass(benchmark::State& state) {
    auto scene = MakeRedDotBenchScene();
    std::size_t allocations = 0;
    for (auto _ : state) {
        // Counted around each pass alone, which leaves out the building of the scene.
        const std::size_t before = Bench::AllocationCounter::count();
        // Takes no list of badges: it works on the static list that the counter below reads, so
        // the scene only has to exist.
        Tallowpine::UI::NotifiableScenelet::ValidateAllNotifies(scene->hub.get());
        allocations += Bench::AllocationCounter::count() - before;
    }
    state.counters["allocations_per_pass"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    // Read while the scene is alive; it should equal kRedDotBadges, and another figure would mean
    // the pass covered a different set from the plain loop.
    state.counters["badges"] = static_cast<double>(Tallowpine::UI::NotifiableScenelet::AllNotifies().size());
    EndRedDotBenchScene(scene);
}
BENCHMARK(BM_RedDotPass);

// The baseline: the rules' queries asked straight of the managers, as often as the pass asks them.
bool RedDotBenchQueries(GameSceneManager& hub, int rule) {
    // Asks the managers directly, with no badge, condition component or dot image in between. The
    // order of the operands matters, since && and || stop early and so decide how many managers
    // are asked.
    switch (rule) {
        case 0: return hub.AdsManager()->IsRewardedAdReady();
        case 1: return hub.AchievementDatabase->HasClaimableAchievement();
        case 2: return hub.DailyQuestManager->HasClaimableQuest();
        case 3: return hub.GameModeManager->GetGameMode(GameMode::RaidMode)->Unlocked() &&
                       hub.RaidModeManager->resetCountdown() < Tallowpine::Util::Ticks::zero();
        case 4: return !hub.StoreManager->GetStoreItem<Shop::FreeChestArmor>()->Owned();
        case 5: return hub.StoreManager->GetStoreItem<Shop::FreeGoldPackage>()->Owned();
        case 6: return hub.CraftingManager->IsAnyItemCraftDone();
        case 7: return hub.DailyRewardManager->HasClaimableRewards();
        // When no rewarded ad is ready the store is not asked at all; the two cases below work the
        // same way.
        case 8: return hub.AdsManager()->IsRewardedAdReady() && hub.StoreManager->GetStoreItem<Shop::FreeChestAccessory>()->CanShow();
        case 9: return hub.AdsManager()->IsRewardedAdReady() && hub.StoreManager->GetStoreItem<Shop::FreeChestArmor>()->CanShow();
        case 10: return hub.AdsManager()->IsRewardedAdReady() && hub.StoreManager->GetStoreItem<Shop::FreeChestWeapon>()->CanShow();
        case 11: return false;
        case 12: return !hub.AdsGiftManager->ReceiveAll() && hub.AdsGiftManager->CanWatchAds();
        case 13: return hub.PlayerData->EquipmentBag.HasNewItem();
        // Stands in for the badge that watches the first two badges by asking their rules, 0 and
        // 1, again; rule 1 is asked only if rule 0 says no.
        case 14: return RedDotBenchQueries(hub, 0) || RedDotBenchQueries(hub, 1);
        case 15: return hub.BlackMarketManager->CanRefresh();
        case 16: {
            // Read once for the whole walk. The cheap level tests come before the price and the
            // purse, and since every skill of this scene is at its maximum, NextLevelUpCost and
            // HasEnough are never reached.
            const int level = hub.PlayerData->PlayerLevel();
            for (const auto& mastery : hub.ChargeMasteryDatabase->ChargeMasteries)
                for (const auto& skill : mastery->Skills)
                    if (skill->Learnt && skill->CurrentLevel < level && skill->CurrentLevel < skill->MaxLevel &&
                        hub.PlayerData->CurrencyBag.HasEnough(skill->CurrencyUnit(), static_cast<float>(skill->NextLevelUpCost())))
                        return true;
            // Reached only after all 20 skills have been looked at, the longest path through this
            // rule.
            return false;
        }
        case 17: return hub.VipManager->CanClaimDailyReward();
        default: {
            const auto* mastery = hub.PlayerData->CurrentMasteryData();
            // There may be no current mastery; the null test turns that into a plain no.
            return mastery && mastery->HasPoint();
        }
    }
}

// One iteration asks for all 30 badges, as one pass does, so the two times can be compared
// directly. It builds the same scene, which gives the managers the same state.
void BM_RedDotQueriesPlainLoop(benchmark::State& state) {
    auto scene = MakeRedDotBenchScene();
    for (auto _ : state) {
        int held = 0;
        for (int i = 0; i < kRedDotBadges; ++i) held += RedDotBenchQueries(*scene->hub, i % kRedDotRules) ? 1 : 0;
        // Without a use of the sum the compiler would be free to drop queries whose results go
        // nowhere.
        benchmark::DoNotOptimize(held);
    }
    EndRedDotBenchScene(scene);
}
BENCHMARK(BM_RedDotQueriesPlainLoop);

}  // namespace
