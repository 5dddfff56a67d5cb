// Feature gates: where the gate stage falls, open after a load or at the gate stage's win, the
// victory screen's record, the configuration errors; and the two lock-aware button pieces.

#include "game/features/menus/UnlockFeatures.h"

#include <gtest/gtest.h>

#include "framework/events/Messenger.h"
#include "framework/localization/LocalizationService.h"
#include "game/features/menus/UnlockableButtons.h"
#include "game/features/profile/SceneMemories.h"
#include "game/features/stages/adventure/AdventureProgression.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/log/Log.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"
#include "tests/game/features/items/ItemTestSupport.h"

namespace {

using namespace Framework;
using Data::Difficulty;
using Tallowpine::EventSystem::Messenger;

// Every key the configuration insists on, then the gate keys under test.
Data::Config GateConfig(const std::vector<std::pair<std::string, std::string>>& gates) {
    // The configuration cannot be built without these keys. They all get the value 1, since the
    // gate tests don't depend on them.
    static const char* const kRequired[] = {
        "ArenaAdsReward", "MaxArenaAds", "StaringBagCapacity", "ExpandBagValue", "MaximumBagCapacity", "ExpandBagGemCost",
        "GoldRewardGainPerLevel", "GemRewardGainPerLevel", "StaminaRewardGainPerLevel", "MaxMasteryBuyPoints",
        "MasteryPointPrice", "RaidWinTimeCondition", "MaxRaidMonster", "MinimumSpawnTimeInterval", "MissLoginGemPrice",
        "NormalMapWinSock", "HardMapWinSock", "ExpertMapWinSock", "MasterMapWinSock", "ChargeEvent_NormalMonster",
        "ChargeEvent_EliteMonster", "ChargeEvent_BossMonster", "ChargeEvent_WinRaid", "ChargeEvent_WinArena"};
    Data::ConfigSheet core{"Core", {}};
    for (const char* key : kRequired) core.rows.push_back(std::make_shared<Data::GeneralConfig>(Data::GeneralConfig{key, "1"}));
    // Values stay text here and are passed on unchecked, so a test can hand over a malformed one
    // and see where it is refused.
    for (const auto& [key, value] : gates) core.rows.push_back(std::make_shared<Data::GeneralConfig>(Data::GeneralConfig{key, value}));
    const std::vector<Data::ConfigSheet> sheets{core};
    return Data::Config(sheets, [] { return 1; });
}

// Only announces the win; it leaves the progression untouched, so a test that also needs the stars
// and the next stage calls WinFirstStages as well. Map and stage count from zero: 0, 3 is stage
// 1-4.
void WinAdventureStage(Difficulty difficulty, int map, int stage) { Messenger::Broadcast<int, int, int>("cadstage", static_cast<int>(difficulty), map, stage); }

// The gates of a test share one progression and one memory, so what one gate leaves behind can be
// seen or replaced by another.
class UnlockFeaturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        progression.SetUpNewAdventure();
    }
    // The messenger, the configuration and the log level are shared by the whole process.
    // Listeners left in the messenger could otherwise be called after their gate is gone.
    void TearDown() override {
        Messenger::Reset();
        Data::Config::Reset();
        Host::Log::Reset();
    }
    // The first `won` Normal stages of map 0 won, the one after them playable.
    void WinFirstStages(int won) {
        auto* map = progression.GetMapProgression(Difficulty::Normal, 0);
        // For won = 4, stages 0 to 3 get three stars and stages 1 to 4 are unlocked, so stage 4 is
        // playable but not won.
        for (int s = 0; s < won; ++s) {
            map->SetStarNumber(s, 3);
            map->UnlockStage(s + 1);
        }
    }
    // Building a gate decides nothing yet. InitGameMode reads its key, finds the gate stage and
    // works out from the progression whether it is already open, so this stands for one load of
    // the game.
    template <class Gate>
    std::unique_ptr<Gate> Load(const Data::Config& config) {
        auto gate = std::make_unique<Gate>(progression, memory, config);
        gate->InitGameMode();
        return gate;
    }

    Stages::AdventureProgression progression;
    Tallowpine::SceneManagement::ShortTermMemory memory;
};

TEST_F(UnlockFeaturesTest, TheStageCountIsZeroBasedOverEveryDifficultyMapAndStage) {
    struct Case {
        std::string value;
        Difficulty difficulty;
        int map, stage;
    };
    // Three maps of twelve stages in each difficulty; past the end (or negative) is Normal 1-1.
    const Case cases[] = {{"0", Difficulty::Normal, 0, 0},   {"4", Difficulty::Normal, 0, 4}, {"12", Difficulty::Normal, 1, 0},
                          {"36", Difficulty::Hard, 0, 0},    {"500", Difficulty::Normal, 0, 0}, {"-3", Difficulty::Normal, 0, 0}};
    for (const auto& c : cases) {
        const auto config = GateConfig({{"WorkshopUnlockStage", c.value}});
        const auto gate = Load<WorkshopUnlockMode>(config);
        // The count is split by 36 stages per difficulty, then by 12 per map. 12 gives map 1,
        // stage 0; 36 uses up Normal and lands on the first stage of Hard.
        EXPECT_EQ(gate->UnlockedDifficulty(), c.difficulty) << c.value;
        EXPECT_EQ(gate->UnlockedMapId(), c.map) << c.value;
        EXPECT_EQ(gate->UnlockedStageId(), c.stage) << c.value;
        // Normal 1-1 is playable in a new profile, so that gate is open from the first load.
        EXPECT_EQ(gate->Unlocked(), c.map == 0 && c.stage == 0 && c.difficulty == Difficulty::Normal) << c.value;
        // Each round loads a new gate with a new configuration, so the listeners and values of the
        // last round are cleared first.
        Messenger::Reset();
        Data::Config::Reset();
    }
}

TEST_F(UnlockFeaturesTest, TheStageBeforeTheGateOpensItOnlyAtTheNextLoad) {
    const auto config = GateConfig({{"HeroesUnlockStage", "4"}});
    auto gate = Load<WitchCharacterUnlockMode>(config);
    EXPECT_FALSE(gate->Unlocked());
    // A count of 4 puts the gate at stage 1-5. Winning the four stages before it makes that stage
    // playable, though not yet won.
    WinFirstStages(4);
    // The gate hears this win, but it is for stage 3 and not its own stage 4, so it stays closed
    // and leaves no record.
    WinAdventureStage(Difficulty::Normal, 0, 3);
    EXPECT_FALSE(gate->Unlocked());
    EXPECT_FALSE(memory.HasMemory<UnlockGameModeMemory>());
    // The old gate goes before the messenger is cleared, as on leaving the game. The new gate then
    // finds stage 4 playable in the progression and opens.
    gate.reset();
    Messenger::Reset();
    EXPECT_TRUE(Load<WitchCharacterUnlockMode>(config)->Unlocked());
}

TEST_F(UnlockFeaturesTest, WinningTheGateStageOpensItOnceAndLeavesTheVictoryRecord) {
    // 13 = 12 + 1, so both gates wait for map 1, stage 1 of Normal.
    const auto config = GateConfig({{"FighterUnlockStage", "13"}, {"PetUnlockStage", "13"}});
    const auto fighter = Load<FighterUnlockMode>(config);
    const auto pet = Load<PetUnlockMode>(config);
    WinAdventureStage(Difficulty::Hard, 1, 1);  // the same map and stage of another difficulty
    EXPECT_FALSE(fighter->Unlocked());
    WinAdventureStage(Difficulty::Normal, 1, 1);
    EXPECT_TRUE(fighter->Unlocked());
    EXPECT_TRUE(pet->Unlocked());
    // Two gates opened by one win: only the last one is announced.
    ASSERT_TRUE(memory.HasMemory<UnlockGameModeMemory>());
    // Both gates write the same kind of record. The pet gate was loaded second and its record is
    // the one that remains.
    EXPECT_EQ(memory.RetrieveMemory<UnlockGameModeMemory>()->GameModeId(), GameMode::Pet);
    // The record is removed so that the check after the repeated win can only find a new one.
    // Gates that are already open leave none.
    memory.Forget<UnlockGameModeMemory>();
    WinAdventureStage(Difficulty::Normal, 1, 1);
    EXPECT_FALSE(memory.HasMemory<UnlockGameModeMemory>());
}

TEST_F(UnlockFeaturesTest, SetUnlockLastsUntilTheNextLoad) {
    const auto config = GateConfig({{"PetUnlockStage", "9"}});
    auto gate = Load<PetUnlockMode>(config);
    // Opens the gate directly, without a win, so there is nothing for the victory screen to
    // announce.
    gate->SetUnlock(true);
    EXPECT_TRUE(gate->Unlocked());
    EXPECT_FALSE(memory.HasMemory<UnlockGameModeMemory>());
    // Loading works the state out again from the progression. Stage 9 is not playable in a new
    // profile, so the forced opening is lost.
    gate->InitGameMode();
    EXPECT_FALSE(gate->Unlocked());
}

TEST_F(UnlockFeaturesTest, AMissingOrBadKeyIsRaisedOutOfInit) {
    // "4.5" is in the list because its leading 4 must not be accepted as a stage count: the whole
    // value has to be a whole number.
    for (const char* value : {"", "twelve", "4.5"}) {
        const auto config = GateConfig({{"TowerOfLustUnlockStage", value}});
        // Built outside the expectation, so the error must come from InitGameMode and not from the
        // constructor.
        Stages::TowerMode tower(progression, memory, config);
        EXPECT_THROW(tower.InitGameMode(), std::runtime_error) << value;
        Data::Config::Reset();
    }
    // Here the gate's key is missing from the sheet altogether, which must raise the same error as
    // a bad value.
    const auto config = GateConfig({});
    Stages::RaidModeUnlockMode raid(progression, memory, config);
    EXPECT_EQ(raid.UnlockConfigKey(), "RaidModeUnlockStage");
    EXPECT_THROW(raid.InitGameMode(), std::runtime_error);
}

TEST_F(UnlockFeaturesTest, TheLockedTextFollowsTheLanguageAndNamesTheGate) {
    const auto config = GateConfig({{"ArenaUnlockStage", "18"}, {"WorkshopUnlockStage", "6"}});
    using Texts = ItemsTest::TableTexts;
    using Table = std::map<std::string, std::string, std::less<>>;
    // The service holds its manager weakly: the test keeps both languages.
    const auto english = std::make_shared<Texts>(Table{{"ArenaConditionButton", "Win 2-7"}});
    const auto vietnamese =
        std::make_shared<Texts>(Table{{"ArenaConditionButton", "Thang 2-7"}, {"WitchCharacterConditionButton", "Thang 1-5"}});
    Tallowpine::Localization::LocalizationService::SetCurrent(english);
    // Never initialised: the id and the text don't depend on InitGameMode having run.
    const Arena::ArenaMode arena(progression, memory, config);
    EXPECT_EQ(arena.GameModeId(), GameMode::Arena);
    EXPECT_EQ(arena.GameModeDesc(), "Win 2-7");
    Tallowpine::Localization::LocalizationService::SetCurrent(vietnamese);
    // The same object now answers in the other language, so the text is looked up at each call and
    // must not be cached.
    EXPECT_EQ(arena.GameModeDesc(), "Thang 2-7");
    const WitchCharacterUnlockMode witch(progression, memory, config);
    EXPECT_EQ(witch.GameModeId(), GameMode::Heroes);
    // This gate uses two names: its id and its configuration key say Heroes, while its text key
    // says WitchCharacter. Renaming one to match the other would break the lookup.
    EXPECT_EQ(witch.UnlockConfigKey(), "HeroesUnlockStage");
    EXPECT_EQ(witch.GameModeDesc(), "Thang 1-5");
    // The current language is process-wide, so it is cleared before the two tables made here are
    // destroyed.
    Tallowpine::Localization::LocalizationService::SetCurrent(nullptr);
}

class UnlockableButtonsTest : public ::testing::Test {
protected:
    // Reset on both sides: the objects belong to the engine, so those of one test would otherwise
    // still be there in the next.
    void SetUp() override { Host::Engine::Reset(); }
    void TearDown() override { Host::Engine::Reset(); }
};

TEST_F(UnlockableButtonsTest, TheLockTheLearntTintAndTheLevelTexts) {
    auto& root = Host::GameObject::CreateWithRect("Slot");
    auto& button = root.AddComponent<Host::UI::Button>();
    auto& face = root.AddComponent<Host::UI::Image>();
    // SetLearn tints the slot through the button's target graphic, so the face has to be connected
    // here for the colour checks to see anything.
    button.targetGraphic = Host::Handle<Host::UI::Graphic>(&face);
    auto& icon = Host::GameObject::CreateWithRect("Icon", &root.transform()).AddComponent<Host::UI::Image>();
    auto& lock = Host::GameObject::CreateWithRect("Lock", &root.transform()).AddComponent<Host::UI::Image>();
    auto& level = Host::GameObject::CreateWithRect("Level", &root.transform()).AddComponent<Host::UI::Text>();
    auto& view = root.AddComponent<Menus::UnlockableButtonView>();
    view.button = Host::Handle<Host::UI::Button>(&button);
    view.iconImage = Host::Handle<Host::UI::Image>(&icon);
    view.lockIconImage = Host::Handle<Host::UI::Image>(&lock);
    view.levelText = Host::Handle<Host::UI::TextLabel>(&level);

    // One call changes three things together: the button stops taking clicks, the icon is hidden
    // and the lock is shown. Unlocking must undo all three.
    view.SetLevelLock(true);
    EXPECT_TRUE(view.IsLocked());
    EXPECT_FALSE(button.interactable());
    EXPECT_FALSE(icon.gameObject().activeSelf());
    EXPECT_TRUE(lock.gameObject().activeSelf());
    view.SetLevelLock(false);
    EXPECT_TRUE(button.interactable());
    EXPECT_TRUE(icon.gameObject().activeSelf());
    EXPECT_FALSE(lock.gameObject().activeSelf());

    view.SetLearn(false);
    // Half grey with full alpha: a skill not yet learnt looks dimmed, not transparent.
    EXPECT_EQ(face.color, (Host::Color{0.5f, 0.5f, 0.5f, 1.f}));
    view.SetLearn(true);
    EXPECT_TRUE(view.HasBeenLearnt());
    EXPECT_EQ(face.color, Host::Color::white());

    view.SetRequireLevelText(12);
    // Both texts go to the same label, so the later call replaces the earlier one.
    EXPECT_EQ(level.text(), "Lv 12");
    view.SetSkillLevelText(2, 5);
    EXPECT_EQ(level.text(), "2/5");
}

TEST_F(UnlockableButtonsTest, LockButtonSwapsItsGroupsAndAccumulatesClicks) {
    auto& root = Host::GameObject::CreateWithRect("Lockable");
    auto& button = root.AddComponent<Host::UI::Button>();
    auto& locked = Host::GameObject::CreateWithRect("Locked", &root.transform());
    auto& open = Host::GameObject::CreateWithRect("Open", &root.transform());
    auto& lockButton = root.AddComponent<Menus::LockButton>();
    lockButton.button = Host::Handle<Host::UI::Button>(&button);
    lockButton.lockGroup = Host::Handle<Host::GameObject>(&locked);
    lockButton.unlockGroup = Host::Handle<Host::GameObject>(&open);
    // The two groups are opposites, so each call has to switch one on and the other off; the test
    // checks both in each state.
    lockButton.SetUnlock(false);
    EXPECT_TRUE(locked.activeSelf());
    EXPECT_FALSE(open.activeSelf());
    lockButton.SetUnlock(true);
    EXPECT_FALSE(locked.activeSelf());
    EXPECT_TRUE(open.activeSelf());
    int clicks = 0;
    const Host::ListenerToken one = lockButton.SetOnClick([&] { ++clicks; });
    const Host::ListenerToken ten = lockButton.SetOnClick([&] { clicks += 10; });
    button.onClick.Invoke();
    // 1 + 10 = 11 means that both listeners ran. A second SetOnClick that replaced the first would
    // give 10, and one that was ignored would give 1.
    EXPECT_EQ(clicks, 11);
}

}  // namespace
