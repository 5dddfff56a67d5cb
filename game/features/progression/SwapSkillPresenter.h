#pragma once
// Thin stand-in for the skill-slot editor of the weapon mastery screen: it works on the mastery its
// parent names, offers the learnt `Equipable` active skills that sit in no slot, and on confirm
// writes the three slots back and broadcasts "applyswaski" with the mastery's weapon type (the
// weapon mastery screen saves when it hides).

#include <array>
#include <functional>
#include <vector>

#include "framework/ui/BaseViewPresenter.h"
#include "game/features/progression/WeaponMastery.h"

namespace Framework::Progression {

class SwapSkillPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    using BaseViewPresenter::BaseViewPresenter;

    // The mastery being edited (the parent's current entry's); set by the parent.
    std::function<WeaponMasteryRuntime*()> MasterySource;

    // The slots as edited, in the order `Active_1`, `Active_2`, `Active_3`.
    const std::array<WeaponSkillPtr, 3>& Slots() const { return _slots; }
    // Learnt `Equipable` active skills in no edited slot, in sheet order.
    std::vector<WeaponSkillPtr> Candidates() const;
    // An empty skill empties the slot; a skill already in another slot leaves that one.
    void SetSlot(int index, WeaponSkillPtr skill);
    void Confirm();

protected:
    void AddViews() override {}
    void AddChildren() override {}
    void OnShow() override;

private:
    std::array<WeaponSkillPtr, 3> _slots;
};

}  // namespace Framework::Progression
