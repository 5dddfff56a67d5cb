// The adventure stage's road on the built-in data and the shipped layouts through the game's own
// boot, by touches: 1-1 played under the auto-fight booster is won, its loot reaches the profile
// exactly once and stays after the save and a new start; Next opens 1-2's detail, Retry replays
// the stage, the pause menu's replay opens the detail; a VIP's auto-repeat starts the stage again;
// a failed revive ad followed by a paid one in a later run revives once; the victory lights its
// stars, fills its bar over time and pays its offers' ads; before the first enhancement the
// defeat points the way to the inventory.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <tuple>

#include "framework/events/Messenger.h"
#include "framework/events/Subscription.h"
#include "framework/util/EnumNames.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/battle/actors/stats/ExpBar.h"
#include "game/core/AreaManager.h"
#include "game/core/LootBag.h"
#include "game/core/engines/IHealth.h"
#include "game/features/items/Boosters.h"
#include "game/features/items/EquipmentBag.h"
#include "game/features/items/MaterialBag.h"
#include "game/features/items/Runes.h"
#include "game/features/menus/InventoryScreen.h"
#include "game/features/menus/MainView.h"
#include "game/features/menus/adventure/MapSelectionPresenter.h"
#include "game/features/menus/adventure/StageDetailPresenter.h"
#include "game/features/quests/Statistic.h"
#include "game/features/scenes/AdventureDefeatScreen.h"
#include "game/features/scenes/AdventureScreens.h"
#include "game/features/scenes/AdventureVictoryScreen.h"
#include "game/features/scenes/BattleHud.h"
#include "game/features/scenes/CharacterLevelUpScreen.h"
#include "game/features/scenes/PauseDialogs.h"
#include "game/features/scenes/TutorialOverlay.h"
#include "game/features/shop/MediationAdsManager.h"
#include "game/features/shop/stamina/EnergyController.h"
#include "game/features/shop/vip/VipManager.h"
#include "game/features/stages/adventure/AdventureProgression.h"
#include "game/hub/scenes/AdventureScene.h"
#include "host/input/Touch.h"
#include "host/platform/AdMediation.h"
#include "host/platform/Platform.h"
#include "host/random/Random.h"
#include "host/ui/Pointer.h"
#include "host/ui/Selectable.h"
#include "tests/game/hub/RoadKit.h"

namespace {

using namespace Framework;
using BootTest::Entered;
using BootTest::StepUntil;
using Data::CurrencyType;
using Stages::AdventureSceneControllerGame;

// A run whose 1-1 drops an item and a material (the built-in coins of 1-1 carry no gold).
constexpr std::uint32_t kAdventureRoadSeed = 22;
// A stage under the auto-fight tree is won in a few minutes of game time.
constexpr int kStageFrames = 60 * 300;

// What the profile owns of each kind the bag can grant.
struct Holdings {
    float gold = 0.f, gems = 0.f, tickets = 0.f;
    int items = 0;
    std::map<std::tuple<Data::RuneType, int>, int> runes;
    std::map<Data::MaterialType, int> materials;
};

class AdventureStageRoadTest : public BootTest::RoadFixture {
protected:
    void TearDown() override {
        stageStarts = {};
        revives = {};
        RoadFixture::TearDown();
    }
    static void Tap(Host::GameObject* target) {
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(Host::UI::Pointer::Click(*target)) << target->name();
    }
    template <class T>
    static Host::GameObject* Of(const Host::Handle<T>& component) {
        T* found = component.get();
        return found ? &found->gameObject() : nullptr;
    }

    // A returning player on the main page, counting the stages that start and the revives.
    void Boot() {
        hub = BootTest::BootToTapToPlay();
        ASSERT_NE(hub, nullptr);
        BootTest::FirstWalksDone(*hub);
        ASSERT_TRUE(BootTest::TapToMainPage());
        Listen();
    }
    void Listen() {
        stageStarts = Tallowpine::EventSystem::Subscription(
            "startAdStage", Host::Callback<>::Lambda(this, 0, [this] { ++starts; }), true);
        revives = Tallowpine::EventSystem::Subscription(
            "resurrectAd", Host::Callback<float>::Lambda(this, 1, [this](float) { ++revived; }), true);
    }
    void GrantAutoFight() {
        BoosterRuntime* booster = nullptr;
        if (!hub->BoosterDatabase->TryGetBoosterInstance(BoosterId::AutoFight, booster))
            booster = &hub->BoosterDatabase->Add(BoosterId::AutoFight);
        booster->Add(1);
        booster->IsSelected = true;
    }
    // From the main page through the world map to 1-1's detail.
    StageDetailPresenter* OpenOneOne() {
        Menus::MenuScenePresenter* menu = BootTest::MenuPresenter();
        if (!menu || !menu->MainMenu()) return nullptr;
        const auto* adventure = menu->MainMenu()->View()->_adventureButton.get();
        Tap(adventure ? Of(adventure->_button) : nullptr);
        const std::shared_ptr<MapSelectionPresenter> map = menu->MapSelection();
        if (!map || !StepUntil([&] { return map->IsShowing() && !map->MapView()->stageSlots.empty(); }))
            return nullptr;
        Tap(Of(map->MapView()->stageSlots[0]->button));
        StageDetailPresenter* detail = map->StageDetail().get();
        return detail && StepUntil([&] { return detail->IsShowing(); }) ? detail : nullptr;
    }
    // Taps one of the detail's start buttons and steps into the stage it loads.
    AdventureSceneControllerGame* Start(const Host::Handle<Host::UI::Button>& button) {
        const int before = starts;
        Tap(Of(button));
        // The stage's draws repeat from the seed, whatever the menu drew before.
        Host::Random::InitState(kAdventureRoadSeed);
        return StepUntil([&] { return starts > before && Entered<AdventureSceneControllerGame>(); })
                   ? Entered<AdventureSceneControllerGame>()
                   : nullptr;
    }
    static Stages::AdventureVictoryPresenter* Victory(AdventureSceneControllerGame& stage) {
        return stage.ScenePresenter() ? stage.ScenePresenter()->Victory() : nullptr;
    }
    static bool Won(AdventureSceneControllerGame& stage) {
        Stages::AdventureVictoryPresenter* victory = Victory(stage);
        return victory && victory->IsShowing() && victory->EndStepDone();
    }
    // Plays on to the victory's buttons; a level gained on the way is acknowledged by a touch.
    static bool PlayToVictory(AdventureSceneControllerGame& stage) {
        for (int frame = 0; frame < kStageFrames && !Won(stage); ++frame) {
            Stages::AdventureScenePresenter* screens = stage.ScenePresenter();
            const auto levelUp = screens && screens->HasViewPresenter<CharacterLevelUpPresenter>()
                                     ? screens->GetViewPresenter<CharacterLevelUpPresenter>()
                                     : nullptr;
            if (levelUp && levelUp->IsShowing() &&
                levelUp->LockInputTimer() > CharacterLevelUpPresenter::InputLockSeconds) {
                Host::Touch::PutFingerDown(0, {960.f, 540.f});
                Host::Engine::Step(BootTest::kRoadFrame);
                Host::Touch::LiftFinger(0);
            }
            Host::Engine::Step(BootTest::kRoadFrame);
        }
        return Won(stage);
    }
    // The stage's own detail, once a result screen or the pause menu opened it.
    static StageDetailPresenter* SceneDetail(AdventureSceneControllerGame& stage) {
        Stages::AdventureScenePresenter* screens = stage.ScenePresenter();
        return screens && screens->HasViewPresenter<StageDetailPresenter>()
                   ? screens->GetViewPresenter<StageDetailPresenter>().get()
                   : nullptr;
    }
    static bool DetailShows(AdventureSceneControllerGame& stage, int mapId, int stageId) {
        StageDetailPresenter* detail = SceneDetail(stage);
        return detail && detail->IsShowing() && detail->MapId == mapId && detail->StageId == stageId &&
               detail->LevelData();
    }
    Holdings Held() const {
        Holdings held;
        const auto& wallet = hub->PlayerData->CurrencyBag;
        held.gold = wallet.GetCurrency(CurrencyType::Gold).TotalAmountFloat();
        held.gems = wallet.GetCurrency(CurrencyType::Gem).TotalAmountFloat();
        held.tickets = wallet.GetCurrency(CurrencyType::GoldDungeonTicket).TotalAmountFloat();
        held.items = static_cast<int>(hub->PlayerData->EquipmentBag.Inventory().size());
        for (const auto& material : hub->PlayerData->MaterialBag.MaterialItems())
            held.materials[material->MaterialType] = material->Amount();
        return held;
    }
    int RunesHeld(Data::RuneType type, int level) const {
        RuneRuntime* rune = nullptr;
        return hub->PlayerData->RuneBag.TryGetRuneItem(type, level, rune) && rune ? rune->Amount() : 0;
    }
    void KillHero(AdventureSceneControllerGame& stage) {
        Character::PlayerActor* hero = stage.LocalPlayer();
        ASSERT_NE(hero, nullptr);
        hero->Health().Damage(1e9f, Damage::DamageType::RAW);
    }
    // A build with the mediation's key, whose network has rewarded ads or not.
    static Host::Platform::OfflineAdMediation* AdsOnline(GameSceneManager& hub, bool rewarded) {
        auto* mediation = Host::Platform::As<Host::Platform::OfflineAdMediation>();
        if (!mediation) return nullptr;
        hub.AdsManager()->appKey = "0a1b2c3d";
        hub.AdsManager()->Initialize();
        mediation->rewardedAvailable = rewarded;
        return mediation;
    }
    static void StepSeconds(float seconds) {
        StepUntil([] { return false; }, static_cast<int>(seconds * 60.f));
    }
    static Stages::ResurrectDialog* ReviveOffer() {
        auto* dialog = Host::FindObjectOfType<Stages::ResurrectDialog>();
        return dialog && dialog->gameObject().activeInHierarchy() ? dialog : nullptr;
    }

    GameSceneManager* hub = nullptr;
    int starts = 0, revived = 0;
    Tallowpine::EventSystem::Subscription stageStarts, revives;
};

TEST_F(AdventureStageRoadTest, WinningOneOneGrantsItsBagOnceAndNextRetryAndThePausesReplayOpenTheDetail) {
    Boot();
    const Holdings before = Held();
    const float killsBefore = Quests::Statistic::GetFloatValueFromTracker("TOTAL_KILL");
    GrantAutoFight();
    StageDetailPresenter* detail = OpenOneOne();
    ASSERT_NE(detail, nullptr);
    AdventureSceneControllerGame* stage = Start(detail->View()->playButton);
    ASSERT_NE(stage, nullptr);
    // The stage's danger areas have their manager, which the monsters' brains ask every tick.
    const Stages::AreaManager* areas = Stages::AreaManager::Current();
    ASSERT_NE(areas, nullptr);
    EXPECT_EQ(&areas->gameObject(), &stage->gameObject());
    const int stamina = hub->EnergyController->CurrentEnergy();
    ASSERT_TRUE(PlayToVictory(*stage)) << "1-1 was not won";

    // The bag, once, into the profile's stores; the kills counted for the achievements.
    const Items::LootBag& bag = *stage->LocalPlayer()->LootBag();
    EXPECT_TRUE(bag.Applied());
    EXPECT_EQ(bag.ItemLootCount(), 1);
    ASSERT_EQ(bag.Materials().size(), 1u);
    ASSERT_NE(bag.Materials()[0], nullptr);
    EXPECT_GT(bag.GetMaterialCount(*bag.Materials()[0]), 0);
    const Holdings after = Held();
    EXPECT_FLOAT_EQ(after.gold, before.gold + bag.GetCurrency(CurrencyType::Gold));
    EXPECT_FLOAT_EQ(after.gems, before.gems + bag.GetCurrency(CurrencyType::Gem));
    EXPECT_FLOAT_EQ(after.tickets, before.tickets + bag.GetCurrency(CurrencyType::GoldDungeonTicket));
    EXPECT_EQ(after.items, before.items + bag.ItemLootCount());
    for (const auto& [type, held] : after.materials) {
        int picked = 0;
        for (MaterialRuntime* material : bag.Materials())
            if (material && material->MaterialType == type) picked = bag.GetMaterialCount(*material);
        EXPECT_EQ(held, before.materials.at(type) + picked) << Tallowpine::Util::EnumToString(type);
    }
    for (const auto& rune : bag.Runes())
        EXPECT_GE(RunesHeld(rune->Type, rune->Level), bag.GetRuneCount(*rune));
    EXPECT_GE(Quests::Statistic::GetFloatValueFromTracker("TOTAL_KILL"), killsBefore + 10.f);
    Stages::AdventureVictoryView* view = Victory(*stage)->View();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->_goldText->text(), std::to_string(static_cast<int>(bag.GetCurrency(CurrencyType::Gold))));

    // Next: 1-2's detail over the victory screen; Retry: 1-1's, whose Play starts the stage again.
    Tap(Of(view->_nextStageBut));
    EXPECT_TRUE(DetailShows(*stage, 0, 1));
    Tap(Of(SceneDetail(*stage)->View()->closeButton));
    Tap(Of(view->_replayBut));
    ASSERT_TRUE(DetailShows(*stage, 0, 0));
    const Holdings won = Held();
    AdventureSceneControllerGame* again = Start(SceneDetail(*stage)->View()->playButton);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(starts, 2);
    EXPECT_LT(hub->EnergyController->CurrentEnergy(), stamina);
    EXPECT_FLOAT_EQ(Held().gold, won.gold);  // nothing granted twice

    // The pause menu's replay opens the detail of the stage being played.
    Stages::TimerViewPresenter* timer = again->ScenePresenter()->Timer();
    ASSERT_TRUE(StepUntil([&] { return timer->IsShowing(); }));
    Tap(Of(timer->View()->_pauseButton));
    ASSERT_NE(timer->PauseMenu(), nullptr);
    Tap(Of(timer->PauseMenu()->replayButton));
    EXPECT_TRUE(DetailShows(*again, 0, 0));

    // The victory screen saved as the stage was left: a new start holds the same wallet and bag.
    stageStarts = {};
    revives = {};
    NewProcess();
    hub = BootTest::BootToMainPage();
    ASSERT_NE(hub, nullptr);
    const Holdings loaded = Held();
    EXPECT_FLOAT_EQ(loaded.gold, won.gold);
    EXPECT_EQ(loaded.items, won.items);
    EXPECT_EQ(loaded.materials, won.materials);
}

TEST_F(AdventureStageRoadTest, AVipsAutoRepeatStartsTheWonStageAgain) {
    Boot();
    hub->VipManager->SetVipPoints(1'000'000);
    hub->VipManager->RecalculateRank();
    ASSERT_TRUE(hub->VipManager->CanAutoRetry());
    GrantAutoFight();
    StageDetailPresenter* detail = OpenOneOne();
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(detail->View()->autoRepeatButton->gameObject().activeInHierarchy());
    AdventureSceneControllerGame* stage = Start(detail->View()->autoRepeatButton);
    ASSERT_NE(stage, nullptr);
    ASSERT_TRUE(PlayToVictory(*stage)) << "1-1 was not won";
    // 2.5 s after the result the stage starts again on its own.
    EXPECT_TRUE(StepUntil([&] { return starts == 2 && Entered<AdventureSceneControllerGame>(); }));
}

TEST_F(AdventureStageRoadTest, AFailedReviveAdThenAPaidOneInTheRetriedStageRevivesOnce) {
    Boot();
    // A build with the mediation's key: ads can show when the network has one.
    auto* mediation = Host::Platform::As<Host::Platform::OfflineAdMediation>();
    ASSERT_NE(mediation, nullptr);
    hub->AdsManager()->appKey = "0a1b2c3d";
    hub->AdsManager()->Initialize();
    mediation->rewardedAvailable = false;
    StageDetailPresenter* detail = OpenOneOne();
    ASSERT_NE(detail, nullptr);
    AdventureSceneControllerGame* stage = Start(detail->View()->playButton);
    ASSERT_NE(stage, nullptr);
    ASSERT_NE(stage->LocalPlayer(), nullptr);
    StepUntil([] { return false; }, 120);  // the stage has started
    KillHero(*stage);
    StepUntil([] { return false; }, 200);  // the offer comes 2.5 s after the fall
    ASSERT_NE(ReviveOffer(), nullptr);
    Tap(Of(ReviveOffer()->_yesButton));  // watch an ad: none can show
    Stages::AdventureLosePresenter* defeat = stage->ScenePresenter()->Defeat();
    ASSERT_TRUE(StepUntil([&] { return defeat->IsShowing(); }));
    EXPECT_EQ(revived, 0);
    EXPECT_EQ(defeat->TipTutorial(), nullptr);  // an enhancer needs no way to the inventory

    // Retry on the defeat screen starts the stage again, with its revive offer again.
    Stages::AdventureLoseView* lost = Host::FindObjectOfType<Stages::AdventureLoseView>();
    ASSERT_NE(lost, nullptr);
    const int before = starts;
    Tap(Of(lost->_retryButton));
    ASSERT_TRUE(StepUntil([&] { return starts > before && Entered<AdventureSceneControllerGame>(); }));
    AdventureSceneControllerGame* again = Entered<AdventureSceneControllerGame>();
    ASSERT_NE(again->LocalPlayer(), nullptr);
    StepUntil([] { return false; }, 120);
    mediation->rewardedAvailable = true;
    KillHero(*again);
    StepUntil([] { return false; }, 200);
    ASSERT_NE(ReviveOffer(), nullptr);
    Tap(Of(ReviveOffer()->_yesButton));
    mediation->RewardedVideoRewarded.Invoke(Host::Platform::AdReward{"AdventureRevive", "revive", 1});
    StepUntil([] { return false; }, 10);
    EXPECT_EQ(revived, 1);
    EXPECT_FALSE(again->LocalPlayer()->IsDead());
}

TEST_F(AdventureStageRoadTest, TheVictoryLightsItsStarsFillsItsBarAndPaysTheOffersAds) {
    Boot();
    Host::Platform::OfflineAdMediation* mediation = AdsOnline(*hub, true);
    ASSERT_NE(mediation, nullptr);
    GrantAutoFight();
    StageDetailPresenter* detail = OpenOneOne();
    ASSERT_NE(detail, nullptr);
    AdventureSceneControllerGame* stage = Start(detail->View()->playButton);
    ASSERT_NE(stage, nullptr);
    ExpHandler& exp = hub->PlayerData->CharacterExpHandler();
    const float expBefore = exp.TotalAmountFloat();

    // The screen shows with the bar still filling; the buttons wait for it, at most 2 s.
    Stages::AdventureVictoryPresenter* victory = Victory(*stage);
    ASSERT_TRUE(StepUntil([&] { return victory->IsShowing(); }, kStageFrames)) << "1-1 was not won";
    const float gained = stage->LocalPlayer()->LootBag()->PlayerExp();
    ASSERT_GT(gained, 0.f);
    EXPECT_FALSE(victory->EndStepDone());
    EXPECT_LT(exp.TotalAmountFloat(), expBefore + gained);
    ASSERT_TRUE(StepUntil([&] { return victory->EndStepDone(); }, 130));
    Stages::AdventureVictoryView* view = victory->View();
    EXPECT_FLOAT_EQ(exp.TotalAmountFloat(), expBefore + gained);
    EXPECT_FLOAT_EQ(view->_playerExpBar->progress(), exp.CurrentLevelProgress());

    // Three stars, then their three missions, half a second apart.
    StepSeconds(3.f);
    int stored = 0;
    for (const auto& kept :
         hub->PlayerData->AdventureProgression.GetMapProgression(Data::Difficulty::Normal, 0)
             ->StageProgressions)
        if (kept.StageId == 0) stored = kept.StarNumber;
    EXPECT_EQ(stored, 3);
    EXPECT_EQ(view->LitStars(), 3);
    EXPECT_EQ(view->LitMissions(), 3);

    // The experience offer's paid ad fills the bar again with four times the stage's.
    ASSERT_TRUE(view->_xPlayerExpBut->gameObject().activeSelf());
    EXPECT_EQ(view->_xPlayerExpText->text(), "x5 Exp");
    const float beforeOffer = exp.TotalAmountFloat();
    Tap(Of(view->_xPlayerExpBut));
    EXPECT_FALSE(view->_xPlayerExpBut->gameObject().activeSelf());
    mediation->RewardedVideoRewarded.Invoke(Host::Platform::AdReward{"AdventureFreeExp", "exp", 1});
    StepSeconds(2.1f);
    EXPECT_NEAR(exp.TotalAmountFloat(), beforeOffer + 4.f * gained, 0.5f);

    // The free item's paid ad puts one item in the bag.
    ASSERT_TRUE(view->_freeItemBut->gameObject().activeSelf());
    const int items = Held().items;
    Tap(Of(view->_freeItemBut));
    mediation->RewardedVideoRewarded.Invoke(Host::Platform::AdReward{"AdventureFreeItem", "item", 1});
    StepSeconds(0.2f);
    EXPECT_EQ(Held().items, items + 1);
    EXPECT_EQ(hub->PlayerData->AdventureProgression.XItemCount, 1);
    EXPECT_FALSE(view->_freeItemBut->gameObject().activeSelf());
}

TEST_F(AdventureStageRoadTest, BeforeTheFirstEnhancementTheDefeatPointsTheWayToTheInventory) {
    Boot();
    hub->TutorialSave->CompleteEnhanceItem = false;
    StageDetailPresenter* detail = OpenOneOne();
    ASSERT_NE(detail, nullptr);
    AdventureSceneControllerGame* stage = Start(detail->View()->playButton);
    ASSERT_NE(stage, nullptr);
    StepSeconds(2.f);  // the stage has started
    KillHero(*stage);
    StepSeconds(3.4f);  // the offer comes 2.5 s after the fall
    ASSERT_NE(ReviveOffer(), nullptr);
    Tap(Of(ReviveOffer()->_closeButton));  // no revive
    Stages::AdventureLosePresenter* defeat = stage->ScenePresenter()->Defeat();
    ASSERT_TRUE(StepUntil([&] { return defeat->IsShowing() && defeat->TipTutorial(); }));
    Stages::AdventureLoseView* lost = Host::FindObjectOfType<Stages::AdventureLoseView>();
    ASSERT_NE(lost, nullptr);
    const Host::Handle<Host::Transform>& framed = defeat->TipTutorial()->currentTarget;
    EXPECT_EQ(framed.get(), &lost->_inventoryButton->transform());

    Tap(Of(lost->_inventoryButton));
    std::shared_ptr<Menus::InventoryPresenter> inventory;
    EXPECT_TRUE(StepUntil([&] {
        Menus::MenuScenePresenter* menu = BootTest::MenuPresenter();
        inventory = menu ? menu->GetViewPresenter<Menus::InventoryPresenter>() : nullptr;
        return inventory && inventory->IsShowing();
    }));
}

}  // namespace
