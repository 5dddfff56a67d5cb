/*
 * Turns sheet rows into the mastery and skill objects the game runs on, and carries out what is
 * done to them afterwards. Build makes the skills first and hands the same shared objects to the
 * mastery of their weapon type, so a change to a skill shows in every list or slot that holds it.
 * Experience goes through a counter whose results are copied into plain fields, and must be copied
 * again after each change to it. Learnt stat passives are pushed into a stat group under the
 * skill's address as source, which is also how they are taken out. The skeleton load is a
 * coroutine that overlapping requests share.
 */
#include "game/features/progression/WeaponMastery.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "framework/localization/LocalizationService.h"
#include "framework/util/EnumNames.h"
#include "framework/util/IListExtension.h"
#include "framework/util/TextFormat.h"
#include "game/data/tables/Config.h"
#include "game/data/tables/EnumCollection.h"
#include "game/data/tables/FormulaHelper.h"
#include "host/assets/Assets.h"
#include "host/log/Log.h"
#include "host/skeleton/SkeletonDataCache.h"

namespace Framework::Progression {

using Data::SkillSlotType;
using Tallowpine::Util::EnumName;

namespace {

// The slots a mastery owns. The default constructor puts exactly these into SlotSkills, and
// equipping looks a slot up without inserting, so a slot left out here is refused later.
constexpr SkillSlotType kMasterySlots[] = {SkillSlotType::Active_1, SkillSlotType::Active_2, SkillSlotType::Active_3};

// With no localization service the key itself serves as the format string, so a key without
// placeholders comes back as it is.
std::string LocalizeMasteryFormat(const std::string& key, std::span<const Tallowpine::Util::FormatArg> args) {
    if (auto manager = Tallowpine::Localization::LocalizationService::Current()) return manager->GetLocalizedString(key, args);
    return Tallowpine::Util::Format(key, args);
}

// The stat modifier type named by a passive's tag, if it names one.
std::optional<Tallowpine::Stat::StatModType> MasteryModTypeNamed(const std::string& name) {
    using Tallowpine::Stat::StatModType;
    for (StatModType type : {StatModType::Flat, StatModType::PercentAdd, StatModType::PercentMul})
        if (Tallowpine::Stat::ToString(type) == name) return type;
    if (name == "PercentMult") return StatModType::PercentMul;  // the sheets' spelling
    return std::nullopt;
}

}  // namespace

std::string LocalizeMasteryText(const std::string& key) {
    if (auto manager = Tallowpine::Localization::LocalizationService::Current()) return manager->GetLocalizedString(key);
    return key;
}

// ---- skill ----

WeaponSkillRuntime::WeaponSkillRuntime(const SkillModel& model, ImageHandle icon)
    : MasteryType(model.MasteryType), SkillSet(model.SkillSet), Id(model.SkillId), Equipable(model.Equipable), MaxLevel(model.MaxLevel),
      Name(model.NameKey), DescKey(model.DescKey), PrefabPath(model.PrefabPath), Tags(model.Tags), BaseCooldown(model.Cooldown),
      RequiredMasteryLevel(model.UnlockLevel), UnlockCost(model.UnlockCost), BaseValue(model.BaseValue),
      UpgradePerLevel(model.UpgradePerLevel), BaseUpgradePrice(model.BaseUpgradePrice), UpgradeCurrency(model.UpgradeCurrency),
      RequirePoint(model.RequirePoint), Icon(std::move(icon)) {}

// The value goes in as a number, so any number format written in the localized text decides how it
// looks.
std::string WeaponSkillRuntime::Description() const {
    const Tallowpine::Util::FormatArg args[] = {GetUpgradeValue(CurrentLevel)};
    return LocalizeMasteryFormat(DescKey, args);
}

// The value is turned into text before the description is filled in. With BaseValue 10 and
// UpgradePerLevel 2.5, level 4 gives 10 + 2.5 * 4 = 20, which is inserted as "20.00".
std::string WeaponSkillRuntime::GetDescriptionByLevel(int level) const {
    const Tallowpine::Util::FormatArg args[] = {Tallowpine::Util::Format("{0:F}", GetUpgradeValue(level))};
    return LocalizeMasteryFormat(DescKey, args);
}

// The level is the one being bought, not the one held: NextUpgradeCost passes NextLevel(), so a
// skill at 3 of 10 asks for the cost of 4, and one at 10 asks for 10 again.
float WeaponSkillRuntime::GetUpgradeCost(int level) const {
    return Data::FormulaHelper::GetSkillUpgradeCost(UpgradeCurrency, BaseUpgradePrice, level);
}

bool WeaponSkillRuntime::HasTag(const std::string& tag) const { return std::find(Tags.begin(), Tags.end(), tag) != Tags.end(); }

std::string WeaponSkillRuntime::ToString() const {
    return Tallowpine::Util::Format("{0}: {1}, Name:{2}, {3}: {4}, {5}: {6}, {7}: {8}", "Id", Id, LocalizedName(), "MasteryType",
                                    EnumName(MasteryType), "SkillSet", EnumName(SkillSet), "Name", LocalizedName());
}

// ---- mastery ----

WeaponMasteryRuntime::WeaponMasteryRuntime() {
    // Every slot gets an entry at once, with no skill. The lookups below treat a missing entry as
    // an unknown slot, not as an empty one.
    for (SkillSlotType slot : kMasterySlots) SlotSkills.emplace(slot, nullptr);
}

WeaponMasteryRuntime::WeaponMasteryRuntime(const WeaponMasteryModel& model, const std::vector<std::shared_ptr<ExpData>>& expRows,
                                           ImageHandle icon)
    : WeaponMasteryRuntime() {
    MasteryType = model.MasteryType;
    UnlockLevel = model.UnlockLevel;
    UnlockCost = model.UnlockCost;
    NameKey = model.NameKey;
    SkeletonAsset = model.SkeletonAsset;
    AnimationPrefix = model.AnimationPrefix;
    WeaponSubAnimationPrefix = model.WeaponSubAnimationPrefix;
    EffectPrefabPath = model.EffectPath;
    BasicAttack = model.BasicAttack;
    JumpAttack = model.JumpAttack;
    LandingAttack = model.LandingAttack;
    Dash = model.Dash;
    Ultimate = model.Ultimate;
    Icon = std::move(icon);
    ExpRows = expRows;
    // Without rows no counter is made: the mastery stays at its default level and experience is
    // only summed in ExpAmount. With rows, each pointer must be set, since the rows are copied by
    // value into the counter's own table.
    if (!expRows.empty()) {
        std::vector<ExpData> rows;
        rows.reserve(expRows.size());
        for (const auto& row : expRows) rows.push_back(*row);
        exp_ = std::make_shared<Framework::ExpHandler>(std::move(rows));
    }
    RefreshExpFields();
}

// Without a counter the fields keep what they hold, so values set by hand on a default-built
// mastery survive.
void WeaponMasteryRuntime::RefreshExpFields() {
    if (!exp_) return;
    CurrentLevel = exp_->CurrentLevel();
    ExpProgress = exp_->CurrentLevelProgress();
    ExpAmount = exp_->TotalAmountFloat();
}

// Without a counter only the total is stored; level and progress do not move.
void WeaponMasteryRuntime::SetExp(float amount) {
    if (!exp_) {
        ExpAmount = amount;
        return;
    }
    // The counter has to change first, as the refresh reads level, progress and total back from
    // it.
    exp_->SetAmount(amount, true);
    RefreshExpFields();
}

void WeaponMasteryRuntime::AddExp(float amount) {
    if (!exp_) {
        ExpAmount += amount;
        return;
    }
    exp_->Add(amount, true);
    RefreshExpFields();
}

// Counts bought points only; RemainingPoint is raised separately through GainSkillPoint. With a
// limit of 5 and 4 already bought, adding 3 stores 5, and a negative amount stops at 0. The inner
// max keeps the upper bound from falling below the lower one, which std::clamp does not allow.
void WeaponMasteryRuntime::IncreasePurchaseSkillPoint(int points) {
    PurchasedSkillPoint = std::clamp(PurchasedSkillPoint + points, 0, std::max(0, MaxBuyPoint()));
}

int WeaponMasteryRuntime::PointPrice() { return Data::Config::MasteryPointPrice; }
int WeaponMasteryRuntime::MaxBuyPoint() { return Data::Config::MaxMasteryBuyPoints; }

// The skill must not be null. It is copied into its set before being moved into Skills, because
// the first line still reads it; both lists then share one object.
void WeaponMasteryRuntime::AddSkill(WeaponSkillPtr skill) {
    SkillSets[skill->SkillSet].push_back(skill);
    Skills.push_back(std::move(skill));
}

const std::vector<WeaponSkillPtr>* WeaponMasteryRuntime::GetSkillSet(MasterySkillSet set) const {
    auto it = SkillSets.find(set);
    // The pointer refers to storage inside this mastery, so it is good only while the mastery
    // lives, and a loop over the list must not call AddSkill for the same set.
    return it == SkillSets.end() ? &noSkills_ : &it->second;
}

// The result is cleared first, so a failed search never leaves an earlier skill in it. A set
// without skills is logged as an error, while an id missing from an existing set just returns
// false.
bool WeaponMasteryRuntime::TryGetSkill(MasterySkillSet set, int skillId, WeaponSkillPtr& out) const {
    out = nullptr;
    auto it = SkillSets.find(set);
    if (it == SkillSets.end()) {
        Host::Log::Error("Skill set does not exist");
        return false;
    }
    for (const auto& s : it->second)
        if (s->Id == skillId) {
            out = s;
            return true;
        }
    return false;
}

// Several skills may carry the tag; the first one added to the set wins.
bool WeaponMasteryRuntime::TryGetSkill(MasterySkillSet set, const std::string& tag, WeaponSkillPtr& out) const {
    out = nullptr;
    auto it = SkillSets.find(set);
    if (it == SkillSets.end()) {
        Host::Log::Error("Skill set does not exist");
        return false;
    }
    for (const auto& s : it->second)
        if (s->HasTag(tag)) {
            out = s;
            return true;
        }
    return false;
}

// Stores the skill as given, null included. Whether it is learnt, equipable or already in another
// slot is for the caller to settle beforehand.
void WeaponMasteryRuntime::EquipSkill(SkillSlotType slot, WeaponSkillPtr skill) {
    auto it = SlotSkills.find(slot);
    if (it == SlotSkills.end()) {
        Host::Log::Error("Slot type does not exist " + Tallowpine::Util::EnumToString(slot));
        return;
    }
    it->second = std::move(skill);
}

void WeaponMasteryRuntime::UnequipSkill(SkillSlotType slot) {
    auto it = SlotSkills.find(slot);
    if (it == SlotSkills.end()) {
        Host::Log::Error("Slot type does not exist " + Tallowpine::Util::EnumToString(slot));
        return;
    }
    // The entry is emptied, not erased, because EquipSkill accepts only slots that are still in
    // the map.
    it->second = nullptr;
}

std::vector<SkillSlotType> WeaponMasteryRuntime::EquippedSlotTypes() const {
    std::vector<SkillSlotType> slots;
    for (const auto& [slot, skill] : SlotSkills) slots.push_back(slot);
    return slots;
}

// Empty slots yield null entries, so the result lines up index by index with EquippedSlotTypes and
// callers must test each skill.
std::vector<WeaponSkillPtr> WeaponMasteryRuntime::EquippedSkills() const {
    std::vector<WeaponSkillPtr> skills;
    for (const auto& [slot, skill] : SlotSkills) skills.push_back(skill);
    return skills;
}

WeaponSkillPtr WeaponMasteryRuntime::GetEquippedSkill(SkillSlotType slot) const {
    auto it = SlotSkills.find(slot);
    return it == SlotSkills.end() ? nullptr : it->second;
}

// Unlike TryGetSkill, an unknown slot leaves the caller's variable untouched, and true can still
// come with a null skill.
bool WeaponMasteryRuntime::TryGetEquippedSkill(SkillSlotType slot, WeaponSkillPtr& skill) const {
    auto it = SlotSkills.find(slot);
    if (it == SlotSkills.end()) return false;
    skill = it->second;
    return true;
}

bool WeaponMasteryRuntime::TryGetSkillSlotType(int skillId, SkillSlotType& slot) const {
    for (const auto& [type, skill] : SlotSkills)
        if (skill && skill->Id == skillId) {
            slot = type;
            return true;
        }
    // The fallback is a real slot too, so only the return value tells whether the skill was found.
    slot = SkillSlotType::Active_1;
    return false;
}

// Compares objects, not ids: a skill from a DeepCopy has the same id but does not count as
// equipped here, whereas TryGetSkillSlotType would find it.
bool WeaponMasteryRuntime::IsEquipped(const WeaponSkillRuntime& skill) const {
    for (const auto& [type, held] : SlotSkills)
        if (held.get() == &skill) return true;
    return false;
}

// Goes through every passive, learnt or not, so one that was unlearnt since the last call also
// loses its modifier. The source is the skill's address, so the modifiers must have been added
// from these same skill objects.
void WeaponMasteryRuntime::RemoveStatPassiveFromPlayer(Attributes::IStatGroup& stats) const {
    for (const auto& skill : *GetSkillSet(MasterySkillSet::Passive)) stats.RemoveModifiersFromSource(skill.get());
}

// Can be called after any change to the passives. Although the method is const, it updates the
// modifier cached on each skill, since the mastery only holds pointers to them.
void WeaponMasteryRuntime::ReApplyStatPassive(Attributes::IStatGroup& stats) const {
    // Clearing first keeps repeated calls from stacking the same bonus.
    RemoveStatPassiveFromPlayer(stats);
    for (const auto& skill : *GetSkillSet(MasterySkillSet::Passive)) {
        if (!skill->Learnt || !skill->HasTag("Stat")) continue;
        // Tags are read by position: the second names the stat and the third the modifier type.
        // The size test comes first so a short list is never indexed past its end.
        const auto type = skill->Tags.size() > 2 ? MasteryModTypeNamed(skill->Tags[2]) : std::nullopt;
        if (skill->Tags.size() < 2 || skill->Tags[1].empty() || !type) {
            // Such rows are not shipped; one that slips through adds nothing rather than a wrong stat.
            if (!skill->StatTagsReported)
                Host::Log::Warning("Stat passive " + std::to_string(skill->Id) + " lacks its stat or modifier type");
            skill->StatTagsReported = true;
            continue;
        }
        // Sheet values are in hundredths, for flat modifiers as well: BaseValue 5 with
        // UpgradePerLevel 2 at level 3 gives 11, applied as 0.11.
        const float value = skill->GetUpgradeValue(skill->CurrentLevel) / 100.f;
        // A new modifier is made only when the value or type differs from the cached one, for
        // instance after a level-up. The stat key is renewed only along with it.
        if (!skill->PassiveModifier || skill->PassiveModifier->Value() != value || skill->PassiveModifier->Type() != *type) {
            skill->PassiveStat = Attributes::StatKey(skill->Tags[1]);
            skill->PassiveModifier = std::make_shared<Attributes::StatModifier>(value, *type, skill.get());
        }
        stats.AddModifier(skill->PassiveStat, skill->PassiveModifier, skill.get());
    }
}

// Skill points, the unlocked flag and the equipped slots are not carried over, so the copy starts
// with the defaults. The skill copies do keep their learnt state and level. A finished or running
// skeleton load is not shared either; the copy only takes over the loader.
std::shared_ptr<WeaponMasteryRuntime> WeaponMasteryRuntime::DeepCopy() const {
    auto copy = std::make_shared<WeaponMasteryRuntime>();
    copy->MasteryType = MasteryType;
    copy->UnlockLevel = UnlockLevel;
    copy->UnlockCost = UnlockCost;
    copy->NameKey = NameKey;
    copy->SkeletonAsset = SkeletonAsset;
    copy->AnimationPrefix = AnimationPrefix;
    copy->WeaponSubAnimationPrefix = WeaponSubAnimationPrefix;
    copy->EffectPrefabPath = EffectPrefabPath;
    copy->BasicAttack = BasicAttack;
    copy->LandingAttack = LandingAttack;
    copy->JumpAttack = JumpAttack;
    copy->Dash = Dash;
    copy->Ultimate = Ultimate;
    copy->Icon = Icon;
    copy->ExpRows = ExpRows;
    copy->SkeletonLoader = SkeletonLoader;
    if (exp_) {
        copy->exp_ = exp_->Clone();
        // The clone brings the original's experience along, so it is set back to zero before the
        // fields are read from it.
        copy->exp_->SetAmount(0, false);
        copy->RefreshExpFields();
    }
    // AddSkill is used so that Skills and SkillSets of the copy point to the same new objects.
    for (const auto& skill : Skills) copy->AddSkill(skill->ShallowCopy());
    return copy;
}

// Static and given the state by shared pointer, so a suspended load does not depend on the mastery
// still being there. The first request runs the loader; those arriving meanwhile wait and get the
// same asset or the same exception.
Host::Task<SkeletonDataHandle> WeaponMasteryRuntime::LoadSkeleton(std::shared_ptr<SkeletonLoad> state,
                                                                  std::function<Host::Task<SkeletonDataHandle>()> loader) {
    if (state->loading) {
        // The frame keeps `state` alive; the condition holds a plain pointer, since a temporary in
        // a co_await with an owning capture is destroyed twice by this compiler.
        const SkeletonLoad* load = state.get();
        co_await Host::WaitWhile([load] { return load->loading; });
        if (state->failure) std::rethrow_exception(state->failure);
        co_return state->asset;
    }
    // A failed load, or one that yields nothing, leaves the asset null, so the next request after
    // it tries again.
    if (!state->asset) {
        state->loading = true;
        state->failure = nullptr;
        try {
            state->asset = co_await loader();
        } catch (...) {
            state->failure = std::current_exception();
            // The flag must be cleared on failure too, otherwise the waiting requests and all
            // later ones would wait forever.
            state->loading = false;
            throw;
        }
        state->loading = false;
    }
    co_return state->asset;
}

// Not a coroutine itself: everything needed is copied here, before the load starts. The default
// loader owns its copy of the key, so later changes to SkeletonAsset do not reach a load under
// way.
Host::Task<SkeletonDataHandle> WeaponMasteryRuntime::GetSkeletonData() {
    auto loader = SkeletonLoader;
    if (!loader) loader = [key = SkeletonAsset] { return Host::Skeleton::SkeletonDataCache::LoadAsync(key); };
    return LoadSkeleton(skeleton_, std::move(loader));
}

// ---- registry ----

WeaponMasteryDatabase::WeaponMasteryDatabase() {
    for (Data::CharacterType hero : {Data::CharacterType::Warrior, Data::CharacterType::Witch, Data::CharacterType::Fighter}) {
        CharacterRemainingPoint[hero] = 1;
        CharacterPurchasedSkillPoint[hero] = 1;
    }
}

// The mastery must not be null, as its type is read for the duplicate test. The first one of a
// type stays.
void WeaponMasteryDatabase::AddMastery(WeaponMasteryPtr mastery) {
    if (GetMastery(mastery->MasteryType)) return;
    Masteries.push_back(std::move(mastery));
}

// The pointer is owned by Masteries. It stays valid when more masteries are added, because the
// list holds shared pointers and the objects themselves do not move.
WeaponMasteryRuntime* WeaponMasteryDatabase::GetMastery(Data::ItemType type) const {
    for (const auto& m : Masteries)
        if (m->MasteryType == type) return m.get();
    return nullptr;
}

bool WeaponMasteryDatabase::TryGetMastery(Data::ItemType type, WeaponMasteryRuntime*& out) const {
    out = GetMastery(type);
    return out != nullptr;
}

// Locked masteries count as well: levels 1, 4 and 2 give 7 whichever of them are unlocked.
int WeaponMasteryDatabase::TotalMasteryCurrentLevel() const {
    int total = 0;
    for (const auto& m : Masteries) total += m->CurrentLevel;
    return total;
}

// The given type must be one of the current weapon types, otherwise this throws. It is removed
// from a local list, so the pick can never return it; with nothing left the value-initialized type
// is returned.
Data::ItemType WeaponMasteryDatabase::RandomWeaponExclude(Data::ItemType type) const {
    std::vector<Data::ItemType> weapons = Data::EnumCollection::CurrentWeaponTypes();
    auto it = std::find(weapons.begin(), weapons.end(), type);
    if (it == weapons.end()) throw std::invalid_argument("Not found weapon" + Tallowpine::Util::EnumToString(type));
    weapons.erase(it);
    if (weapons.empty()) return Data::ItemType{};
    return Tallowpine::Util::IListExtension::RandomElement(weapons);
}

// Bought points and one further point are left out of the sum. With 3 remaining, 1 bought and no
// skill levels the sum is 3 - 1 - 1 = 1; at player level 6 the mastery gains 5 and has 8. A second
// call then sums to 6 and adds nothing, so repeating it at the same level is harmless.
void WeaponMasteryDatabase::CheckAndCompensateSkillPointsFromOldVersion(WeaponMasteryRuntime& mastery, int playerLevel) {
    int accounted = mastery.RemainingPoint - mastery.PurchasedSkillPoint - 1;
    for (const auto& skill : mastery.Skills) {
        if (skill->Learnt) accounted += skill->RequirePoint;
        accounted += skill->RequirePoint * skill->CurrentLevel;
    }
    if (accounted < playerLevel) mastery.RemainingPoint += playerLevel - accounted;
}

// Needs all three lookups set and no null rows. Every set other than Active takes its icon from
// the passive lookup.
void WeaponMasteryDatabase::Build(const std::vector<std::shared_ptr<ExpData>>& expRows,
                                  const std::vector<std::shared_ptr<WeaponMasteryModel>>& masteryRows,
                                  const std::vector<std::shared_ptr<SkillModel>>& skillRows, const IconLookup& masteryIcon,
                                  const IconLookup& activeIcon, const IconLookup& passiveIcon) {
    std::vector<WeaponSkillPtr> skills;
    skills.reserve(skillRows.size());
    for (const auto& row : skillRows)
        skills.push_back(std::make_shared<WeaponSkillRuntime>(
            *row, row->SkillSet != MasterySkillSet::Active ? passiveIcon(row->IconName) : activeIcon(row->IconName)));
    for (const auto& row : masteryRows) {
        auto mastery = std::make_shared<WeaponMasteryRuntime>(*row, expRows, masteryIcon(row->IconName));
        // For a repeated weapon type the registry keeps the earlier mastery, and the one made here
        // is released at the end of the turn. Skills whose type has no mastery row are released
        // when Build returns.
        AddMastery(mastery);
        for (const auto& skill : skills)
            if (skill->MasteryType == row->MasteryType) mastery->AddSkill(skill);
    }
}

// ---- skill tree node ----

SkillNode::SkillNode(int id, int requiredLevel, int nodeLevel, int maxNodeLevel, bool allocated)
    : Id(id), RequiredLevel(requiredLevel), NodeLevel(nodeLevel), MaxNodeLevel(maxNodeLevel), IsAllocated(allocated) {
    // Room for two links each way without reallocating; more can still be added.
    RequiredNodes.reserve(2);
    DependentNodes.reserve(2);
}

// A single shared placeholder. Being marked allocated, it is never unlockable.
const SkillNode& SkillNode::NullValue() {
    static const SkillNode null(-1, -1, -1, -1, true);
    return null;
}

// Keeps the address only, so the other node must outlive this one and stay where it is. The link
// is one-way: the other node's DependentNodes is not filled in. Returning this node lets calls be
// chained.
SkillNode& SkillNode::RequiredNode(SkillNode& node) {
    RequiredNodes.push_back(&node);
    return *this;
}

SkillNode& SkillNode::DependOnNode(SkillNode& node) {
    DependentNodes.push_back(&node);
    return *this;
}

// A node at 2 of 3 goes to 3 and returns true; the next call returns false and changes nothing.
// Whether the node is allocated plays no part.
bool SkillNode::Upgrade() {
    if (NodeLevel >= MaxNodeLevel) return false;
    ++NodeLevel;
    return true;
}

// Looks at direct prerequisites only, and a node without any depends on the level alone. An
// allocated node returns false, as there is nothing left to unlock.
bool SkillNode::IsUnlockable(int level) const {
    for (const SkillNode* node : RequiredNodes)
        if (!node->IsAllocated) return false;
    return level >= RequiredLevel && !IsAllocated;
}

std::string SkillNode::ToString() const {
    std::string text = "<b>--- Skill Node ---</b>\n";
    text += Tallowpine::Util::Format("<b>Id:</b> {0}\n", Id);
    text += Tallowpine::Util::Format("<b>Required Level:</b> {0}\n", RequiredLevel);
    text += Tallowpine::Util::Format("<b>Allocated:</b> {0}\n", IsAllocated);
    text += Tallowpine::Util::Format("<b>Node Level:</b> {0}\n", NodeLevel);
    text += Tallowpine::Util::Format("<b>Max Node Level:</b> {0}\n", MaxNodeLevel);
    text += "<b>Required Nodes:</b>\n";
    // Prints each prerequisite in full, with its own prerequisites in turn, so the links must not
    // form a loop; a node required by two others appears twice.
    for (const SkillNode* node : RequiredNodes) text += Tallowpine::Util::Format("{0}\n", node->ToString());
    return text;
}

}  // namespace Framework::Progression
