// The charge mastery book: the detail panel's limits, learning, levelling and applying, and the
// pages' "new" markers.

#include "game/features/menus/ChargeMasteryPresenter.h"

#include <gtest/gtest.h>

#include "framework/events/Messenger.h"
#include "framework/pooling/PoolManager.h"
#include "framework/ui/BaseScenePresenter.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/profile/PlayerData.h"
#include "tests/support/BareHub.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/log/Log.h"
#include "host/ui/Canvas.h"

namespace {

using namespace Framework;
using Data::ChargeLevel;
using Data::CurrencyType;
using Progression::ChargeSkillRuntime;

// Drives the charge mastery book's presenter against a view tree built by hand and a mastery
// database the fixture fills itself. SetUp stocks three charge levels with two skills apiece,
// builds the matching pages and buttons, and only then creates the presenter. Tests set
// currencies, call Show, pick a skill through OnClickSkill and then call the learn, level-up or
// apply handler, which works on the skill picked last. Results are read from the shared runtimes,
// the currency bag, the view's objects and the messages collected in ears.
class BookController : public Host::Behaviour {};
class BookScene : public Tallowpine::UI::BaseScenePresenterOf<BookController> {
protected:
    // Left empty, so the scene adds no wiring of its own and the tests see only what the presenter
    // does.
    void Initialize(BookController&) override {}
};

// Records both broadcasts in one list, so a test can check which message was sent, in what order,
// and that none was sent at all.
struct BookEars {
    std::vector<std::string> heard;
    void Apply(ChargeSkillRuntime*) { heard.emplace_back("applycharge"); }
    void Level(ChargeSkillRuntime*) { heard.emplace_back("leupcharge"); }
};

class ChargeMasteryScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
        hub = MakeBareHub();
        // Must match the character whose experience SetPlayerLevel writes, because the player's
        // level is read for the current character.
        Data::Constant::CurrentCharacter = Data::CharacterType::Warrior;
        SetPlayerLevel(5);
        // Drops whatever the hub came with, so that index 0 in Level1() is the first runtime added
        // below.
        hub->ChargeMasteryDatabase->ChargeMasteries.clear();
        for (ChargeLevel level : {ChargeLevel::Level1, ChargeLevel::Level2, ChargeLevel::Level3}) {
            auto runtime = std::make_shared<Progression::ChargeMasteryRuntime>();
            for (int id = 0; id < 2; ++id) {
                auto skill = std::make_shared<ChargeSkillRuntime>();
                skill->Id = id;
                skill->MaxLevel = 10;
                skill->Cost = 100;
                skill->UnlockCost = 300;
                // Skill 0 needs level 1 and skill 1 needs level 3; at player level 5 both are
                // within reach, so level never blocks learning in these tests.
                skill->LevelRequirement = id == 0 ? 1 : 3;
                runtime->AddSkill(skill);
            }
            // Skill 0 starts out learnt and applied while skill 1 stays unlearnt, which gives
            // every page one skill to level and one to learn.
            runtime->Skills[0]->Learn();
            runtime->SelectedSkill = runtime->Skills[0];
            hub->ChargeMasteryDatabase->AddChargeMastery(level, runtime);
        }

        root = &Host::GameObject::CreateWithRect("UIRoot");
        root->AddComponent<Host::UI::Canvas>();
        scene = &root->AddComponent<BookScene>();
        Host::GameObject& viewObject = Host::GameObject::CreateWithRect("Book", &root->transform());
        view = &viewObject.AddComponent<ChargeMasteryView>();
        for (int p = 0; p < 3; ++p) {
            Host::GameObject& pageObject = Host::GameObject::CreateWithRect("Page", &viewObject.transform());
            auto& page = pageObject.AddComponent<ChargeMasterySkillPage>();
            // The page's index doubles as its charge level, so Page(0) and Level1() have to speak
            // of the same mastery; tests compare the two directly.
            page.chargeLevel = static_cast<ChargeLevel>(p);
            auto& info = Host::GameObject::CreateWithRect("Info", &pageObject.transform()).AddComponent<ChargeMasterySkillInfoPage>();
            info.skillName = &info.gameObject().AddComponent<Host::UI::RichText>();
            // Each label and button gets an object of its own, since the panel switches buttons on
            // and off separately and the tests read that state from the button's object.
            info.requireLevelText = &Host::GameObject::CreateWithRect("Req", &info.transform()).AddComponent<Host::UI::RichText>();
            info.requireLevelHeader = &Host::GameObject::CreateWithRect("ReqHead", &info.transform()).AddComponent<Host::UI::Text>();
            info.levelUpButton = &Host::GameObject::CreateWithRect("LevelUp", &info.transform()).AddComponent<Host::UI::Button>();
            info.applyButton = &Host::GameObject::CreateWithRect("Apply", &info.transform()).AddComponent<Host::UI::Button>();
            info.learnButton = &Host::GameObject::CreateWithRect("Learn", &info.transform()).AddComponent<Host::UI::Button>();
            page.info = &info;
            // The buttons are added in the order of the skills, so buttons[1] stands for
            // Skills[1].
            for (int b = 0; b < 2; ++b) {
                Host::GameObject& buttonObject = Host::GameObject::CreateWithRect("Skill", &pageObject.transform());
                auto& button = buttonObject.AddComponent<ChargeMasterySkillButton>();
                button.notiImage = &Host::GameObject::CreateWithRect("Noti", &buttonObject.transform());
                button.applyOverlay = &Host::GameObject::CreateWithRect("Applied", &buttonObject.transform());
                page.buttons.emplace_back(&button);
            }
            view->pages[static_cast<std::size_t>(p)] = &page;
            view->tabNewIcons.emplace_back(&Host::GameObject::CreateWithRect("TabNew", &viewObject.transform()));
        }
        Tallowpine::UI::BaseScenePresenter& base = *scene;
        // Called through the base type because BookScene declares a protected Initialize, which
        // hides the base's name and cannot be called from here.
        base.Initialize(root->AddComponent<BookController>());
        // The presenter is handed the scene and the root transform but not the view, so the book
        // must already hang under that root.
        presenter = std::make_shared<ChargeMasteryPresenter>(*scene, root->transform(), *hub->PlayerData, *hub->ChargeMasteryDatabase);
        scene->AddViewPresenter(presenter);
        // The callbacks point at the fixture's own ears, so they must be gone before the fixture
        // is; TearDown's Messenger reset sees to that.
        Tallowpine::EventSystem::Messenger::AddListener("applycharge", Tallowpine::EventSystem::Callback<ChargeSkillRuntime*>::Bind<&BookEars::Apply>(ears));
        Tallowpine::EventSystem::Messenger::AddListener("leupcharge", Tallowpine::EventSystem::Callback<ChargeSkillRuntime*>::Bind<&BookEars::Level>(ears));
    }
    void TearDown() override {
        // The presenter was built on the hub's player data and mastery database, so the fixture
        // lets go of it before the hub.
        presenter.reset();
        hub.reset();
        Tallowpine::EventSystem::Messenger::Reset();
        Data::Constant::Reset();
        Host::Engine::Reset();
        Host::Log::Reset();
    }
    void SetPlayerLevel(int level) {
        // Experience grows with the square of the level: level 1 is 0 points and level 5 is 100 *
        // 4 * 4 = 1600.
        hub->PlayerData->ExpHandlers.at(Data::CharacterType::Warrior)->SetAmount(100.f * static_cast<float>((level - 1) * (level - 1)), false);
    }
    Progression::ChargeMasteryRuntime& Level1() { return *hub->ChargeMasteryDatabase->ChargeMasteries[0]; }
    ChargeMasterySkillPage& Page(int i) { return *view->pages[static_cast<std::size_t>(i)]; }
    ChargeMasterySkillInfoPage& Info() { return *Page(0).info; }
    void Gems(float amount) { hub->currencies->SetAmount(CurrencyType::Gem, amount); }

    BareHubPtr hub;
    Host::GameObject* root = nullptr;
    BookScene* scene = nullptr;
    ChargeMasteryView* view = nullptr;
    std::shared_ptr<ChargeMasteryPresenter> presenter;
    BookEars ears;
};

TEST_F(ChargeMasteryScreenTest, ShowingSelectsAndMarksTheAppliedSkillOfEveryPage) {
    presenter->Show();
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(Page(p).SelectedButton.get(), Page(p).buttons[0].get());
        EXPECT_TRUE(Page(p).buttons[0]->applyOverlay->activeSelf());
    }
    EXPECT_FALSE(Info().applyButton->gameObject().activeSelf());  // already applied
}

TEST_F(ChargeMasteryScreenTest, ASkillAtThePlayersLevelShowsTheLimitInRedWithADisabledButton) {
    Level1().Skills[0]->LevelUp(5);
    // Enough gold to rule out the price as the reason for the disabled button. The skill's own
    // maximum is 10, so the 5 in red comes from the player's level.
    hub->currencies->SetAmount(CurrencyType::Gold, 1e6f);
    presenter->Show();
    EXPECT_EQ(Info().requireLevelHeader->text(), "MaxLevel");
    EXPECT_EQ(Info().requireLevelText->text(), "<color=red>5</color>");
    EXPECT_TRUE(Info().levelUpButton->gameObject().activeSelf());
    EXPECT_FALSE(Info().levelUpButton->interactable());
    EXPECT_FALSE(Page(0).buttons[0]->IsNew());
}

TEST_F(ChargeMasteryScreenTest, LearningTakesGemsAndLeavesTheAppliedSkillAlone) {
    Gems(1000);
    presenter->Show();
    EXPECT_TRUE(Page(0).buttons[1]->IsNew());  // learnable at level 5
    EXPECT_TRUE(view->tabNewIcons[0]->activeSelf());
    // OnLearnSkill takes no argument, so the skill has to be selected first; Show leaves the
    // applied skill selected.
    presenter->OnClickSkill(*Page(0).buttons[1]);
    EXPECT_TRUE(Info().learnButton->interactable());
    presenter->OnLearnSkill();
    ChargeSkillRuntime& learnt = *Level1().Skills[1];
    EXPECT_TRUE(learnt.Learnt);
    EXPECT_EQ(learnt.CurrentLevel, 1);
    // 1000 gems less the unlock cost of 300.
    EXPECT_EQ(hub->currencies->GetCurrency(CurrencyType::Gem).TotalAmount(), 700);
    EXPECT_EQ(Level1().SelectedSkill, Level1().Skills[0]);
    EXPECT_TRUE(Info().applyButton->gameObject().activeSelf());
    // Learning is announced with the level-up message alone; applying stays a separate step with
    // its own message.
    EXPECT_EQ(ears.heard, std::vector<std::string>{"leupcharge"});

    presenter->OnApplySkill();
    EXPECT_EQ(Level1().SelectedSkill, Level1().Skills[1]);
    EXPECT_FALSE(Page(0).buttons[0]->applyOverlay->activeSelf());
    EXPECT_TRUE(Page(0).buttons[1]->applyOverlay->activeSelf());
    EXPECT_FALSE(Info().applyButton->gameObject().activeSelf());
    EXPECT_EQ(ears.heard.back(), "applycharge");
}

TEST_F(ChargeMasteryScreenTest, TooFewGemsOrGoldChangeNothingAndAskTheNotice) {
    std::vector<CurrencyType> asked;
    presenter->NotEnoughNotice = [&](CurrencyType currency, float) { asked.push_back(currency); };
    Gems(100);
    hub->currencies->SetAmount(CurrencyType::Gold, 0);
    presenter->Show();
    // Show has already selected the applied skill, so no click is needed before this call.
    presenter->OnLevelUpChargeSkill();  // the applied skill, 150 gold
    EXPECT_EQ(Level1().Skills[0]->CurrentLevel, 1);
    presenter->OnClickSkill(*Page(0).buttons[1]);
    presenter->OnLearnSkill();
    EXPECT_FALSE(Level1().Skills[1]->Learnt);
    EXPECT_EQ(asked, (std::vector<CurrencyType>{CurrencyType::Gold, CurrencyType::Gem}));
    // A refused purchase must stay silent, or listeners would react to a change that never
    // happened.
    EXPECT_TRUE(ears.heard.empty());

    // The same call now succeeds with 200 gold and leaves 50, which shows that the price alone
    // stopped it before.
    hub->currencies->SetAmount(CurrencyType::Gold, 200);
    presenter->OnClickSkill(*Page(0).buttons[0]);
    presenter->OnLevelUpChargeSkill();
    EXPECT_EQ(Level1().Skills[0]->CurrentLevel, 2);
    EXPECT_EQ(hub->currencies->GetCurrency(CurrencyType::Gold).TotalAmount(), 50);
}

TEST_F(ChargeMasteryScreenTest, SelectingATabScrollsTheBonusPanel) {
    presenter->Show();
    // The scroll value runs from 1 at the first tab down to 0 at the last, so tab 1 of 0 to 2 sits
    // at 0.5.
    const float expected[] = {1.f, 0.5f, 0.f};
    // Ends on tab 0, so each call moves away from the tab chosen by the one before.
    for (int tab : {1, 2, 0}) {
        view->OnSelectTab(tab);
        EXPECT_EQ(view->CurrentSkillPage(), &Page(tab));
        EXPECT_FLOAT_EQ(view->BonusScrollValue, expected[tab]);
    }
}

TEST_F(ChargeMasteryScreenTest, ALanguageChangeNamesTheThreeTabs) {
    // The fixture leaves tabNames empty, so the labels are added here, before the language change
    // that writes them.
    for (int i = 0; i < 3; ++i)
        view->tabNames.emplace_back(&Host::GameObject::CreateWithRect("TabName", &view->transform()).AddComponent<Host::UI::Text>());
    presenter->OnLocalizing(Tallowpine::Localization::SystemLanguage::English);
    // Tab indexes start at 0 but the names count from 1: tab 0 reads ChargeLvl1.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(view->tabNames[static_cast<std::size_t>(i)]->text(), "ChargeLvl" + std::to_string(i + 1));
}

}  // namespace
