// The mastery level-up notice: what it shows, and the touch that closes it once the first second
// has passed.

#include "game/features/menus/MasteryLevelUpPresenter.h"

#include <gtest/gtest.h>

#include "framework/pooling/PoolManager.h"
#include "framework/ui/BaseScenePresenter.h"
#include "game/battle/actors/widgets/SimpleSkillIcon.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/profile/PlayerData.h"
#include "tests/support/BareHub.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/log/Log.h"
#include "host/ui/Canvas.h"

namespace {

using namespace Framework;

// Empty: it is here because the scene presenter's template needs a controller type.
class NoticeController : public Host::Behaviour {};
// Its Initialize adds no presenters, so Open can add the notice with the skills each test wants.
class NoticeScene : public Tallowpine::UI::BaseScenePresenterOf<NoticeController> {
protected:
    void Initialize(NoticeController&) override {}
};

class MasteryLevelUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
        hub = MakeBareHub();
        Data::Constant::CurrentCharacter = Data::CharacterType::Warrior;
        // The one mastery in the database. Open passes no level or icon to the presenter, so the
        // "7" and the sword sprite seen in the tests must come from here.
        auto sword = std::make_shared<Progression::WeaponMasteryRuntime>();
        sword->CurrentLevel = 7;
        sword->Icon = "Icons/Sword";
        hub->WeaponMasteryDatabase->Masteries = {sword};
        root = &Host::GameObject::CreateWithRect("UIRoot");
        root->AddComponent<Host::UI::Canvas>();
        scene = &root->AddComponent<NoticeScene>();
        Host::GameObject& viewObject = Host::GameObject::CreateWithRect("Notice", &root->transform());
        view = &viewObject.AddComponent<MasteryLevelUpView>();
        view->levelText = &viewObject.AddComponent<Host::UI::RichText>();
        view->weaponIcon = &viewObject.AddComponent<Host::UI::Image>();
        view->skillCanvas = &Host::GameObject::CreateWithRect("Skills", &viewObject.transform());
        // The icons go directly under the skill canvas, so hiding the canvas hides them as well.
        view->skillRoot = &view->skillCanvas->transform();
        // The template is kept outside the skill root, so the root's child count covers just the
        // icons made for the shown skills.
        Host::GameObject& icon = Host::GameObject::CreateWithRect("SkillIcon");
        auto& widget = icon.AddComponent<Character::SimpleSkillIcon>();
        widget._skillNameText = &icon.AddComponent<Host::UI::Text>();
        view->skillIconTemplate = &icon;
        // NoticeScene's own Initialize is protected and hides the base's overload of that name.
        // Calling through a base reference reaches the one that takes a controller.
        Tallowpine::UI::BaseScenePresenter& base = *scene;
        base.Initialize(root->AddComponent<NoticeController>());
    }
    void TearDown() override {
        // The presenter was built with references into the hub, so it goes first.
        presenter.reset();
        hub.reset();
        Data::Constant::Reset();
        Host::Engine::Reset();
        Host::Log::Reset();
    }
    void Open(std::vector<Progression::WeaponSkillPtr> skills) {
        presenter = std::make_shared<MasteryLevelUpPresenter>(*scene, root->transform(), *hub->PlayerData,
                                                              hub->IconDatabase(), std::move(skills));
        scene->AddViewPresenter(presenter);  // initializes it
        presenter->Show();
    }
    void Wait(float seconds) {
        // Steps of 0.1 s: Wait(0.5) makes five and Wait(0.6) six. The small margin prevents an
        // extra step when the rounded float sum lands just below the target.
        for (float t = 0; t < seconds - 1e-4f; t += 0.1f) {
            Host::Engine::Step(0.1f);
            presenter->Execute();
        }
    }

    BareHubPtr hub;
    Host::GameObject* root = nullptr;
    NoticeScene* scene = nullptr;
    MasteryLevelUpView* view = nullptr;
    std::shared_ptr<MasteryLevelUpPresenter> presenter;
};

TEST_F(MasteryLevelUpTest, ItShowsTheLevelTheWeaponAndTheNewSkills) {
    auto skill = std::make_shared<Progression::WeaponSkillRuntime>();
    skill->Name = "Whirl";
    Open({skill});
    EXPECT_EQ(view->levelText->text(), "7");
    EXPECT_EQ(view->weaponIcon->sprite, "Icons/Sword");
    EXPECT_TRUE(view->skillCanvas->activeSelf());
    // An ASSERT, because GetChild(0) below needs the child to exist.
    ASSERT_EQ(view->skillRoot->childCount(), 1);
    EXPECT_EQ(view->skillRoot->GetChild(0)
                  .gameObject()
                  .GetComponent<Character::SimpleSkillIcon>()
                  ->_skillNameText->text(),
              "Whirl");
}

TEST_F(MasteryLevelUpTest, AnEmptyListHidesTheSkillCanvas) {
    Open({});
    EXPECT_FALSE(view->skillCanvas->activeSelf());
    EXPECT_EQ(view->skillRoot->childCount(), 0);
}

TEST_F(MasteryLevelUpTest, ATouchWithinTheFirstSecondIsIgnoredAndALaterOneCloses) {
    Open({});
    Wait(0.5f);
    view->OnPointerDown({});
    EXPECT_TRUE(presenter->IsShowing());
    // The two waits add up to 1.1 s since the showing but only 0.6 s since the first touch. The
    // close therefore also proves that an ignored touch doesn't start the second anew.
    Wait(0.6f);
    view->OnPointerDown({});
    EXPECT_FALSE(presenter->IsShowing());
}

}  // namespace
