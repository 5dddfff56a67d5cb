/*
 * Computes what charge skills give and cost at a level, and keeps the registry that groups them by
 * charge level. Build comes first: it registers a runtime per charge level and fills it from the
 * rows, and the lookups and the unlock check then walk those lists. Skills are held by shared
 * pointer, so a runtime's applied skill and its list entry are one object, and a level gained
 * through either shows in both.
 */
#include "game/features/progression/ChargeMastery.h"

#include <algorithm>

#include "framework/events/Messenger.h"
#include "framework/localization/LocalizationService.h"
#include "framework/util/EnumNames.h"
#include "framework/util/TextFormat.h"
#include "game/data/tables/EnumCollection.h"
#include "game/data/tables/FormulaHelper.h"
#include "game/features/progression/WeaponMastery.h"
#include "host/log/Log.h"

namespace Framework::Progression {

// The needed fields are taken from the row, which is not kept. The skill starts unlearnt at level
// 0; Learn moves it to 1.
ChargeSkillRuntime::ChargeSkillRuntime(const ChargeSkillModel& model, ImageHandle icon)
    : Id(model.SkillId), ChargeLevel(model.ChargeLevel), Name(model.NameKey), DescKey(model.DescKey), PrefabPath(model.PrefabPath),
      LevelRequirement(model.LevelRequirement), MaxLevel(model.MaxLevel), UnlockCost(model.UnlockCost), Cost(model.Cost),
      Currency(model.Currency), Icon(std::move(icon)), BaseValues(model.BaseValues), PerLevelValues(model.UpgradeValues),
      currentValues_(model.BaseValues.size()) {}

std::string ChargeSkillRuntime::LocalizedName() const { return LocalizeMasteryText(Name); }

const std::vector<float>& ChargeSkillRuntime::GetCurrentUpgradableValues(int level) {
    currentValues_.resize(BaseValues.size());
    // Growth counts from level 1, so levels 0 and 1 both give the base values. A base of 50 with 5
    // per level gives 50 + 5 x 2 = 60 at level 3.
    const auto steps = static_cast<float>(std::max(0, level - 1));
    for (std::size_t i = 0; i < BaseValues.size(); ++i)
        currentValues_[i] = BaseValues[i] + (i < PerLevelValues.size() ? PerLevelValues[i] : 0.f) * steps;
    // This refers to the skill's own list, which the next call overwrites, GetDescriptionByLevel
    // included. Copy the values before asking for another level.
    return currentValues_;
}

std::string ChargeSkillRuntime::GetDescriptionByLevel(int level) {
    std::vector<Tallowpine::Util::FormatArg> args;
    for (float value : GetCurrentUpgradableValues(level)) args.emplace_back(value / 100.f);
    // A value of 60 reaches the text as 0.6. Without a localization service the key itself serves
    // as the format text.
    if (auto manager = Tallowpine::Localization::LocalizationService::Current()) return manager->GetLocalizedString(DescKey, args);
    return Tallowpine::Util::Format(DescKey, args);
}

int ChargeSkillRuntime::CurrentLevelUpCost() const { return Data::FormulaHelper::GetChargeUpgradeCost(static_cast<float>(Cost), CurrentLevel); }
// NextLevel stops at MaxLevel, so at the maximum this equals CurrentLevelUpCost.
int ChargeSkillRuntime::NextLevelUpCost() const { return Data::FormulaHelper::GetChargeUpgradeCost(static_cast<float>(Cost), NextLevel()); }

bool ChargeMasteryRuntime::TryGetSkill(int id, ChargeSkillPtr& out) const {
    for (const auto& s : Skills)
        if (s->Id == id) {
            out = s;
            return true;
        }
    // A miss clears the result, so a pointer from an earlier lookup cannot linger in it.
    out = nullptr;
    return false;
}

void ChargeMasteryDatabase::AddChargeMastery(Data::ChargeLevel level, std::shared_ptr<ChargeMasteryRuntime> runtime) {
    for (const auto& m : ChargeMasteries)
        if (m->ChargeLevel == level) {
            Host::Log::Error("Charge level already exists " + Tallowpine::Util::EnumToString(level));
            return;
        }
    // The argument replaces whatever level the runtime carried, since the duplicate check and the
    // lookup both compare this field.
    runtime->ChargeLevel = level;
    ChargeMasteries.push_back(std::move(runtime));
}

bool ChargeMasteryDatabase::TryGetChargeMastery(Data::ChargeLevel level, std::shared_ptr<ChargeMasteryRuntime>& out) const {
    for (const auto& m : ChargeMasteries)
        if (m->ChargeLevel == level) {
            out = m;
            return true;
        }
    Host::Log::Error("Charge Level does not exist " + Tallowpine::Util::EnumToString(level));
    out = nullptr;
    return false;
}

// A skill is announced again on each call until it is learnt. The requirement is inclusive: 5 is
// met at player level 5. Listeners get a plain pointer; the database keeps ownership.
void ChargeMasteryDatabase::ValidateUnlockLevel(int playerLevel) const {
    for (const auto& mastery : ChargeMasteries)
        for (const auto& skill : mastery->Skills)
            if (!skill->Learnt && playerLevel >= skill->LevelRequirement)
                Tallowpine::EventSystem::Messenger::Broadcast<ChargeSkillRuntime*>("unlchski", skill.get());
}

void ChargeMasteryDatabase::Build(const std::vector<std::shared_ptr<ChargeSkillModel>>& rows,
                                  const std::function<ImageHandle(const std::string&)>& icon) {
    for (const Data::ChargeLevel level : Data::EnumCollection::ChargeLevels()) {
        auto runtime = std::make_shared<ChargeMasteryRuntime>(level);
        // The registry shares this runtime, so the skills added below appear in it. If the level
        // is already registered, the new runtime is filled but then dropped, and the earlier one
        // stays.
        AddChargeMastery(level, runtime);
        for (const auto& row : rows) {
            if (row->ChargeLevel != level) continue;
            auto skill = std::make_shared<ChargeSkillRuntime>(*row, icon(row->IconName));
            runtime->AddSkill(skill);
            if (row->LevelRequirement == 1) {
                skill->Learn();
                // Every row with requirement 1 is learnt, but a later one takes over as the
                // applied skill. A level without such a row keeps a null SelectedSkill.
                runtime->SelectedSkill = skill;
            }
        }
    }
}

}  // namespace Framework::Progression
