// Views, view presenters and the scene presenter, on real views of the headless UI toolkit.

#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationService.h"
#include "framework/ui/AsyncViewLoader.h"
#include "framework/ui/LocalizableView.h"
#include "host/core/RectTransform.h"
#include "host/deferred/TaskLoop.h"
#include "host/ui/Widgets.h"
#include "tests/framework/ui/ScreenFixture.h"

namespace ScreenTesting {

class BareView : public Tallowpine::UI::BaseView {};  // on an object without a canvas

// A presenter whose views and children are chosen by the test. Both members are read when the
// scene presenter adds it, so they have to be filled before AddViewPresenter is called.
class BarePresenter : public RecordingPresenter {
public:
    BarePresenter(Tallowpine::UI::BaseScenePresenter& s, Host::Transform& root) : RecordingPresenter(s, root, "bare") {}
    std::function<void(BarePresenter&)> addViews;
    std::vector<std::shared_ptr<BaseViewPresenter>> children;
    // Forwards to AddView so that the addViews lambdas, which get the presenter as their argument,
    // can call it from outside the class.
    template <class T> T* Add(bool starting) { return AddView<T>(starting); }

protected:
    void AddViews() override {
        if (addViews) addViews(*this);
    }
    void AddChildren() override {
        // Added as starting children, so they are shown along with this presenter.
        for (auto& c : children) AddChild(c, true);
    }
};

// Adds nothing to its base and is not given to any scene: it is a class for which a lookup has to
// fail although a presenter of its base class exists.
class SpecialDetail : public DetailPresenter {
public:
    using DetailPresenter::DetailPresenter;
};

// Records each language it is told, in order, so that a repeated or missed notification shows up.
class LabelView : public Tallowpine::UI::LocalizableView {
public:
    std::vector<Tallowpine::Localization::SystemLanguage> heard;
    void OnLocalizing(Tallowpine::Localization::SystemLanguage language) override { heard.push_back(language); }
};

}  // namespace ScreenTesting

namespace {

using namespace ScreenTesting;
using Tallowpine::Localization::SystemLanguage;
using Tallowpine::UI::TransitionMap;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using PresenterTest = ScreenFixture;

// The second Show and the second Hide each have to leave no trace in the log, so the exact lists
// check the order of the hooks and that nothing ran twice.
TEST_F(PresenterTest, ShowingTwiceRunsTheShowOnceInItsOrder) {
    Enter();
    auto& inventory = *scene->inventory;
    inventory.Show();
    inventory.Show();
    EXPECT_EQ(inventory.shows, 1);
    // Starting views in the order added, before OnShow; the non-starting child stays hidden.
    EXPECT_THAT(Take(), ElementsAre("show InventoryView", "show InventoryBagView", "inventory OnShow",
                                    "inventory OnShowing"));
    EXPECT_FALSE(inventory.detail->IsShowing());

    inventory.Hide();
    inventory.Hide();  // hidden already: no hooks; the hidden child ignores its parent's hide
    EXPECT_THAT(Take(), ElementsAre("hide InventoryView", "hide InventoryBagView", "inventory OnHide"));
}

TEST_F(PresenterTest, StartingChildrenShowAfterTheParentsEvent) {
    Enter();
    auto bare = std::make_shared<BarePresenter>(*scene, scene->transform());
    auto child = std::make_shared<DetailPresenter>(*scene, scene->transform());
    bare->children = {child};
    scene->AddViewPresenter(bare);
    // Throws away what was logged while the presenters were being added, so the next list holds
    // the showing alone.
    Take();
    bare->Show();
    // The parent has no views, so its two hooks come first; the child then goes through its whole
    // show, views before hooks, just as a presenter shown directly does.
    EXPECT_THAT(Take(), ElementsAre("bare OnShow", "bare OnShowing", "show DetailView", "detail OnShow", "detail OnShowing"));
}

TEST_F(PresenterTest, ViewsStartHiddenAndANonStartingViewWaitsForItsPresenter) {
    Enter();
    auto& detail = *scene->inventory->detail;
    auto* popup = detail.GetView<DetailPopupView>();
    ASSERT_NE(popup, nullptr);
    // Adding a view to a presenter also links it back to that presenter and hides it, before
    // anything has been shown.
    EXPECT_FALSE(popup->IsShowing());
    EXPECT_EQ(popup->ViewPresenter(), &detail);
    // Hidden: the canvas is off, the group transparent and the raycasters off; the object stays active.
    EXPECT_FALSE(popup->Canvas()->enabled());
    EXPECT_EQ(popup->CanvasGroup().alpha, 0.f);
    EXPECT_FALSE(popup->GetComponent<Host::UI::GraphicRaycaster>()->enabled());
    EXPECT_TRUE(popup->gameObject().activeSelf());
    // The button itself is untouched; the tap fails because its hidden view takes no raycasts.
    EXPECT_FALSE(Host::UI::Pointer::Click(*Host::UI::FindWidget<Host::UI::Button>(popup->gameObject(), "Close")->gameObjectOrNull()));

    // Showing the presenter brings up its starting views only; the popup has to be opened by a
    // call of its own.
    detail.Show();
    EXPECT_FALSE(popup->IsShowing());
    detail.OpenPopup();
    EXPECT_TRUE(popup->IsShowing());
    // Shown, its button takes a tap.
    int closes = 0;
    auto* close = Host::UI::FindWidget<Host::UI::Button>(popup->gameObject(), "Close");
    const Host::ListenerToken token = close->onClick.AddListener([&] { ++closes; });
    EXPECT_TRUE(Host::UI::Pointer::Click(close->gameObject()));
    EXPECT_EQ(closes, 1);
    // Hiding takes along each view that is showing, including one that was opened later and was
    // not a starting view.
    detail.Hide();
    EXPECT_FALSE(popup->IsShowing());
}

TEST_F(PresenterTest, APresentersListenersLeaveWithItWhileItsViewsStay) {
    Enter();
    auto* popup = scene->inventory->detail->GetView<DetailPopupView>();
    ASSERT_NE(popup, nullptr);
    auto* close = Host::UI::FindWidget<Host::UI::Button>(popup->gameObject(), "Close");
    // Not added to the scene, so the test holds the only reference and the reset below destroys
    // it.
    auto bare = std::make_shared<BarePresenter>(*scene, scene->transform());
    int closes = 0;
    // Compared as a difference, so listeners the popup's button already has don't matter.
    const int before = close->onClick.listenerCount();
    // The lambda keeps a plain pointer to the presenter, so the listener must not outlive it: a
    // tap afterwards would read freed memory. KeepListener gives the token to the presenter, which
    // ties the two lifetimes together. The presenter is hidden, so one call adds 1 rather than 10.
    bare->KeepListener(close->onClick.AddListener(
        [presenter = bare.get(), &closes] { closes += presenter->IsShowing() ? 10 : 1; }));
    close->onClick.Invoke();
    EXPECT_EQ(closes, 1);

    bare.reset();  // the presenter goes first; the view and its button stay
    EXPECT_EQ(close->onClick.listenerCount(), before);
    close->onClick.Invoke();
    // Still 1: the button was invoked again but no longer reached the lambda.
    EXPECT_EQ(closes, 1);
}

TEST_F(PresenterTest, OnlyAChildWithBackTransitionsLeavesTheActiveListWhenHidden) {
    Enter();
    OpenInventoryAndDetail();
    // Hiding the detail takes it out of the active list, while the hidden inventory stays in. An
    // entry in the list therefore doesn't mean that the presenter is showing.
    scene->inventory->detail->Hide();
    EXPECT_THAT(Active(), ElementsAre(scene->main.get(), scene->inventory.get()));
    scene->inventory->Hide();
    EXPECT_THAT(Active(), ElementsAre(scene->main.get(), scene->inventory.get()));
}

TEST_F(PresenterTest, LookupsOfViewsAndChildrenAndTheirErrors) {
    Enter();
    auto bare = std::make_shared<BarePresenter>(*scene, scene->transform());
    bare->children = {scene->inventory};  // inventory's own child (detail) is a grandchild
    Host::GameObject& noCanvas = Host::GameObject::CreateWithRect("NoCanvas", &root->transform());
    noCanvas.AddComponent<BareView>();
    Host::LogCapture log;
    // Four requests, three errors, in the order of the calls. The first ShopView is accepted and
    // the second refused, since a presenter holds one view of a class whatever the starting flag
    // says. BareView is found but has no canvas, and no object in the scene carries a Nowhere.
    bare->addViews = [](BarePresenter& p) {
        p.Add<ShopView>(true);
        p.Add<ShopView>(false);
        p.Add<BareView>(true);
        struct Nowhere : Tallowpine::UI::BaseView {};
        p.Add<Nowhere>(true);
    };
    scene->AddViewPresenter(bare);
    EXPECT_THAT(log.texts(Host::LogLevel::Error),
                ElementsAre("Duppicated view ShopView", "Canvas not found on view BareView", "View does not exist Nowhere"));
    // Cleared so the later check sees the errors of the lookups alone.
    log.Clear();

    // With true the search also covers the views of direct children, but goes no deeper:
    // InventoryView belongs to a child and is found, DetailView belongs to a grandchild and is
    // not. With false only the presenter's own views count, so InventoryView is missed.
    EXPECT_NE(bare->GetView<InventoryView>(true), nullptr);
    EXPECT_EQ(bare->GetView<DetailView>(true), nullptr);
    EXPECT_EQ(bare->GetView<InventoryView>(false), nullptr);
    EXPECT_TRUE(bare->HasView<ShopView>());
    // A view without a canvas shows and hides nothing.
    noCanvas.GetComponent<BareView>()->Show();

    std::shared_ptr<InventoryPresenter> inventory;
    EXPECT_TRUE(bare->TryGetChild(inventory));
    EXPECT_EQ(inventory, scene->inventory);
    // Lookup goes by the exact class. A caller that asks for a base class gets false, a null
    // pointer and a logged error, even though a child derived from it is there.
    std::shared_ptr<RecordingPresenter> base;
    EXPECT_FALSE(bare->TryGetChild(base));  // a base class of the child's class is not the child's class
    EXPECT_EQ(base, nullptr);
    EXPECT_THAT(log.texts(Host::LogLevel::Error),
                ElementsAre("View does not exist DetailView", "View does not exist InventoryView",
                            "Child does not exist RecordingPresenter"));
    // Being added as a child changed the parent of a presenter the scene already had. One without
    // a parent, such as main, returns itself, so Parent() has a reference to give in both cases.
    EXPECT_TRUE(scene->inventory->IsChildPresenter());
    EXPECT_EQ(&scene->inventory->Parent(), bare.get());
    EXPECT_EQ(&scene->main->Parent(), scene->main.get());
}

TEST_F(PresenterTest, ExitRunsWhetherShowingOrNotChildrenFirst) {
    Enter();
    // Nothing was shown since Enter, yet each exit hook runs. The child finishes both of its hooks
    // before the parent starts, so a parent can still be relied on while its child is leaving.
    scene->inventory->Exit();
    EXPECT_THAT(Take(), ElementsAre("detail OnExit", "detail OnExiting", "inventory OnExit", "inventory OnExiting"));
}

TEST_F(PresenterTest, TheCancelTokenLivesForOneShowing) {
    Enter();
    auto& shop = *scene->shop;
    // Before the first showing there is no source behind the token, so work started with it could
    // not be cancelled by a hide.
    EXPECT_FALSE(shop.CancelToken().CanBeCanceled());
    shop.Show();
    // A copy taken during the showing, which still sees the cancellation after the presenter has
    // dropped its own token.
    const Host::CancellationToken token = shop.CancelToken();
    EXPECT_FALSE(token.IsCancellationRequested());
    shop.Hide();
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_FALSE(shop.CancelToken().CanBeCanceled());
    shop.Show();
    // The second showing needs a new source: with the old one, already cancelled, its routines
    // would end as soon as they checked.
    EXPECT_FALSE(shop.CancelToken().IsCancellationRequested());
}

TEST_F(PresenterTest, ADetachedRoutineEndsAtItsNextAwaitOnceThePresenterHasGone) {
    // Each step writes through the presenter and then outside it: a step run on a freed presenter
    // is a use after free (the sanitizers' case) and shows in the count outside.
    struct Walker : BarePresenter {
        using BarePresenter::BarePresenter;
        int steps = 0;
        // The outer count is passed as a shared pointer that the coroutine keeps for itself, so it
        // remains readable after the presenter has been freed.
        Host::Task<void> Walk(std::shared_ptr<int> outside) {
            for (int i = 0; i < 3; ++i) {
                ++steps;
                ++*outside;
                co_await Host::NextFrame();
            }
        }
        // A routine of the showing, which the presenter's going ends as its hiding would.
        Host::Task<void> WalkWhileShown(std::shared_ptr<int> outside, Host::CancellationToken) {
            // Has no end of its own, so only cancellation from outside can stop it.
            for (;;) {
                ++steps;
                ++*outside;
                co_await Host::NextFrame();
            }
        }
    };
    Enter();
    auto kept = std::make_shared<Walker>(*scene, scene->transform());
    auto dropped = std::make_shared<Walker>(*scene, scene->transform());
    const auto keptSteps = std::make_shared<int>(0), droppedSteps = std::make_shared<int>(0);
    // Detach ties a routine to the life of the presenter, not to a showing: `kept` stays hidden
    // throughout and its walk still runs to the end.
    kept->Detach(kept->Walk(keptSteps));
    dropped->Detach(dropped->Walk(droppedSteps));
    // Shown first, so that CancelToken below is one that can be cancelled.
    dropped->Show();
    // Started on the loop directly rather than through Detach, so nothing but the token links this
    // routine to the presenter.
    Host::TaskLoop::Run(dropped->WalkWhileShown(droppedSteps, dropped->CancelToken())).Forget();
    EXPECT_EQ(*keptSteps, 1);  // both start at once, as Forget() starts them
    // One step from the walk and one from the routine of the showing, both of which have run up to
    // their first await.
    EXPECT_EQ(*droppedSteps, 2);

    dropped.reset();  // between two awaits of both of its routines
    // The walk makes its first step at the start and the other two in frames 1 and 2; frame 3
    // takes it past its last await. Four frames are thus enough for `kept` to finish.
    for (int frame = 0; frame < 4; ++frame) Host::Engine::Step(0.016f);
    // Unchanged: neither routine of the dropped presenter was resumed for another step.
    EXPECT_EQ(*droppedSteps, 2);
    EXPECT_EQ(*keptSteps, 3);
    EXPECT_EQ(kept->steps, 3);
    // The stopped routines have left the loop as well; a suspended one that stayed behind would
    // still be counted.
    EXPECT_EQ(Host::TaskLoop::Count(), 0u);
}

TEST_F(PresenterTest, PresentersHearTheLanguageOnlyWhileShown) {
    // Two languages and no rows: the notifications need the languages, not any translated text.
    auto manager = std::make_shared<Tallowpine::Localization::LocalizationManager>(
        Tallowpine::Localization::LocalizationSheet{{"English", "Vietnamese"}, {}});
    Tallowpine::Localization::LocalizationService::SetCurrent(manager);
    auto& label = MakeView<LabelView>("Label");
    // Comes after the manager is made current, and so does Enter, so the label and the main
    // presenter are both told English at the outset.
    label.Initialize();
    Enter();
    auto& shop = *scene->shop;
    EXPECT_THAT(scene->main->languages, ElementsAre(SystemLanguage::English));
    manager->SetLanguage(SystemLanguage::Vietnamese);
    EXPECT_THAT(shop.languages, IsEmpty());
    shop.Show();
    // A presenter that was hidden during a change isn't sent the changes it missed; on being shown
    // it is told the current language, once.
    EXPECT_THAT(shop.languages, ElementsAre(SystemLanguage::Vietnamese));
    EXPECT_THAT(scene->main->languages, ElementsAre(SystemLanguage::English, SystemLanguage::Vietnamese));
    shop.Hide();
    manager->SetLanguage(SystemLanguage::English);
    // The switch back to English came while the shop was hidden, so its list still has just the
    // one entry.
    EXPECT_EQ(shop.languages.size(), 1u);
    // A localizable view hears from its initialization until it is destroyed.
    EXPECT_THAT(label.heard, ElementsAre(SystemLanguage::English, SystemLanguage::Vietnamese, SystemLanguage::English));
    Host::Destroy(label.gameObject());
    // Destruction takes effect during the step, so the view has to be gone before the next change
    // of language is announced.
    Host::Engine::Step(0.016f);
    manager->SetLanguage(SystemLanguage::Vietnamese);  // no one left to tell: no crash either
}

TEST_F(PresenterTest, EnteringASceneClearsDialogsAndPresentersButNotCanvasesOrViews) {
    Enter();
    OpenInventoryAndDetail();
    scene->inventory->detail->OpenPopup();
    // The least that can be pushed as a blocking dialog: a component for the map to hold and a
    // Hide that does nothing.
    struct Dialog : Host::Behaviour, Tallowpine::UI::IBlockingDialog {
        void Hide() override {}
    };
    TransitionMap::PushBlockingModalDialog(Host::GameObject::Create("Dialog").AddComponent<Dialog>());
    TransitionMap::PushBlockingSceneletCanvas(Host::GameObject::CreateWithRect("Panel").AddComponent<Host::UI::Canvas>());
    // Blacklisting a type and disabling the map give the new scene settings to undo; without them
    // the checks for an enabled map and an empty blacklist would prove nothing.
    TransitionMap::BlackListType<Dialog>();
    TransitionMap::Disable();

    Host::GameObject& nextRoot = Host::GameObject::CreateWithRect("NextRoot");
    auto& next = nextRoot.AddComponent<TestScenePresenter>();
    // Initializing the new scene presenter is the step that clears the map; creating the component
    // alone is not the entry into the scene.
    static_cast<Tallowpine::UI::BaseScenePresenter&>(next).Initialize(*controller);
    EXPECT_TRUE(TransitionMap::IsEnable());
    EXPECT_THAT(TransitionMap::BlockingDialog(), IsEmpty());
    EXPECT_THAT(Active(), ElementsAre(next.main.get()));  // the new scene's base only
    // The canvas pushed above outlives the change of scene, as does the blocking view, so whoever
    // pushes one has to take it out again.
    EXPECT_EQ(TransitionMap::BlockingCanvas().size(), 1u);
    EXPECT_EQ(TransitionMap::BlockingViews().size(), 1u);
    EXPECT_FALSE(TransitionMap::IsBlacklisted(typeid(Dialog)));
}

TEST_F(PresenterTest, TheScenePresenterKeepsOnePresenterOfAClass) {
    Enter();
    Host::LogCapture log;
    // A separate object of a class the scene already has. The refusal leaves the registered shop
    // in place and the newcomer uninitialized, so the second one must not be used as if it had
    // been added.
    auto second = std::make_shared<ShopPresenter>(*scene, scene->transform());
    scene->AddViewPresenter(second);
    EXPECT_THAT(log.texts(Host::LogLevel::Error), ElementsAre("Duplicate adding view presenter ScreenTesting.ShopPresenter"));
    EXPECT_FALSE(second->Initialized());
    EXPECT_EQ(scene->GetViewPresenter<ShopPresenter>(), scene->shop);
    EXPECT_FALSE(scene->HasViewPresenter<DetailPresenter>());  // children are reached through parents
    // A scene lookup also goes by the exact class and logs an error when it finds nothing, whereas
    // the child lookup above names the class without its namespace.
    EXPECT_EQ(scene->GetViewPresenter<SpecialDetail>(), nullptr);
    EXPECT_TRUE(log.Contains("View presenter type not found ScreenTesting.SpecialDetail"));

    auto active = scene->ActivePresenter();
    EXPECT_THAT(active, ElementsAre(scene->main));
    // Empties only the test's copy; the scene's own list still has its one entry.
    active.clear();
    EXPECT_EQ(scene->ActivePresenter().size(), 1u);
}

TEST_F(PresenterTest, TheScenePresenterTicksFocusesAndExitsItsPresenters) {
    Enter();
    scene->inventory->Show();
    scene->inventory->detail->Show();
    Take();
    scene->Execute();
    // Ticks reach shown presenters only, each parent before its child; the hidden shop is absent.
    EXPECT_THAT(Take(), ElementsAre("main OnExecute", "inventory OnExecute", "detail OnExecute"));
    scene->Focus();
    // Focus follows another rule than the tick: the hidden shop gets it because it was added to
    // the scene, and the shown detail doesn't because it is a child.
    EXPECT_THAT(Take(), ElementsAre("main Focus", "inventory Focus", "shop Focus"));  // not the child
    scene->Exit();
    const auto exit = Take();
    // Shown ones hide first; the hidden shop only exits.
    EXPECT_THAT(exit, ::testing::Contains("main OnHide"));
    EXPECT_THAT(exit, ::testing::Not(::testing::Contains("shop OnHide")));
    // The shop is the last presenter of the scene, so its final hook closes the log even though it
    // had nothing to hide.
    EXPECT_EQ(exit.back(), "shop OnExiting");
    EXPECT_FALSE(scene->inventory->IsShowing());
}

TEST_F(PresenterTest, AScreenUsedOnceDestroysItself) {
    Enter();
    // A reference of the test's own, which keeps the presenter alive after the scene has let go of
    // it.
    auto shop = scene->shop;
    shop->Show();
    Take();
    // Found before the presenter is destroyed, while the view can still be looked up.
    Host::GameObject* view = Host::FindObjectOfType<ShopView>()->gameObjectOrNull();
    shop->DestroyPresenter();
    EXPECT_FALSE(scene->HasViewPresenter<ShopPresenter>());
    // A shown screen goes through its normal hide before its exit, so cleanup written for either
    // hook still runs.
    EXPECT_THAT(Take(), ElementsAre("hide ShopView", "shop OnHide", "shop OnExit", "shop OnExiting"));
    // Marked only: the object goes at a later step, so the pointer can still be read here.
    EXPECT_TRUE(view->isMarkedForDestroy());  // never pooled: given back means destroyed
}

TEST_F(PresenterTest, TheTypedScenePresenterRefusesAnotherControllerClass) {
    auto& other = Host::GameObject::Create("Other").AddComponent<OtherController>();
    // The base class accepts any controller, so a wrong one gets past the compiler and is caught
    // when the typed presenter casts it. There is no Enter before it, as the initialization itself
    // is under test.
    EXPECT_THROW(static_cast<Tallowpine::UI::BaseScenePresenter&>(*scene).Initialize(other), std::bad_cast);
}

TEST_F(PresenterTest, LoadSceneGoesThroughTheSceneManagersSeam) {
    auto& manager = Host::GameObject::Create("SceneManager").AddComponent<TestController>();
    std::vector<std::type_index> loads;
    // The first function supplies the scene manager and the second does the loading, so the
    // presenters need to know neither class. Both capture locals of the test by reference and have
    // to be removed before these go out of scope.
    Tallowpine::UI::SceneAccess::Set([&](Host::Behaviour&) { return &manager; },
                                     [&](Host::Behaviour& m, std::type_index type) {
                                         EXPECT_EQ(&m, &manager);
                                         loads.push_back(type);
                                     });
    Enter();
    EXPECT_EQ(scene->shop->SceneManager(), &manager);
    scene->shop->LoadScene<OtherController>();
    // The type asked for arrives as a type_index, and the manager gets one request for one call.
    EXPECT_THAT(loads, ElementsAre(std::type_index(typeid(OtherController))));

    Tallowpine::UI::SceneAccess::Reset();
    Host::LogCapture log;
    // The same presenter finds no manager once the functions are removed, so it doesn't hold on to
    // the earlier one. The request is logged and dropped rather than thrown.
    scene->shop->LoadScene<OtherController>();
    EXPECT_TRUE(log.Contains("No scene manager to load the scene of OtherController"));
}

// ---- AsyncViewLoader ----

class FakeViewAssets : public Tallowpine::UI::IViewAssetLoader {
public:
    // A load held open until the test calls `done`, which lets it act between the request and its
    // completion.
    struct Pending {
        std::string key;
        std::function<void(Tallowpine::UI::AsyncOperationStatus, Host::GameObject*)> done;
    };
    std::vector<Pending> pending;
    std::vector<std::string> released;
    void LoadTemplateAsync(const std::string& key,
                           std::function<void(Tallowpine::UI::AsyncOperationStatus, Host::GameObject*)> done) override {
        // Entries stay in the list after completion, so the index of a load is the number of
        // requests made before it.
        pending.push_back({key, std::move(done)});
    }
    void Release(const std::string& key) override { released.push_back(key); }
};

TEST_F(PresenterTest, AnAsyncViewLoaderPlacesTheLoadedViewStretchedUnderItself) {
    auto assets = std::make_shared<FakeViewAssets>();
    Tallowpine::UI::ViewAssets::SetCurrent(assets);
    Host::GameObject& holder = Host::GameObject::CreateWithRect("Holder", &root->transform());
    auto& loader = holder.AddComponent<Tallowpine::UI::AsyncViewLoader>();
    loader._viewAssetReference = "ui/Shop";
    std::vector<std::pair<Tallowpine::UI::AsyncOperationStatus, Host::GameObject*>> results;
    // Collects each report in order, so the size of `results` tells how many times the loader
    // called back.
    loader.SetLoadAction([&](auto status, Host::GameObject* copy) { results.emplace_back(status, copy); });

    Host::GameObject& shopTemplate = Host::GameObject::CreateWithRect("ShopScreen", Host::Scenes::Assets());
    // A scale other than 1 shows that the loader sets the copy's scale itself instead of keeping
    // the template's.
    shopTemplate.transform().SetLocalScale({2, 2, 2});
    loader.Load();
    loader.Unload();  // not loaded yet: nothing to release
    EXPECT_FALSE(loader.IsLoaded());
    EXPECT_THAT(assets->released, IsEmpty());
    ASSERT_EQ(assets->pending.size(), 1u);
    EXPECT_EQ(assets->pending[0].key, "ui/Shop");
    assets->pending[0].done(Tallowpine::UI::AsyncOperationStatus::Succeeded, &shopTemplate);

    ASSERT_EQ(results.size(), 1u);
    Host::GameObject* copy = results[0].second;
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(loader.IsLoaded());
    EXPECT_EQ(copy->transform().parent(), &holder.transform());
    EXPECT_EQ(copy->transform().localScale(), Host::Vector3::one());
    auto* rect = copy->rectTransform();
    // Anchors from 0 to 1 with offsets of 0 make the copy exactly as large as the holder and let
    // it follow the holder's size.
    EXPECT_EQ(rect->anchorMin(), (Host::Vector2{0, 0}));
    EXPECT_EQ(rect->anchorMax(), (Host::Vector2{1, 1}));
    EXPECT_EQ(rect->offsetMin(), (Host::Vector2{0, 0}));
    EXPECT_EQ(rect->offsetMax(), (Host::Vector2{0, 0}));
    loader.Unload();
    // One release for one successful load; the Unload made while the load was pending added none.
    EXPECT_THAT(assets->released, ElementsAre("ui/Shop"));

    // A failure reports its status and no object; a loader destroyed before its load completes
    // is not touched.
    loader.Load();
    assets->pending[1].done(Tallowpine::UI::AsyncOperationStatus::Failed, nullptr);
    EXPECT_EQ(results[1].first, Tallowpine::UI::AsyncOperationStatus::Failed);
    EXPECT_EQ(results[1].second, nullptr);
    EXPECT_FALSE(loader.IsLoaded());
    loader.Load();
    // The third load is still open when its holder goes, and the step carries out the destruction
    // before the load completes.
    Host::Destroy(holder);
    Host::Engine::Step(0.016f);
    assets->pending[2].done(Tallowpine::UI::AsyncOperationStatus::Succeeded, &shopTemplate);
    // The success and the failure make two; the late completion doesn't call the action, even
    // though it succeeded and brought a valid template.
    EXPECT_EQ(results.size(), 2u);
}

}  // namespace

namespace {

using namespace ScreenTesting;

TEST_F(PresenterTest, AViewPlacedAtRunTimeComesFirstStretchedOverTheScene) {
    Enter();
    Host::GameObject& overlay = Host::GameObject::CreateWithRect("NoConnection", Host::Scenes::Assets());
    // A size of its own, so the zero below can only come from the stretching. With the anchors at
    // 0 and 1, a delta of 0 means exactly the parent's size, while 300 by 200 would stick out by
    // that much.
    overlay.rectTransform()->SetSizeDelta({300, 200});
    Host::Transform& placed = scene->AddViewDynamic(overlay);
    EXPECT_EQ(placed.parent(), &root->transform());
    // Index 0 puts it ahead of the views the scene already had under the root.
    EXPECT_EQ(placed.GetSiblingIndex(), 0);
    auto* rect = placed.gameObject().rectTransform();
    EXPECT_EQ(rect->sizeDelta(), (Host::Vector2{0, 0}));
    EXPECT_EQ(rect->anchorMax(), (Host::Vector2{1, 1}));
    EXPECT_EQ(rect->pivot(), (Host::Vector2{0.5f, 0.5f}));
}

}  // namespace
