// The developer button panel: gone at its start without the developer switch; with it, buttons
// made from the template under the root, labelled and wired.

#include "game/features/services/CheatButtons.h"

#include <gtest/gtest.h>

#include "host/console/DeveloperSwitch.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/log/Log.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"

namespace {

class CheatButtonsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Keeps lower log levels off the console while these tests run. Log::Reset in TearDown
        // ends the setting, so it does not reach other tests.
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
    }
    void TearDown() override {
        Host::Engine::Reset();
        Host::Log::Reset();
    }
    // Builds the smallest panel that works: a template with a button and a text child, under the
    // panel that also serves as root. Both handles are set before the first Step, so they are in
    // place when the component starts.
    Framework::CheatButtons& Panel() {
        auto& panel = Host::GameObject::CreateWithRect("Cheats");
        auto& template_ = Host::GameObject::CreateWithRect("ButtonTemplate", &panel.transform());
        template_.AddComponent<Host::UI::Button>();
        Host::GameObject::CreateWithRect("Label", &template_.transform()).AddComponent<Host::UI::Text>();
        // The template stays hidden, so a spawned copy has to be switched on by SpawnButton. The
        // activeSelf check below depends on this.
        template_.SetActive(false);
        auto& cheats = panel.AddComponent<Framework::CheatButtons>();
        cheats.root = Host::Handle<Host::Transform>(&panel.transform());
        cheats.buttonTemplate = Host::Handle<Host::GameObject>(&template_);
        return cheats;
    }
};

TEST_F(CheatButtonsTest, WithoutTheDeveloperSwitchThePanelDestroysItselfAtStart) {
    Host::DeveloperSwitch::Override(false);
    // Held through a handle because the component is gone after the steps. The handle then reads
    // as null, where a plain reference would dangle.
    const Host::Handle<Framework::CheatButtons> panel(&Panel());
    Host::Engine::Step(1.0 / 60);
    Host::Engine::Step(1.0 / 60);
    EXPECT_EQ(panel.get(), nullptr);
}

TEST_F(CheatButtonsTest, ASpawnedButtonIsShownLabelledAndRunsItsAction) {
    Framework::CheatButtons& panel = Panel();
    const Host::Handle<Framework::CheatButtons> handle(&panel);
    Host::Engine::Step(1.0 / 60);
    ASSERT_NE(handle.get(), nullptr);  // the switch is on in tests
    int clicks = 0;
    Host::UI::Button* button = panel.SpawnButton("Gold", [&] { ++clicks; });
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->gameObject().activeSelf());
    EXPECT_EQ(button->gameObject().GetComponentInChildren<Host::UI::TextLabel>(true)->text(), "Gold");
    button->onClick.Invoke();
    EXPECT_EQ(clicks, 1);

    // With no template to copy, SpawnButton answers null, so a caller must check the result before
    // using it.
    panel.buttonTemplate = {};
    EXPECT_EQ(panel.SpawnButton("None", [] {}), nullptr);
}

}  // namespace
