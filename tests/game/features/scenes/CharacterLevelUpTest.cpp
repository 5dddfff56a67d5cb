// The hero's level-up notice: the level and the three rows before and after, the unlocked charge
// skills, and the touch that closes it only once the first second has passed.

#include "game/features/scenes/CharacterLevelUpScreen.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/pooling/PoolManager.h"
#include "framework/ui/BaseScenePresenter.h"
#include "game/battle/actors/widgets/SimpleSkillIcon.h"
#include "game/features/effects/ScreenEffects.h"
#include "game/features/profile/PlayerData.h"
#include "tests/support/BareHub.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/input/Touch.h"
#include "host/log/Log.h"
#include "host/templates/TemplateRegistry.h"
#include "host/ui/Canvas.h"
#include "host/ui/Text.h"

namespace {

using namespace Framework;

// An empty controller is enough here, because the scene only needs some component of this type to
// be initialized with.
class LevelUpController : public Host::Behaviour {};
class LevelUpScene : public Tallowpine::UI::BaseScenePresenterOf<LevelUpController> {
protected:
    // The scene adds no presenter of its own, so whatever HasViewPresenter finds later was put
    // there by a test through AddViewPresenter.
    void Initialize(LevelUpController&) override {}
};

class CharacterLevelUpTest : public ::testing::Test {
protected:
    // Builds by hand the smallest view the presenter can fill. The pool manager, the hub and the
    // view must all stand before Open, which passes the hub's player data and the root's transform
    // to the presenter.
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
        hub = MakeBareHub();
        Data::Constant::CurrentCharacter = Data::CharacterType::Warrior;
        root = &Host::GameObject::CreateWithRect("UIRoot");
        root->AddComponent<Host::UI::Canvas>();
        scene = &root->AddComponent<LevelUpScene>();
        Host::GameObject& viewObject = Host::GameObject::CreateWithRect("LevelUp", &root->transform());
        view = &viewObject.AddComponent<CharacterLevelUpView>();
        view->levelText = &viewObject.AddComponent<Host::UI::Text>();
        // The loop runs over the addresses of the view's three row fields, so the assignment at
        // its end writes into the view itself. Each row gets only its two value labels; descText
        // stays unset and is checked on the built-in notice alone.
        for (auto* row : {&view->hp, &view->damage, &view->stamina}) {
            Host::GameObject& rowObject = Host::GameObject::CreateWithRect("Row", &viewObject.transform());
            auto& r = rowObject.AddComponent<Effects::StatUpgradeRow>();
            r.previousStatText = &Host::GameObject::CreateWithRect("Prev", &rowObject.transform()).AddComponent<Host::UI::Text>();
            r.currentStatText = &Host::GameObject::CreateWithRect("Next", &rowObject.transform()).AddComponent<Host::UI::Text>();
            *row = &r;
        }
        view->chargeSkillCanvas = &Host::GameObject::CreateWithRect("Skills", &viewObject.transform());
        view->chargeSkillRoot = &view->chargeSkillCanvas->transform();
        // The icon template has no parent, which keeps it out of chargeSkillRoot: the child count
        // there covers only the icons the presenter adds.
        Host::GameObject& icon = Host::GameObject::CreateWithRect("SkillIcon");
        auto& widget = icon.AddComponent<Character::SimpleSkillIcon>();
        widget._skillNameText = &icon.AddComponent<Host::UI::Text>();
        view->skillIconTemplate = &icon;
        // LevelUpScene declares a protected Initialize that hides the base's by name, so the call
        // goes through a base reference.
        Tallowpine::UI::BaseScenePresenter& base = *scene;
        base.Initialize(root->AddComponent<LevelUpController>());
    }
    // The presenter goes first because it was built on references to the scene and to the hub's
    // player data; the engine is reset only after both the presenter and the hub are released.
    void TearDown() override {
        presenter.reset();
        hub.reset();
        Data::Constant::Reset();
        Host::Engine::Reset();
        Host::Log::Reset();
    }
    // Puts the earlier values in before Show, since the tests read the labels straight afterwards
    // without an engine step. The fractions make rounding visible: 100.2 has to show as 101 and
    // 20.5 as 21, while the whole 9 stays 9.
    void Open(std::vector<Progression::ChargeSkillPtr> skills) {
        presenter = std::make_shared<CharacterLevelUpPresenter>(*scene, root->transform(), *hub->PlayerData, std::move(skills));
        presenter->PrevHp = 100.2f;
        presenter->PrevDamage = 9.f;
        presenter->PrevStamina = 20.5f;
        presenter->PrevLevel = 1;
        scene->AddViewPresenter(presenter);
        presenter->Show();
    }
    // Runs the engine in steps of 0.1 s and calls the presenter's Execute by hand after each. The
    // small slack absorbs float error in the running sum: for 0.5 the loop runs at t = 0, 0.1,
    // 0.2, 0.3 and 0.4, and a sum landing just under 0.5 cannot add a sixth step.
    void Wait(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.1f) {
            Host::Engine::Step(0.1f);
            presenter->Execute();
        }
    }
    // Both steps have zero length, so the press and the release each get a frame of their own
    // while no time passes; a touch therefore cannot move the input lock forward.
    void Touch() {
        Host::Touch::PutFingerDown(0, {10.f, 10.f});
        Host::Engine::Step(0.f);
        Host::Touch::LiftFinger(0);
        Host::Engine::Step(0.f);
    }
    // An unset label reads as "?", so a missing reference fails as a plain text mismatch instead
    // of a null access, and the built-in notice test can use "?" to tell that a label did not
    // resolve.
    static std::string Text(const Host::Handle<Host::UI::TextLabel>& label) { return label ? label->text() : "?"; }

    BareHubPtr hub;
    Host::GameObject* root = nullptr;
    LevelUpScene* scene = nullptr;
    CharacterLevelUpView* view = nullptr;
    std::shared_ptr<CharacterLevelUpPresenter> presenter;
};

TEST_F(CharacterLevelUpTest, ItShowsTheLevelAndEachRowsCeilingBeforeAndAfter) {
    PlayerStat& stats = *hub->PlayerData->Stat();
    stats.SetBaseValue("Damage", 11.25f);
    Open({});
    EXPECT_EQ(Text(view->levelText), std::to_string(hub->PlayerData->PlayerLevel()));
    EXPECT_EQ(Text(view->Hp()->previousStatText), "101");
    // The expected text is worked out from the live stat, so the check holds whatever base health
    // the bare hub gives.
    EXPECT_EQ(Text(view->Hp()->currentStatText), std::to_string(static_cast<int>(std::ceil(stats.GetValue("Hp", 0.f)))));
    EXPECT_EQ(Text(view->Damage()->previousStatText), "9");
    EXPECT_EQ(Text(view->Damage()->currentStatText), std::to_string(static_cast<int>(std::ceil(stats.GetValue("Damage", 0.f)))));
    EXPECT_EQ(Text(view->Stamina()->previousStatText), "21");
    EXPECT_FALSE(view->chargeSkillCanvas->activeSelf());  // nothing unlocked: the panel hides
}

TEST_F(CharacterLevelUpTest, UnlockedChargeSkillsShowTheirIconsInOrder) {
    auto skill = std::make_shared<Progression::ChargeSkillRuntime>();
    skill->Name = "Thrust";
    skill->Icon = "Icons/Thrust";
    Open({skill});
    EXPECT_TRUE(view->chargeSkillCanvas->activeSelf());
    ASSERT_EQ(view->chargeSkillRoot->childCount(), 1);
    auto* icon = view->chargeSkillRoot->GetChild(0).gameObject().GetComponent<Character::SimpleSkillIcon>();
    ASSERT_NE(icon, nullptr);
    // Compared with LocalizedName rather than the literal "Thrust", so the check does not depend
    // on how the name is translated.
    EXPECT_EQ(icon->_skillNameText->text(), skill->LocalizedName());
}

// The built-in notice the victory screen spawns: every row, the level and the skill list resolve.
TEST_F(CharacterLevelUpTest, TheBuiltInNoticeFillsItsRowsAndListsTheUnlockedSkills) {
    // The folder has to be set before Get, which looks the template up by key.
    Host::TemplateRegistry::SetFolder(std::filesystem::path(RPG_SOURCE_DIR) / "data" / "templates");
    const Host::Handle<Host::GameObject> made = Host::TemplateRegistry::Get(CharacterLevelUpPresenter::ViewTemplate);
    ASSERT_TRUE(made);
    Host::GameObject& notice = Host::Instantiate(*made, root->transform());
    auto skill = std::make_shared<Progression::ChargeSkillRuntime>();
    skill->Name = "Thrust";
    presenter = std::make_shared<CharacterLevelUpPresenter>(*scene, notice.transform(), *hub->PlayerData,
                                                            std::vector<Progression::ChargeSkillPtr>{skill});
    // Only the earlier health is set, so only that row's exact value is compared below; the other
    // rows are checked just for having their labels.
    presenter->PrevHp = 100.2f;
    scene->AddViewPresenter(presenter);
    presenter->Show();
    CharacterLevelUpView* shown = presenter->View();
    ASSERT_NE(shown, nullptr);
    // The hand-built view from SetUp hangs under the same root, so this proves that the presenter
    // took its view from the transform it was given and not from that sibling.
    ASSERT_EQ(&shown->gameObject(), &notice);
    EXPECT_EQ(Text(shown->levelText), std::to_string(hub->PlayerData->PlayerLevel()));
    for (Effects::StatUpgradeRow* row : {shown->Hp(), shown->Damage(), shown->Stamina()}) {
        ASSERT_NE(row, nullptr);
        EXPECT_NE(Text(row->previousStatText), "?");
        EXPECT_NE(Text(row->currentStatText), "?");
        EXPECT_NE(Text(row->descText), "?");
    }
    EXPECT_EQ(Text(shown->Hp()->previousStatText), "101");
    EXPECT_TRUE(shown->chargeSkillCanvas->activeSelf());
    ASSERT_EQ(shown->chargeSkillRoot->childCount(), 1);
    auto* icon = shown->chargeSkillRoot->GetChild(0).gameObject().GetComponent<Character::SimpleSkillIcon>();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->_skillNameText->text(), skill->LocalizedName());
}

TEST_F(CharacterLevelUpTest, ATouchClosesItOnlyAfterTheFirstSecond) {
    Open({});
    int closed = 0;
    auto subscription = presenter->OnHiding.Subscribe([&] { ++closed; });
    Wait(0.5f);
    Touch();
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(scene->HasViewPresenter<CharacterLevelUpPresenter>());
    Wait(0.5f);
    // Confirms that the ten steps so far really reached the lock time, so a failure here points at
    // the timer and not at the touch handling.
    ASSERT_GE(presenter->LockInputTimer(), CharacterLevelUpPresenter::InputLockSeconds);
    Touch();
    EXPECT_EQ(closed, 1);
    // The fixture still holds the presenter after the scene has dropped it, so the last touch
    // tests that a living presenter has stopped listening, not merely that it was destroyed.
    EXPECT_FALSE(scene->HasViewPresenter<CharacterLevelUpPresenter>());
    Touch();  // no longer listening
    EXPECT_EQ(closed, 1);
}

}  // namespace
