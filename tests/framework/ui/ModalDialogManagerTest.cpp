/*
 * Drives the dialog manager from lookup to hand-back: finding a table entry, spawning or reusing a
 * copy, showing it, hiding it and returning it to its pool. AdditionalSortOrder is the state
 * shared by all dialogs: it goes up at a Show and down at a Hide, and sets how far a canvas is
 * raised. The hide animation runs on after Hide returns, so the flag and the count are checked at
 * once and the hand-back only after enough frames.
 */
#include <gtest/gtest.h>

#include "framework/ui/BaseModalDialog.h"
#include "framework/ui/StockDialogs.h"
#include "host/log/Log.h"
#include "host/templates/TemplateRegistry.h"
#include "host/ui/Canvas.h"
#include "tests/framework/ui/DialogFixture.h"

namespace {

using Framework::DialogId;
using Tallowpine::UI::BaseModalDialog;
using Tallowpine::UI::ModalDialogData;
using Tallowpine::UI::NotificationOkDialog;
using Tallowpine::UI::TransitionMap;
using Tallowpine::UI::YesNoDialog;

class ModalDialogManagerTest : public DialogTesting::DialogFixture {};

TEST_F(ModalDialogManagerTest, FindsTheFirstEntryOfTheClassWithTheIdAndLogsAnUnknownClass) {
    Host::TemplateRegistry::Register("dialogs/SecondYesNo", [](Host::GameObject&) {});
    const auto second = Host::TemplateRegistry::Get("dialogs/SecondYesNo");
    const auto first = Host::TemplateRegistry::Get("dialogs/YesNoDialog");
    // Two decoys surround the expected entry: the one before it has the right class but another
    // id, and the one after it has the same class and id but another template. Only a search that
    // checks the id and stops at its first match returns `first`.
    manager->modalDialogData = {ModalDialogData::Of<YesNoDialog>(DialogId::GenericOk, second),
                                ModalDialogData::Of<YesNoDialog>(DialogId::GenericYesNo, first),
                                ModalDialogData::Of<YesNoDialog>(DialogId::GenericYesNo, second)};
    manager->Initialize();
    Host::LogCapture log;
    const ModalDialogData* found = manager->FindDialogData<YesNoDialog>(DialogId::GenericYesNo);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Template(), first.get());
    EXPECT_EQ(manager->FindDialogData<YesNoDialog>(DialogId::PatchNotes), nullptr);
    // An unknown id under a known class gives null silently here; the refusal is logged by the
    // callers that show or pool.
    EXPECT_TRUE(log.entries().empty());

    // GenericOk is in the table, but only under YesNoDialog. The class is matched before the id,
    // and a class with no entry is an error.
    EXPECT_EQ(manager->FindDialogData<NotificationOkDialog>(DialogId::GenericOk), nullptr);
    EXPECT_TRUE(log.Contains("Modal Dialog Type does not exist Tallowpine.UI.NotificationOkDialog"));
}

TEST_F(ModalDialogManagerTest, AnUnknownIdIsRefusedWithItsNameAndNothingIsSpawnedOrShown) {
    Host::LogCapture log;
    YesNoDialog* dialog = nullptr;
    EXPECT_FALSE(manager->TryShowModalDialog<YesNoDialog>(DialogId::PatchNotes, dialog));
    EXPECT_EQ(dialog, nullptr);
    EXPECT_TRUE(log.Contains("No Modal Dialog Data with IdPatchNotes"));
    // A refused request must not count as open, or the next dialog would be raised one step too
    // far.
    EXPECT_EQ(BaseModalDialog::AdditionalSortOrder, 0);
    manager->PoolDialog<YesNoDialog>(DialogId::PatchNotes, 2);
    // One error came from the show and the other from the pooling request.
    EXPECT_EQ(log.texts(Host::LogLevel::Error).size(), 2u);
}

TEST_F(ModalDialogManagerTest, TwoRequestsGiveTwoCopiesRaisedByOneAndTwoAndRecordedInOrder) {
    // Read from the template, so the expectations below hold whatever order it is given.
    const int templateOrder =
        Host::TemplateRegistry::Get("dialogs/YesNoDialog")->GetComponent<Host::UI::Canvas>()->sortingOrder;
    auto* first = Open<YesNoDialog>(DialogId::GenericYesNo);
    auto* second = Open<YesNoDialog>(DialogId::GenericYesNo);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    // Each copy gets the template's order plus the count after its own Show: 1 for the first, 2
    // for the second.
    EXPECT_EQ(first->GetComponent<Host::UI::Canvas>()->sortingOrder, templateOrder + 1);
    EXPECT_EQ(second->GetComponent<Host::UI::Canvas>()->sortingOrder, templateOrder + 2);
    EXPECT_EQ(BaseModalDialog::AdditionalSortOrder, 2);
    const auto stack = TransitionMap::BlockingDialog();
    ASSERT_EQ(stack.size(), 2u);
    EXPECT_EQ(stack[0].get(), first);
    EXPECT_EQ(stack[1].get(), second);

    // The back key closes the latest first.
    EXPECT_TRUE(TransitionMap::TryGoBack());
    EXPECT_TRUE(second->isHiding());
    EXPECT_FALSE(first->isHiding());
    // The count falls from 2 to 1 when the hide begins, not when its animation ends.
    EXPECT_EQ(BaseModalDialog::AdditionalSortOrder, 1);
}

TEST_F(ModalDialogManagerTest, DelayShowSpawnsUnderTheParentWithoutShowing) {
    Host::GameObject& parent = Host::GameObject::Create("Screen");
    // Off the origin on purpose: a copy that kept its world position under this parent would have
    // a local x of -5 instead of 0.
    parent.transform().SetPosition({5.f, 0.f, 0.f});
    NotificationOkDialog* dialog = nullptr;
    ASSERT_TRUE(manager->TryShowModalDialogDelayShow<NotificationOkDialog>(&parent.transform(), DialogId::GenericOk, dialog));
    EXPECT_EQ(dialog->transform().parent(), &parent.transform());
    EXPECT_EQ(dialog->transform().localPosition(), Host::Vector3::zero());
    EXPECT_EQ(BaseModalDialog::AdditionalSortOrder, 0);
    EXPECT_TRUE(TransitionMap::BlockingDialog().empty());
}

TEST_F(ModalDialogManagerTest, OnlyAWarmedDialogIsReusedAndItIsRaisedAgainAtEachShowing) {
    // Pooling in advance is what makes the copy reusable; one that was not pooled is destroyed
    // when its hide completes.
    manager->PoolDialog<NotificationOkDialog>(DialogId::GenericOk, 1);
    auto* dialog = Open<NotificationOkDialog>(DialogId::GenericOk);
    const int raised = dialog->GetComponent<Host::UI::Canvas>()->sortingOrder;
    dialog->Hide();
    Frames(6);  // past the 0.2 s hide: given back to its pool
    EXPECT_FALSE(dialog->gameObject().activeSelf());
    auto* again = Open<NotificationOkDialog>(DialogId::GenericOk);
    EXPECT_EQ(again, dialog);
    // The raise is added to the order the copy already has, not to the template's. With a template
    // order T the first showing gives T + 1; the hide brings the count back to 0, the second
    // showing makes it 1 again, and the same canvas ends at T + 2.
    EXPECT_EQ(again->GetComponent<Host::UI::Canvas>()->sortingOrder, raised + 1);
}

// --- the animated base ----------------------------------------------------------------------

TEST_F(ModalDialogManagerTest, ShowFadesAndZoomsInOnRealTime) {
    // Scaled time stands still at 0, so any progress below has to come from real time.
    Host::Time::setTimeScale(0.f);
    auto* dialog = Open<NotificationOkDialog>(DialogId::GenericOk);
    Host::UI::CanvasGroup& group = *dialog->canvasGroup;
    EXPECT_FLOAT_EQ(group.alpha, 0.f);
    EXPECT_NEAR(group.transform().localScale().x, 0.666f, 1e-5f);
    // 0.25 s, enough for both the fade and the zoom to reach their ends.
    Frames(5);
    EXPECT_FLOAT_EQ(group.alpha, 1.f);
    EXPECT_FLOAT_EQ(group.transform().localScale().x, 1.f);
}

TEST_F(ModalDialogManagerTest, HideCompletesAtTwoTenthsOfASecondEvenAtTimeScaleZero) {
    Host::Time::setTimeScale(0.f);
    auto* dialog = Open<NotificationOkDialog>(DialogId::GenericOk);
    // The handle turns false once the object is destroyed, whereas the plain `dialog` pointer
    // would dangle, so the checks after the hide go through the handle.
    const Host::Handle<Host::GameObject> copy(dialog->gameObject());
    Frames(5);
    dialog->Hide();
    // Input is cut off as the hide starts, so a dialog that is fading out takes no more taps.
    EXPECT_FALSE(dialog->canvasGroup->interactable);
    EXPECT_FALSE(dialog->canvasGroup->blocksRaycasts);
    Frames(3);  // 0.15 s of real time
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->activeSelf());
    Frame();  // 0.2 s: OnHideComplete gives the unwarmed copy back, which destroys it
    EXPECT_FALSE(copy);
}

TEST_F(ModalDialogManagerTest, ASecondHideDoesNothingAndShowClearsTheHidingFlag) {
    auto* dialog = Open<NotificationOkDialog>(DialogId::GenericOk);
    int hides = 0;
    dialog->AddOnHideAction([&] { ++hides; });
    dialog->Hide();
    dialog->Hide();
    // Lets the animation start, so the third Hide arrives in the middle of it rather than in the
    // same frame.
    Frame();
    dialog->Hide();
    EXPECT_EQ(hides, 1);
    // One Show and one effective Hide give 0; counting the repeated calls too would drive it to
    // -2.
    EXPECT_EQ(BaseModalDialog::AdditionalSortOrder, 0);

    // Shown again before the 0.2 s hide is over. The action added earlier stays registered, so the
    // next Hide calls it a second time.
    dialog->Show();
    EXPECT_FALSE(dialog->isHiding());
    EXPECT_EQ(BaseModalDialog::AdditionalSortOrder, 1);
    dialog->Hide();
    EXPECT_EQ(hides, 2);
    EXPECT_EQ(BaseModalDialog::AdditionalSortOrder, 0);
}

TEST_F(ModalDialogManagerTest, DisablingDuringTheHideCancelsOnHideComplete) {
    auto* dialog = Open<NotificationOkDialog>(DialogId::GenericOk);
    const Host::Handle<Host::GameObject> copy(dialog->gameObject());
    dialog->Hide();
    Frame();
    // Switching the object off drops the pending completion and switching it on again doesn't
    // revive it. The ten frames are 0.5 s, well past the 0.2 s at which the copy would have been
    // destroyed.
    dialog->gameObject().SetActive(false);
    dialog->gameObject().SetActive(true);
    Frames(10);
    EXPECT_TRUE(copy);  // never given back
}

TEST_F(ModalDialogManagerTest, AWithoutCanvasGroupHideChangesOnlyTheFlagAndTheCount) {
    auto* dialog = Open<NotificationOkDialog>(DialogId::GenericOk);
    const Host::Handle<Host::GameObject> copy(dialog->gameObject());
    // Without the group the hide has nothing to animate and so no completion that gives the copy
    // back; it is still there after 0.5 s.
    dialog->canvasGroup.reset();
    dialog->Hide();
    EXPECT_TRUE(dialog->isHiding());
    EXPECT_EQ(BaseModalDialog::AdditionalSortOrder, 0);
    Frames(10);
    EXPECT_TRUE(copy);
}

TEST_F(ModalDialogManagerTest, TheBackKeyClosesEveryAnimatedDialogOnAndroidOnly) {
    auto* first = Open<NotificationOkDialog>(DialogId::GenericOk);
    auto* second = Open<YesNoDialog>(DialogId::GenericYesNo);
    // The same tap comes first on the default platform, where it has to leave both dialogs open.
    Host::Input::TapBackKey();
    Frame();
    EXPECT_FALSE(first->isHiding());
    EXPECT_FALSE(second->isHiding());

    OnAndroid();
    Host::Input::TapBackKey();
    Frame();
    // One tap hides both, unlike TransitionMap::TryGoBack, which closes just the latest.
    EXPECT_TRUE(first->isHiding());
    EXPECT_TRUE(second->isHiding());
    EXPECT_EQ(BaseModalDialog::AdditionalSortOrder, 0);
}

TEST_F(ModalDialogManagerTest, TheResetForgetsTheOpenCount) {
    Open<NotificationOkDialog>(DialogId::GenericOk);
    // The engine's reset clears the count on its own, without the singleton registries being reset
    // as well. The count is static, so a leftover 1 would raise dialogs in the next scene.
    Host::Engine::Reset();
    EXPECT_EQ(BaseModalDialog::AdditionalSortOrder, 0);
}

}  // namespace
