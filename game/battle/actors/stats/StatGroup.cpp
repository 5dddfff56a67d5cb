/*
 * Keeps one actor's stats and passes each keyed call on to the stat it concerns. CreateStat fills
 * the stat storage, the name list and the key table together, and the other methods rely on those
 * three agreeing. Keyed calls look the stat up with Find, so a name the group lacks is no error:
 * writes do nothing and reads give a fallback. Calls without a key walk the storage in order of
 * adding. Copy reads its source through the IStatGroup interface alone, so the source need not be
 * a StatGroup.
 */
#include "game/battle/actors/stats/StatGroup.h"

namespace Framework::Attributes {

void StatGroup::AddStat(StatKey statName, float baseValue, float min, float max) {
    CreateStat(statName, baseValue, min, max);
}

Stat* StatGroup::CreateStat(StatKey statName, float baseValue, float min, float max) {
    // Both checks come before anything is stored, so a refused name leaves the group as it was and
    // an existing stat keeps its values.
    if (!statName.valid() || Find(statName)) return nullptr;
    Stat& stat = _attrDict.emplace_back();
    stat.SetBaseValue(baseValue);
    stat.SetConstraintMin(min);
    stat.SetConstraintMax(max);
    _names.push_back(statName);
    // The table is indexed by the key's own index and may have gaps: with 3 slots, adding key
    // index 7 resizes it to 8 and leaves slots 3 to 6 null, which Find reports as missing.
    if (_byKey.size() <= statName.index()) _byKey.resize(statName.index() + 1, nullptr);
    _byKey[statName.index()] = &stat;
    return &stat;
}

void StatGroup::AddListener(StatKey statName, StatListener callback) {
    if (Stat* stat = Find(statName)) stat->AddListener(std::move(callback));
}

void StatGroup::RemoveListener(StatKey statName, const StatListener& callback) {
    if (Stat* stat = Find(statName)) stat->RemoveListener(callback);
}

// The flag has no effect here. The group is returned even for a missing name, so chained calls
// carry on.
IStatGroup& StatGroup::SetBaseValue(StatKey statName, float value, bool /*callUpdater*/) {
    if (Stat* stat = Find(statName)) stat->SetBaseValue(value);
    return *this;
}

IStatGroup& StatGroup::SetMinValue(StatKey statName, float min) {
    if (Stat* stat = Find(statName)) stat->SetConstraintMin(min);
    return *this;
}

IStatGroup& StatGroup::SetMaxValue(StatKey statName, float max) {
    if (Stat* stat = Find(statName)) stat->SetConstraintMax(max);
    return *this;
}

float StatGroup::GetBaseValue(StatKey statName, float defaultValue) const {
    const Stat* stat = Find(statName);
    return stat ? stat->BaseValue() : defaultValue;
}

float StatGroup::GetLastValue(StatKey statName, float defaultValue) const {
    const Stat* stat = Find(statName);
    return stat ? stat->LastValue : defaultValue;
}

float StatGroup::GetMinConstraint(StatKey statName) const {
    const Stat* stat = Find(statName);
    return stat ? stat->ConstraintMin() : 0.f;
}

float StatGroup::GetMaxConstraint(StatKey statName) const {
    const Stat* stat = Find(statName);
    return stat ? stat->ConstraintMax() : Stat::kMaxFloat;
}

std::span<const StatModifierPtr> StatGroup::GetModifiers(StatKey statName) const {
    const Stat* stat = Find(statName);
    return stat ? stat->Modifiers() : std::span<const StatModifierPtr>();
}

void StatGroup::AddModifier(StatKey statName, const StatModifierPtr& mod, ModifierSource source) {
    Stat* stat = Find(statName);
    if (!stat || !mod) return;
    // The source is written into the shared modifier itself, so other holders of the same pointer
    // see it too.
    mod->Source = source;
    stat->AddModifier(mod);
}

void StatGroup::RemoveModifier(StatKey statName, const StatModifierPtr& mod) {
    if (Stat* stat = Find(statName)) stat->RemoveModifier(mod);
}

void StatGroup::RemoveModifiersFromSource(ModifierSource source) {
    for (Stat& stat : _attrDict) stat.RemoveAllModifiersFromSource(source);
}

void StatGroup::ClearAllModifiers() {
    for (Stat& stat : _attrDict) stat.ClearModifiers();
}

int StatGroup::CountModifierFromSource(StatKey statName, ModifierSource source) const {
    const Stat* stat = Find(statName);
    return stat ? stat->CountModifiersFromSource(source) : 0;
}

bool StatGroup::HasModifier(StatKey statName, const StatModifierPtr& modifier) const {
    const Stat* stat = Find(statName);
    return stat && stat->HasModifier(modifier);
}

void StatGroup::Copy(const IStatGroup& statGroup, float percentage) {
    const std::span<const StatKey> names = statGroup.StatNames();
    // The names are walked by index: copying a group into itself adds nothing, but stays sound.
    for (std::size_t i = 0; i < names.size(); ++i) {
        const StatKey name = names[i];
        // With percentage 0.5, a source base of 200 is set as 100 on a stat this group has, whose
        // limits stay as they are; a name it lacks is added with 200.
        if (HasStat(name))
            SetBaseValue(name, statGroup.GetBaseValue(name, 0.f) * percentage);
        else
            AddStat(name, statGroup.GetBaseValue(name, 0.f), statGroup.GetMinConstraint(name),
                    statGroup.GetMaxConstraint(name));
        // A snapshot: adding to a stat may reorder (or, for a self-copy, grow) the list walked.
        const auto modifiers = statGroup.GetModifiers(name);
        _copyBuffer.assign(modifiers.begin(), modifiers.end());
        for (const StatModifierPtr& mod : _copyBuffer) AddModifier(name, mod, mod->Source);
        // Clearing releases the buffer's shared references, so it does not keep modifiers alive
        // between copies.
        _copyBuffer.clear();
    }
}

void StatGroup::Copy(const IStatGroup& statGroup, std::span<const Tallowpine::Localization::Keyword> ignoreKeys,
                     float percentage) {
    for (const StatKey name : statGroup.StatNames()) {
        bool ignored = false;
        // Keywords and stat keys are different types, so they are matched by their name text.
        for (const auto& key : ignoreKeys)
            if (key.name() == name.name()) {
                ignored = true;
                break;
            }
        if (ignored || !HasStat(name)) continue;
        SetBaseValue(name, statGroup.GetBaseValue(name, 0.f) * percentage);
    }
}

void StatGroup::CalculateStats() {
    for (Stat& stat : _attrDict) stat.RecalculateValue();
}

float StatGroup::GetTemporaryValue(StatKey statName, float baseValue) const {
    const Stat* stat = Find(statName);
    return stat ? stat->CalculateTemporaryValue(baseValue) : baseValue;
}

std::vector<std::pair<std::string, float>> StatGroup::ConvertToDictionary() const {
    std::vector<std::pair<std::string, float>> values;
    values.reserve(_names.size());
    // Index i means the same stat in both containers because CreateStat appends to both and
    // nothing here removes from either.
    for (std::size_t i = 0; i < _names.size(); ++i) values.emplace_back(std::string(_names[i].name()), _attrDict[i].Value());
    return values;
}

NullStatGroup& NullStatGroup::Instance() {
    // Built on the first call and then shared by all callers, which works because its overrides
    // store nothing.
    static NullStatGroup instance;
    return instance;
}

}  // namespace Framework::Attributes
