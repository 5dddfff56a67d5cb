// Naming the hero: the cleaned name returned with its notice and stored on the second press, the
// name list's empty last line, and the random-name component's list parsing.

#include "game/features/menus/CharacterCreationScreen.h"

#include <gtest/gtest.h>

#include "framework/ui/BaseScenePresenter.h"
#include "framework/ui/TransitionMap.h"
#include "game/data/save/QuestRecords.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/profile/PlayerData.h"
#include "tests/support/BareHub.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/log/Log.h"
#include "host/random/Random.h"
#include "host/ui/Canvas.h"
#include "host/ui/Selectable.h"

namespace {

using namespace Framework;

// Drives a character creation presenter over a view put together by hand, with a bare scene and
// controller that add no behaviour of their own. Setup fills the view's parts, hands the presenter
// the player data and tutorial record, and shows it. Tests then type into the input field, fire
// the button's event, and read back the field, the stored name, the tutorial flags and two
// recorders for saves and dialogs. The transition map, constants, log and engine are global state,
// so they are put back after each test.
class NamingController : public Host::Behaviour {};
class NamingScene : public Tallowpine::UI::BaseScenePresenterOf<NamingController> {
protected:
    // Left empty because the fixture adds the view presenter to the scene itself.
    void Initialize(NamingController&) override {}
};

class CharacterCreationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        hub = MakeBareHub();
        Data::Constant::CurrentCharacter = Data::CharacterType::Warrior;
        root = &Host::GameObject::CreateWithRect("UIRoot");
        root->AddComponent<Host::UI::Canvas>();
        scene = &root->AddComponent<NamingScene>();
        Host::GameObject& viewObject = Host::GameObject::CreateWithRect("Naming", &root->transform());
        // Kept inactive while its parts are assigned, so the view does not wake with null fields.
        viewObject.SetActive(false);
        view = &viewObject.AddComponent<CharacterCreationView>();
        view->nameInput = &Host::GameObject::CreateWithRect("Input", &viewObject.transform()).AddComponent<Host::UI::InputField>();
        view->createButton = &Host::GameObject::CreateWithRect("Create", &viewObject.transform()).AddComponent<Host::UI::Button>();
        view->randomizeButton = &Host::GameObject::CreateWithRect("Random", &viewObject.transform()).AddComponent<Host::UI::Button>();
        view->placeholder = &Host::GameObject::CreateWithRect("Placeholder", &viewObject.transform()).transform();
        // Mixed line ends on purpose: the carriage return after Aria must not end up in the name,
        // and the last line feed leaves an empty third entry.
        view->nameList = "Aria\r\nBram\n";
        viewObject.SetActive(true);
        // Called through the base type because the scene's own protected Initialize hides the base
        // overload by name.
        Tallowpine::UI::BaseScenePresenter& base = *scene;
        base.Initialize(root->AddComponent<NamingController>());
        presenter = std::make_shared<CharacterCreationPresenter>(*scene, root->transform(), *hub->PlayerData, tutorial,
                                                                 [this] { ++saves; });
        // Collects the dialog text instead of opening a dialog, so it must be set before any
        // press.
        presenter->ShowOkDialog = [this](const std::string& text) { dialogs.push_back(text); };
        scene->AddViewPresenter(presenter);
        presenter->Show();
    }
    // The presenter goes first because it was given the hub's player data. Showing it turned
    // transitions off, and tests that never complete the naming leave them off, so they are turned
    // on again here.
    void TearDown() override {
        presenter.reset();
        hub.reset();
        Tallowpine::UI::TransitionMap::Enable();
        Data::Constant::Reset();
        Host::Engine::Reset();
        Host::Log::Reset();
    }

    BareHubPtr hub;
    Save::TutorialSave tutorial;
    Host::GameObject* root = nullptr;
    NamingScene* scene = nullptr;
    CharacterCreationView* view = nullptr;
    std::shared_ptr<CharacterCreationPresenter> presenter;
    std::vector<std::string> dialogs;
    int saves = 0;
};

TEST_F(CharacterCreationTest, AnIllegalNameComesBackCleanedAndIsStoredOnTheSecondPress) {
    EXPECT_FALSE(Tallowpine::UI::TransitionMap::IsEnable());
    view->nameInput->SetText("Tom&Jerry");
    view->createButton->onClick.Invoke();
    EXPECT_EQ(view->nameInput->text(), "TomJerry");
    ASSERT_EQ(dialogs.size(), 1u);
    // The notice lists all three characters even though the typed name held just the ampersand.
    EXPECT_EQ(dialogs[0], "Your character name contains illegal characters ', \", &\nWe have removed it for you.");
    EXPECT_EQ(saves, 0);
    EXPECT_FALSE(tutorial.CompleteCharacterCreation);

    // The field now holds the cleaned TomJerry, so this press finds nothing to remove, stores the
    // name and raises no second dialog.
    view->createButton->onClick.Invoke();
    EXPECT_EQ(hub->PlayerData->PlayerInfo.Name(), "TomJerry");
    EXPECT_TRUE(tutorial.CompleteTutorialStage);
    EXPECT_TRUE(tutorial.CompleteCharacterCreation);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(Tallowpine::UI::TransitionMap::IsEnable());
}

TEST_F(CharacterCreationTest, ANameListEndingInALineFeedGivesOneEmptyName) {
    EXPECT_EQ(presenter->Names(), (std::vector<std::string>{"Aria", "Bram", ""}));
    EXPECT_EQ(CharacterCreationPresenter::SplitNames("A\n\nB"), (std::vector<std::string>{"A", "", "B"}));
    // Drawing the empty name leaves the create button off.
    view->nameInput->SetText("x");
    EXPECT_TRUE(view->createButton->interactable());
    view->nameInput->SetText("");
    EXPECT_FALSE(view->createButton->interactable());
}

TEST_F(CharacterCreationTest, RandomNameInputPickParsesTrimsAndCleans) {
    auto& pick = Host::GameObject::Create("Pick").AddComponent<RandomNameInputPick>();
    pick.InputField = view->nameInput.get();
    // Semicolons separate the names, and spaces or tabs around each one are trimmed, so the tab
    // before Cid disappears.
    pick.ParseInputName(" Ann ; Bob;\tCid ");
    EXPECT_EQ(pick.nameTable, (std::vector<std::string>{"Ann", "Bob", "Cid"}));
    // A second parse appends to the table rather than replacing it, and two semicolons in a row
    // keep an empty entry.
    pick.ParseInputName("Dee;;Eve");
    EXPECT_EQ(pick.nameTable, (std::vector<std::string>{"Ann", "Bob", "Cid", "Dee", "", "Eve"}));

    // The seed makes the draw repeatable, but the check accepts any entry of the table, the empty
    // one included.
    Host::Random::InitState(3);
    pick.GetRandomName();
    const std::string drawn = view->nameInput->text();
    EXPECT_NE(std::find(pick.nameTable.begin(), pick.nameTable.end(), drawn), pick.nameTable.end());
    view->nameInput->SetText("O'Neil \"&\"");
    pick.RemoveIllegalCharacter();
    // Quotes, apostrophe and ampersand go, while the space stays: removal does not trim the end.
    EXPECT_EQ(view->nameInput->text(), "ONeil ");
}

}  // namespace
