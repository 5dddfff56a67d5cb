// The adventure victory screen: the better star count stays, the next stage, map or difficulty
// opens, the buttons follow what can be played next, hiding the screen saves once; the stars and
// missions light one by one, the bar grants the experience over time, the hero unlocks open the
// store's pop-up and the charge skills heard in the scene are kept for the level-up notice.

#include "game/features/scenes/AdventureVictoryScreen.h"
#include "tests/game/features/scenes/QuietSceneHooks.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "framework/events/Messenger.h"
#include "framework/pooling/PoolManager.h"
#include "framework/scenes/ShortTermMemory.h"
#include "framework/ui/BaseScenePresenter.h"
#include "game/battle/actors/stats/ExpBar.h"
#include "game/core/LootBag.h"
#include "game/core/MapSelectionMemory.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/profile/SceneMemories.h"
#include "game/features/progression/ChargeMastery.h"
#include "game/features/scenes/AdventureScreens.h"
#include "game/features/scenes/SceneViewBuilder.h"
#include "game/features/scenes/TutorialResultScreen.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/io/MemoryFileSource.h"
#include "host/log/Log.h"
#include "host/prefs/Preferences.h"
#include "host/ui/Canvas.h"
#include "host/ui/Pointer.h"
#include "host/ui/Selectable.h"
#include "tests/support/BareHub.h"

namespace {

using namespace Framework;
using Data::Difficulty;
using Stages::AdventureVictoryPresenter;

// The presenter base is typed by its controller, so the fixture needs a component of some
// controller type to start it. This one carries no state and no behaviour.
class VictoryController : public Host::Behaviour {};
// The host for the presenter under test. Its `Initialize` stays empty because `SetUp` creates the
// victory presenter itself, with the test's own lookups and hooks, and adds it afterwards.
class VictoryScene : public Tallowpine::UI::BaseScenePresenterOf<VictoryController> {
protected:
    void Initialize(VictoryController&) override {}
};

// Runs the victory presenter without a real adventure scene. The stage rows, the short-term
// memory, the loot bag and the hooks are members, so a test can change what the presenter sees
// between two wins and read back what it did.
class AdventureVictoryScreenTest : public ::testing::Test {
protected:
    // The order matters: the engine is reset before objects are created, the profile has to exist
    // before its pointers are handed to the presenter, and the view is built under the root before
    // the presenter receives that root.
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        // A new in-memory source per test, so that preferences written by one test do not reach
        // the next.
        Host::Preferences::SetSource(std::make_shared<Host::MemoryFileSource>());
        Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
        hub = MakeBareHub();
        hub->PlayerData->AdventureProgression.SetUpNewAdventure();  // a first run's maps, 1-1 open
        // This is global state, not part of the hub, which is why `TearDown` resets `Constant` as
        // well.
        Data::Constant::CurrentCharacter = Data::CharacterType::Warrior;
        sceneHooks->saveGame = [this] { ++saves; };
        sceneHooks->autoHideNotice = [this](const std::string& text, float seconds) {
            // Text and duration are joined into one string so that a single comparison checks
            // both. A notice shown for 6 seconds is stored as "Noti_UnlockDifficulty 6"; the cast
            // drops a fraction of a second.
            notices.push_back(text + " " + std::to_string(static_cast<int>(seconds)));
        };
        // Every difficulty has three maps of twelve stages.
        for (Difficulty d : {Difficulty::Normal, Difficulty::Hard, Difficulty::Expert, Difficulty::Master})
            for (int map = 0; map < 3; ++map)
                for (int stage = 0; stage < 12; ++stage) {
                    auto row = std::make_shared<AdventureLevelData>();
                    row->Difficulty = d;
                    row->MapId = map;
                    row->StageId = stage;
                    // Four difficulties, three maps and twelve stages give 144 rows. Ids start at
                    // zero, so the last stage of a difficulty is map 2, stage 11.
                    rows[{d, map, stage}] = row;
                }
        root = &Host::GameObject::CreateWithRect("UIRoot");
        root->AddComponent<Host::UI::Canvas>();
        scene = &root->AddComponent<VictoryScene>();
        Stages::SceneViewBuilder::AdventureVictory(root->transform());
        // The call goes through the base type because the protected
        // `Initialize(VictoryController&)` in `VictoryScene` hides the base's function of the same
        // name.
        Tallowpine::UI::BaseScenePresenter& base = *scene;
        base.Initialize(root->AddComponent<VictoryController>());
        // The presenter receives plain pointers to the memory, the profile and its progression, so
        // the hub has to outlive its use.
        presenter = std::make_shared<AdventureVictoryPresenter>(
            *scene, root->transform(), sceneHooks, &memory, hub->PlayerData.get(), &Progression(),
            [this](Difficulty d, int map, int stage) -> const AdventureLevelData* {
                // A missing row gives null instead of throwing. Erasing an entry from `rows` is
                // therefore enough to imitate a stage that has no data.
                const auto it = rows.find({d, map, stage});
                return it == rows.end() ? nullptr : it->second.get();
            },
            [this] { return &bag; }, nullptr);
        scene->AddViewPresenter(presenter);
    }
    // The test lets go of the presenter before the hub, because the presenter was given pointers
    // into the hub's profile. The message listeners, constants and engine are global and are reset
    // so the next test starts fresh.
    void TearDown() override {
        presenter.reset();
        hub.reset();
        Tallowpine::EventSystem::Messenger::Reset();
        Data::Constant::Reset();
        Host::Engine::Reset();
        Host::Log::Reset();
    }
    Stages::AdventureProgression& Progression() { return hub->PlayerData->AdventureProgression; }
    // Plays one win from the stage record to the shown screen. The record must be in memory before
    // `OnWin`, which finds the stage there, and `Show` comes after it. The row must exist, since
    // `rows.at` throws otherwise. The 75 seconds of play time are the same in each test.
    void Win(Difficulty d, int map, int stage, int stars) {
        auto selection = std::make_shared<Stages::MapSelectionMemory>();
        selection->Difficulty = d;
        selection->LevelData = rows.at({d, map, stage});
        memory.Remember(selection);
        // The stage being won is opened first, so that it has a progression entry for the stars to
        // go to. The map must be known to the progression, as the result is used without a check.
        Progression().GetMapProgression(d, map)->UnlockStage(stage);
        Progression().CurrentDifficulty = d;
        presenter->OnWin(stars, 75.f);
        presenter->Show();
    }
    // Gives -1 when the stage has no entry, which keeps "not opened" apart from "opened with zero
    // stars".
    int StarsOf(Difficulty d, int map, int stage) {
        for (const auto& s : Progression().GetMapProgression(d, map)->StageProgressions)
            if (s.StageId == stage) return s.StarNumber;
        return -1;
    }
    bool Shown(const Host::Handle<Host::UI::Button>& button) const { return Stages::AdventureVictoryView::IsShown(button); }
    // Advances in frames of 1/60 second until the sum reaches `seconds`, so the time is rounded up
    // to a whole frame: 0.02 takes two frames, about 0.033 seconds.
    static void StepSeconds(float seconds) {
        for (float t = 0.f; t < seconds; t += 1.f / 60.f) Host::Engine::Step(1.f / 60.f);
    }

    BareHubPtr hub;
    Tallowpine::SceneManagement::ShortTermMemory memory;
    std::map<std::tuple<Difficulty, int, int>, std::shared_ptr<AdventureLevelData>> rows;
    // Held by shared pointer and passed on as such, so a test can replace a hook after `SetUp` and
    // the presenter calls the new one.
    std::shared_ptr<Stages::AdventureSceneHooks> sceneHooks =
        std::make_shared<Stages::AdventureSceneHooks>(SceneTesting::QuietAdventureHooks());
    // The engine owns the root and the scene component. Both pointers are dead after the engine's
    // reset in `TearDown`.
    Host::GameObject* root = nullptr;
    VictoryScene* scene = nullptr;
    std::shared_ptr<AdventureVictoryPresenter> presenter;
    // Empty unless a test fills it. With no experience to grant, the end step is finished without
    // a frame being run, which the star and button tests rely on.
    Items::LootBag bag;
    int saves = 0;
    std::vector<std::string> notices;
};

// Wins the same stage twice, first with three stars and then with two, to show that the second
// result cannot lower the first.
TEST_F(AdventureVictoryScreenTest, TheBetterStarCountStaysAndTheNextStageOpens) {
    Win(Difficulty::Normal, 0, 3, 3);
    EXPECT_EQ(StarsOf(Difficulty::Normal, 0, 3), 3);
    EXPECT_TRUE(!Progression().IsStageLocked(Difficulty::Normal, 0, 4));
    EXPECT_TRUE(presenter->CanGoNextStage());
    // Stage 3 was won, so the next is 4 on the same map.
    EXPECT_EQ(presenter->NextStageId(), 4);
    EXPECT_TRUE(presenter->EndStepDone());
    EXPECT_TRUE(Shown(presenter->View()->_nextStageBut));
    EXPECT_TRUE(Shown(presenter->View()->_replayBut));
    EXPECT_TRUE(Shown(presenter->View()->_exitBut));
    presenter->Hide();
    // The count is still one after the win, the show and the hide, so the win itself does not save
    // a second time.
    EXPECT_EQ(saves, 1);

    Win(Difficulty::Normal, 0, 3, 2);  // a worse replay keeps the stored count
    EXPECT_EQ(StarsOf(Difficulty::Normal, 0, 3), 3);
    presenter->Hide();
    EXPECT_EQ(saves, 2);
}

// Covers both ends of the difficulty order: Hard leads on to Expert at map 0, stage 0, while
// Master has nothing after it.
TEST_F(AdventureVictoryScreenTest, TheLastStageOfHardOpensExpertOnceAndMastersHidesNext) {
    Win(Difficulty::Hard, 2, 11, 1);
    EXPECT_TRUE(!Progression().IsStageLocked(Difficulty::Expert, 0, 0));
    EXPECT_EQ(presenter->NextDifficulty(), Difficulty::Expert);
    EXPECT_EQ(presenter->NextMapId(), 0);
    EXPECT_EQ(presenter->NextStageId(), 0);
    EXPECT_EQ(notices, std::vector<std::string>{"Noti_UnlockDifficulty 6"});
    presenter->Hide();
    Win(Difficulty::Hard, 2, 11, 1);  // Expert is open already: no notice again
    EXPECT_EQ(notices.size(), 1u);
    presenter->Hide();

    // Nothing follows the last stage of Master, so the Next button is hidden rather than answered
    // with a notice. Exit stays available.
    Win(Difficulty::Master, 2, 11, 3);
    EXPECT_FALSE(presenter->CanGoNextStage());
    EXPECT_FALSE(Shown(presenter->View()->_nextStageBut));
    EXPECT_TRUE(Shown(presenter->View()->_exitBut));
}

// Covers the Next button's two answers: the detail of the following stage when its row exists, and
// a notice when it does not.
TEST_F(AdventureVictoryScreenTest, AMapsLastStageOpensTheNextMapAndAMissingRowAnswersNextWithTheNotice) {
    std::vector<std::string> oks;
    std::vector<std::tuple<Difficulty, int, int>> details;
    // These hooks capture the test's local vectors by reference, so they may be called only while
    // the test body runs.
    sceneHooks->okNotice = [&](const std::string& text) { oks.push_back(text); };
    sceneHooks->showStageDetail = [&](Difficulty d, int map, int stage) {
        details.emplace_back(d, map, stage);
    };
    Win(Difficulty::Normal, 0, 11, 2);
    EXPECT_TRUE(!Progression().IsStageLocked(Difficulty::Normal, 1, 0));
    EXPECT_EQ(presenter->NextMapId(), 1);
    Host::UI::Pointer::Click(presenter->View()->_nextStageBut->gameObject());
    // Stage 11 is the map's last, so the click asks for map 1, stage 0 and not for a stage 12.
    EXPECT_EQ(details, (std::vector<std::tuple<Difficulty, int, int>>{{Difficulty::Normal, 1, 0}}));
    presenter->Hide();

    // Below Master another stage always follows: Next shows, and a missing row answers with the notice.
    rows.erase({Difficulty::Normal, 1, 1});
    // Winning 1, 0 makes 1, 1 the next stage, whose row was just erased. `CanGoNextStage` turns
    // false, yet the button remains so that the click can explain why.
    Win(Difficulty::Normal, 1, 0, 2);
    EXPECT_FALSE(presenter->CanGoNextStage());
    ASSERT_TRUE(Shown(presenter->View()->_nextStageBut));
    Host::UI::Pointer::Click(presenter->View()->_nextStageBut->gameObject());
    EXPECT_EQ(
        oks,
        std::vector<std::string>{
            "Stage is under development. You can replay or go back to world map. Thank you for playing!"});
    // Still the one entry from the first click: the notice replaces the stage detail.
    EXPECT_EQ(details.size(), 1u);
}

// The stage record outlives the rows it named (the engine's reset took the map database): the win
// reads no stage, so it counts no stars and opens no stage.
TEST_F(AdventureVictoryScreenTest, AWinWhoseStageRecordOutlivedItsRowCountsNothing) {
    // The count before the win is kept, because the test expects no change rather than a certain
    // number.
    const int stars = StarsOf(Difficulty::Normal, 0, 0);
    auto selection = std::make_shared<Stages::MapSelectionMemory>();
    selection->LevelData = rows.at({Difficulty::Normal, 0, 0});
    memory.Remember(selection);
    // The fixture's map held the row, and the record does not keep it alive. `Win` cannot be used
    // here, since its `rows.at` would throw after this.
    rows.clear();
    presenter->OnWin(3, 75.f);
    presenter->Show();
    EXPECT_EQ(StarsOf(Difficulty::Normal, 0, 0), stars);
    EXPECT_TRUE(Progression().IsStageLocked(Difficulty::Normal, 0, 1));
}

// Samples the lit counts shortly after each half second. Two stars and then two missions take four
// half-second slots, and the last two samples show that nothing more lights up.
TEST_F(AdventureVictoryScreenTest, StarsThenMissionsLightHalfASecondApartByCountOnly) {
    Win(Difficulty::Normal, 0, 3, 2);
    const Stages::AdventureVictoryView& view = *presenter->View();
    std::vector<std::pair<int, int>> lit;
    for (int half = 0; half < 6; ++half) {
        // The short step moves the sample just past the moment of change. With the 0.48 below, one
        // round is 2 + 29 = 31 frames, so samples fall at about 0.03, 0.55, 1.07, 1.58, 2.1 and
        // 2.62 seconds.
        StepSeconds(0.02f);
        lit.emplace_back(view.LitStars(), view.LitMissions());
        StepSeconds(0.48f);
    }
    EXPECT_EQ(lit, (std::vector<std::pair<int, int>>{{1, 0}, {2, 0}, {2, 1}, {2, 2}, {2, 2}, {2, 2}}));
}

// Looks at the fill once in the middle and once after its end: experience arrives gradually, and
// the buttons wait for the whole amount.
TEST_F(AdventureVictoryScreenTest, TheBarGrantsTheStagesExperienceOverAtMostTwoSecondsBeforeTheButtons) {
    ExpHandler& exp = hub->PlayerData->CharacterExpHandler();
    const float before = exp.TotalAmountFloat();
    bag.AddPlayerExp(10000.f);  // many levels: the fill takes its longest
    Win(Difficulty::Normal, 0, 3, 3);
    StepSeconds(1.f);
    EXPECT_FALSE(presenter->EndStepDone());
    EXPECT_FALSE(Shown(presenter->View()->_replayBut));
    EXPECT_GT(exp.TotalAmountFloat(), before);
    EXPECT_LT(exp.TotalAmountFloat(), before + 10000.f);
    // Brings the total to about 2.1 seconds, just over the two seconds the fill may take.
    StepSeconds(1.1f);
    EXPECT_TRUE(presenter->EndStepDone());
    EXPECT_TRUE(Shown(presenter->View()->_replayBut));
    // The amount must match the bag at the end, so the partial grants add up without loss or
    // excess.
    EXPECT_FLOAT_EQ(exp.TotalAmountFloat(), before + 10000.f);
    EXPECT_FLOAT_EQ(presenter->View()->_playerExpBar->progress(), exp.CurrentLevelProgress());
    EXPECT_EQ(presenter->View()->_playerLevelText->text(), "Level " + std::to_string(exp.CurrentLevel()));
    EXPECT_TRUE(presenter->View()->_playerLevelUp->activeSelf());
}

// Runs the two hero unlocks through the same steps. No frame is stepped between the win and the
// checks, because the recording notice hook returns at once.
TEST_F(AdventureVictoryScreenTest, TheWitchAndFighterUnlocksOpenTheStoresPopUpAfterTheirNotice) {
    std::vector<Data::CharacterType> popups;
    sceneHooks->showHeroStorePopup = [&](Data::CharacterType hero) { popups.push_back(hero); };
    const std::tuple<GameMode, const char*, Data::CharacterType> cases[] = {
        {GameMode::Heroes, "Noti_UnlockWitch 3", Data::CharacterType::Witch},
        {GameMode::Fighter, "Noti_UnlockFighter 3", Data::CharacterType::Fighter}};
    for (const auto& [mode, notice, hero] : cases) {
        popups.clear();
        // The unlock has to be in memory before the win, since the screen looks for it while it
        // handles that win.
        memory.Remember(std::make_shared<UnlockGameModeMemory>(mode));
        Win(Difficulty::Normal, 0, 3, 3);
        ASSERT_FALSE(notices.empty());
        // `notices` is not cleared between the two cases, so the latest entry is the one to
        // compare.
        EXPECT_EQ(notices.back(), notice);
        EXPECT_EQ(popups, std::vector<Data::CharacterType>{hero});
        presenter->Hide();
    }
}

// No win is needed: the presenter listens from the moment `SetUp` has added it. Three broadcasts
// name two skills, and the repeated first one must not add a third entry or change the order.
TEST_F(AdventureVictoryScreenTest, EachChargeSkillHeardInTheSceneIsKeptOnce) {
    Progression::ChargeSkillRuntime first, second;
    for (Progression::ChargeSkillRuntime* skill : {&first, &second, &first})
        Tallowpine::EventSystem::Messenger::Broadcast<Progression::ChargeSkillRuntime*>("unlchski", skill);
    ASSERT_EQ(presenter->UnlockedChargeSkills().size(), 2u);
    EXPECT_EQ(presenter->UnlockedChargeSkills()[0].get(), &first);
    EXPECT_EQ(presenter->UnlockedChargeSkills()[1].get(), &second);
}

}  // namespace
