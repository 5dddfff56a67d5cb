#include "game/features/progression/SwapSkillPresenter.h"

#include <algorithm>

#include "framework/events/Messenger.h"

namespace Framework::Progression {

namespace {
constexpr Data::SkillSlotType kSwapSlotOrder[] = {Data::SkillSlotType::Active_1, Data::SkillSlotType::Active_2,
                                                  Data::SkillSlotType::Active_3};
}

void SwapSkillPresenter::OnShow() {
    WeaponMasteryRuntime* mastery = MasterySource ? MasterySource() : nullptr;
    for (std::size_t i = 0; i < _slots.size(); ++i) _slots[i] = mastery ? mastery->GetEquippedSkill(kSwapSlotOrder[i]) : nullptr;
}

std::vector<WeaponSkillPtr> SwapSkillPresenter::Candidates() const {
    std::vector<WeaponSkillPtr> out;
    WeaponMasteryRuntime* mastery = MasterySource ? MasterySource() : nullptr;
    if (!mastery) return out;
    for (const WeaponSkillPtr& skill : *mastery->GetSkillSet(MasterySkillSet::Active))
        if (skill->Learnt && skill->Equipable && std::find(_slots.begin(), _slots.end(), skill) == _slots.end()) out.push_back(skill);
    return out;
}

void SwapSkillPresenter::SetSlot(int index, WeaponSkillPtr skill) {
    if (index < 0 || index >= static_cast<int>(_slots.size())) return;
    if (skill)
        for (auto& held : _slots)
            if (held == skill) held = nullptr;
    _slots[static_cast<std::size_t>(index)] = std::move(skill);
}

void SwapSkillPresenter::Confirm() {
    WeaponMasteryRuntime* mastery = MasterySource ? MasterySource() : nullptr;
    if (!mastery) return;
    for (std::size_t i = 0; i < _slots.size(); ++i) mastery->EquipSkill(kSwapSlotOrder[i], _slots[i]);
    Tallowpine::EventSystem::Messenger::Broadcast<Data::ItemType>("applyswaski", mastery->MasteryType);
    Hide();
}

}  // namespace Framework::Progression
