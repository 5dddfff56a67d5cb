// The back key: dialogs, then canvases, then pop-up views, then screens, never past the base.

#include "framework/ui/TransitionMap.h"

#include "tests/framework/ui/ScreenFixture.h"

namespace ScreenTesting {

// Hide() only writes to the log and does not take the dialog off any list. When an entry
// disappears from the blocking dialogs, TransitionMap itself has removed it.
class TestDialog : public Host::Behaviour, public Tallowpine::UI::IBlockingDialog {
public:
    void Hide() override { Log().push_back("hide dialog " + gameObject().name()); }
};
// A type of its own, so that a test can blacklist it without affecting TestDialog.
class ExcludedDialog : public TestDialog {};

}  // namespace ScreenTesting

namespace {

using namespace ScreenTesting;
using Tallowpine::UI::TransitionMap;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Compared as part of a whole log entry, so the text has to match the logged message exactly.
constexpr const char* kBaseMessage = "already in base presenter. Nothing to go back";

class TransitionMapTest : public ScreenFixture {
protected:
    // Creates the dialog without registering it; each test pushes it itself and so controls the
    // order.
    static TestDialog& Dialog(const std::string& name) {
        return Host::GameObject::Create(name).AddComponent<TestDialog>();
    }
};

// Each press undoes one level. Closing the detail leaves the inventory showing, while closing the
// inventory shows main again, because main was hidden but stayed on the stack.
TEST_F(TransitionMapTest, ThreeBackPressesCloseTheDetailThenReturnToMainThenStop) {
    Enter();
    OpenInventoryAndDetail();
    auto& main = *scene->main;
    auto& inventory = *scene->inventory;
    auto& detail = *inventory.detail;
    ASSERT_THAT(Active(), ElementsAre(&main, &inventory, &detail));

    EXPECT_TRUE(TransitionMap::TryGoBack());
    EXPECT_FALSE(detail.IsShowing());
    EXPECT_TRUE(inventory.IsShowing());
    EXPECT_THAT(Active(), ElementsAre(&main, &inventory));

    EXPECT_TRUE(TransitionMap::TryGoBack());
    EXPECT_FALSE(inventory.IsShowing());
    EXPECT_TRUE(main.IsShowing());
    EXPECT_THAT(Active(), ElementsAre(&main));

    // The capture starts just before the third press, so the base message has to be the only thing
    // logged by it.
    Host::LogCapture log;
    EXPECT_FALSE(TransitionMap::TryGoBack());
    EXPECT_THAT(log.entries(), ElementsAre(Host::LogEntry{Host::LogLevel::Info, kBaseMessage}));
    EXPECT_TRUE(main.IsShowing());
}

TEST_F(TransitionMapTest, ForcingBackLeavesTheScreenWithItsOpenPanel) {
    Enter();
    OpenInventoryAndDetail();
    // One forced step removes both inventory and detail, where TryGoBack() would have closed only
    // the detail. The check on the log ignores order and extra lines, since the views write theirs
    // as well.
    EXPECT_TRUE(TransitionMap::ForceGoBackPresenter());
    // The detail is dropped and hides with its parent, not on its own first.
    EXPECT_THAT(Take(), ::testing::IsSupersetOf({"inventory OnHide", "detail OnHide", "main OnShow"}));
    EXPECT_FALSE(scene->inventory->detail->IsShowing());
    EXPECT_TRUE(scene->main->IsShowing());
    EXPECT_THAT(Active(), ElementsAre(scene->main.get()));
}

TEST_F(TransitionMapTest, DialogsThenCanvasesThenViewsThenScreens) {
    Enter();
    OpenInventoryAndDetail();
    scene->inventory->detail->OpenPopup();  // a non-starting view: the back key closes it first
    Host::GameObject& panel = Host::GameObject::CreateWithRect("Panel");
    auto& panelCanvas = panel.AddComponent<Host::UI::Canvas>();
    Host::GameObject& stale = Host::GameObject::CreateWithRect("Stale");
    auto& staleCanvas = stale.AddComponent<Host::UI::Canvas>();
    // The stale canvas goes in first and so lies under the panel. The dialogs are pushed after
    // both canvases; the presses below take the newest first within each kind.
    TransitionMap::PushBlockingSceneletCanvas(staleCanvas);
    TransitionMap::PushBlockingSceneletCanvas(panelCanvas);
    TransitionMap::PushBlockingModalDialog(Dialog("First"));
    TransitionMap::PushBlockingModalDialog(Dialog("Second"));
    EXPECT_TRUE(TransitionMap::HaveBlockingView());
    Take();

    // Three presses give only two log lines: the first two hide the dialogs, and the third
    // disables the panel's canvas, which writes nothing.
    std::vector<std::string> presses;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(TransitionMap::TryGoBack());
        for (auto& line : Take()) presses.push_back(line);
    }
    EXPECT_THAT(presses, ElementsAre("hide dialog Second", "hide dialog First"));
    EXPECT_FALSE(panelCanvas.enabled());

    staleCanvas.SetEnabled(false);  // closed by other code: skipped and dropped
    // A single press both discards the disabled canvas and closes the popup, so the user does not
    // lose a press to something already closed.
    EXPECT_TRUE(TransitionMap::TryGoBack());
    EXPECT_THAT(Take(), ElementsAre("hide DetailPopupView"));
    EXPECT_THAT(TransitionMap::BlockingCanvas(), IsEmpty());
    EXPECT_TRUE(scene->inventory->detail->IsShowing());

    EXPECT_TRUE(TransitionMap::TryGoBack());
    EXPECT_FALSE(scene->inventory->detail->IsShowing());
}

TEST_F(TransitionMapTest, DisabledBackNavigationChangesNothing) {
    Enter();
    OpenInventoryAndDetail();
    TransitionMap::PushBlockingModalDialog(Dialog("Open"));
    // The switch is checked before anything is popped, so the open dialog and all three presenters
    // stay recorded.
    TransitionMap::Disable();
    EXPECT_FALSE(TransitionMap::TryGoBack());
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_EQ(TransitionMap::BlockingDialog().size(), 1u);
    EXPECT_EQ(Active().size(), 3u);
}

TEST_F(TransitionMapTest, GoneEntriesAreDroppedNeverTouched) {
    Enter();
    OpenInventoryAndDetail();
    TestDialog& live = Dialog("Live");
    TestDialog& gone = Dialog("Gone");
    TransitionMap::PushBlockingModalDialog(live);
    TransitionMap::PushBlockingModalDialog(gone);
    Host::Destroy(gone.gameObject());
    // The step lets the destruction take effect, leaving a dead entry on top of the live one. The
    // next press has to pass over it and still hide "Live".
    Host::Engine::Step(0.016f);
    Take();
    EXPECT_TRUE(TransitionMap::TryGoBack());
    EXPECT_THAT(Take(), ElementsAre("hide dialog Live"));

    // A presenter dropped by everyone is skipped on the active list.
    auto shop = scene->shop;
    // The local copy keeps the shop alive after the scene lets go of it, just long enough to be
    // shown and put on the stack. Once the last two references are reset, the stack holds an
    // expired entry, seen as null on top of the other three.
    scene->RemoveViewPresenter(*shop);
    shop->Show();
    shop.reset();
    scene->shop.reset();
    ASSERT_EQ(Active().size(), 4u);
    EXPECT_EQ(Active().back(), nullptr);
    EXPECT_TRUE(TransitionMap::TryGoBack());  // skips the gone shop, closes the detail
    EXPECT_FALSE(scene->inventory->detail->IsShowing());
}

// Hide() alone does not take a top-level presenter off the stack. The next press pops the hidden
// shop and shows main in the same step, so main is not shown before that press.
TEST_F(TransitionMapTest, ATopLevelScreenClosedByItsOwnButtonStaysUntilTheBackKeyPopsIt) {
    Enter();
    scene->main->Hide();
    scene->shop->Show();
    scene->shop->Hide();  // its close button
    EXPECT_THAT(Active(), ElementsAre(scene->main.get(), scene->shop.get()));
    EXPECT_TRUE(TransitionMap::TryGoBack());
    EXPECT_TRUE(scene->main->IsShowing());
    EXPECT_THAT(Active(), ElementsAre(scene->main.get()));
}

TEST_F(TransitionMapTest, TheBlacklistKeepsClassesOffTheRecordButNotAGivenCanvas) {
    Enter();
    Host::GameObject& go = Host::GameObject::CreateWithRect("Excluded");
    auto& canvas = go.AddComponent<Host::UI::Canvas>();
    auto& dialog = go.AddComponent<ExcludedDialog>();
    TransitionMap::BlackListType<ExcludedDialog>();
    TransitionMap::PushBlockingModalDialog(dialog);
    // The cast selects the overload that takes a component, where the component's class is checked
    // against the blacklist. A canvas passed directly is recorded even though it sits on the same
    // object as the excluded dialog.
    TransitionMap::PushBlockingSceneletCanvas(static_cast<Host::Component&>(dialog));
    EXPECT_FALSE(TransitionMap::HaveBlockingView());
    TransitionMap::PushBlockingSceneletCanvas(canvas);
    EXPECT_EQ(TransitionMap::BlockingCanvas().size(), 1u);

    // Starting views are blacklisted by their presenter; views alone are not "blocking".
    TransitionMap::Reset();
    // The scene was not entered after the reset, so no presenter has blacklisted this view and
    // showing it records it.
    Host::GameObject& popup = *Host::FindObjectOfType<DetailPopupView>()->gameObjectOrNull();
    popup.GetComponent<DetailPopupView>()->Show();
    EXPECT_EQ(TransitionMap::BlockingViews().size(), 1u);
    // HaveBlockingView() answers for dialogs and canvases, so a recorded view alone leaves it
    // false even though the back key would close that view.
    EXPECT_FALSE(TransitionMap::HaveBlockingView());
}

}  // namespace
