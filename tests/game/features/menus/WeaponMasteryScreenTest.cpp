// The weapon mastery screen: the entries a hero sees, learning into slots, resets and their
// refunds, buying points and unlocking.

#include "game/features/menus/WeaponMasteryPresenter.h"

#include <gtest/gtest.h>

#include "framework/events/Messenger.h"
#include "framework/pooling/PoolManager.h"
#include "framework/ui/BaseScenePresenter.h"
#include "game/data/save/QuestRecords.h"
#include "game/data/tables/Config.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/menus/ChargeMasteryPresenter.h"
#include "game/features/menus/WeaponMasteryTutorialPresenter.h"
#include "game/features/stages/WeaponMasteryTutorialView.h"
#include "game/features/profile/PlayerData.h"
#include "tests/support/BareHub.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/log/Log.h"
#include "host/ui/Canvas.h"

namespace {

using namespace Framework;
using Data::CurrencyType;
using Data::ItemType;
using Data::SkillSlotType;
using Progression::WeaponSkillPtr;

// Builds the weapon mastery screen by hand, with its view, list items, skill buttons and info
// panels, and drives its presenter directly through the handlers a player's clicks would reach. A
// test changes the great sword's mastery, the currencies or the price settings, shows the screen,
// selects a skill and calls a handler, then reads back the mastery, the currencies and the view.
// The presenter works on the hub's own player data and mastery database, so both sides see the
// same objects. Dialogs and sliders are replaced by hooks that answer at once or keep the callback
// for the test to run.
class ScreenController : public Host::Behaviour {};
class ScreenScene : public Tallowpine::UI::BaseScenePresenterOf<ScreenController> {
protected:
    void Initialize(ScreenController&) override {}
};

class WeaponMasteryScreenTest : public ::testing::Test {
protected:
    // The order matters: engine reset, hub, mastery data, view objects, then the presenter, which
    // is given the hub's objects and finds the view under the root. The view's fields are filled
    // before the presenter is added to the scene.
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
        // These two values are behind the sums in the buying tests: 3 points cost 3 x 20 = 60
        // gems, and the slider ends at 10. They are global, so TearDown resets them.
        Data::Config::MasteryPointPrice = 20;
        Data::Config::MaxMasteryBuyPoints = 10;
        hub = MakeBareHub();
        // The current hero decides which entries the list shows. A test that needs another hero
        // must change this before Show.
        Data::Constant::CurrentCharacter = Data::CharacterType::Warrior;
        // The hub's own masteries are dropped so that the tests see just the skills made below,
        // with known ids and prices.
        hub->WeaponMasteryDatabase->Masteries.clear();
        for (ItemType type : Data::EnumCollection::WeaponTypes()) {
            auto mastery = std::make_shared<Progression::WeaponMasteryRuntime>();
            mastery->MasteryType = type;
            // Masteries start unlocked, so the lock panel stays out of the way; the unlocking test
            // locks the bow again itself.
            mastery->Unlock();
            // Four active skills match the four active buttons made further down. They are added
            // in id order, which is why the tests can use Skills[0] to Skills[3] and buttons 0 to
            // 3 for the same skills. UnlockCost is left at its default here, and the reset tests
            // count such a skill as free.
            for (int id = 0; id < 4; ++id) {
                auto skill = std::make_shared<Progression::WeaponSkillRuntime>();
                skill->Id = id;
                skill->Equipable = true;
                skill->MaxLevel = 10;
                skill->RequirePoint = 1;
                // The tests expect 250 gold for going from level 1 to 2, then 300 and 350, so the
                // price grows by 50 a level from this base.
                skill->BaseUpgradePrice = 200;
                mastery->AddSkill(skill);
            }
            // The two passive skills fill the two passive buttons. Their ids start at 10 to stay
            // clear of the active ones, and they are not marked equipable.
            for (int id = 10; id < 12; ++id) {
                auto skill = std::make_shared<Progression::WeaponSkillRuntime>();
                skill->Id = id;
                skill->SkillSet = MasterySkillSet::Passive;
                skill->RequirePoint = 1;
                mastery->AddSkill(skill);
            }
            hub->WeaponMasteryDatabase->AddMastery(mastery);
        }
        root = &Host::GameObject::CreateWithRect("UIRoot");
        root->AddComponent<Host::UI::Canvas>();
        scene = &root->AddComponent<ScreenScene>();
        Host::GameObject& viewObject = Host::GameObject::CreateWithRect("Mastery", &root->transform());
        view = &viewObject.AddComponent<WeaponMasteryView>();
        view->lockPanel = &Host::GameObject::CreateWithRect("Lock", &viewObject.transform());
        view->listRoot = &Host::GameObject::CreateWithRect("List", &viewObject.transform()).transform();
        // The template has no parent, so it is not itself an entry of the list under the view.
        Host::GameObject& entry = Host::GameObject::CreateWithRect("EntryTemplate");
        entry.AddComponent<WeaponMasteryListItem>();
        view->entryTemplate = &entry;
        // The charge entry is a fixed part of the view rather than something made from the
        // template, yet the presenter reports it among its entries, in last place.
        view->chargeEntry = &Host::GameObject::CreateWithRect("Charge", &viewObject.transform()).AddComponent<WeaponMasteryListItem>();
        for (int i = 0; i < 4; ++i) view->activeButtons.emplace_back(&MakeButton(viewObject));
        for (int i = 0; i < 2; ++i) view->passiveButtons.emplace_back(&MakeButton(viewObject));
        view->activePanel = &MakePanel(viewObject);
        view->passivePanel = &MakePanel(viewObject);
        for (int i = 0; i < 2; ++i) {
            view->tabNewIcons.emplace_back(&Host::GameObject::CreateWithRect("New", &viewObject.transform()));
            view->tabNames.emplace_back(&Host::GameObject::CreateWithRect("TabName", &viewObject.transform()).AddComponent<Host::UI::Text>());
        }
        Host::GameObject& effect = Host::GameObject::CreateWithRect("LearnEffect");
        view->learnEffect = &effect;
        // ScreenScene declares its own protected Initialize, which hides the base class's overload
        // by name. Calling through a base reference reaches the public one.
        Tallowpine::UI::BaseScenePresenter& base = *scene;
        base.Initialize(root->AddComponent<ScreenController>());
        presenter = std::make_shared<WeaponMasteryPresenter>(*scene, root->transform(), *hub->PlayerData, nullptr, nullptr, *hub->WeaponMasteryDatabase);
        // Every question is answered yes before the hook returns, so a reset or an unlock is
        // complete by the time the handler comes back and can be checked on the next line.
        presenter->ShowYesNo = [](const std::string&, const std::string&, std::function<void()> yes) {
            yes();
            return true;
        };
        scene->AddViewPresenter(presenter);
    }
    // The presenter goes before the hub because it was built on references to the hub's player
    // data and mastery database. The messenger, settings, engine and log are global and are reset
    // so that nothing carries over to the next test.
    void TearDown() override {
        presenter.reset();
        hub.reset();
        Tallowpine::EventSystem::Messenger::Reset();
        Data::Config::Reset();
        Data::Constant::Reset();
        Host::Engine::Reset();
        Host::Log::Reset();
    }
    // The icon and the overlay become two children of the button, so a test that looks for an
    // added effect must compare child counts rather than expect a fixed number.
    static WeaponMasterySkillButton& MakeButton(Host::GameObject& parent) {
        auto& button = Host::GameObject::CreateWithRect("Skill", &parent.transform()).AddComponent<WeaponMasterySkillButton>();
        button.notiIcon = &Host::GameObject::CreateWithRect("Noti", &button.transform());
        button.selectOverlay = &Host::GameObject::CreateWithRect("Select", &button.transform());
        return button;
    }
    // Makes a named child of the panel and returns its new component. T cannot be deduced from the
    // arguments, so callers name it.
    template <class T> static Host::Handle<T> PanelPart(Host::GameObject& panel, const char* name) {
        return &Host::GameObject::CreateWithRect(name, &panel.transform()).AddComponent<T>();
    }
    // For the parts that the view shows or hides as whole objects; it returns the object, not a
    // component on it.
    static Host::Handle<Host::GameObject> PanelGroup(Host::GameObject& panel, const char* name) {
        return &Host::GameObject::CreateWithRect(name, &panel.transform());
    }
    // Both tabs get a panel of their own from here. That lets a test tell which page is in use by
    // comparing CurrentPanel with the panel's address.
    static WeaponSkillInfoView& MakePanel(Host::GameObject& parent) {
        Host::GameObject& object = Host::GameObject::CreateWithRect("Panel", &parent.transform());
        auto& panel = object.AddComponent<WeaponSkillInfoView>();
        panel.skillName = PanelPart<Host::UI::Text>(object, "Name");
        panel.currentLevelText = PanelPart<Host::UI::Text>(object, "Level");
        panel.description = PanelPart<Host::UI::Text>(object, "Desc");
        panel.nextLevelText = PanelPart<Host::UI::Text>(object, "Next");
        panel.requireLevelText = PanelPart<Host::UI::RichText>(object, "RequireLevel");
        panel.unlockCostText = PanelPart<Host::UI::RichText>(object, "UnlockCost");
        panel.upgradeCostText = PanelPart<Host::UI::RichText>(object, "UpgradeCost");
        panel.currencyUnit = PanelPart<Host::UI::RichText>(object, "Unit");
        panel.requirePointText = PanelPart<Host::UI::RichText>(object, "RequirePoint");
        panel.nextLevelLabel = PanelGroup(object, "NextLabel");
        panel.maxLevelText = PanelGroup(object, "Max");
        panel.unlockCostGroup = PanelGroup(object, "UnlockGroup");
        panel.upgradeCostGroup = PanelGroup(object, "UpgradeGroup");
        panel.requirePointGroup = PanelGroup(object, "PointGroup");
        panel.levelUpButton = PanelPart<Host::UI::Button>(object, "LevelUp");
        panel.learnButton = PanelPart<Host::UI::Button>(object, "Learn");
        return panel;
    }
    // Looks at the part's own flag, not its parents', so a part inside a hidden group can still
    // count as shown. A null part counts as not shown. Component handles are passed with get(),
    // while object handles go to the overload below.
    static bool Shown(const Host::Component* part) { return part && part->gameObject().activeSelf(); }
    static bool Shown(const Host::Handle<Host::GameObject>& group) { return group && group->activeSelf(); }
    // The great sword is the entry selected after Show, so tests can work on it without clicking
    // an entry first. The reference points into the hub's database, so changes made through it are
    // seen by the presenter.
    Progression::WeaponMasteryRuntime& Sword() { return *hub->WeaponMasteryDatabase->GetMastery(ItemType::GreatSword); }
    // Stands for a click on an active skill button. Learning, levelling and resetting act on the
    // skill selected last, so this has to come before them.
    void Select(int button) { presenter->OnClickActiveSkill(*view->activeButtons[static_cast<std::size_t>(button)]); }
    float Amount(CurrencyType type) { return hub->currencies->GetCurrency(type).TotalAmount(); }

    BareHubPtr hub;
    Host::GameObject* root = nullptr;
    ScreenScene* scene = nullptr;
    WeaponMasteryView* view = nullptr;
    std::shared_ptr<WeaponMasteryPresenter> presenter;
};

// Six flags are expected: five weapon entries, then the charge entry. Hidden entries stay in the
// list, so positions do not shift with the hero, and only the fourth and the last are on.
TEST_F(WeaponMasteryScreenTest, AWitchSeesOnlyTheOrbAndTheChargeEntry) {
    Data::Constant::CurrentCharacter = Data::CharacterType::Witch;
    presenter->Show();
    std::vector<bool> shown;
    for (WeaponMasteryListItem* e : presenter->Entries()) shown.push_back(e->gameObject().activeSelf());
    EXPECT_EQ(shown, (std::vector<bool>{false, false, false, true, false, true}));
}

TEST_F(WeaponMasteryScreenTest, LearningFillsTheFirstEmptySlotAndLeavesFullSlotsAlone) {
    hub->currencies->SetAmount(CurrencyType::Gem, 100);
    presenter->Show();
    auto& sword = Sword();
    // Set after Show, so the points on hand do not depend on what Show does to them.
    sword.RemainingPoint = 10;
    Select(1);
    presenter->OnLearnSkill();
    EXPECT_TRUE(sword.Skills[1]->Learnt);
    EXPECT_EQ(sword.GetEquippedSkill(SkillSlotType::Active_1), sword.Skills[1]);
    // The loop turns 2 and 3 into Active_2 and Active_3, which relies on the enum's values
    // matching the slot numbers. With skill 1 in the first slot, all three are now taken.
    for (int slot = 2; slot <= 3; ++slot) sword.EquipSkill(static_cast<SkillSlotType>(slot), sword.Skills[0]);
    Select(2);
    presenter->OnLearnSkill();
    // With no empty slot the skill is still learnt, but it is not equipped and pushes nothing out.
    EXPECT_TRUE(sword.Skills[2]->Learnt);
    EXPECT_EQ(sword.GetEquippedSkill(SkillSlotType::Active_1), sword.Skills[1]);
    EXPECT_EQ(sword.GetEquippedSkill(SkillSlotType::Active_3), sword.Skills[0]);
}

TEST_F(WeaponMasteryScreenTest, AResetOfAFreeSkillKeepsLevelOneAndItsSlotAndRefundsHalfTheLevels) {
    hub->currencies->SetAmount(CurrencyType::Gold, 0);
    presenter->Show();
    auto& sword = Sword();
    WeaponSkillPtr skill = sword.Skills[0];
    skill->Learn();
    // The argument is the level to reach, not the number of levels to add: the skill ends at level
    // 4, three steps above level 1.
    skill->LevelUp(4);
    sword.EquipSkill(SkillSlotType::Active_2, skill);
    // Read after the levels are set up, so the difference below is the work of the reset alone.
    const int before = sword.RemainingPoint;
    Select(0);
    presenter->OnResetSkillPoints();
    // Each level costs 1 point here. Level 4 would give back 4, but a free skill stays learnt at
    // level 1 and so keeps one: 4 - 1 = 3.
    EXPECT_EQ(sword.RemainingPoint - before, 3);
    EXPECT_TRUE(skill->Learnt);
    EXPECT_EQ(skill->CurrentLevel, 1);
    EXPECT_EQ(sword.GetEquippedSkill(SkillSlotType::Active_2), skill);
    // The three level-ups from 1 to 4 cost 250 + 300 + 350 = 900 gold, and half of that, 450,
    // comes back. Gold started at 0, so the balance is the refund itself.
    EXPECT_FLOAT_EQ(Amount(CurrencyType::Gold), (250 + 300 + 350) * 0.5f);
}

TEST_F(WeaponMasteryScreenTest, AResetOfABoughtSkillRefundsHalfItsGemsAndRefillsTheFirstSlot) {
    hub->currencies->SetAmount(CurrencyType::Gem, 0);
    presenter->Show();
    auto& sword = Sword();
    WeaponSkillPtr bought = sword.Skills[1];
    // A cost above zero makes this a bought skill, which a reset takes away altogether instead of
    // leaving at level 1.
    bought->UnlockCost = 100;
    bought->Learn();
    sword.Skills[3]->Learn();  // learnt, not slotted
    sword.EquipSkill(SkillSlotType::Active_1, bought);
    const int before = sword.RemainingPoint;
    Select(1);
    presenter->OnResetSkillPoints();
    EXPECT_FALSE(bought->Learnt);
    // The skill was at level 1 and needs 1 point a level, so its single point returns; nothing is
    // withheld because the skill is no longer learnt.
    EXPECT_EQ(sword.RemainingPoint - before, 1);
    // Half of the 100 gems paid to unlock it.
    EXPECT_FLOAT_EQ(Amount(CurrencyType::Gem), 50);
    // No level was bought, so there is no gold to give back and the text leaves that part out. The
    // spaces at both ends belong to the expected text.
    EXPECT_EQ(presenter->ResetRefundText, " +50<sprite=1> ");  // the gem part only
    // The reset empties the slot and then looks for a learnt skill to put there. Skills 0 and 2
    // were never learnt and skill 1 has just been lost, which leaves skill 3.
    EXPECT_EQ(sword.GetEquippedSkill(SkillSlotType::Active_1), sword.Skills[3]);  // the first learnt skill
}

TEST_F(WeaponMasteryScreenTest, AResetAtLevelFourGivesBackItsPointsWithOneWithheldForAFreeSkill) {
    struct Case {
        int unlockCost, points;
        bool learnt;
    };
    // At level 4 with 2 points a level the skill holds 4 x 2 = 8 points. The free one keeps level
    // 1 and its 2 points, giving back 6; the one costing 50 gems gives back all 8. Both rounds use
    // the same skill, and the first leaves it learnt at level 1, so the free case has to come
    // first.
    for (const Case c : {Case{0, 6, true}, Case{50, 8, false}}) {
        presenter->Show();
        auto& sword = Sword();
        WeaponSkillPtr skill = sword.Skills[2];
        skill->RequirePoint = 2;
        skill->UnlockCost = c.unlockCost;
        skill->Learn();
        skill->LevelUp(4);
        sword.EquipSkill(SkillSlotType::Active_3, skill);
        const int before = sword.RemainingPoint;
        Select(2);
        presenter->OnResetSkillPoints();
        EXPECT_EQ(sword.RemainingPoint - before, c.points) << c.unlockCost;
        EXPECT_EQ(skill->Learnt, c.learnt);
        // The bought skill leaves its slot empty, as no other skill of this mastery has been
        // learnt that could take its place.
        EXPECT_EQ(sword.GetEquippedSkill(SkillSlotType::Active_3), c.learnt ? skill : nullptr);
        presenter->Hide();
    }
}

TEST_F(WeaponMasteryScreenTest, ThreePointsAtTwentyFiveGemsCostSeventyFive) {
    Data::Config::MasteryPointPrice = 25;
    std::function<void(float)> yes;
    // Keeps the confirm callback rather than running it, so the test can choose the amount after
    // the slider has been opened.
    presenter->OpenPriceSlider = [&](float, float, float, const std::string&, std::function<std::string(float)>, std::function<void(float)> y) {
        yes = std::move(y);
        return true;
    };
    hub->currencies->SetAmount(CurrencyType::Gem, 100);
    presenter->Show();
    const int before = Sword().RemainingPoint;
    presenter->OnClickBuyPoint();
    // Stops here if the slider was not opened, since calling an empty std::function throws.
    ASSERT_TRUE(yes);
    yes(3);
    // 3 x 25 = 75 gems are taken from 100.
    EXPECT_FLOAT_EQ(Amount(CurrencyType::Gem), 25);
    EXPECT_EQ(Sword().RemainingPoint - before, 3);
    EXPECT_EQ(Sword().PurchasedSkillPoint, 3);
}

TEST_F(WeaponMasteryScreenTest, BoughtPointsAreChargedForTheWholePointsGiven) {
    float shownMax = 0;
    std::function<std::string(float)> changed;
    std::function<void(float)> yes;
    // Records the upper limit and both callbacks. They are held in locals of this test, so the
    // hook may only run while the test body does.
    presenter->OpenPriceSlider = [&](float, float max, float, const std::string&, std::function<std::string(float)> c,
                                     std::function<void(float)> y) {
        shownMax = max;
        changed = std::move(c);
        yes = std::move(y);
        return true;
    };
    hub->currencies->SetAmount(CurrencyType::Gem, 1000);
    presenter->Show();
    auto& sword = Sword();
    const int before = sword.RemainingPoint;
    presenter->OnClickBuyPoint();
    // 1000 gems would pay for 50 points at 20 each, so the limit comes from MaxMasteryBuyPoints
    // and not from the purse.
    EXPECT_EQ(shownMax, 10);
    // Moving the slider only rewrites its text: 3 points for 3 x 20 = 60 gems, followed by the 0
    // points bought so far and the 10 allowed. No gems are taken until yes is called.
    changed(3);
    EXPECT_EQ(presenter->SliderContent, WeaponMasteryPresenter::BuyPointContent("Noti_BuySkillPoint", 3, 60, 0, 10));
    yes(3);
    EXPECT_FLOAT_EQ(Amount(CurrencyType::Gem), 940);
    EXPECT_EQ(sword.RemainingPoint - before, 3);
    EXPECT_EQ(sword.PurchasedSkillPoint, 3);
    presenter->OnClickBuyPoint();
    // A fraction is cut off, not rounded: 2.6 gives 2 points for 40 gems, so 940 falls to 900 and
    // the points bought go from 3 to 5. Price and points both use the cut value.
    yes(2.6f);
    EXPECT_FLOAT_EQ(Amount(CurrencyType::Gem), 900);
    EXPECT_EQ(sword.PurchasedSkillPoint, 5);
}

TEST_F(WeaponMasteryScreenTest, TheChargeEntryHidesTheLockPanelAndUnlockingTakesGems) {
    auto& bow = *hub->WeaponMasteryDatabase->GetMastery(ItemType::Bow);
    // Locked before Show, so the screen is first drawn with the bow already locked.
    bow.Unlocked = false;
    bow.UnlockCost = 300;
    hub->currencies->SetAmount(CurrencyType::Gem, 500);
    presenter->Show();
    presenter->OnClickMasteryItem(*presenter->GetMasteryListItem(ItemType::Bow));
    EXPECT_TRUE(view->lockPanel->activeSelf());
    presenter->OnClickChargeTab(*view->chargeEntry);
    EXPECT_FALSE(view->lockPanel->activeSelf());
    // The charge tab took the selection away, so the bow is picked again before unlocking. The yes
    // comes at once from the hook, and 500 - 300 leaves 200 gems.
    presenter->OnClickMasteryItem(*presenter->GetMasteryListItem(ItemType::Bow));
    presenter->OnUnlockMastery();
    EXPECT_TRUE(bow.Unlocked);
    EXPECT_FLOAT_EQ(Amount(CurrencyType::Gem), 200);
    EXPECT_FALSE(view->lockPanel->activeSelf());
}

TEST_F(WeaponMasteryScreenTest, ALearnShortOfPointsOpensTheSliderOrWithNothingLeftToBuyTheNotice) {
    int sliders = 0;
    std::vector<std::string> notices;
    presenter->OpenPriceSlider = [&](float, float, float, const std::string&, std::function<std::string(float)>, std::function<void(float)>) {
        // Counts the call and returns true, as an opened slider would. The confirm callback is
        // dropped, so no points are bought and the gems stay at 1000.
        return ++sliders > 0;
    };
    presenter->AutoHideNotice = [&](const std::string& text) { notices.push_back(text); };
    hub->currencies->SetAmount(CurrencyType::Gem, 1000);
    presenter->Show();
    auto& sword = Sword();
    sword.RemainingPoint = 0;
    Select(1);
    presenter->OnLearnSkill();
    EXPECT_EQ(sliders, 1);
    sword.PurchasedSkillPoint = 10;  // the most that can be bought
    sword.RemainingPoint = -100;     // and well short of every skill, whatever the top-up gives
    // The skill is not learnt, yet the level-up also ends at the notice for missing points.
    // Together with the learning attempt that makes two notices, and the slider count stays at 1.
    presenter->OnLevelUpSkill();
    presenter->OnLearnSkill();
    EXPECT_EQ(sliders, 1);
    EXPECT_EQ(notices.size(), 2u);
    EXPECT_FALSE(sword.Skills[1]->Learnt);
    EXPECT_FLOAT_EQ(Amount(CurrencyType::Gem), 1000);
}

TEST_F(WeaponMasteryScreenTest, TheSkillPanelShowsWhatALearntAMaxedAndALockedSkillNeed) {
    hub->currencies->SetAmount(CurrencyType::Gold, 0);
    hub->currencies->SetAmount(CurrencyType::Gem, 0);
    auto& sword = Sword();
    sword.Skills[0]->Learn();
    sword.Skills[1]->RequiredMasteryLevel = 5;
    sword.Skills[1]->UnlockCost = 30;
    sword.Skills[2]->Learn();
    // Level 10 is the MaxLevel given in SetUp, which is what makes this the maxed case.
    sword.Skills[2]->LevelUp(10);
    presenter->Show();
    // Set after Show and before the selections, since each selection fills the panel from the
    // values of that moment.
    sword.RemainingPoint = 0;
    WeaponSkillInfoView& panel = *view->activePanel;

    Select(0);  // learnt at level 1, no point left, no gold
    EXPECT_EQ(presenter->CurrentPanel(), &panel);
    EXPECT_EQ(panel.currentLevelText->text(), "Lv 1");
    EXPECT_TRUE(Shown(panel.levelUpButton.get()));
    EXPECT_FALSE(panel.levelUpButton->interactable());
    // Red marks a cost the player cannot meet: 250 gold with none in the bag, and below it 1 point
    // with none left. The button stays visible but cannot be pressed.
    EXPECT_EQ(panel.upgradeCostText->text(), "<color=red>250</color>");
    EXPECT_EQ(panel.currencyUnit->text(), "<sprite=0>");
    EXPECT_EQ(panel.requirePointText->text(), "<color=red>1</color>");
    EXPECT_FALSE(Shown(panel.learnButton.get()));
    EXPECT_FALSE(Shown(panel.maxLevelText));

    Select(1);  // not learnt, above the player's level
    // Skill 1 is held back by both its level and its price, and both are shown in red. As it has
    // no level yet, the level text and the upgrade cost are hidden.
    EXPECT_EQ(panel.requireLevelText->text(), "RequireLvl: <color=red>5</color>");
    EXPECT_EQ(panel.unlockCostText->text(), "<color=red>30</color>");
    EXPECT_TRUE(Shown(panel.learnButton.get()));
    EXPECT_FALSE(panel.learnButton->interactable());
    EXPECT_FALSE(Shown(panel.currentLevelText.get()));
    EXPECT_FALSE(Shown(panel.upgradeCostGroup));

    Select(2);  // at its highest level
    // Nothing is left to buy at the top level, so the button, the point cost and the next-level
    // label all give way to the maximum mark.
    EXPECT_TRUE(Shown(panel.maxLevelText));
    EXPECT_FALSE(Shown(panel.levelUpButton.get()));
    EXPECT_FALSE(Shown(panel.requirePointGroup));
    EXPECT_FALSE(Shown(panel.nextLevelLabel));
}

TEST_F(WeaponMasteryScreenTest, TheNextLevelValueRoundsToHundredthsWithTiesToEven) {
    WeaponSkillInfoView& panel = *view->activePanel;
    // The value is already a percentage and is not multiplied. Trailing zeros are dropped, as in
    // 1%. The floats 0.125 and 0.375 are exact, so they are true ties: each goes to the even
    // digit, down to 0.12 and up to 0.38.
    const std::pair<float, const char*> cases[] = {{0.08f, "0.08%"}, {1.f, "1%"}, {2.5f, "2.5%"}, {0.125f, "0.12%"}, {0.375f, "0.38%"}, {12.3456f, "12.35%"}};
    for (const auto& [value, text] : cases) {
        panel.SetNextLevelStatText(value);
        EXPECT_EQ(panel.nextLevelText->text(), text) << value;
    }
}

TEST_F(WeaponMasteryScreenTest, ThePassiveTabIsMarkedAloneAndItsPageLearnsWithTheEffect) {
    hub->currencies->SetAmount(CurrencyType::Gem, 0);
    auto& sword = Sword();
    // With no gems, no active skill can be bought now, while the passive ones have no price. That
    // is what leaves a mark on the second tab alone.
    for (const auto& skill : *sword.GetSkillSet(MasterySkillSet::Active)) skill->UnlockCost = 100;
    presenter->Show();
    sword.RemainingPoint = 1;
    // Clicking the entry again makes the screen work out its marks with the new point count.
    presenter->OnClickMasteryItem(*presenter->GetMasteryListItem(ItemType::GreatSword));
    EXPECT_FALSE(view->tabNewIcons[0]->activeSelf());
    EXPECT_TRUE(view->tabNewIcons[1]->activeSelf());

    // Switching tabs also selects the first button of the new page, so the learning below needs no
    // click on a skill.
    view->SelectTab(1);
    EXPECT_EQ(view->CurrentTabIndex, 1);
    EXPECT_EQ(presenter->CurrentPanel(), view->passivePanel.get());
    WeaponMasterySkillButton& first = *view->passiveButtons[0];
    const int children = first.transform().childCount();
    // Read again here rather than taken as 1, so the check measures only what learning costs.
    const int points = sword.RemainingPoint;
    presenter->OnLearnSkill();
    EXPECT_TRUE(sword.GetSkillSet(MasterySkillSet::Passive)->front()->Learnt);
    EXPECT_EQ(first.transform().childCount(), children + 1);  // the learn effect on the button
    EXPECT_TRUE(view->passivePanel->currentLevelText->gameObject().activeSelf());
    EXPECT_EQ(sword.RemainingPoint, points - 1);
    // Another mastery re-selects the first button of the page now shown.
    presenter->OnClickMasteryItem(*presenter->GetMasteryListItem(ItemType::Bow));
    EXPECT_EQ(presenter->CurrentPanel(), view->passivePanel.get());
}

TEST_F(WeaponMasteryScreenTest, ALanguageChangeRenamesTheTabsTheChargeEntryAndTheWeaponInfo) {
    Host::GameObject& info = Host::GameObject::CreateWithRect("Info", &view->transform());
    // SetUp leaves this text and the charge entry's name unset; they are made here, before Show,
    // because this test reads them.
    view->weaponInfoText = &info.AddComponent<Host::UI::Text>();
    view->chargeEntry->nameText = &Host::GameObject::CreateWithRect("Name", &view->chargeEntry->transform()).AddComponent<Host::UI::Text>();
    presenter->Show();
    presenter->OnLocalizing(Tallowpine::Localization::SystemLanguage::English);
    EXPECT_EQ(view->tabNames[0]->text(), "ActiveSkill");
    EXPECT_EQ(view->tabNames[1]->text(), "PassiveSkill");
    // The info text follows the selected entry, which after Show is the great sword.
    EXPECT_EQ(view->weaponInfoText->text(), "WeaponInfo_GreatSword");
    EXPECT_EQ(view->chargeEntry->nameText->text(), "ChargeMastery");
}

TEST_F(WeaponMasteryScreenTest, TheTutorialWalksItsBoxesMarksItselfDoneAtTheSwapBoxAndLeavesAtTheEnd) {
    using Stages::WeaponMasteryTutorialView;
    // Each box of the tutorial is placed under the part of the screen it explains, so these groups
    // must exist before the tutorial is added to the scene.
    for (auto* group : {&view->masteryListGroup, &view->experienceGroup, &view->skillGroup, &view->tabHeaderGroup, &view->swapSkillGroup})
        *group = &Host::GameObject::CreateWithRect("Group", &view->transform());
    Host::GameObject& tutorialRoot = Host::GameObject::CreateWithRect("TutorialRoot", &root->transform());
    Host::GameObject& tutorialObject = Host::GameObject::CreateWithRect("Tutorial", &tutorialRoot.transform());
    auto& tutorialView = tutorialObject.AddComponent<WeaponMasteryTutorialView>();
    for (auto& box : tutorialView.boxes)
        box = &Host::GameObject::CreateWithRect("Box", &tutorialObject.transform()).AddComponent<Stages::WeaponMasteryTutorialBox>();
    Save::TutorialSave record;
    int saves = 0;
    // The save callback only counts, which lets the test check that finishing is saved exactly
    // once.
    auto tutorial = std::make_shared<WeaponMasteryTutorialPresenter>(*scene, tutorialRoot.transform(), record, [&] { ++saves; }, *presenter);
    bool exited = false;
    auto exit = tutorial->OnExiting.Subscribe([&] { exited = true; });
    scene->AddViewPresenter(tutorial);
    // Adding the presenter is enough to move the boxes to their groups, before the tutorial has
    // been shown.
    EXPECT_EQ(tutorialView.GetBox(WeaponMasteryTutorialView::Intro)->transform().parent(), &view->masteryListGroup->transform());
    tutorial->OnClickTutorialView();  // nothing shows yet: nothing happens
    EXPECT_FALSE(record.CompleteWeaponMastery);

    presenter->Show();
    // Moves the selection off the first entry, so that its later return there can be seen.
    presenter->OnClickMasteryItem(*presenter->GetMasteryListItem(ItemType::Hammer));
    tutorial->Show();
    // Lists the indexes of all showing boxes, so comparing with a single value also proves that no
    // other box is up.
    auto showing = [&] {
        std::vector<int> shown;
        for (int i = 0; i < 6; ++i)
            if (tutorialView.boxes[static_cast<std::size_t>(i)]->IsShowing()) shown.push_back(i);
        return shown;
    };
    EXPECT_EQ(showing(), std::vector<int>{WeaponMasteryTutorialView::Intro});
    // The group is raised while its box shows and goes back to order 0 once the tutorial has moved
    // on.
    EXPECT_EQ(view->masteryListGroup->GetComponent<Host::UI::Canvas>()->sortingOrder, Stages::WeaponMasteryTutorialBox::kHighlightOrder);
    for (int press = 0; press < 3; ++press) tutorialView.Press();
    EXPECT_EQ(showing(), std::vector<int>{WeaponMasteryTutorialView::ActivePassive});
    EXPECT_EQ(presenter->CurrentMasteryItem(), presenter->Entries().front());
    EXPECT_EQ(view->masteryListGroup->GetComponent<Host::UI::Canvas>()->sortingOrder, 0);
    tutorialView.Press();
    EXPECT_EQ(showing(), std::vector<int>{WeaponMasteryTutorialView::SwapSkill});
    EXPECT_FALSE(record.CompleteWeaponMastery);
    // Reaching the swap box does not finish the tutorial; the press that leaves it does, setting
    // the flag and saving once.
    tutorialView.Press();
    EXPECT_EQ(showing(), std::vector<int>{WeaponMasteryTutorialView::End});
    EXPECT_TRUE(record.CompleteWeaponMastery);
    EXPECT_EQ(saves, 1);
    tutorialView.Press();
    EXPECT_TRUE(exited);
    // On leaving, the boxes return to the tutorial's root, so none is left behind under the
    // screen's groups. They were made one level deeper, under the tutorial object.
    for (const auto& box : tutorialView.boxes) EXPECT_EQ(box->transform().parent(), &tutorialRoot.transform());
    EXPECT_EQ(saves, 1);
}

}  // namespace
