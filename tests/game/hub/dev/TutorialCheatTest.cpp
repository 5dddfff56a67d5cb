// The tutorial's developer panel: its two buttons, made from its template, skip every tutorial or
// the tutorial stage alone; its third operation skips the stage and the first adventure's steps.
// Without the developer switch the panel is gone as it starts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/save/QuestRecords.h"
#include "tests/support/BareHub.h"
#include "game/hub/scenes/TutorialScene.h"
#include "host/console/DeveloperSwitch.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/log/Log.h"
#include "host/templates/TemplateRegistry.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"

namespace {

using namespace Framework;

class TutorialCheatTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        hub = MakeBareHub();
    }
    void TearDown() override {
        hub.reset();
        Host::Engine::Reset();
        Host::Log::Reset();
    }
    // The panel's buttons by their labels, once it has started over the hub (or none).
    std::vector<std::pair<std::string, Host::UI::Button*>> Buttons(bool withHub = true) {
        std::vector<std::pair<std::string, Host::UI::Button*>> buttons;
        const auto panelTemplate = Host::TemplateRegistry::Get("ui/TutorialCheat");
        if (!panelTemplate) return buttons;
        panel = Host::Instantiate(*panelTemplate).GetComponent<Stages::TutorialCheat>();
        if (withHub) panel->SetHub(*hub);
        const Host::Handle<Stages::TutorialCheat> alive(panel);
        Host::Engine::Step(1.f / 60.f);
        if (!alive) panel = nullptr;  // destroyed as it started
        Host::Transform* content = panel ? panel->root.get() : nullptr;
        for (int i = 0; content && i < content->childCount(); ++i) {
            Host::GameObject& button = content->GetChild(i).gameObject();
            auto* label = button.GetComponentInChildren<Host::UI::TextLabel>(true);
            buttons.emplace_back(label ? label->text() : "", button.GetComponent<Host::UI::Button>());
        }
        return buttons;
    }
    BareHubPtr hub;
    Stages::TutorialCheat* panel = nullptr;
};

TEST_F(TutorialCheatTest, SkipAllFinishesEveryTutorialAndSkipCurrentOnlyTheStage) {
    const auto buttons = Buttons();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0].first, "Skip All");
    EXPECT_EQ(buttons[1].first, "Skip Current Tut");
    ASSERT_TRUE(buttons[0].second && buttons[1].second);
    Save::TutorialSave& record = *hub->TutorialSave;

    buttons[1].second->onClick.Invoke();
    EXPECT_TRUE(record.CompleteTutorialStage);
    EXPECT_FALSE(record.CompleteFirstPlayAdventure);
    EXPECT_FALSE(record.IsFinishAllTut());

    buttons[0].second->onClick.Invoke();
    EXPECT_TRUE(record.IsFinishAllTut());

    record = Save::TutorialSave();
    panel->SkipToAdventure();
    EXPECT_TRUE(record.CompleteTutorialStage && record.CompleteFirstPlayAdventure && record.CompleteSelectStage);
    EXPECT_FALSE(record.CompleteCharacterCreation);
}

TEST_F(TutorialCheatTest, WithoutTheDeveloperSwitchThePanelIsGoneWithoutButtons) {
    Host::DeveloperSwitch::Override(false);
    EXPECT_TRUE(Buttons().empty());
    // The panel's object was destroyed at the end of its first frame.
    EXPECT_TRUE(Host::FindObjectsOfType<Stages::TutorialCheat>().empty());
}

TEST_F(TutorialCheatTest, PlacedWithoutTheHubItSaysSoAndMakesNoButtons) {
    Host::LogCapture logs;
    EXPECT_TRUE(Buttons(false).empty());
    ASSERT_EQ(logs.texts(Host::LogLevel::Error).size(), 1u);
    EXPECT_NE(logs.texts(Host::LogLevel::Error)[0].find("without the hub"), std::string::npos);
}

}  // namespace
