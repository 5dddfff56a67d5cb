// The stage detail: its title, boosters and auto buttons, the bag and stamina checks, and the
// start sequence's records, stamina and scene load.

#include "game/features/menus/adventure/StageDetailPresenter.h"

#include <gtest/gtest.h>

#include "framework/events/Messenger.h"
#include "game/core/MapSelectionMemory.h"
#include "game/data/rows/EconomyRows.h"
#include "game/features/items/Boosters.h"
#include "game/features/items/EquipableItem.h"
#include "game/features/items/EquipmentBag.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/profile/SceneMemories.h"
#include "game/features/shop/stamina/EnergyController.h"
#include "game/features/shop/vip/VipManager.h"
#include "game/features/stages/AdventureSceneController.h"
#include "game/features/stages/adventure/AdventureMapDatabase.h"
#include "tests/support/BareHub.h"
#include <filesystem>

#include "game/features/menus/MainView.h"
#include "game/features/menus/adventure/FeatureTutorials.h"
#include "host/core/Engine.h"
#include "host/core/Objects.h"
#include "host/io/Files.h"
#include "host/log/Log.h"
#include "host/templates/TemplateRegistry.h"
#include "game/features/profile/PlayerGameplayData.h"
#include "tests/game/core/HookStubs.h"
#include "tests/game/features/menus/adventure/AdventureScreenSupport.h"

namespace {

using namespace Framework;
using namespace AdventureScreens;
using Data::Difficulty;
using Tallowpine::SceneManagement::ShortTermMemory;

// Looks at each direct child's own flag, so the count is the same whether or not the parent itself
// is shown.
int ActiveChildren(Host::Transform& parent) {
    int active = 0;
    for (int i = 0; i < parent.childCount(); ++i) active += parent.GetChild(i).gameObject().activeSelf() ? 1 : 0;
    return active;
}

// Wires a real presenter to a bare hub, the generated sheet and a code-built view. Each dialog the
// presenter would open is replaced by a lambda that records the call in a member, so the tests
// read oks, notEnough, shopOpens, buyStamina and loads instead of looking for popups.
class StageDetailTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
        hub = MakeBareHub();
        // The current character and the log level are process-wide, so they are set here for each
        // test and put back in TearDown.
        Data::Constant::CurrentCharacter = Data::CharacterType::Warrior;
        hub->PlayerData->AdventureProgression.ClearMapProgression();
        hub->PlayerData->AdventureProgression.SetUpNewAdventure();
        core = AdventureCoreSheet();
        maps = std::make_unique<Stages::AdventureMapDatabase>(core);
        hub->BoosterDatabase = std::make_shared<Items::BoosterDatabase>();
        // The amounts cover the cases the tests need: Gold can be used, ExpChar is empty, and
        // ExpMastery has stock so that its missing button cannot be put down to a zero amount.
        hub->BoosterDatabase->Add("Gold").SetAmount(2);
        hub->BoosterDatabase->Add("ExpMastery").SetAmount(5);
        hub->BoosterDatabase->Add("ExpChar").SetAmount(0);
        // Exactly the cost of one stage in the sheet, so a single start is affordable and a second
        // one is not unless a test refills it.
        hub->EnergyController->SetEnergy(4);

        root = &Host::GameObject::CreateWithRect("UIRoot");
        root->AddComponent<Host::UI::Canvas>();
        scene = &root->AddComponent<ScreenScene>();
        manager = &root->AddComponent<ScreenController>();
        InstallSceneLoads(*manager, loads);
        view = &BuildStageDetailView(*root);
        // The cast is needed because ScreenScene declares its own protected Initialize, which
        // hides the base's overload from a call through the derived type.
        static_cast<Tallowpine::UI::BaseScenePresenter&>(*scene).Initialize(*manager);
        StageDetailServices services;
        services.ShowOk = [this](const std::string& text) { oks.push_back(text); };
        // The dialog's follow-up action is kept rather than run, so a test can press get-more at
        // the moment it chooses by calling getMore.
        services.ShowNotEnough = [this](const std::string& what, std::function<void()> more) {
            notEnough.push_back(what);
            getMore = std::move(more);
        };
        services.ShowBuyStamina = [this] { ++buyStamina; };
        services.OpenItemShop = [this](bool fromAddMore) { shopOpens.push_back(fromAddMore); };
        services.CreateLocalPlayerData = [] { return PlayerGameplayData(); };
        detail = std::make_shared<StageDetailPresenter>(
            *scene, root->transform(), *hub->PlayerData, *hub->BoosterDatabase, *maps,
            hub->PlayerData->AdventureProgression, *hub->EnergyController, *hub->ItemDatabase,
            *hub->VipManager, memory, TestHooks::StubUnsetHooks(services));
        scene->AddViewPresenter(detail);
    }
    void TearDown() override {
        detail.reset();
        hub.reset();
        // Listeners added by a test capture that test's local vectors by reference, so they must
        // be gone before another test sends the same messages.
        Tallowpine::EventSystem::Messenger::Reset();
        Data::Constant::Reset();
        Host::Engine::Reset();
        Host::Log::Reset();
    }
    // The three selectors are set before Show, because the title, the cost and the level row shown
    // are those of the selected stage. Calling it again after Hide reopens the same presenter,
    // which is how the tests check what survives a close.
    void Open(Difficulty d, int map, int stage) {
        detail->Difficulty = d;
        detail->MapId = map;
        detail->StageId = stage;
        detail->Show();
    }
    // Indexes the buttons that were built, not the database: ExpMastery has no button, so 0 is
    // Gold and 1 is ExpChar. A bad index throws instead of reading past the end.
    BoosterButton& Booster(std::size_t i) { return *detail->BoosterButtons().at(i); }

    BareHubPtr hub;
    Data::RSDAsset core;
    std::unique_ptr<Stages::AdventureMapDatabase> maps;
    Host::GameObject* root = nullptr;
    ScreenScene* scene = nullptr;
    ScreenController* manager = nullptr;
    SceneLoads loads;
    StageDetailView* view = nullptr;
    ShortTermMemory memory;
    std::shared_ptr<StageDetailPresenter> detail;
    std::vector<std::string> oks, notEnough;
    std::function<void()> getMore;
    std::vector<bool> shopOpens;
    int buyStamina = 0;
};

// Map 1, stage 4 keeps its zero-based index in the name key, WORLDMAP_MAPNAME_1, while the printed
// numbers are each one higher: 2-5. The stamina text is the row's cost, 4, which here also equals
// the energy held.
TEST_F(StageDetailTest, TheTitleNamesTheMapAndTheStageOneBased) {
    Open(Difficulty::Hard, 1, 4);
    EXPECT_EQ(view->stageNameText->text(), "WORLDMAP_MAPNAME_1 2-5");
    EXPECT_EQ(view->difficultyText->text(), "DIF_HARD");
    EXPECT_EQ(view->staminaText->text(), "4");
    // No VIP rank: neither auto button.
    EXPECT_FALSE(view->autoNextButton->gameObject().activeSelf());
    EXPECT_FALSE(view->autoRepeatButton->gameObject().activeSelf());
    // The popup shows with its presenter: its buttons take a player's presses.
    EXPECT_TRUE(view->playButton->IsInteractable());
    detail->Hide();
    EXPECT_FALSE(view->playButton->IsInteractable());
}

// The sheet has no Master rows, so the lookup yields null. The popup must still open and show a
// title built from the ids alone, with only the group of fight buttons hidden.
TEST_F(StageDetailTest, AStageWithoutARowShowsNoPlayButtons) {
    Open(Difficulty::Master, 0, 0);
    EXPECT_EQ(detail->LevelData(), nullptr);
    EXPECT_FALSE(view->fightButtonGroup->activeSelf());
    EXPECT_EQ(view->stageNameText->text(), "WORLDMAP_MAPNAME_0 1-1");
}

// Follows one selection through its whole life: picked, hidden, restored on reopening, then
// dropped once the stock is gone. The button's used state is cleared by Hide, whereas the
// booster's runtime carries the choice across.
TEST_F(StageDetailTest, BoostersSkipExpMasteryAndKeepTheirSelectionWhileTheyLast) {
    Open(Difficulty::Normal, 0, 0);
    ASSERT_EQ(detail->BoosterButtons().size(), 2u);
    EXPECT_EQ(Booster(0).BoosterRuntime.get()->Id, "Gold");
    EXPECT_EQ(Booster(1).BoosterRuntime.get()->Id, "ExpChar");
    EXPECT_EQ(Booster(0).amountText->text(), "2");

    Booster(0).mainButton->onClick.Invoke();
    EXPECT_TRUE(Booster(0).IsUsed());
    EXPECT_EQ(ActiveChildren(*view->boosterInfoRoot), 1);
    detail->Hide();
    Host::Engine::Step(0.f);  // a fresh copy is destroyed at the frame's end
    EXPECT_FALSE(Booster(0).IsUsed());
    EXPECT_EQ(ActiveChildren(*view->boosterInfoRoot), 0);
    Open(Difficulty::Normal, 0, 0);
    EXPECT_TRUE(Booster(0).IsUsed());  // remembered on the runtime
    detail->Hide();
    // The stock runs out while the popup is closed, so the next Show has to notice it. Both the
    // button and the runtime's IsSelected must be cleared, or the choice would come back on a
    // later opening.
    Booster(0).BoosterRuntime.get()->SetAmount(0);
    Open(Difficulty::Normal, 0, 0);
    EXPECT_FALSE(Booster(0).IsUsed());
    EXPECT_FALSE(Booster(0).BoosterRuntime.get()->IsSelected);

    // None left: the not-enough dialog, whose get-more opens the shop.
    Booster(1).mainButton->onClick.Invoke();
    EXPECT_FALSE(Booster(1).IsUsed());
    ASSERT_EQ(notEnough.size(), 1u);
    // The two ways into the shop differ by the flag they pass: get-more in the dialog sends false
    // and the add-more button sends true, hence the order of the expected list.
    getMore();
    Booster(1).addMoreButton->onClick.Invoke();
    EXPECT_EQ(shopOpens, (std::vector<bool>{false, true}));
}

// Pins the boundary of the bag check: a count equal to the capacity passes, and only a count above
// it is refused.
TEST_F(StageDetailTest, ABagAtCapacityPlaysAndOneEntryMoreIsRefused) {
    Open(Difficulty::Normal, 0, 0);
    ASSERT_EQ(hub->PlayerData->EquipmentBag.InventoryCount(), hub->PlayerData->EquipmentBag.Capacity());
    detail->Play();
    EXPECT_TRUE(oks.empty());
    EXPECT_EQ(loads.asked.size(), 1u);

    // The first start spent the 4 stamina. Without this refill the second Play could be refused
    // for stamina, and the test would no longer show that the bag is what stops it.
    hub->EnergyController->SetEnergy(4);
    hub->PlayerData->EquipmentBag.AddItemToInventory(
        Items::EquipableItem::Create(Data::ItemType::Ring, Data::SlotType::Ring, "", "ring", nullptr, "", "Ring", 1, 1, 1,
                                     Data::ItemRarity::Normal, {}, 0.f, 0.f, 0, Data::CharacterType::None),
        false);
    detail->Play();
    EXPECT_EQ(oks, std::vector<std::string>{"Noti_InventoryFull"});
    EXPECT_EQ(loads.asked.size(), 1u);
    // A refusal for the bag must come before anything is spent, so the refilled energy is still
    // whole and no second load was asked for.
    EXPECT_EQ(hub->EnergyController->CurrentEnergy(), 4);
}

// Checks everything a successful start leaves behind, since the stage scene learns its settings
// from these records: the messages sent, the short-term memories, the progression's current stage
// and the last played stage.
TEST_F(StageDetailTest, StaminaEqualToTheCostStartsTheStageAndWritesTheRecords) {
    std::vector<std::string> used;
    std::vector<int> spent;
    Tallowpine::EventSystem::Messenger::AddListener(
        "usebooster", Host::Callback<std::string>::Lambda(this, 0, [&](std::string id) { used.push_back(id); }));
    Tallowpine::EventSystem::Messenger::AddListener("consumeStamina",
                                                    Host::Callback<float>::Lambda(this, 1, [&](float amount) { spent.push_back(static_cast<int>(amount)); }));
    bool beforePlay = false;
    // A hook the presenter calls on the way into a stage; the flag only proves that it ran, not
    // when.
    detail->BeforePlay = [&] { beforePlay = true; };
    Open(Difficulty::Hard, 1, 4);
    // Selecting Gold before the start is what makes the booster message and the UseBoosterMemory
    // expected below; both must name that one booster.
    Booster(0).mainButton->onClick.Invoke();
    detail->PlayAutoNext();

    EXPECT_EQ(hub->EnergyController->CurrentEnergy(), 0);
    EXPECT_EQ(spent, std::vector<int>{4});
    EXPECT_EQ(used, std::vector<std::string>{"Gold"});
    const auto selection = memory.RetrieveMemory<Stages::MapSelectionMemory>();
    ASSERT_TRUE(selection);
    EXPECT_EQ(selection->Difficulty, Difficulty::Hard);
    // Compares pointers, so the selection must resolve to the database's own row and not to an
    // equal copy.
    EXPECT_EQ(selection->Level().get(), maps->GetLevelData(Difficulty::Hard, 1, 4));
    // PlayAutoNext differs from Play in this flag; the repeat flag must stay off.
    EXPECT_TRUE(selection->AutoNextRound);
    EXPECT_FALSE(selection->AutoRepeatRound);
    ASSERT_TRUE(memory.HasMemory<UseBoosterMemory>());
    EXPECT_EQ(memory.RetrieveMemory<UseBoosterMemory>()->UsedBoosterIds(), std::vector<std::string>{"Gold"});
    EXPECT_TRUE(memory.HasMemory<Stages::LocalPlayerMemory>());
    const auto& progress = hub->PlayerData->AdventureProgression;
    EXPECT_EQ(progress.CurrentDifficulty, Difficulty::Hard);
    EXPECT_EQ(progress.CurrentMapId, 1);
    EXPECT_EQ(progress.CurrentStageId, 4);
    EXPECT_EQ(hub->PlayerData->PlayerInfo.LastPlayedStageId, 4);
    EXPECT_TRUE(beforePlay);
    // One load only, and for the adventure scene's controller type, which is how the scene access
    // identifies the scene wanted.
    EXPECT_EQ(loads.asked, std::vector<std::type_index>{typeid(Stages::AdventureSceneController)});

    // Short by one: the not-enough dialog with the cost, whose get-more opens the stamina dialog.
    memory.Forget<Stages::MapSelectionMemory>();
    // The first start left the energy at 0, below the cost of 4. The selection record was dropped
    // just before, so finding none afterwards proves that a refused start writes nothing, and the
    // load count stays at 1.
    detail->Play();
    EXPECT_EQ(notEnough, std::vector<std::string>{"4<sprite=2>"});
    getMore();
    EXPECT_EQ(buyStamina, 1);
    EXPECT_FALSE(memory.HasMemory<Stages::MapSelectionMemory>());
    EXPECT_EQ(loads.asked.size(), 1u);
}

}  // namespace

namespace {

// The built-in screens come out wired: every handle the screens read names its object.
TEST(AdventureTemplatesTest, TheBuiltInScreensAreWired) {
    Host::Engine::Reset();
    // Templates are read from the source tree's data folder, so the result does not depend on the
    // directory the test is run from.
    Host::Files::SetDataRoot(std::filesystem::path(RPG_SOURCE_DIR) / "data");
    {
        const auto detailAsset = Host::TemplateRegistry::Get("ui/StageDetailView");
        ASSERT_TRUE(detailAsset);
        // This view is checked on an instantiated copy, which also shows that its handles survive
        // copying. The two screens further down are read directly from their assets.
        auto* view = Host::Instantiate(*detailAsset).GetComponent<Framework::StageDetailView>();
        ASSERT_TRUE(view);
        EXPECT_TRUE(view->playButton && view->autoNextButton && view->autoRepeatButton && view->closeButton);
        EXPECT_TRUE(view->stageNameText && view->difficultyText && view->staminaText && view->fightButtonGroup);
        EXPECT_TRUE(view->boosterRoot && view->boosterInfoRoot && view->rewardRoot);
        // An assertion rather than an expectation, because the next line dereferences the
        // template; the same holds for the other ASSERT checks here.
        ASSERT_TRUE(view->boosterButtonTemplate);
        auto* booster = view->boosterButtonTemplate->GetComponent<Framework::BoosterButton>();
        ASSERT_TRUE(booster);
        EXPECT_TRUE(booster->mainButton && booster->addMoreButton && booster->iconImage && booster->amountText && booster->highlightImage);

        const auto overlayAsset = Host::TemplateRegistry::Get("Tutorial_SelectStageView");
        ASSERT_TRUE(overlayAsset);
        const auto* overlay = overlayAsset->GetComponent<Framework::SelectStageTutorialView>();
        ASSERT_TRUE(overlay);
        EXPECT_TRUE(overlay->panel && overlay->clickAdventureTut && overlay->clickStageTut && overlay->clickFightTut);
        const auto mainAsset = Host::TemplateRegistry::Get("ui/MainView");
        ASSERT_TRUE(mainAsset);
        const auto* page = mainAsset->GetComponent<Framework::Menus::MainView>();
        ASSERT_TRUE(page && page->_adventureButton);
        EXPECT_TRUE(page->_adventureButton->_button);
    }
    Host::Engine::Reset();
}

}  // namespace
