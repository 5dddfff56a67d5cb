// The menu's mastery screens: built from the hub's services, framed by the top bar, and their
// one-time tutorials opened while they are not done.

#include <gtest/gtest.h>

#include "framework/events/Messenger.h"
#include "framework/pooling/PoolManager.h"
#include "framework/ui/TransitionMap.h"
#include "game/data/save/QuestRecords.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/menus/ChargeMasteryPresenter.h"
#include "game/features/menus/MasteryScreenServices.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/menus/TopBarPresenter.h"
#include "game/features/menus/WeaponMasteryTutorialPresenter.h"
#include "game/features/progression/SwapSkillPresenter.h"
#include "tests/support/BareHub.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/log/Log.h"
#include "host/ui/Canvas.h"

namespace {

using namespace Framework;

// Drives the weapon and charge mastery screens of a MenuScenePresenter built on a bare hub. The
// two tutorial openers are replaced by lambdas that note the request and keep the done callback,
// so a test ends a walk by calling it with false for a failed load or true for a finished one. The
// effects are then read from the tutorial record, the save counter and the transition map. The
// last test goes on to the swap editor and follows a skill from click to confirmed slot.
class MasteryMenuController : public Host::Behaviour {};

// Collects the weapon types announced when a swap is applied. The messenger is bound to this
// object by reference, so the object must live for as long as such events can be sent.
struct SwapEars {
    std::vector<Data::ItemType> heard;
    void Swapped(Data::ItemType type) { heard.push_back(type); }
};

class MenuMasteryScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
        hub = MakeBareHub();
        Data::Constant::CurrentCharacter = Data::CharacterType::Warrior;
        root = &Host::GameObject::CreateWithRect("MenuUI");
        root->AddComponent<Host::UI::Canvas>();
        menu = &root->AddComponent<Menus::MenuScenePresenter>();
        // The mastery and charge views must be in the menu before InitializeWeaponMasteryView is
        // called, since a menu without them gets no presenter.
        Host::GameObject& weaponObject = Host::GameObject::CreateWithRect("Mastery", &root->transform());
        weaponView = &weaponObject.AddComponent<WeaponMasteryView>();
        weaponView->chargeEntry = &Host::GameObject::CreateWithRect("Charge", &weaponObject.transform()).AddComponent<WeaponMasteryListItem>();
        Host::GameObject::CreateWithRect("Book", &root->transform()).AddComponent<ChargeMasteryView>();
        // Going through the base reference makes the compiler look up Initialize in
        // BaseScenePresenter, whatever the derived class declares under that name.
        Tallowpine::UI::BaseScenePresenter& base = *menu;
        base.Initialize(root->AddComponent<MasteryMenuController>());
        topBar = std::make_shared<Menus::TopBarPresenter>(*menu, root->transform());
        menu->AddViewPresenter(topBar);

        // The services hold plain pointers into the hub and the fixture, so both have to outlive
        // the screens that use them.
        services.playerData = hub->PlayerData.get();
        services.weaponMasteries = hub->WeaponMasteryDatabase.get();
        services.chargeMasteries = hub->ChargeMasteryDatabase.get();
        services.tutorialSave = &record;
        services.saveGame = [this] { ++saves; };
        services.openWeaponTutorial = [this](Menus::MenuScenePresenter&, std::weak_ptr<WeaponMasteryPresenter> mastery,
                                             std::function<void(bool)> done) {
            // The weak pointer is resolved only to note which presenter asked. The raw pointer is
            // kept for comparison and does not keep the screen alive.
            weaponTutorialScreens.push_back(mastery.lock().get());
            weaponTutorialDone = std::move(done);
        };
        services.openChargeTutorial = [this](Menus::MenuScenePresenter&, ChargeMasteryView& view, std::function<void(bool)> done) {
            chargeTutorialParent = &view;
            ++chargeTutorialAsks;
            // A later request replaces the stored callback, so a test has to finish one walk
            // before it provokes the next if it needs both.
            chargeTutorialDone = std::move(done);
        };
    }
    void TearDown() override {
        topBar.reset();
        hub.reset();
        // The messenger is static, so listeners added by a test are dropped here and do not reach
        // the next one.
        Tallowpine::EventSystem::Messenger::Reset();
        Data::Constant::Reset();
        Host::Engine::Reset();
        Host::Log::Reset();
    }

    BareHubPtr hub;
    Host::GameObject* root = nullptr;
    Menus::MenuScenePresenter* menu = nullptr;
    WeaponMasteryView* weaponView = nullptr;
    std::shared_ptr<Menus::TopBarPresenter> topBar;
    Save::TutorialSave record;
    Menus::MasteryScreenServices services;
    // Counts every save, those of closing screens included. Tests therefore compare it with a
    // value taken just before the step they check.
    int saves = 0;
    std::vector<WeaponMasteryPresenter*> weaponTutorialScreens;
    std::function<void(bool)> weaponTutorialDone;
    ChargeMasteryView* chargeTutorialParent = nullptr;
    int chargeTutorialAsks = 0;
    std::function<void(bool)> chargeTutorialDone;
};

TEST_F(MenuMasteryScreensTest, TheScreenShowsInTheMenuFrameAndAsksForItsWalkAtEachShowingUntilItHasRun) {
    using Tallowpine::UI::TransitionMap;
    auto weapon = menu->InitializeWeaponMasteryView(services);
    ASSERT_TRUE(weapon);
    EXPECT_TRUE(weapon->registerTransition());
    // The request is made on showing, so the screen has to be hidden and shown again to provoke
    // another one.
    const auto reopen = [&] {
        weapon->Hide();
        weapon->Show();
    };
    weapon->Show();
    EXPECT_TRUE(topBar->BackControlShown);
    EXPECT_TRUE(topBar->BackBackgroundShown);
    EXPECT_FALSE(topBar->BackBlur);
    // The hero figure gives way to the screen, while the home background stays visible behind it.
    EXPECT_FALSE(menu->PlayerGraphicShown);
    EXPECT_TRUE(menu->HomeBackgroundShown);
    // Checks the count and the identity at once: one request, made by this very presenter.
    ASSERT_EQ(weaponTutorialScreens, std::vector<WeaponMasteryPresenter*>{weapon.get()});
    reopen();  // one walk at a time
    EXPECT_EQ(weaponTutorialScreens.size(), 1u);
    weaponTutorialDone(false);  // its template did not come: the next showing asks again
    reopen();
    ASSERT_EQ(weaponTutorialScreens.size(), 2u);
    TransitionMap::Disable();  // as the walk keeps it while it runs
    // The test never sets CompleteWeaponMastery itself, so this callback alone has to end the
    // asking. It also has to switch back navigation on again.
    weaponTutorialDone(true);
    EXPECT_TRUE(TransitionMap::IsEnable());
    reopen();
    EXPECT_EQ(weaponTutorialScreens.size(), 2u);
}

TEST_F(MenuMasteryScreensTest, TheChargeTutorialOpensOverTheChargeScreenAgainAfterAFailedLoadUntilItIsDone) {
    // With the weapon walk already done, the only tutorial left to ask for is the charge one.
    record.CompleteWeaponMastery = true;
    auto weapon = menu->InitializeWeaponMasteryView(services);
    ASSERT_TRUE(weapon);
    const auto reopenCharge = [&] {
        weapon->OnClickMasteryItem(*weaponView->chargeEntry);  // hides the charge screen
        weapon->OnClickChargeTab(*weaponView->chargeEntry);
    };
    weapon->Show();
    EXPECT_TRUE(weaponTutorialScreens.empty());  // no weapon walk once it is done
    // Showing the weapon screen is not enough: the charge tutorial is asked for only when its own
    // tab opens.
    EXPECT_EQ(chargeTutorialAsks, 0);
    weapon->OnClickChargeTab(*weaponView->chargeEntry);
    ASSERT_EQ(chargeTutorialAsks, 1);
    EXPECT_NE(chargeTutorialParent, nullptr);
    reopenCharge();  // one overlay at a time
    EXPECT_EQ(chargeTutorialAsks, 1);
    int screenSaves = saves;  // the screens save as they close
    chargeTutorialDone(false);  // its template did not come: nothing is marked, the next showing asks again
    EXPECT_FALSE(record.CompleteChargeMastery);
    EXPECT_EQ(saves, screenSaves);
    reopenCharge();
    ASSERT_EQ(chargeTutorialAsks, 2);
    // Taken again after the reopening, which may have saved as well, so that the +1 below counts
    // the finished tutorial and nothing else.
    screenSaves = saves;
    chargeTutorialDone(true);
    // Only a finished walk marks the record and saves once. The count of requests goes 1, 1, 2, 2:
    // the repeat while one is open and the repeat after the end add none.
    EXPECT_TRUE(record.CompleteChargeMastery);
    EXPECT_EQ(saves, screenSaves + 1);
    reopenCharge();
    EXPECT_EQ(chargeTutorialAsks, 2);
}

TEST_F(MenuMasteryScreensTest, AWalkThatEndsAfterTheMenuHasGoneTouchesNothing) {
    auto weapon = menu->InitializeWeaponMasteryView(services);
    ASSERT_TRUE(weapon);
    weapon->Show();
    ASSERT_TRUE(weaponTutorialDone);
    record.CompleteWeaponMastery = true;
    weapon->OnClickChargeTab(*weaponView->chargeEntry);
    // From here both callbacks are pending at once, so each can be called after the menu is gone.
    ASSERT_TRUE(chargeTutorialDone);
    // The test gives up its own shares first. Otherwise they would keep the presenters alive past
    // the menu, and the late callbacks would still find them.
    weapon.reset();
    topBar.reset();
    Host::Destroy(*root);
    // A frame is stepped so that the destruction is carried out before the callbacks run.
    Host::Engine::StepFrames(1, 1.f / 60.f);
    // Back navigation is switched off on purpose: a callback that still acted would switch it on
    // and so show itself in the check below.
    Tallowpine::UI::TransitionMap::Disable();
    const int screenSaves = saves;
    weaponTutorialDone(true);
    chargeTutorialDone(true);
    EXPECT_FALSE(Tallowpine::UI::TransitionMap::IsEnable());
    EXPECT_FALSE(record.CompleteChargeMastery);
    EXPECT_EQ(saves, screenSaves);
}

TEST_F(MenuMasteryScreensTest, AMenuWithoutTheScreenOrWithoutTheHubBuildsNothing) {
    Menus::MasteryScreenServices none;
    // Here the menu has its views but the services are empty. The second half turns this round,
    // with full services and a menu that has no views.
    EXPECT_EQ(menu->InitializeWeaponMasteryView(none), nullptr);
    Host::GameObject& bare = Host::GameObject::CreateWithRect("BareMenuUI");
    auto& bareMenu = bare.AddComponent<Menus::MenuScenePresenter>();
    EXPECT_EQ(bareMenu.InitializeWeaponMasteryView(services), nullptr);
}

TEST_F(MenuMasteryScreensTest, TheSwapEditorOffersUnslottedLearntSkillsAndWritesTheThreeSlots) {
    using Data::SkillSlotType;
    record.CompleteWeaponMastery = record.CompleteChargeMastery = true;
    // Clears the hub's own masteries, so the great sword found below is the one built here.
    hub->WeaponMasteryDatabase->Masteries.clear();
    auto sword = std::make_shared<Progression::WeaponMasteryRuntime>();
    sword->MasteryType = Data::ItemType::GreatSword;
    sword->Unlock();
    // Five skills, each but two with one reason to be left out: 0 will be slotted, 3 is not
    // equipable and 4 is not learnt. That leaves 1 and 2 to be offered.
    for (int id = 0; id < 5; ++id) {
        auto skill = std::make_shared<Progression::WeaponSkillRuntime>();
        skill->Id = id;
        skill->Equipable = id != 3;
        if (id != 4) skill->Learn();
        sword->AddSkill(skill);
    }
    sword->EquipSkill(SkillSlotType::Active_1, sword->Skills[0]);
    hub->WeaponMasteryDatabase->AddMastery(sword);
    // The mastery list is filled from this template under listRoot. Without them there would be no
    // great sword entry to click.
    Host::GameObject& entry = Host::GameObject::CreateWithRect("EntryTemplate");
    entry.AddComponent<WeaponMasteryListItem>();
    weaponView->entryTemplate = &entry;
    weaponView->listRoot = &Host::GameObject::CreateWithRect("List", &weaponView->transform()).transform();
    SwapEars ears;
    Tallowpine::EventSystem::Messenger::AddListener("applyswaski", Tallowpine::EventSystem::Callback<Data::ItemType>::Bind<&SwapEars::Swapped>(ears));

    auto weapon = menu->InitializeWeaponMasteryView(services);
    ASSERT_TRUE(weapon);
    std::shared_ptr<Progression::SwapSkillPresenter> swap;
    // The swap editor is reached as a child of the weapon presenter, not through the menu.
    ASSERT_TRUE(weapon->TryGetChild(swap));
    weapon->Show();
    // The sword is chosen first, so that the editor opens on its skills.
    weapon->OnClickMasteryItem(*weapon->GetMasteryListItem(Data::ItemType::GreatSword));
    weapon->OnOpenSwapSkillPanel();
    ASSERT_TRUE(swap->IsShowing());
    // Learnt and equipable, in no slot: not the slotted one, the unequipable one or the unlearnt one.
    Progression::SwapSkillView& panel = *swap->View();
    std::vector<Progression::WeaponSkillPtr> offered;
    for (const auto* button : panel.AvailableSkillButtons()) offered.push_back(button->WeaponSkill());
    EXPECT_EQ(offered, (std::vector<Progression::WeaponSkillPtr>{sword->Skills[1], sword->Skills[2]}));
    auto& slots = panel.EquippedSkillButtons();
    // The first click picks up skill 0 and the second puts it down, which leaves slot one empty.
    slots[0].Click();  // moves from the first slot into the empty second
    slots[1].Click();
    // The 2 is the skill's id and not a position, as only two skills are offered. Skill 2 then
    // goes into the third slot.
    panel.GetAvailableSkillButton(2)->Click();
    slots[2].Click();
    EXPECT_TRUE(slots[0].Empty());
    // Up to here the clicks are checked on the panel alone. Confirming has to write all three
    // slots, the emptied one included, send one event for the weapon and close the editor.
    panel.PressConfirm();
    EXPECT_EQ(sword->GetEquippedSkill(SkillSlotType::Active_1), nullptr);
    EXPECT_EQ(sword->GetEquippedSkill(SkillSlotType::Active_2), sword->Skills[0]);
    EXPECT_EQ(sword->GetEquippedSkill(SkillSlotType::Active_3), sword->Skills[2]);
    EXPECT_EQ(ears.heard, std::vector<Data::ItemType>{Data::ItemType::GreatSword});
    EXPECT_FALSE(swap->IsShowing());
}

}  // namespace
