/*
 * Opens each stock dialog, attaches callbacks, and closes it by button, pointer, back key or
 * direct call, then compares which callbacks ran and in what order. Two rules recur: a dialog that
 * is already hiding must not run its actions again, and closing must give back shared state such
 * as the sort order and the back-key lock. LanguageDialogTest replaces the language settings with
 * fields in the fixture, so choices can be checked without real storage.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/localization/LanguageButton.h"
#include "framework/ui/FrameworkDialogs.h"
#include "framework/ui/LanguageDialog.h"
#include "framework/ui/StockDialogs.h"
#include "host/skeleton/SkeletonAnimation.h"
#include "host/ui/Canvas.h"
#include "tests/framework/ui/DialogFixture.h"

namespace {

using Framework::DialogId;
using Tallowpine::Localization::SystemLanguage;
using Tallowpine::UI::BaseModalDialog;
using Tallowpine::UI::TransitionMap;

class StockDialogsTest : public DialogTesting::DialogFixture {
protected:
    std::vector<std::string> calls;
    // The closure keeps its own copy of the text and appends to the fixture's list, so one list
    // shows the order across several dialogs.
    auto Record(std::string what) {
        return [this, what] { calls.push_back(what); };
    }
};

// Yes also closes the dialog, so the close list set by SetNoCallback() runs after the yes list. A
// yes action must therefore not assume that the no action is skipped.
TEST_F(StockDialogsTest, YesRunsTheYesActionsThenTheNoActionsEachOnceAndABackPressAddsNothing) {
    auto* dialog = Open<Tallowpine::UI::YesNoDialog>(DialogId::GenericYesNo);
    dialog->SetContentText("Sell it?");
    dialog->SetYesCallback(Record("yes"));
    dialog->SetNoCallback(Record("no"));
    ASSERT_TRUE(Press(*dialog, "YesButton"));
    EXPECT_EQ(calls, (std::vector<std::string>{"yes", "no"}));
    EXPECT_TRUE(TransitionMap::TryGoBack());  // pops it, already hiding: nothing runs
    // A late click on a hiding dialog must add no calls, so the count stays at two.
    dialog->OnClickYes();
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(dialog->_contentText->text(), "Sell it?");
}

// Both ways of declining go through the close list, so neither "yes" nor "yes2" may appear. The
// first dialog is closed before the second opens, which leaves the second as the one the back key
// reaches.
TEST_F(StockDialogsTest, NoAndTheBackKeyRunOnlyTheCloseList) {
    auto* byNo = Open<Tallowpine::UI::YesNoDialog>(DialogId::GenericYesNo);
    byNo->SetYesCallback(Record("yes"));
    byNo->SetNoCallback(Record("no"));
    Press(*byNo, "NoButton");
    auto* byBack = Open<Tallowpine::UI::YesNoDialog>(DialogId::GenericYesNo);
    byBack->SetYesCallback(Record("yes2"));
    byBack->SetNoCallback(Record("no2"));
    OnAndroid();
    Host::Input::TapBackKey();
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"no", "no2"}));
}

TEST_F(StockDialogsTest, OkClosedByItsButtonAndTheBackKeyInOneFrameRunsOnHideOnce) {
    OnAndroid();
    auto* dialog = Open<Tallowpine::UI::NotificationOkDialog>(DialogId::GenericOk);
    dialog->AddOnHideAction(Record("hide"));
    Press(*dialog, "OkButton");
    // The tap comes before any frame has run since the button press, so both closing requests fall
    // in the same frame. TryGoBack() then adds a third, and still only the first may run the
    // action.
    Host::Input::TapBackKey();
    Frame();
    TransitionMap::TryGoBack();
    EXPECT_EQ(calls, (std::vector<std::string>{"hide"}));
}

// With OK the hide actions run before the OK action, so an OK action finds the dialog already
// closing. The close button leaves the OK list out, so "ok2" is missing.
TEST_F(StockDialogsTest, TrickDialogOkHidesThenRunsItsActionAndCloseOnlyHides) {
    auto* viaOk = Open<Tallowpine::UI::NotificationOkTrickDialog>(DialogId::GenericOk);
    viaOk->AddOnHideAction(Record("hide"));
    viaOk->AddOnClickOkAction(Record("ok"));
    Press(*viaOk, "OkButton");
    auto* viaClose = Open<Tallowpine::UI::NotificationOkTrickDialog>(DialogId::GenericOk);
    viaClose->AddOnHideAction(Record("hide2"));
    viaClose->AddOnClickOkAction(Record("ok2"));
    Press(*viaClose, "CloseButton");
    EXPECT_EQ(calls, (std::vector<std::string>{"hide", "ok", "hide2"}));
}

TEST_F(StockDialogsTest, GiftDialogSpawnsSlotsUnderItsContentAndIgnoresAnEmptyAction) {
    auto* dialog = Open<Tallowpine::UI::NotificationOkConfirmGift>(DialogId::GenericOk);
    // An empty action has to be harmless: the press below must still be accepted and start the
    // hide.
    dialog->AddOnClickOkAction({});
    Host::UI::Image* slot = dialog->SpawnIconSlot<Host::UI::Image>();
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->transform().parent(), dialog->rootContent.get());
    // Being active in the hierarchy requires the slot and all its ancestors to be active, so this
    // covers more than the slot's own flag.
    EXPECT_TRUE(slot->gameObject().activeInHierarchy());
    EXPECT_TRUE(Press(*dialog, "OkButton"));
    EXPECT_TRUE(dialog->isHiding());
}

TEST_F(StockDialogsTest, InputDialogHandsOverTheTextAndIsDestroyedAfterItsHide) {
    auto* dialog = Open<Tallowpine::UI::InputDialog>(DialogId::GenericOk);
    std::string entered;
    dialog->OnOk = [&](const std::string& text) { entered = text; };
    dialog->input->SetText("GIFT2024");
    Press(*dialog, "OkButton");
    EXPECT_EQ(entered, "GIFT2024");

    auto* bare = Open<Tallowpine::UI::InputDialog>(DialogId::GenericOk);
    // The handle turns false once the object is gone, whereas the raw dialog pointer could not be
    // tested after destruction. It has to be taken before the press.
    const Host::Handle<Host::GameObject> copy(bare->gameObject());
    Press(*bare, "OkButton");  // no OnOk: closes without error
    // Destruction follows the hide, so several frames have to pass before the handle is checked.
    Frames(4);
    EXPECT_FALSE(copy);
}

TEST_F(StockDialogsTest, InfoDialogRunsItsHideActions) {
    auto* dialog = Open<Framework::UI::InfoDialog>(DialogId::GenericOk);
    dialog->SetOnHideAction(Record("info"));
    Press(*dialog, "HideButton");
    EXPECT_EQ(calls, (std::vector<std::string>{"info"}));
}

TEST_F(StockDialogsTest, AToastStaysThenFadesWhileRisingAndIsGivenBackWhenTheRiseEnds) {
    auto* toast = Open<Framework::AutoHideNotificationDialog>(DialogId::GenericAutoHide);
    toast->SetText("Inventory full");
    const Host::Handle<Host::GameObject> copy(toast->gameObject());
    // A toast takes no sort order and does not register as a blocking dialog, so it neither lifts
    // later dialogs nor catches the back key.
    EXPECT_EQ(BaseModalDialog::AdditionalSortOrder, 0);
    EXPECT_TRUE(TransitionMap::BlockingDialog().empty());
    const float startY = toast->_rectTransform->localPosition().y;
    // The timeline in 0.1 s steps: after 10 frames (1 s) the toast is still opaque, after 15 (1.5
    // s) it is partly faded and higher than startY, and after 20 (2 s) it is gone.
    Frames(10, 0.1f);  // 1 s
    EXPECT_FLOAT_EQ(toast->_canvasGroup->alpha, 1.f);
    Frames(5, 0.1f);
    EXPECT_GT(toast->_canvasGroup->alpha, 0.f);
    EXPECT_LT(toast->_canvasGroup->alpha, 1.f);
    EXPECT_GT(toast->_rectTransform->localPosition().y, startY);
    Frames(5, 0.1f);  // 2 s: risen by the full distance, given back (an unwarmed copy dies)
    EXPECT_FALSE(copy);
}

TEST_F(StockDialogsTest, ClickPanelsHonourLockInputAndASecondHideDoesNothing) {
    auto* panel = Open<Framework::HideOnClickDialog>(DialogId::GenericOk);
    panel->OnHide.Add(Record("panel"));
    // While locked, the panel ignores the pointer entirely and the press is not remembered: a
    // fresh one is needed after unlocking.
    panel->LockInput = true;
    Host::UI::Pointer::Down(panel->gameObject());
    EXPECT_TRUE(calls.empty());
    panel->LockInput = false;
    Host::UI::Pointer::Down(panel->gameObject());
    // The second hide must neither repeat the callback nor give back the sort order twice, so the
    // order ends at 0.
    panel->Hide();
    EXPECT_EQ(calls, (std::vector<std::string>{"panel"}));
    EXPECT_EQ(BaseModalDialog::AdditionalSortOrder, 0);

    auto* buttonPanel = Open<Framework::UI::HideOnClickButtonDialog>(DialogId::GenericOk);
    buttonPanel->OnHide.Add(Record("button"));
    Press(*buttonPanel, "HideButton");
    buttonPanel->Hide();
    EXPECT_EQ(calls, (std::vector<std::string>{"panel", "button"}));
    EXPECT_EQ(BaseModalDialog::AdditionalSortOrder, 0);
}

// The overlay blocks the back key by disabling back navigation as a whole, not by joining the
// blocking dialogs. That is why TryGoBack() fails while the dialog list is empty.
TEST_F(StockDialogsTest, TheLoadingOverlayBlocksTheBackKeyUntilItsHideStarts) {
    auto* loading = Open<Framework::UI::LoadingDialog>(DialogId::GenericOk);
    int completed = 0;
    loading->onHideComplete = [&] { ++completed; };
    EXPECT_FLOAT_EQ(loading->backgroundImage->alpha(), 0.f);
    // The background fades in from 0 to 0.8 and not to full opacity, while the skeleton graphic
    // reaches 1.
    Frames(3);
    EXPECT_FLOAT_EQ(loading->backgroundImage->alpha(), 0.8f);
    EXPECT_FLOAT_EQ(loading->skeletonGraphic->color.a, 1.f);
    EXPECT_FALSE(TransitionMap::IsEnable());
    EXPECT_FALSE(TransitionMap::TryGoBack());
    EXPECT_TRUE(TransitionMap::BlockingDialog().empty());

    const Host::Handle<Host::GameObject> copy(loading->gameObject());
    loading->Hide();
    // Back navigation returns as soon as the hide starts, before the fade is over. The second
    // Hide() then falls within the fade and must not complete twice.
    EXPECT_TRUE(TransitionMap::IsEnable());
    loading->Hide();
    Frames(3);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(copy);
}

TEST_F(StockDialogsTest, OptionsSetTheChoiceWithoutClosingAndHideGivesEverythingBack) {
    auto* dialog = Open<Framework::SelectOptionsDialog>(DialogId::GenericOk);
    int chosen = 0;
    // The chosen object has to be stored before the callback runs, because the callback reads it.
    // any_cast throws on a type mismatch, so the buttons below carry plain int values.
    dialog->SetCallback([&] { chosen = std::any_cast<int>(dialog->ChoosenObject); });
    dialog->SetNewButton("Sword", 1);
    dialog->SetNewButton("Bow", 2);
    // Giving a range is what brings the slider into use; closing the dialog switches it off again.
    dialog->SetSliderRange(0.f, 10.f);
    ASSERT_EQ(dialog->Buttons().size(), 2u);
    EXPECT_TRUE(dialog->_slider->gameObject().activeSelf());
    auto* bow = dialog->Buttons()[1].get();
    EXPECT_EQ(bow->GetComponentInChildren<Host::UI::TextLabel>()->text(), "Bow");
    Host::UI::Pointer::Click(bow->gameObject());
    EXPECT_EQ(chosen, 2);
    // The order is still 1 after the click: choosing an option leaves the dialog open, so the user
    // can change the choice.
    EXPECT_EQ(BaseModalDialog::AdditionalSortOrder, 1);

    // The handle is taken before closing because the button list is emptied at once, while the
    // option's object is only checked after a further frame.
    const Host::Handle<Host::GameObject> option(bow->gameObject());
    Press(*dialog, "CloseButton");
    EXPECT_TRUE(dialog->Buttons().empty());
    EXPECT_FALSE(dialog->_slider->gameObject().activeSelf());
    EXPECT_FALSE(dialog->ChoosenObject.has_value());
    Frame();
    EXPECT_FALSE(option);
}

TEST_F(StockDialogsTest, SliderYesHidesThenRunsTheActionThatReadsTheValue) {
    auto* dialog = Open<Framework::SliderSelectValueDialog>(DialogId::GenericSliderValue);
    // The range is set before the value, so 7 already lies within 1 to 20 when it is assigned.
    dialog->SetSliderRange(1.f, 20.f);
    dialog->_slider->SetValue(7.f);
    // Zero lies outside the slider's range, so a callback that never ran could not pass for a
    // valid reading.
    float read = 0.f;
    dialog->SetYesCallback([&] {
        EXPECT_EQ(BaseModalDialog::AdditionalSortOrder, 0);  // hidden first
        read = dialog->Value();
    });
    Press(*dialog, "YesButton");
    EXPECT_FLOAT_EQ(read, 7.f);
}

class LanguageDialogTest : public StockDialogsTest {
protected:
    // The accessors have to be in place before a dialog opens, because the dialog picks its first
    // highlighted button from the saved language. The saves counter tells a changed value from a
    // requested save.
    void SetUp() override {
        StockDialogsTest::SetUp();
        auto& access = UI::Dialog::LanguageSettingsAccess::Current();
        access.currentLanguage = [this] { return saved; };
        access.setCurrentLanguage = [this](SystemLanguage language) { saved = language; };
        access.saveAsync = [this] { ++saves; };
    }
    SystemLanguage saved = SystemLanguage::Spanish;
    int saves = 0;
};

TEST_F(LanguageDialogTest, OpensOnTheSavedLanguageOrTheFirstButton) {
    auto* dialog = Open<UI::Dialog::LanguageDialog>(DialogId::GenericOk);
    ASSERT_NE(dialog->CurrentLanguageButton(), nullptr);
    EXPECT_EQ(dialog->CurrentLanguageButton()->Language(), SystemLanguage::Spanish);
    dialog->Hide();
    // With no German button to match, the dialog falls back to its default button, which is
    // English here.
    saved = SystemLanguage::German;  // no button offers it
    auto* other = Open<UI::Dialog::LanguageDialog>(DialogId::GenericOk);
    EXPECT_EQ(other->CurrentLanguageButton(), other->DefaultSelectButton());
    EXPECT_EQ(other->CurrentLanguageButton()->Language(), SystemLanguage::English);
}

TEST_F(LanguageDialogTest, ApplySavesTheHighlightedLanguageAndReportsIt) {
    auto* dialog = Open<UI::Dialog::LanguageDialog>(DialogId::GenericOk);
    std::vector<std::string> reported;
    dialog->onApplyLanguage = [&](const std::string& name) { reported.push_back(name); };
    // Pressing a language only moves the highlight: the old button's overlay goes off, and nothing
    // is saved until Apply.
    Press(*dialog, "Russian");
    EXPECT_EQ(dialog->CurrentLanguageButton()->Language(), SystemLanguage::Russian);
    EXPECT_FALSE(dialog->GetButtonOfLanguage(SystemLanguage::Spanish)->_selectionOverlayImage->gameObject().activeSelf());
    Press(*dialog, "ApplyButton");
    EXPECT_EQ(saved, SystemLanguage::Russian);
    EXPECT_EQ(saves, 1);
    // The callback receives the language's name in its own spelling, not the enum name.
    EXPECT_EQ(reported, (std::vector<std::string>{"Русский"}));
}

// The callback also fires on a plain close. It reports Spanish, which is still saved, and not the
// highlighted Thai, so a listener can use the value without asking how the dialog ended.
TEST_F(LanguageDialogTest, ClosingWithoutApplyReportsTheLanguageStillInEffect) {
    auto* dialog = Open<UI::Dialog::LanguageDialog>(DialogId::GenericOk);
    std::vector<std::string> reported;
    dialog->onApplyLanguage = [&](const std::string& name) { reported.push_back(name); };
    Press(*dialog, "Thai");
    Press(*dialog, "CloseButton");
    EXPECT_EQ(saved, SystemLanguage::Spanish);
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(reported, (std::vector<std::string>{"Español"}));
}

}  // namespace
