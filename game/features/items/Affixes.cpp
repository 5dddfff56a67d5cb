/*
 * Turns affix descriptions from sheet rows and saves into affix objects, and applies those to
 * items and stat groups. AffixFactory finds a creator by affix type; the creator rolls a value
 * between the bounds in its parameters or parses the saved text, and the affix keeps the result as
 * text for the next save. Stat and level-reduction affixes are registered for localization by
 * their static Create, while a socket affix receives its finished text when it is built. A
 * StatAffix remembers its stat group from OnEquip to OnUnequip. Creators must be added before any
 * affix is created or loaded.
 */
#include "game/features/items/Affixes.h"

#include <charconv>
#include <cmath>

#include "framework/localization/StringNumber.h"
#include "framework/util/MathUtils.h"
#include "game/core/ServiceLocator.h"
#include "game/data/rows/ItemRows.h"
#include "game/data/sheets/Formula.h"
#include "game/features/items/EquipableItem.h"
#include "host/log/Log.h"
#include "host/random/Random.h"

namespace Framework::Items {

using Tallowpine::Localization::ILocalizable;

// Takes a shared_ptr, so it is called from the static Create functions once the object is owned; a
// constructor has no such pointer to hand over yet.
void RegisterLocalizable(const std::shared_ptr<ILocalizable>& localizable) {
    if (const auto manager = ServiceLocator::LocalizationManager()) manager->Register(localizable);
    else localizable->OnLocalizing(SystemLanguage::English);
}

namespace {

// Formats the text under the key with a single argument. Without a localization manager the result
// is an empty string.
template <class A>
std::string LocalizedFormat(std::string_view key, const A& arg) {
    const auto manager = ServiceLocator::LocalizationManager();
    if (!manager) return {};
    const Tallowpine::Util::FormatArg args[] = {arg};
    return manager->GetLocalizedString(key, std::span<const Tallowpine::Util::FormatArg>(args));
}

// Strips spaces and tabs only. A line break stays in the view and makes the number parsers below
// reject the text.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// A missing column reads as an empty cell, so a short row fails in the parsers instead of indexing
// past the end. The fallback is static because a reference to it is returned.
const std::string& Param(const std::vector<std::string>& p, std::size_t i) {
    static const std::string empty;
    return i < p.size() ? p[i] : empty;
}

// The type is set even on failure: StatAffixCreator::Create logs and carries on with Flat, while
// Load gives up.
bool TryParseModType(std::string_view text, ModType& type) {
    if (const auto parsed = Tallowpine::Util::EnumParse<Framework::StatModType>(text, false)) {
        // Converted by number, so both enums must keep the same values for the same modifier
        // types.
        type = static_cast<ModType>(*parsed);
        return true;
    }
    type = ModType::Flat;
    return false;
}

}  // namespace

std::string FloatToInvariantText(float value) {
    char buffer[32];
    // Seven significant digits, so larger numbers come back from a save rounded: 16777216 is
    // written as 1.677722e+07 and reads back as 16777220. to_chars adds no terminator, which is
    // why the string is built up to result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    return std::string(buffer, result.ptr);
}

bool TryParseInvariantFloat(std::string_view text, float& value) {
    text = Trimmed(text);
    // from_chars accepts a minus sign but no plus, so " +5 " is trimmed to "+5" and then to "5"
    // before parsing.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed. "12x" returns false although value already holds 12, so a
    // caller must not use value after a failure.
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && !text.empty();
}

bool TryParseInvariantInt(std::string_view text, int& value) {
    text = Trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // A fraction is not an integer: "12.5" stops at the point and returns false with 12 left in
    // value. This is why the callers put 0 back themselves.
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && !text.empty();
}

// ---- BaseAffix ----

int BaseAffix::CompareTo(const BaseAffix* other) const {
    if (other == this) return 0;
    if (!other) return 1;
    // compare may return a number of any size, so its sign is reduced to -1, 0 or 1. Two separate
    // affixes with equal description and id also give 0.
    if (const int c = AffixDescription().compare(other->AffixDescription()); c != 0) return c < 0 ? -1 : 1;
    const int c = Id.compare(other->Id);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// ---- StatAffix ----

StatAffix::StatAffix(std::string id, std::string groupId, std::string descKey, std::string statName, ModType modType, float value)
    : BaseAffix(std::move(id), std::move(groupId), std::move(descKey)),
      _statName(std::move(statName)),
      _statKey(_statName),
      _modifier(std::make_shared<Tallowpine::Stat::StatModifier>(value, modType, this)),
      serializedValue{FloatToInvariantText(value)} {}

StatAffix::~StatAffix() = default;

std::shared_ptr<StatAffix> StatAffix::Create(std::string id, std::string groupId, std::string descKey, std::string statName,
                                             ModType modType, float value) {
    auto affix = std::make_shared<StatAffix>(std::move(id), std::move(groupId), std::move(descKey), std::move(statName),
                                             modType, value);
    RegisterLocalizable(affix);
    return affix;
}

AffixPtr StatAffix::Clone() const {
    // The copy points at the same modifier object as the original. It is not registered for
    // localization here, so it keeps the description it had when cloned.
    auto clone = std::make_shared<StatAffix>(*this);
    // A clone (a before-image) is worn nowhere: taking it off must not reach the original's group.
    clone->_stats = nullptr;
    return clone;
}

AffixPtr StatAffix::CopyForSocket() const {
    // Goes through the constructor, which makes a fresh modifier with the copy as its source and
    // starts with no stat group. Copying the members, as Clone does, would share the modifier.
    auto copy = std::make_shared<StatAffix>(Id, GroupId, DescKey, _statName, ModifierType(), Value());
    // The constructor leaves the description empty and nothing registers this copy, so the text
    // has to be carried over by hand.
    copy->_description = _description;
    return copy;
}

void StatAffix::OnEquip(Attributes::IStatGroup& stats) {
    // Kept because OnUnequip gets no argument and must take the modifier out of the same group.
    _stats = &stats;
    stats.AddModifier(_statKey, _modifier, this);
}

void StatAffix::OnUnequip() {
    if (!_stats) return;
    _stats->RemoveModifier(_statKey, _modifier);
    // Forgotten once off: a second removal would find nothing anyway, and a group that dies after
    // its wearer took the item off is never reached again.
    _stats = nullptr;
}

void StatAffix::OnRemoveFromItem(EquipableItem& item) {
    (void)item;
    // An affix can leave its item while the item is worn, so its modifier must go too. If the item
    // is not worn, or was taken off before, OnUnequip returns at once.
    OnUnequip();
}

void StatAffix::OnLocalizing(SystemLanguage) { _description = LocalizedFormat(DescKey, _modifier->Value()); }

std::string StatAffix::ToString() const {
    return "StatName: " + _statName + ", " + AffixDescription() + ", _modifier: " + _modifier->ToString();
}

// ---- ReduceLevelRequireAffix ----

ReduceLevelRequireAffix::ReduceLevelRequireAffix(std::string id, std::string groupId, std::string desc, int levelReduction)
    : BaseAffix(std::move(id), std::move(groupId), std::move(desc)),
      _levelReduction(levelReduction),
      _serializedValues{std::to_string(levelReduction)},
      _levelReductionMod(std::make_shared<Tallowpine::Stat::StatModifier>(static_cast<float>(-levelReduction), ModType::Flat, this)) {}

ReduceLevelRequireAffix::~ReduceLevelRequireAffix() = default;

std::shared_ptr<ReduceLevelRequireAffix> ReduceLevelRequireAffix::Create(std::string id, std::string groupId, std::string desc,
                                                                         int levelReduction) {
    auto affix = std::make_shared<ReduceLevelRequireAffix>(std::move(id), std::move(groupId), std::move(desc), levelReduction);
    RegisterLocalizable(affix);
    return affix;
}

// The modifier holds the negated reduction: a reduction of 3 is a Flat modifier of -3. The same
// modifier object goes to the add and the remove call.
void ReduceLevelRequireAffix::OnAddToItem(EquipableItem& item) { item.AddLevelRequirementModifier(_levelReductionMod); }
void ReduceLevelRequireAffix::OnRemoveFromItem(EquipableItem& item) { item.RemoveLevelRequirementModifier(_levelReductionMod); }
void ReduceLevelRequireAffix::OnLocalizing(SystemLanguage) {
    // The text is given the modifier's value, so a reduction of 3 is formatted as -3 and the
    // localized string must allow for the sign.
    _description = LocalizedFormat(DescKey, _levelReductionMod->Value());
}
std::string ReduceLevelRequireAffix::ToString() const { return "Reduce level requirement: " + std::to_string(_levelReduction); }

// ---- SocketAffix ----

SocketAffix::SocketAffix(std::string id, std::string groupId, std::string desc, int socketNumber, bool addsSockets)
    : BaseAffix(std::move(id), std::move(groupId), {}),
      SocketNumber(socketNumber),
      _addsSockets(addsSockets),
      _serizlizedValues{std::to_string(socketNumber)} {
    // desc is finished text and not a key, so it goes straight into the description and the base
    // gets an empty DescKey. OnLocalizing does nothing for this class, so the text stays in the
    // language it was made in.
    _description = std::move(desc);
}

void SocketAffix::OnAddToItem(EquipableItem& item) {
    if (!_addsSockets) return;
    // Keeps the address of each added socket, so the item must not move its sockets in memory
    // afterwards. A count of zero or less adds none; calling this again would add the sockets a
    // second time.
    for (int i = 0; i < SocketNumber; ++i) _sockets.push_back(&item.AddSocket());
}

const std::string& NullAffix::AffixDescription() const {
    static const std::string unknown = "???";
    return unknown;
}

// ---- creators ----

std::string StatAffixCreator::GetAffixGroupId(const std::vector<std::string>& p) const { return Param(p, 1) + Param(p, 2); }

AffixPtr StatAffixCreator::Create(const std::string& id, const std::vector<std::string>& p, const std::string& valueFormat,
                                  const Data::Formula* formula, int tier) const {
    (void)valueFormat;
    // Columns are 0 affix type, 1 stat name, 2 modifier type, 3 minimum, 4 maximum. For "Stat",
    // "Strength", "Flat", "5", "10" the group id is "StrengthFlat" and the description key
    // "Affix_Strength_Flat".
    const std::string& statName = Param(p, 1);
    ModType modType;
    if (!TryParseModType(Param(p, 2), modType))
        Host::Log::Error("Error parsing stat affix modifier type " + id + ": " + Param(p, 2));
    const std::string& minText = Param(p, 3);
    const std::string& maxText = Param(p, 4);
    float value = 0.f;
    // The minimum's text alone decides the kind of roll, so a fractional range must show its point
    // there: "1.0" with "2.5" rolls fractions.
    if (minText.find('.') != std::string::npos) {
        value = FormatFloat(id, minText, maxText);
    } else {
        value = FormatInteger(id, minText, maxText);
    }
    // Applied after the roll, and the affix saves the result. Load therefore takes the saved
    // number as it is, without a formula.
    if (formula && !formula->Empty()) value = formula->Calculate(value, tier);
    // Uses the parsed type and not the cell, so the key agrees with the modifier even when the
    // cell was unreadable and Flat took its place.
    const std::string descKey = "Affix_" + statName + "_" + std::string(Tallowpine::Util::EnumName(static_cast<Framework::StatModType>(modType)));
    return StatAffix::Create(id, GetAffixGroupId(p), descKey, statName, modType, value);
}

namespace {
// Reads one end of a range. An unreadable bound is logged and counts as 0, so the roll still goes
// ahead. Integer bounds pass through float, which is exact up to 16777216.
float ParseBound(const std::string& id, const std::string& text, bool isMin, bool asFloat) {
    bool ok;
    float value = 0.f;
    if (asFloat) {
        ok = TryParseInvariantFloat(text, value);
    } else {
        int i = 0;
        ok = TryParseInvariantInt(text, i);
        value = static_cast<float>(i);
    }
    if (!ok) {
        Host::Log::Error(std::string(isMin ? "Error parsing min value param stat affix " : "Error parsing max value param stat affix ") +
                         id + ": " + text);
        return 0.f;
    }
    return value;
}
}  // namespace

float StatAffixCreator::FormatInteger(const std::string& affixId, const std::string& min, const std::string& max) const {
    const int lo = static_cast<int>(ParseBound(affixId, min, true, false));
    const int hi = static_cast<int>(ParseBound(affixId, max, false, false));
    return static_cast<float>(Host::Random::Range(lo, hi));
}

float StatAffixCreator::FormatFloat(const std::string& affixId, const std::string& min, const std::string& max) const {
    const float lo = ParseBound(affixId, min, true, true);
    const float hi = ParseBound(affixId, max, false, true);
    return Host::Random::Range(lo, hi);
}

float StatAffixCreator::FormatPercentage(const std::string& affixId, const std::string& min, const std::string& max,
                                         int floatingPointNumber) const {
    // With floatingPointNumber 2 the scale is 100: bounds of 0.126 and 0.5 become 0.13 and 0.5,
    // and the step is 0.01.
    const float scale = std::pow(10.f, static_cast<float>(floatingPointNumber));
    const auto round = [&](float v) { return std::round(v * scale) / scale; };
    const float lo = round(ParseBound(affixId, min, true, true));
    const float hi = round(ParseBound(affixId, max, false, true));
    return Tallowpine::Math::MathUtils::RandomStep(lo, hi, round(1.f / scale));
}

// Stat name and modifier type come from the current row, the value from the save. Changed bounds
// in a sheet leave saved affixes alone, but a changed stat or type alters them on the next load.
// An unreadable type or value gives null, which AffixFactory replaces with its absent affix.
AffixPtr StatAffixCreator::Load(const std::string& id, const std::vector<std::string>& p,
                                const std::vector<std::string>& saved) const {
    ModType modType;
    if (!TryParseModType(Param(p, 2), modType)) {
        Host::Log::Error("Error parsing stat affix modifier type " + id + ": " + Param(p, 2));
        return nullptr;
    }
    float value = 0.f;
    if (!TryParseInvariantFloat(Param(saved, 0), value)) {
        Host::Log::Error("Error parsing stat affix value type " + id + ": " + Param(saved, 0));
        return nullptr;
    }
    const std::string& statName = Param(p, 1);
    return StatAffix::Create(id, GetAffixGroupId(p), "Affix_" + statName + "_" + Param(p, 2), statName, modType, value);
}

AffixPtr ReduceRequireLevelAffixCreator::Create(const std::string& id, const std::vector<std::string>& p,
                                                const std::string& valueFormat, const Data::Formula* formula, int tier) const {
    (void)valueFormat;
    (void)formula;
    (void)tier;
    const int lo = static_cast<int>(ParseBound(id, Param(p, 1), true, false));
    const int hi = static_cast<int>(ParseBound(id, Param(p, 2), false, false));
    // This group id must stay the same as the one GetAffixGroupId returns, or rows and the affixes
    // made from them no longer match.
    return ReduceLevelRequireAffix::Create(id, "ReduceLvRequire", std::string(DescKey), Host::Random::Range(lo, hi));
}

AffixPtr ReduceRequireLevelAffixCreator::Load(const std::string& id, const std::vector<std::string>& p,
                                              const std::vector<std::string>& saved) const {
    (void)p;
    int reduction = 0;
    if (!TryParseInvariantInt(Param(saved, 0), reduction)) {
        Host::Log::Error("Error parsing stat affix value type " + id + ": " + Param(saved, 0));
        // Unlike a stat affix, an unreadable one is kept with a reduction of 0. The reset matters
        // because a saved "4.5" fails with 4 already stored.
        reduction = 0;
    }
    return ReduceLevelRequireAffix::Create(id, "ReduceLvRequire", std::string(DescKey), reduction);
}

AffixPtr SocketAffixCreator::Create(const std::string& id, const std::vector<std::string>& p, const std::string& valueFormat,
                                    const Data::Formula* formula, int tier) const {
    (void)valueFormat;
    (void)formula;
    (void)tier;
    int lo = 0, hi = 0;
    if (!TryParseInvariantInt(Param(p, 1), lo)) {
        Host::Log::Error("Error parsing socket affix min value " + id);
        lo = 0;
    }
    if (!TryParseInvariantInt(Param(p, 2), hi)) {
        Host::Log::Error("Error parsing socket affix max value " + id);
        hi = 0;
    }
    // The upper bound is exclusive, so + 1 lets the maximum itself be rolled: 1 and 3 give 1, 2 or
    // 3 sockets.
    const int count = Host::Random::Range(lo, hi + 1);
    const std::string desc = LocalizedFormat("Affix_" + Param(p, 0), Tallowpine::Localization::StringNumber::IntToText(count));
    return std::make_shared<SocketAffix>(id, "Socket", desc, count);
}

AffixPtr SocketAffixCreator::Load(const std::string& id, const std::vector<std::string>& p,
                                  const std::vector<std::string>& saved) const {
    int count = 0;
    if (!TryParseInvariantInt(Param(saved, 0), count)) {
        Host::Log::Error("Error parsing socket affix value " + id);
        count = 0;
    }
    const std::string desc = LocalizedFormat("Affix_" + Param(p, 0), Tallowpine::Localization::StringNumber::IntToText(count));
    // The false keeps OnAddToItem from adding sockets again: an item saved with 2 sockets from
    // this affix would otherwise end up with 4.
    return std::make_shared<SocketAffix>(id, "Socket", desc, count, false);
}

// ---- AffixFactory ----

const std::shared_ptr<NullAffix>& AffixFactory::Null() {
    // Made on the first call and shared from then on, so an absent affix can be recognised by
    // comparing pointers.
    static const auto shared = std::make_shared<NullAffix>("Null", "", "");
    return shared;
}

void AffixFactory::AddAffixCreator(std::shared_ptr<IAffixCreator> creator) {
    // Copied out first because the pointer is moved into the map below, while the exception text
    // still needs the id. The creator must not be null. On a duplicate id the earlier creator
    // stays registered.
    const std::string id = creator->Id();
    if (!_creators.emplace(id, std::move(creator)).second)
        throw std::invalid_argument("An affix creator is already registered for affix type " + id);
}

IAffixCreator* AffixFactory::CreatorOf(const std::string& affixType) const {
    const auto it = _creators.find(affixType);
    // The map keeps ownership. Creators are not removed or replaced, so the pointer holds for as
    // long as the factory lives.
    if (it != _creators.end()) return it->second.get();
    Host::Log::Error("There is no Affix Creator for Affix Type " + affixType);
    return nullptr;
}

std::string AffixFactory::GetAffixGroupId(const AffixData& affixData) const {
    const auto* creator = CreatorOf(affixData.AffixType());
    // An unknown type gives an empty group id, which AffixRoller stores in the row as it is.
    return creator ? creator->GetAffixGroupId(affixData.Params) : std::string();
}

AffixPtr AffixFactory::CreateAffixInstance(int tier, const AffixData& affixData) const {
    const auto* creator = CreatorOf(affixData.AffixType());
    if (!creator) return Null();
    return creator->Create(affixData.Id, affixData.Params, affixData.ValueFormat, &affixData.Formula, tier);
}

AffixPtr AffixFactory::CreateAffixInstance(const std::string& id, const std::vector<std::string>& affixParams,
                                           const Data::Formula* formula, int tier) const {
    // There is no sheet row here, so the type is read from the first parameter; an empty list is
    // logged as an unknown type and gives the absent affix.
    const auto* creator = CreatorOf(Param(affixParams, 0));
    if (!creator) return Null();
    return creator->Create(id, affixParams, {}, formula, tier);
}

AffixPtr AffixFactory::LoadAffixInstance(const AffixData& affixData, const std::vector<std::string>& serializedValues) const {
    return LoadAffixInstance(affixData.AffixType(), affixData.Id, affixData.Params, serializedValues);
}

AffixPtr AffixFactory::LoadAffixInstance(const std::string& affixType, const std::string& affixId,
                                         const std::vector<std::string>& affixParams,
                                         const std::vector<std::string>& serializedValues) const {
    const auto* creator = CreatorOf(affixType);
    if (!creator) return Null();
    AffixPtr affix = creator->Load(affixId, affixParams, serializedValues);
    // A creator's null becomes the shared absent affix, so callers get an object to work with even
    // when the save could not be read.
    return affix ? affix : AffixPtr(Null());
}

}  // namespace Framework::Items
