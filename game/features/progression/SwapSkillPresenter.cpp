/*
 * Lets the player rearrange active skills between three equipped slots and a list of learnt,
 * unequipped ones. Showing the panel copies the mastery's state into buttons, and taps then change
 * only those buttons: the first tap selects, the second moves, swaps or is refused. Confirming
 * writes the three slots back to the mastery, while closing writes nothing. The selection is a raw
 * pointer to a view button, so it has to be cleared before that button returns to the pool.
 */
#include "game/features/progression/SwapSkillPresenter.h"

#include <algorithm>

#include "framework/events/Messenger.h"

namespace Framework::Progression {

// ---- button ----

void SwapSkillButton::SetWeaponSkill(WeaponSkillPtr skill) {
    _skill = std::move(skill);
    // A null skill leaves the icon, name and empty flag as they were; a caller that wants a blank
    // button uses SetEmpty(true).
    if (!_skill) return;
    _icon = _skill->Icon;
    _name = _skill->LocalizedName();
    SetEmpty(false);
}

// Passing false only clears the flag and shows the icon, so the skill must be set already.
void SwapSkillButton::SetEmpty(bool empty) {
    _empty = empty;
    if (empty) {
        _skill.reset();
        _icon = {};
        _name = LocalizeMasteryText("Empty");
    }
    SetActiveIcon(!empty);
}

// Exchanges what the buttons show, not what they are: slot type and click handler stay put, so a
// skill changes slot by changing button. The selection mark is not exchanged either, and the
// caller clears it.
void SwapSkillButton::Swap(SwapSkillButton& other) {
    std::swap(_skill, other._skill);
    std::swap(_icon, other._icon);
    std::swap(_name, other._name);
    std::swap(_empty, other._empty);
    std::swap(_iconOpaque, other._iconOpaque);
}

// ---- view ----

SwapSkillButton& SwapSkillView::CreateAvailableSkillButton() {
    // Reuses a released button before making one. Either way it is reset to defaults, so the
    // caller must set its skill and click handler again.
    SwapSkillButton* button = nullptr;
    if (!_free.empty()) {
        button = _free.back();
        _free.pop_back();
    } else {
        // The pool owns the buttons through unique_ptr, so the raw pointers in the other two lists
        // stay valid when the pool's vector grows.
        button = _pool.emplace_back(std::make_unique<SwapSkillButton>()).get();
    }
    *button = SwapSkillButton{};
    _available.push_back(button);
    return *button;
}

// Does not touch the available list; each caller takes the button out of it, or the same button
// could be handed out while still listed.
void SwapSkillView::Release(SwapSkillButton* button) {
    button->OnClickEvent = nullptr;
    button->SetEmpty(true);
    _free.push_back(button);
}

void SwapSkillView::ClearAvailableSkillButtons() {
    for (SwapSkillButton* button : _available) Release(button);
    _available.clear();
}

bool SwapSkillView::IsAvailableButton(const SwapSkillButton& button) {
    const bool available = std::find(_available.begin(), _available.end(), &button) != _available.end();
    // Asking also refreshes the empty label, so a tap that gets as far as this check brings the
    // label up to date.
    _emptyLabelShown = _available.empty();
    return available;
}

SwapSkillButton* SwapSkillView::GetAvailableSkillButton(int skillId) const {
    for (SwapSkillButton* button : _available)
        if (button->WeaponSkill() && button->WeaponSkill()->Id == skillId) return button;
    return nullptr;
}

// An id that is not listed changes nothing.
void SwapSkillView::RemoveAvailableSkillButton(int skillId) {
    SwapSkillButton* button = GetAvailableSkillButton(skillId);
    if (!button) return;
    std::erase(_available, button);
    Release(button);
    _emptyLabelShown = _available.empty();
}

SwapSkillButton* SwapSkillView::GetEquipSkillButton(int skillId) {
    for (SwapSkillButton& button : _equipped)
        if (button.WeaponSkill() && button.WeaponSkill()->Id == skillId) return &button;
    return nullptr;
}

void SwapSkillView::RemoveEquipSkillButton(int skillId) {
    if (SwapSkillButton* button = GetEquipSkillButton(skillId)) button->SetEmpty(true);
}

void SwapSkillView::SetEquippedButtonHighlight(bool on) {
    for (SwapSkillButton& button : _equipped) button.SetActiveHighlight(on);
}

// ---- presenter ----

void SwapSkillPresenter::AddViews() {
    _view = std::make_unique<SwapSkillView>();
    _view->SetConfirmButtonCallback([this] { OnConfirmSwapSkill(); });
    _view->SetCloseButtonCallback([this] { OnCloseSwapSkillPanel(); });
    constexpr Data::SkillSlotType kSlots[] = {Data::SkillSlotType::Active_1, Data::SkillSlotType::Active_2, Data::SkillSlotType::Active_3};
    for (std::size_t i = 0; i < 3; ++i) {
        SwapSkillButton& button = _view->EquippedSkillButtons()[i];
        button.SkillSlotType = kSlots[i];
        button.OnClickEvent = [this](SwapSkillButton& tapped) { OnSelectSwapButton(tapped); };
    }
}

// Rebuilds every button from the mastery, so moves left unconfirmed at an earlier showing are
// forgotten. Without a mastery the slots are blank and the list is empty.
void SwapSkillPresenter::OnShow() {
    if (!_view) AddViews();
    WeaponMasteryRuntime* mastery = MasterySource ? MasterySource() : nullptr;
    for (SwapSkillButton& button : _view->EquippedSkillButtons()) {
        button.SetActiveHighlight(false);
        button.SetActiveSelection(false);
        if (WeaponSkillPtr skill = mastery ? mastery->GetEquippedSkill(button.SkillSlotType) : nullptr)
            button.SetWeaponSkill(std::move(skill));
        else
            button.SetEmpty(true);
    }
    _view->ClearAvailableSkillButtons();
    if (mastery)
        if (const auto* actives = mastery->GetSkillSet(MasterySkillSet::Active))
            for (const WeaponSkillPtr& skill : *actives) {
                if (!skill || !skill->Equipable || !skill->Learnt) continue;
                Data::SkillSlotType slot;
                // A skill that already sits in a slot is left out, so it does not appear on both
                // sides; the slot value itself is not used.
                if (mastery->TryGetSkillSlotType(skill->Id, slot)) continue;
                SwapSkillButton& button = _view->CreateAvailableSkillButton();
                button.SetWeaponSkill(skill);
                button.OnClickEvent = [this](SwapSkillButton& tapped) { OnSelectSwapButton(tapped); };
            }
    _selected = nullptr;
}

void SwapSkillPresenter::OnHide() {
    // Comes before the list is cleared, as the selected button may be one of those going back to
    // the pool.
    DropSelection();
    if (!_view) return;
    _view->SetEquippedButtonHighlight(false);
    _view->ClearAvailableSkillButtons();
}

void SwapSkillPresenter::DropSelection() {
    if (_selected) _selected->SetActiveSelection(false);
    _selected = nullptr;
}

// Also ends the selection, so the next tap starts a new move.
void SwapSkillPresenter::RefuseMove() {
    if (_view) _view->SetEquippedButtonHighlight(false);
    DropSelection();
    if (AutoHideNotice) AutoHideNotice(GetLocalizedString("Noti_CannotSwapSkill"));
}

void SwapSkillPresenter::OnSelectSwapButton(SwapSkillButton& tapped) {
    if (!_view) return;
    // A move has to start from a skill; an empty slot can only be its target.
    if (!_selected && tapped.Empty()) return;
    const bool tappedAvailable = _view->IsAvailableButton(tapped);
    // Two list buttons have no slot between them to change. A second tap on the same list button
    // ends here as well.
    if (_selected && tappedAvailable && _view->IsAvailableButton(*_selected)) {
        RefuseMove();
        return;
    }
    if (!_selected) {
        _selected = &tapped;
        tapped.SetActiveSelection(true);
        if (tappedAvailable) {
            _view->SetEquippedButtonHighlight(true);
        } else {
            // From a slot, the other two slots light up as targets. A list button is accepted too,
            // though it gets no highlight.
            for (SwapSkillButton& button : _view->EquippedSkillButtons()) button.SetActiveHighlight(&button != &tapped);
        }
        return;
    }
    // Only an equipped button can get here, since a list button tapped twice was refused above.
    if (_selected == &tapped) {
        RefuseMove();
        return;
    }
    SwapSkillButton& selected = *_selected;
    if (tapped.Empty()) {
        // Holds the skill before its source button is emptied, which resets that button's own
        // pointer.
        WeaponSkillPtr skill = selected.WeaponSkill();
        if (_view->IsAvailableButton(selected)) {
            _selected = nullptr;  // the button goes back to the pool
            _view->RemoveAvailableSkillButton(skill->Id);
        } else {
            selected.SetActiveSelection(false);
            selected.SetEmpty(true);
        }
        tapped.SetWeaponSkill(std::move(skill));
    } else {
        // Covers slot with slot and slot with list. With A in Active_1 and B in Active_3, tapping
        // both leaves B in Active_1 and A in Active_3; against a list button, the slot's old skill
        // takes its place in the list.
        selected.SetActiveSelection(false);
        selected.Swap(tapped);
    }
    _view->SetEquippedButtonHighlight(false);
    _selected = nullptr;
}

void SwapSkillPresenter::OnConfirmSwapSkill() {
    WeaponMasteryRuntime* mastery = MasterySource ? MasterySource() : nullptr;
    if (mastery && _view) {
        // Every slot is written, with null for an empty one, so a skill moved out of a slot does
        // not linger there. The broadcast follows the loop so that listeners find all three slots
        // written.
        for (SwapSkillButton& button : _view->EquippedSkillButtons())
            mastery->EquipSkill(button.SkillSlotType, button.Empty() ? nullptr : button.WeaponSkill());
        Tallowpine::EventSystem::Messenger::Broadcast<Data::ItemType>("applyswaski", mastery->MasteryType);
    }
    Hide();
}

// The mastery is left untouched, so the moves made on the buttons are discarded.
void SwapSkillPresenter::OnCloseSwapSkillPanel() {
    DropSelection();
    Hide();
}

}  // namespace Framework::Progression
