/*
 * Resets the engine and the singleton registries on both sides of each test, so neither an early
 * failure nor an open dialog carries over. SetUp builds the pools, registers the stock templates
 * and only then fills the manager's table and initializes it; a test that swaps the table calls
 * Initialize again. Tests then open dialogs with Open, let time pass with Frame or Frames and tap
 * widgets with Press.
 */
#pragma once
// A scene with the pools and a dialog manager serving the stock dialog table, for the dialog
// tests. Frames are 0.05 s unless a test says otherwise.

#include <gtest/gtest.h>

#include "framework/pooling/PoolManager.h"
#include "framework/singletons/SingletonRegistries.h"
#include "framework/ui/ModalDialogManager.h"
#include "framework/ui/StockDialogTemplates.h"
#include "framework/ui/TransitionMap.h"
#include "host/app/Application.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/input/Input.h"
#include "host/time/Time.h"
#include "host/ui/Pointer.h"
#include "host/ui/Widgets.h"

namespace DialogTesting {

class DialogFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        Host::GameObject& pools = Host::GameObject::Create("Pools");
        pools.AddComponent<Tallowpine::Pooling::PoolManager>().SetRoot(&Host::GameObject::Create("PoolRoot").transform());
        Tallowpine::UI::StockDialogTemplates::Register();
        manager = &Host::GameObject::Create("Hub").AddComponent<Tallowpine::UI::ModalDialogManager>();
        manager->modalDialogData = Tallowpine::UI::StockDialogTemplates::Table();
        manager->Initialize();
    }
    void TearDown() override { Reset(); }
    static void Reset() {
        Host::Engine::Reset();
        Tallowpine::Singletons::SingletonRegistries::ResetAll();
    }
    static void Frame(float dt = 0.05f) { Host::Engine::Step(dt); }
    static void Frames(int n, float dt = 0.05f) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
    static void OnAndroid() {
        Host::ApplicationSettings settings;
        settings.platform = Host::RuntimePlatform::Android;
        Host::Application::Configure(settings);
    }
    // A refusal is recorded as a failure but doesn't end the test, so the result can be null; a
    // caller that can't go on without it has to assert it.
    template <class T> T* Open(Framework::DialogId id) {
        T* dialog = nullptr;
        EXPECT_TRUE(manager->TryShowModalDialog<T>(id, dialog));
        return dialog;
    }
    // Taps the widget named `name` inside the dialog.
    template <class D> static bool Press(D& dialog, std::string_view name) {
        auto* button = Host::UI::FindWidget<Host::UI::Button>(dialog.gameObject(), name);
        EXPECT_NE(button, nullptr) << name;
        // False covers both a missing widget and a click that Pointer did not deliver; only the
        // first fails the test here.
        return button && Host::UI::Pointer::Click(button->gameObject());
    }

    Tallowpine::UI::ModalDialogManager* manager = nullptr;
};

}  // namespace DialogTesting
