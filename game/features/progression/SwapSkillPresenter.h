#pragma once
// The skill-swap panel of the weapon-mastery screen: three equipped buttons (the mastery's active
// slots) and a list of the learnt, equipable active skills in no slot. Two taps move or swap a
// skill; only the panel's buttons change until confirm writes the three slots back to the
// mastery and broadcasts "applyswaski" with its weapon type (the mastery screen saves on hide).

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/BaseViewPresenter.h"
#include "game/features/progression/WeaponMastery.h"

namespace Framework::Progression {

// One button of the panel: an equipped slot or an offered skill.
class SwapSkillButton {
public:
    // For the three equipped buttons, the slot they stand for.
    Data::SkillSlotType SkillSlotType = Data::SkillSlotType::Active_1;
    std::function<void(SwapSkillButton&)> OnClickEvent;

    const WeaponSkillPtr& WeaponSkill() const { return _skill; }
    // A skill shows its icon and name and makes the button no longer empty; none changes only the
    // stored skill.
    void SetWeaponSkill(WeaponSkillPtr skill);
    bool Empty() const { return _empty; }
    // True drops the skill, makes the icon transparent and shows the localized "Empty".
    void SetEmpty(bool empty);
    void SetActiveIcon(bool opaque) { _iconOpaque = opaque; }
    void SetActiveSelection(bool on) { _selected = on; }
    void SetActiveHighlight(bool on) { _highlighted = on; }
    // The two buttons exchange icon, name and skill.
    void Swap(SwapSkillButton& other);
    void Click() {
        if (OnClickEvent) OnClickEvent(*this);
    }

    const ImageHandle& Icon() const { return _icon; }
    const std::string& SkillName() const { return _name; }
    bool IconOpaque() const { return _iconOpaque; }
    bool Selected() const { return _selected; }
    bool Highlighted() const { return _highlighted; }

private:
    WeaponSkillPtr _skill;
    ImageHandle _icon;
    std::string _name;
    bool _empty = true, _iconOpaque = false, _selected = false, _highlighted = false;
};

class SwapSkillView {
public:
    // A pooled button added to the available list.
    SwapSkillButton& CreateAvailableSkillButton();
    void ClearAvailableSkillButtons();
    bool IsAvailableButton(const SwapSkillButton& button);
    SwapSkillButton* GetAvailableSkillButton(int skillId) const;
    void RemoveAvailableSkillButton(int skillId);
    SwapSkillButton* GetEquipSkillButton(int skillId);
    void RemoveEquipSkillButton(int skillId);
    void SetEquippedButtonHighlight(bool on);
    void SetConfirmButtonCallback(std::function<void()> callback) { _confirm = std::move(callback); }
    void SetCloseButtonCallback(std::function<void()> callback) { _close = std::move(callback); }
    void PressConfirm() const {
        if (_confirm) _confirm();
    }
    void PressClose() const {
        if (_close) _close();
    }

    std::array<SwapSkillButton, 3>& EquippedSkillButtons() { return _equipped; }
    const std::vector<SwapSkillButton*>& AvailableSkillButtons() const { return _available; }
    // The "Empty" label of the available list: shown while the list is empty.
    bool EmptyLabelShown() const { return _emptyLabelShown; }

private:
    void Release(SwapSkillButton* button);

    std::array<SwapSkillButton, 3> _equipped;
    std::vector<std::unique_ptr<SwapSkillButton>> _pool;  // every button ever made, for reuse
    std::vector<SwapSkillButton*> _free, _available;
    std::function<void()> _confirm, _close;
    bool _emptyLabelShown = true;
};

class SwapSkillPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    using BaseViewPresenter::BaseViewPresenter;

    // The mastery being edited (the parent's current entry's); set by the parent.
    std::function<WeaponMasteryRuntime*()> MasterySource;
    // The auto-hiding notice (none: not shown).
    std::function<void(const std::string& text)> AutoHideNotice;

    SwapSkillView* View() const { return _view.get(); }
    const SwapSkillButton* Selected() const { return _selected; }

    void OnSelectSwapButton(SwapSkillButton& tapped);
    void OnConfirmSwapSkill();
    void OnCloseSwapSkillPanel();

protected:
    void AddViews() override;
    void AddChildren() override {}
    void OnShow() override;
    void OnHide() override;

private:
    void DropSelection();
    void RefuseMove();

    std::unique_ptr<SwapSkillView> _view;
    SwapSkillButton* _selected = nullptr;
};

}  // namespace Framework::Progression
