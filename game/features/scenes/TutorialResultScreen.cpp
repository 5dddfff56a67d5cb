/*
 * Drives the control instructions and the result screen, each as a view holding scene handles and
 * a presenter deciding when it changes. FirstTutorialPresenter shows a box, moves on with each
 * tap, and broadcasts "ectut" when it hides, which the tutorial stage waits for before it starts
 * the battle. TutorialResultPresenter takes stars and time through OnWin, and on showing grants
 * the loot bag to the profile and lists its contents. Its Continue button broadcasts
 * "comptutstage" and then loads the menu. Views tolerate missing handles, and presenters check
 * that their view exists.
 */
#include "game/features/scenes/TutorialResultScreen.h"

#include <cmath>

#include "framework/events/Messenger.h"
#include "framework/localization/StringNumber.h"
#include "framework/pooling/PoolFactory.h"
#include "framework/util/TransformExtension.h"
#include "game/core/LootBag.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/EquipmentBag.h"
#include "game/features/items/MaterialBag.h"
#include "game/features/items/Runes.h"
#include "game/features/items/ui/ItemSlotFactory.h"
#include "game/features/items/ui/ItemSlots.h"
#include "game/features/profile/PlayerData.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"
#include "host/platform/Platform.h"
#include "host/platform/RemoteConfig.h"
#include "host/tween/Tween.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"

namespace Framework::Stages {

namespace {
Host::GameObject* TutorialChildAt(const Host::Handle<Host::Transform>& parent, int index) {
    const Host::Transform* root = parent.get();
    // The range check lets callers step one past the last child and get null, which is how
    // ShowNextInstruction notices the end.
    if (!root || index < 0 || index >= root->childCount()) return nullptr;
    return &root->GetChild(index).gameObject();
}
int TutorialChildCount(const Host::Handle<Host::Transform>& parent) {
    const Host::Transform* root = parent.get();
    // A missing parent counts as having no children, so loops over it don't run.
    return root ? root->childCount() : 0;
}
void SetTutorialLabel(const Host::Handle<Host::UI::TextLabel>& label, std::string_view text) {
    if (auto* l = label.get()) l->SetText(std::string(text));
}
}  // namespace

// ---- the instructions

int TutorialStageView::InstructionCount() const { return TutorialChildCount(_instructionTexts); }
Host::GameObject* TutorialStageView::Instruction(int index) const { return TutorialChildAt(_instructionTexts, index); }
Host::GameObject* TutorialStageView::CurrentInstruction() const { return Instruction(_currentInstructionIndex); }

void TutorialStageView::DeactivateInstructions() {
    // Instruction(i) needs no null check here, since i stays below the child count of the same
    // parent.
    for (int i = 0; i < InstructionCount(); ++i) Instruction(i)->SetActive(false);
}

void TutorialStageView::Show() {
    BaseView::Show();
    // One before the first box, so the next ShowNextInstruction lands on child 0.
    _currentInstructionIndex = -1;
    // The boxes' placement at their first highlight is the menu overlays' (InstructionView); here
    // each box stands where the screen lays it out.
    DeactivateInstructions();
}

void TutorialStageView::Hide() {
    BaseView::Hide();
    DeactivateInstructions();
}

// With three boxes the index goes -1, 0, 1, 2 and then 3, where no child exists: the last box is
// already hidden and the call returns false. Only Show takes the index back to the start.
bool TutorialStageView::ShowNextInstruction() {
    if (Host::GameObject* shown = CurrentInstruction()) shown->SetActive(false);
    _currentInstructionIndex = _currentInstructionIndex.get() + 1;
    Host::GameObject* next = CurrentInstruction();
    if (!next) return false;
    next->SetActive(true);
    return true;
}

// The token belongs to the caller, which keeps it for as long as the button should answer. Without
// a button the action is dropped and the token is empty.
Host::ListenerToken TutorialStageView::SetSkipButtonCallback(std::function<void()> action) {
    if (auto* button = _skipButton.get()) return button->onClick.AddListener(std::move(action));
    return {};
}

void TutorialStageView::OnPointerDown(const Host::UI::PointerEventData&) { OnTapToContinue.Invoke(); }

void TutorialStageView::DeclareFields(Host::TypeBuilder<TutorialStageView>& builder) {
    builder.Field("_skipButton", &TutorialStageView::_skipButton).Field("_instructionTexts", &TutorialStageView::_instructionTexts);
}

void FirstTutorialPresenter::AddViews() {
    _view = AddView<TutorialStageView>(true);
    if (_view) KeepListener(_view->SetSkipButtonCallback([this] { OnSkip(); }));
}

void FirstTutorialPresenter::OnShow() {
    if (!_view) return;
    // Counts from the -1 that the view's Show sets, so that Show has to come first; run
    // afterwards, it would hide this box again.
    _view->ShowNextInstruction();
    _tap = _view->OnTapToContinue.Subscribe([this] { OnContinue(); });
}

void FirstTutorialPresenter::OnContinue() {
    // The last box needs one more tap: only the move past it returns false and hides the screen.
    if (_view && _view->ShowNextInstruction()) return;
    Hide();
}

void FirstTutorialPresenter::OnSkip() { Hide(); }

void FirstTutorialPresenter::OnHide() {
    // The tap subscription is replaced before the broadcast, so taps no longer reach OnContinue by
    // the time listeners of "ectut" run.
    _tap = Host::EventSubscription();
    Tallowpine::EventSystem::Messenger::Broadcast("ectut");
}

// ---- the result

namespace {
// A star or mission not yet earned stands greyed until it lights.
constexpr Host::Color kUnlitStar{0.35f, 0.35f, 0.35f, 1.f};

void Tint(Host::UI::Graphic* graphic, const Host::Color& color) {
    if (graphic) graphic->color = color;
}
bool IsWhite(const Host::UI::Graphic* graphic) {
    // Exact comparison works because Dim and Light assign whole colours. Alpha is left out, and a
    // missing graphic counts as not white.
    return graphic && graphic->color.r == 1.f && graphic->color.g == 1.f && graphic->color.b == 1.f;
}
}  // namespace

void ResultStarView::Dim() {
    Tint(GetComponent<Host::UI::Image>(), kUnlitStar);
}
void ResultStarView::Light() {
    Tint(GetComponent<Host::UI::Image>(), Host::Color::white());
}
bool ResultStarView::IsLit() const {
    return IsWhite(GetComponent<Host::UI::Image>());
}

void ResultMissionView::Dim() {
    Tint(_starImage.get(), kUnlitStar);
    Tint(_missionText.get(), kUnlitStar);
}
void ResultMissionView::Light() {
    Tint(_starImage.get(), Host::Color::white());
    Tint(_missionText.get(), Host::Color::white());
}
// Both parts must be white, so a mission line lacking its star or its text never reads as lit,
// even after Light.
bool ResultMissionView::IsLit() const {
    return IsWhite(_starImage.get()) && IsWhite(_missionText.get());
}

void ResultMissionView::DeclareFields(Host::TypeBuilder<ResultMissionView>& builder) {
    builder.Field("_starImage", &ResultMissionView::_starImage)
        .Field("_missionText", &ResultMissionView::_missionText)
        .Field("_effectTransform", &ResultMissionView::_effectTransform);
}

ResultStarView* TutorialResultView::Star(int index) const {
    Host::GameObject* star = TutorialChildAt(_starImages, index);
    return star ? star->GetComponent<ResultStarView>() : nullptr;
}

// Counts stars whose own object is active, so while SetStarNumber's delayed calls are still
// running the result is lower than the number asked for.
int TutorialResultView::ShownStars() const {
    int shown = 0;
    for (int i = 0; i < TutorialChildCount(_starImages); ++i)
        if (ResultStarView* star = Star(i); star && star->IsShown()) ++shown;
    return shown;
}

Host::ListenerToken TutorialResultView::SetContinueCallBack(std::function<void()> action) {
    if (auto* button = _continuteBut.get()) return button->onClick.AddListener(std::move(action));
    return {};
}

void TutorialResultView::SetBattleTimeText(float seconds) {
    // The cast drops the fraction: 95.9 seconds is shown as 95 seconds' worth of minutes and
    // seconds.
    SetTutorialLabel(_battleTimeText, Tallowpine::Localization::StringNumber::SecondsToMinuteText(static_cast<int>(seconds)));
}

void TutorialResultView::SetStarNumber(int stars) {
    // Every star is hidden first, so a smaller number than last time leaves none of the old ones
    // showing.
    for (int i = 0; i < TutorialChildCount(_starImages); ++i)
        if (ResultStarView* star = Star(i)) star->Hide();
    // Three stars are scheduled at 0, 0.5 and 1 second. Zero or a negative number schedules
    // nothing.
    for (int i = 0; i < stars; ++i) {
        // Bound to the view: a screen gone before its last star shows no more.
        Host::Tweens::DelayedCall(TutorialResultPresenter::StarInterval * static_cast<float>(i), [this, i] {
            // Looked up when the call runs, not when it is scheduled. A number above the count of
            // star images finds null here and shows nothing more.
            ResultStarView* star = Star(i);
            if (!star) return;
            if (Host::GameObject* effect = _starEffectTemplate.get())
                if (Host::GameObject* spawned = Tallowpine::Pooling::PoolFactory::Spawn(*effect, {}, Host::Rotation::identity()).get())
                    Tallowpine::Util::TransformExtension::SetParentUI(spawned->transform(), star->transform());
            star->Show();
        }).SetTarget(gameObject());
    }
}

void TutorialResultView::SetGoldText(float amount) {
    // Rounded up, so a part of a coin shows as a whole one: 12.2 reads 13, while 0 stays 0.
    SetTutorialLabel(_goldText, Tallowpine::Localization::StringNumber::IntToText(static_cast<int>(std::ceil(amount))));
}

void TutorialResultView::AddToLootBagList(Host::Transform& slot) {
    // The slot is inactive while it changes parent, scale and depth, and is switched on only when
    // all of them are final.
    slot.gameObject().SetActive(false);
    slot.SetParent(_lootBagContent.get(), true);
    // Scale and depth are relative to the parent, so they are set after SetParent. Flattening z to
    // 0 puts the slot in the content's plane and leaves x and y alone.
    slot.SetLocalScale({1.f, 1.f, 1.f});
    const Host::Vector3 at = slot.localPosition();
    slot.SetLocalPosition({at.x, at.y, 0.f});
    slot.gameObject().SetActive(true);
}

void TutorialResultView::DeclareFields(Host::TypeBuilder<TutorialResultView>& builder) {
    builder.Field("_starEffectTemplate", &TutorialResultView::_starEffectTemplate)
        .Field("_continuteBut", &TutorialResultView::_continuteBut)
        .Field("_starImages", &TutorialResultView::_starImages)
        .Field("_lootBagContent", &TutorialResultView::_lootBagContent)
        .Field("_battleTimeText", &TutorialResultView::_battleTimeText)
        .Field("_goldText", &TutorialResultView::_goldText);
}

// The loot bag comes through a function, asked anew at each showing, so the bag need not exist
// when the presenter is made. loadMenu is called without a check and must hold a callable.
TutorialResultPresenter::TutorialResultPresenter(Tallowpine::UI::BaseScenePresenter& scenePresenter,
                                                 Host::Transform& transform, PlayerData* profile,
                                                 std::function<Items::LootBag*()> lootBag,
                                                 Items::ItemSlotFactory* itemSlotFactory,
                                                 std::function<void()> loadMenu)
    : BaseViewPresenter(scenePresenter, transform),
      _profile(profile),
      _lootBag(std::move(lootBag)),
      _itemSlotFactory(itemSlotFactory),
      _loadMenu(std::move(loadMenu)) {}

void TutorialResultPresenter::AddViews() {
    _view = AddView<TutorialResultView>(true);
    if (_view) KeepListener(_view->SetContinueCallBack([this] { OnEndTutorial(); }));
}

void TutorialResultPresenter::OnWin(int stars, float battleTimeSecs) {
    if (!_view) return;
    _view->SetBattleTimeText(battleTimeSecs);
    _view->SetStarNumber(stars);
}

void TutorialResultPresenter::OnShow() {
    Items::LootBag* bag = _lootBag ? _lootBag() : nullptr;
    // The bag grants itself once, and a second showing lists it no more.
    const bool firstShowing = !_lootApplied;
    // The grant comes before the view check, so the player gets the loot even if no view was made.
    // A showing without a bag leaves _lootApplied false, and a later one with a bag still grants
    // it.
    if (bag && _profile && firstShowing) {
        bag->ApplyOnce(_profile->CurrencyBag, _profile->EquipmentBag, _profile->RuneBag, _profile->MaterialBag);
        _lootApplied = true;
    }
    if (!_view) return;
    _view->SetGoldText(bag ? bag->GetCurrency(Data::CurrencyType::Gold) : 0.f);
    // The gold text above is set at every showing; the slots are added once, since a repeat would
    // append the same loot again.
    if (!bag || !_itemSlotFactory || !firstShowing) return;
    const auto list = [this](Host::Behaviour* slot) {
        if (slot) _view->AddToLootBagList(slot->transform());
    };
    // One slot stands for each entry, with runes and materials carrying their count on it. The
    // helper above passes over a slot the factory did not make.
    for (const auto& item : bag->Items()) list(_itemSlotFactory->CreateItemSlot(item).get());
    for (const auto& rune : bag->Runes())
        if (rune) list(_itemSlotFactory->CreateRuneSlot(rune->Type, rune->Level, bag->GetRuneCount(*rune)).get());
    for (MaterialRuntime* material : bag->Materials())
        if (material) list(_itemSlotFactory->CreateMaterialSlot(material->MaterialType, bag->GetMaterialCount(*material)).get());
}

void TutorialResultPresenter::OnEndTutorial() {
    // Broadcast before the menu is loaded, so its listeners run while this scene is still in
    // place.
    Tallowpine::EventSystem::Messenger::Broadcast("comptutstage");
    const auto experiment = Host::Platform::Get<Host::Platform::IRemoteConfig>().GetValue("android_full_stage_21_10");
    // A note of the experiment group the player finished the tutorial in; nothing went wrong.
    Host::Log::Info("android_full_stage_21_10: " + experiment.value_or(""));
    _loadMenu();
}

}  // namespace Framework::Stages

HOST_REGISTER_TYPE(Framework::Stages::ResultStarView, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Stages::ResultMissionView, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Stages::TutorialStageView, Tallowpine::UI::BaseView);
HOST_REGISTER_TYPE(Framework::Stages::TutorialResultView, Tallowpine::UI::BaseView);
