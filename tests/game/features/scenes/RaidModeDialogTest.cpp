// The raid dialog through its views: the tickets of each type, the levels of a type with their
// power and rewards, the challenge that spends a ticket and hands the level to the raid scene,
// and the refill the open dialog makes after midnight without redrawing.

#include "game/features/scenes/RaidModeDialogPresenter.h"

#include <gtest/gtest.h>

#include "framework/pooling/PoolFactory.h"
#include "framework/scenes/ShortTermMemory.h"
#include "game/features/items/ui/IconSlots.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/profile/PlayerGameplayData.h"
#include "game/features/profile/SceneMemories.h"
#include "host/io/Files.h"
#include "host/templates/TemplateRegistry.h"
#include "host/ui/Canvas.h"
#include "tests/game/core/HookStubs.h"
#include "tests/game/features/stages/raid/RaidTestSupport.h"

namespace {

using namespace RaidTest;
using namespace std::chrono;
using Framework::RaidModeType;
using Framework::Stages::RaidLevelDetail;
using Framework::Stages::RaidMainView;
using Framework::Stages::RaidModeDialogPresenter;
using Framework::Stages::RaidModeSelectionView;

// Makes a named child under the parent and hands back its component by reference, so SetUp can
// store the address straight into a view's field.
template <class T>
T& Widget(const char* name, Host::Transform& parent) {
    return Host::GameObject::CreateWithRect(name, &parent).AddComponent<T>();
}

// Builds the dialog widget by widget instead of from its template, so each test can reach any
// label or button. The service hooks only count or record, which keeps a challenge from loading a
// real scene.
class RaidModeDialogTest : public RaidHubTest {
protected:
    void SetUp() override {
        RaidHubTest::SetUp();
        Host::GameObject& go = Host::GameObject::CreateWithRect("RaidDialog");
        // Switched off before the presenter is added and on again as the last step of SetUp, so
        // nothing that runs on activation meets a dialog without its views, manager or hooks.
        go.SetActive(false);
        dialog = &go.AddComponent<RaidModeDialogPresenter>();
        dialog->canvasGroup = &go.AddComponent<Host::UI::CanvasGroup>();
        auto& main = Widget<RaidMainView>("Main", go.transform());
        main.closeButton = &Widget<Host::UI::Button>("Close", main.transform());
        main.expButton = &Widget<Host::UI::Button>("Exp", main.transform());
        main.goldButton = &Widget<Host::UI::Button>("Gold", main.transform());
        main.materialButton = &Widget<Host::UI::Button>("Material", main.transform());
        main.expTicketText = &Widget<Host::UI::Text>("ExpTickets", main.transform());
        main.goldTicketText = &Widget<Host::UI::Text>("GoldTickets", main.transform());
        main.materialTicketText = &Widget<Host::UI::Text>("MaterialTickets", main.transform());
        main.descriptionText = &Widget<Host::UI::Text>("Description", main.transform());
        auto& option = Widget<RaidModeSelectionView>("Option", go.transform());
        option.levelRoot = &Host::GameObject::CreateWithRect("Levels", &option.transform()).transform();
        option.refreshText = &Widget<Host::UI::Text>("Refresh", option.transform());
        option.ticketText = &Widget<Host::UI::Text>("Tickets", option.transform());
        // The level entry template, with its reward-icon template inside.
        Host::GameObject& level = Host::GameObject::CreateWithRect("Level", &option.transform());
        // The template itself stays inactive. The entries the tests read are the ones in Levels(),
        // not this object.
        level.SetActive(false);
        auto& detail = level.AddComponent<RaidLevelDetail>();
        detail.rewardRoot = &Host::GameObject::CreateWithRect("Rewards", &level.transform()).transform();
        Host::GameObject& icon = Host::GameObject::CreateWithRect("Icon", &level.transform());
        icon.SetActive(false);
        icon.AddComponent<Framework::GeneralItemIconSlot>();
        detail.iconSlotTemplate = &icon;
        detail.powerText = &Widget<Host::UI::Text>("Power", level.transform());
        // The button hangs below this group, so hiding the group takes the challenge away as a
        // whole.
        detail.challengeGroup = &Host::GameObject::CreateWithRect("Challenge", &level.transform());
        detail.challengeButton = &Widget<Host::UI::Button>("Go", detail.challengeGroup->transform());
        option.levelTemplate = &level;
        dialog->mainView = &main;
        dialog->optionView = &option;
        dialog->raidModeManager = raid.get();
        dialog->playerData = hub->PlayerData.get();
        dialog->services.ShowAutoHideNotice = [this](const std::string&) { ++notices; };
        // Appends on each fill and is never cleared, so the size counts fill calls since SetUp,
        // over all levels and redraws.
        dialog->services.FillRewardIcon = [this](Framework::GeneralItemIconSlot& slot, const Framework::Data::LootParams&) {
            filled.push_back(&slot);
        };
        dialog->services.LoadRaidScene = [this] { ++loads; };
        dialog->services.Memory = &memory;
        // Runs after the hooks above are assigned. The tests still see those counters move, so
        // this call leaves hooks that are already set alone.
        TestHooks::StubUnsetHooks(dialog->services.value());
        go.SetActive(true);
    }
    std::string Label(const Host::Handle<Host::UI::TextLabel>& label) const { return label->text(); }
    // Holds hidden entries too: its size is the number of entries made, not the number of levels
    // on show.
    const std::vector<Host::LifeHandle<RaidLevelDetail>>& Levels() const { return dialog->optionView->Levels(); }

    Tallowpine::SceneManagement::ShortTermMemory memory;
    RaidModeDialogPresenter* dialog = nullptr;
    int notices = 0, loads = 0;
    std::vector<Framework::GeneralItemIconSlot*> filled;
};

TEST_F(RaidModeDialogTest, ANewProfileShowsOneOfOneForEachTypeWithLevelsAndHidesATypeWithout) {
    dialog->Show();
    RaidMainView& main = *dialog->mainView;
    EXPECT_EQ(Label(main.goldTicketText), "1/1");
    EXPECT_EQ(Label(main.expTicketText), "1/1");
    // The material type has no level in this table, so its button and its ticket label both go.
    EXPECT_FALSE(main.materialButton->gameObject().activeSelf());
    EXPECT_FALSE(main.materialTicketText->gameObject().activeSelf());
    EXPECT_FALSE(dialog->optionView->gameObject().activeSelf());
}

TEST_F(RaidModeDialogTest, ATypesLevelsShowTheirPowerInRedWithoutAChallengeWhenThePlayerIsBelow) {
    dialog->Show();
    dialog->mainView->goldButton->onClick.Invoke();
    EXPECT_TRUE(dialog->optionView->gameObject().activeSelf());
    EXPECT_EQ(dialog->ShownType(), RaidModeType::Gold);
    ASSERT_EQ(Levels().size(), 2u);
    RaidLevelDetail& open = *Levels()[0];
    RaidLevelDetail& locked = *Levels()[1];
    // The first level asks for 0 power, which a new player meets, so the number is white and the
    // challenge is offered. The second asks for 100000000 and gets the opposite on both counts.
    EXPECT_EQ(Label(open.powerText), "0");
    EXPECT_EQ(open.powerText->color, Host::Color::white());
    EXPECT_TRUE(open.challengeGroup->activeSelf());
    EXPECT_EQ(Label(locked.powerText), "100000000");
    EXPECT_EQ(locked.powerText->color, (Host::Color{1.f, 0.f, 0.f, 1.f}));
    EXPECT_FALSE(locked.challengeGroup->activeSelf());
    // Two rewards, then one: the second level's list holds only its own.
    EXPECT_EQ(filled.size(), 3u);
    // The fill count of 3 does not tell under which level the icons ended up, so the active
    // children of the second level's own list are counted as well.
    int shownIcons = 0;
    for (int i = 0; i < locked.rewardRoot->childCount(); ++i) shownIcons += locked.rewardRoot->GetChild(i).gameObject().activeSelf();
    EXPECT_EQ(shownIcons, 1);
    // The exp type has one level: the second entry is kept hidden.
    dialog->mainView->expButton->onClick.Invoke();
    // Going from gold with two levels to exp with one keeps both entries and switches the spare
    // one off, so code walking Levels() must check whether an entry is active.
    ASSERT_EQ(Levels().size(), 2u);
    EXPECT_TRUE(Levels()[0]->gameObject().activeSelf());
    EXPECT_FALSE(Levels()[1]->gameObject().activeSelf());
}

TEST_F(RaidModeDialogTest, AChallengeSpendsATicketAndHandsTheLevelOverAndWithoutOneOnlyNotices) {
    dialog->Show();
    dialog->ShowRaidMap(RaidModeType::Gold);
    Levels()[0]->challengeButton->onClick.Invoke();
    // The single ticket goes from 1 to 0, the label follows at once, and the scene is asked for
    // once.
    EXPECT_EQ(raid->Tickets(RaidModeType::Gold), 0);
    EXPECT_EQ(Label(dialog->mainView->goldTicketText), "0/1");
    EXPECT_EQ(loads, 1);
    // The chosen level travels in the short-term memory, not as an argument of the load hook, so
    // it has to be remembered for the raid scene to find it.
    auto raidMemory = memory.RetrieveMemory<Framework::Stages::RaidDungeonMemory>();
    ASSERT_TRUE(raidMemory);
    EXPECT_EQ(raidMemory->Data->RaidId, "Gold_1");
    // The second click finds 0 tickets: the counter stays at 0 instead of going below, one notice
    // appears, and the load count stays at 1.
    Levels()[0]->challengeButton->onClick.Invoke();
    EXPECT_EQ(raid->Tickets(RaidModeType::Gold), 0);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(loads, 1);
    // An unwired hand-over is loud, not a silently spent ticket.
    dialog->services.LoadRaidScene = nullptr;
    // Exp still has its ticket. On gold, already at 0, the click would end in the notice and never
    // reach the missing hook.
    dialog->ShowRaidMap(RaidModeType::Exp);
    EXPECT_THROW(Levels()[0]->challengeButton->onClick.Invoke(), Framework::UnsetHookError);
}

TEST_F(RaidModeDialogTest, TheOpenDialogRefillsAfterMidnightWithoutRedrawingTheTickets) {
    dialog->Show();
    dialog->ShowRaidMap(RaidModeType::Gold);
    Levels()[0]->challengeButton->onClick.Invoke();
    ASSERT_EQ(Label(dialog->mainView->goldTicketText), "0/1");
    // One second past midnight: the date has changed although hardly any of the new day has gone
    // by.
    SetNow(At(2026y / December / 29, seconds(1)));
    Host::Engine::Step(0.02f);
    // The manager is refilled while the label keeps the old count, so the text on an open dialog
    // is no source for the number of tickets.
    EXPECT_EQ(raid->Tickets(RaidModeType::Gold), 1);
    EXPECT_EQ(Label(dialog->mainView->goldTicketText), "0/1");  // shown anew at the next opening
    // The reset is stored as the start of the day, without the one second that had passed.
    EXPECT_EQ(raid->lastResetDate, At(2026y / December / 29));
}

TEST_F(RaidModeDialogTest, TheBuiltInScreenOpensWithItsTicketsAndLevelEntries) {
    // The template lookup below reads from the data root, so this comes first. The root is the
    // folder above the sheets.
    Host::Files::SetDataRoot(RowsTest::SheetsDir().parent_path());
    Host::GameObject* screen = Host::TemplateRegistry::Get(RaidModeDialogPresenter::kTemplateKey).get();
    ASSERT_NE(screen, nullptr);
    RaidModeDialogPresenter* built = Tallowpine::Pooling::PoolFactory::Spawn<RaidModeDialogPresenter>(*screen).get();
    ASSERT_NE(built, nullptr);
    // Just the manager and the player data are handed in. Views, buttons and labels have to come
    // wired from the template, and a missing link would show up in the checks below.
    built->raidModeManager = raid.get();
    built->playerData = hub->PlayerData.get();
    TestHooks::StubUnsetHooks(built->services.value());
    built->Show();
    EXPECT_EQ(built->mainView->goldTicketText->text(), "1/1");
    built->mainView->goldButton->onClick.Invoke();
    ASSERT_EQ(built->optionView->Levels().size(), 2u);
    RaidLevelDetail& first = *built->optionView->Levels()[0];
    EXPECT_TRUE(first.challengeGroup->activeSelf());
    EXPECT_EQ(first.rewardRoot->childCount(), 2);
    // The entry must be a direct child of the level root, not of the template's parent.
    EXPECT_EQ(&first.transform().parent()->gameObject(), &built->optionView->levelRoot->gameObject());
}

}  // namespace
