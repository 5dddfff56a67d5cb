/*
 * Builds a scene whose views and presenters write their show, hide and lifecycle calls to one
 * shared string log, so that tests can compare the order of events. SetUp() creates the objects
 * and components, but the presenters exist only after Enter(), which runs the scene presenter's
 * initialization. OpenInventoryAndDetail() may follow and leaves main, inventory and detail on the
 * active stack, bottom to top. Both helpers drain the log, so a test reads only what its own steps
 * caused.
 */
#pragma once
// A small real scene for the presenter tests: a UI root with a scene presenter, views on their
// own canvases, and presenters that record what runs. Main menu (base), inventory (top level)
// with an item-detail child, a shop (top level).

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "framework/pooling/PoolManager.h"
#include "framework/ui/BaseScenePresenter.h"
#include "framework/ui/BaseView.h"
#include "framework/ui/BaseViewPresenter.h"
#include "framework/ui/TransitionMap.h"
#include "host/core/Engine.h"
#include "host/core/Objects.h"
#include "host/log/Log.h"
#include "host/ui/Canvas.h"
#include "host/ui/Selectable.h"

namespace ScreenTesting {

// The static inside an inline function gives one log for every source file that includes this
// header. It outlives single tests, which is why the fixture clears it in SetUp() and TearDown().
inline std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}
inline std::vector<std::string> Take() {
    auto out = std::move(Log());
    // A moved-from vector is valid but its contents are unspecified, so it is emptied explicitly
    // before reuse.
    Log().clear();
    return out;
}

// The base call comes first, so a line such as "hide DetailPopupView" is written once the base
// class has done its work. The text uses the object's name, not the class name.
class RecordingView : public Tallowpine::UI::BaseView {
public:
    void Show() override {
        BaseView::Show();
        Log().push_back("show " + gameObject().name());
    }
    void Hide() override {
        BaseView::Hide();
        Log().push_back("hide " + gameObject().name());
    }
};
// The view classes add nothing but a distinct type, which is what AddView<T>() and GetView<T>()
// use to tell them apart.
class MainView : public RecordingView {};
class InventoryView : public RecordingView {};
class InventoryBagView : public RecordingView {};
class DetailView : public RecordingView {};
class DetailPopupView : public RecordingView {};
class ShopView : public RecordingView {};

class TestController : public Host::Behaviour {};
class OtherController : public Host::Behaviour {};

// The event handlers and the overridden hooks write to the same log under the presenter's name, so
// tests see how the two interleave. The handlers capture this, so the object has to stay at one
// address.
class RecordingPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    RecordingPresenter(Tallowpine::UI::BaseScenePresenter& scene, Host::Transform& root, std::string name)
        : BaseViewPresenter(scene, root), name(std::move(name)) {
        // Plain name would mean the constructor parameter here, which is already moved from.
        // this->name reads the member.
        showing = OnShowing.Subscribe([this] { Log().push_back(this->name + " OnShowing"); });
        exiting = OnExiting.Subscribe([this] { Log().push_back(this->name + " OnExiting"); });
    }
    std::string name;
    int shows = 0;
    std::vector<Tallowpine::Localization::SystemLanguage> languages;
    void OnLocalizing(Tallowpine::Localization::SystemLanguage language) override { languages.push_back(language); }
    void Focus() override { Log().push_back(name + " Focus"); }

protected:
    // An empty default spares presenters without children an override; InventoryPresenter replaces
    // it.
    void AddChildren() override {}
    void OnShow() override {
        ++shows;
        Log().push_back(name + " OnShow");
    }
    void OnHide() override { Log().push_back(name + " OnHide"); }
    void OnExecute() override { Log().push_back(name + " OnExecute"); }
    void OnExit() override { Log().push_back(name + " OnExit"); }

private:
    // Members are destroyed in reverse order, so these subscriptions go before name, which their
    // handlers read.
    Host::EventSubscription showing, exiting;
};

class MainPresenter : public RecordingPresenter {
public:
    MainPresenter(Tallowpine::UI::BaseScenePresenter& s, Host::Transform& root) : RecordingPresenter(s, root, "main") {}

protected:
    void AddViews() override { AddView<MainView>(true); }
};

class DetailPresenter : public RecordingPresenter {
public:
    DetailPresenter(Tallowpine::UI::BaseScenePresenter& s, Host::Transform& root) : RecordingPresenter(s, root, "detail") {}
    void OpenPopup() { GetView<DetailPopupView>()->Show(); }

protected:
    // The flag separates starting views (true) from views opened later (false). The popup is
    // opened through OpenPopup(), and the back key can then close it without closing the detail.
    void AddViews() override {
        AddView<DetailView>(true);
        AddView<DetailPopupView>(false);
    }
};

class InventoryPresenter : public RecordingPresenter {
public:
    InventoryPresenter(Tallowpine::UI::BaseScenePresenter& s, Host::Transform& root, std::shared_ptr<DetailPresenter> detail)
        : RecordingPresenter(s, root, "inventory"), detail(std::move(detail)) {}
    // Kept public and shared so that tests can reach the child, which the scene presenter does not
    // hold itself.
    std::shared_ptr<DetailPresenter> detail;

protected:
    void AddViews() override {
        AddView<InventoryView>(true);
        AddView<InventoryBagView>(true);
    }
    void AddChildren() override { AddChild(detail, false); }
};

class ShopPresenter : public RecordingPresenter {
public:
    ShopPresenter(Tallowpine::UI::BaseScenePresenter& s, Host::Transform& root) : RecordingPresenter(s, root, "shop") {}

protected:
    void AddViews() override { AddView<ShopView>(true); }
};

class TestScenePresenter : public Tallowpine::UI::BaseScenePresenterOf<TestController> {
public:
    std::shared_ptr<MainPresenter> main;
    std::shared_ptr<InventoryPresenter> inventory;
    std::shared_ptr<ShopPresenter> shop;

protected:
    // The order matters: detail has to exist before the inventory that takes it, and main is made
    // the base and all three top-level presenters are added before main is shown. Detail is not
    // added to the scene because it belongs to the inventory. Main gets no AllowBackTransition()
    // call, as it is the base that back navigation stops at.
    void Initialize(TestController&) override {
        main = std::make_shared<MainPresenter>(*this, transform());
        auto detail = std::make_shared<DetailPresenter>(*this, transform());
        inventory = std::make_shared<InventoryPresenter>(*this, transform(), detail);
        shop = std::make_shared<ShopPresenter>(*this, transform());
        inventory->AllowBackTransition();
        detail->AllowBackTransition();
        shop->AllowBackTransition();
        Tallowpine::UI::TransitionMap::SetBaseActivePresenter(*main);
        AddViewPresenter(main);
        AddViewPresenter(inventory);
        AddViewPresenter(shop);
        main->Show();
    }
};

class ScreenFixture : public ::testing::Test {
protected:
    // The root and its scene presenter come first because the views are parented under the root.
    // The three pointers are assigned again here for each test, since an engine reset ends the
    // objects they pointed to.
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        Log().clear();
        root = &Host::GameObject::CreateWithRect("UIRoot");
        root->AddComponent<Host::UI::Canvas>();
        scene = &root->AddComponent<TestScenePresenter>();
        MakeView<MainView>("MainView");
        MakeView<InventoryView>("InventoryView");
        MakeView<InventoryBagView>("InventoryBagView");
        MakeView<DetailView>("DetailView");
        MakeView<DetailPopupView>("DetailPopupView");
        MakeView<ShopView>("ShopView");
        controller = &Host::GameObject::Create("Controller").AddComponent<TestController>();
        Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
    }
    void TearDown() override {
        Host::Engine::Reset();
        Log().clear();
        Host::Log::Reset();
    }
    // The canvas, raycaster and button are added before V, so they are already there when the view
    // component is created. The name given here is the one that appears in the log.
    template <class V>
    V& MakeView(const std::string& name) {
        Host::GameObject& go = Host::GameObject::CreateWithRect(name, &root->transform());
        go.AddComponent<Host::UI::Canvas>();
        go.AddComponent<Host::UI::GraphicRaycaster>();
        Host::GameObject& button = Host::GameObject::CreateWithRect("Close", &go.transform());
        button.AddComponent<Host::UI::Button>();
        return go.AddComponent<V>();
    }
    // Enters the scene: what the scene controller does on enter.
    void Enter() {
        // TestScenePresenter's own Initialize is protected and hides the base function of that
        // name, so the call has to go through a base reference.
        Tallowpine::UI::BaseScenePresenter& base = *scene;  // as the scene controller calls it
        base.Initialize(*controller);
        Take();
    }
    // Main menu -> inventory -> item detail, as the player would open them.
    void OpenInventoryAndDetail() {
        // Hiding main does not take it off the active stack, which is why the back key can later
        // return to it.
        scene->main->Hide();
        scene->inventory->Show();
        scene->inventory->detail->Show();
        Take();
    }
    // Lists the stack bottom to top. A presenter that no longer exists shows up as a null entry
    // instead of being left out, so tests can see it. The pointers own nothing and are meant for
    // comparison.
    static std::vector<Tallowpine::UI::BaseViewPresenter*> Active() {
        std::vector<Tallowpine::UI::BaseViewPresenter*> out;
        for (const auto& weak : Tallowpine::UI::TransitionMap::ActivePresenterStack()) out.push_back(weak.lock().get());
        return out;
    }

    Host::GameObject* root = nullptr;
    TestScenePresenter* scene = nullptr;
    TestController* controller = nullptr;
};

}  // namespace ScreenTesting
