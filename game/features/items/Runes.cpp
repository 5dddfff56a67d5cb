/*
 * Groups rune rows by type, builds runes from them and keeps the player's runes as stacks
 * addressed by type and level. The bag's constructor asks the factory for one rune per row, and
 * the factory reads the row from the database and gives the rune an effect with three affixes.
 * Saving a socket writes the effect's type and level; loading looks that pair up in the bag and
 * hands back the rune's own effect. The bag fills its list only at construction, so pointers to
 * its runes stay valid while the bag lives.
 */
#include "game/features/items/Runes.h"

#include <algorithm>

#include "framework/util/EnumNames.h"
#include "game/core/ServiceLocator.h"
#include "game/data/tables/EnumCollection.h"
#include "game/data/tables/FormulaHelper.h"
#include "game/features/items/EquipableItem.h"
#include "game/features/items/ui/IconDatabase.h"
#include "host/log/Log.h"
#include "host/random/Random.h"

namespace Framework::Items {

// The rows must not be null. Types are kept in the order first met and rows of one type in input
// order, so GetRuneData returns the earliest row that matches.
RuneDatabase::RuneDatabase(const std::vector<std::shared_ptr<RuneData>>& rows) {
    for (const auto& row : rows) {
        auto it = std::find(_types.begin(), _types.end(), row->Type);
        if (it == _types.end()) {
            _types.push_back(row->Type);
            _rowsByType.emplace_back();
            // The push_back may have moved the storage, so the iterator is taken again; its offset
            // then finds the new list at the same position in _rowsByType.
            it = _types.end() - 1;
        }
        _rowsByType[static_cast<std::size_t>(it - _types.begin())].push_back(row);
    }
}

std::vector<std::shared_ptr<RuneData>> RuneDatabase::GetRuneDataOfType(RuneType type) const {
    const auto it = std::find(_types.begin(), _types.end(), type);
    return it == _types.end() ? std::vector<std::shared_ptr<RuneData>>{} : _rowsByType[static_cast<std::size_t>(it - _types.begin())];
}

std::shared_ptr<RuneData> RuneDatabase::GetRuneData(RuneType type, int level) const {
    for (const auto& row : GetRuneDataOfType(type))
        if (row->Level == level) return row;
    return nullptr;
}

RuneType RuneDatabase::RandomRuneType() const {
    const auto& all = Data::EnumCollection::RuneTypes();
    return all[static_cast<std::size_t>(Host::Random::Range(0, static_cast<int>(all.size())))];
}

// The type is drawn from the whole enum, not from the types that have rows, so the result can be
// null.
std::shared_ptr<RuneData> RuneDatabase::RandomRuneData() const {
    const auto rows = GetRuneDataOfType(RandomRuneType());
    return rows.empty() ? nullptr : rows[static_cast<std::size_t>(Host::Random::Range(0, static_cast<int>(rows.size())))];
}

RuneEffect::RuneEffect(RuneType type, int level, std::string icon, AffixPtr weaponAffix, AffixPtr armorAffix,
                       AffixPtr accessoryAffix)
    : _type(type), _level(level), _icon(std::move(icon)), _weaponAffix(std::move(weaponAffix)), _armorAffix(std::move(armorAffix)),
      _accessoryAffix(std::move(accessoryAffix)) {}

// LoadSocket reads these by position, type name first and level second, so the order must change
// in both places or in neither.
std::vector<std::string> RuneEffect::SerializedData() const {
    return {std::string(Tallowpine::Util::EnumName(_type)), std::to_string(_level)};
}

// Armour is tested before weapons, and an item that is neither counts as an accessory.
AffixPtr RuneEffect::GetAffix(const EquipableItem& item) const {
    if (item.IsArmorItem()) return _armorAffix;
    if (item.IsWeaponItem()) return _weaponAffix;
    return _accessoryAffix;
}

// All three affixes are told of the item, not only the one GetAffix picks for it;
// OnRemovingFromSocket walks the same three so that the calls pair up.
void RuneEffect::OnAddingToSocket(EquipableItem& item) {
    for (const AffixPtr* affix : {&_weaponAffix, &_armorAffix, &_accessoryAffix})
        if (*affix) (*affix)->OnAddToItem(item);
}

void RuneEffect::OnRemovingFromSocket(EquipableItem& item) {
    for (const AffixPtr* affix : {&_weaponAffix, &_armorAffix, &_accessoryAffix})
        if (*affix) (*affix)->OnRemoveFromItem(item);
}

RuneRuntime::RuneRuntime(const RuneData& row, std::string icon, std::string frame, std::shared_ptr<RuneEffect> effect)
    : BaseStackableItem(row.Name, row.Tags, row.Capacity),
      _nameKey(row.NameKey),
      _descKey(row.DescKey),
      _icon(std::move(icon)),
      _frame(std::move(frame)),
      _effect(std::move(effect)) {}

std::string RuneRuntime::Name() const { return ServiceLocatorUtils::Localize(_nameKey); }
std::string RuneRuntime::Description() const { return ServiceLocatorUtils::Localize(_descKey); }
float RuneRuntime::SellPrice() const { return Data::FormulaHelper::GetRunePrice(Level()); }
bool RuneRuntime::HasTag(const std::string& tag) const { return std::find(_tags.begin(), _tags.end(), tag) != _tags.end(); }

std::unique_ptr<RuneRuntime> RuneFactory::CreateRune(RuneType type, int level) const {
    const auto row = _runeDatabase.GetRuneData(type, level);
    if (!row) {
        Host::Log::Error("Rune data not found type " + Tallowpine::Util::EnumToString(type) + " level " + std::to_string(level));
        return nullptr;
    }
    // The pictures by type, as the icon database names them ("atlas/sprite").
    std::string icon, frame;
    if (_iconDatabase) {
        icon = SpriteKey(_iconDatabase->GetRuneIcon(type));
        frame = SpriteKey(_iconDatabase->GetRuneFrameIcon(type));
    }
    // The effect gets a copy of the icon, while the rune below takes the string by move, so the
    // effect has to be built first.
    auto effect = std::make_shared<RuneEffect>(
        type, level, icon, _affixFactory.CreateAffixInstance(row->Id, row->WeaponAffix, nullptr, 1),
        _affixFactory.CreateAffixInstance(row->Id, row->ArmorAffix, nullptr, 1),
        _affixFactory.CreateAffixInstance(row->Id, row->AccessoryAffix, nullptr, 1));
    return std::make_unique<RuneRuntime>(*row, std::move(icon), std::move(frame), std::move(effect));
}

// Two draws: a random row gives the upper limit, then the level is drawn from 1 to that limit, as
// Range leaves out its upper bound. With rows for levels 1, 2 and 3 and even draws the chances are
// 11/18, 5/18 and 2/18, so low levels are favoured. Levels should run from 1 without gaps: for a
// missing one CreateRune logs an error and returns null.
std::unique_ptr<RuneRuntime> RuneFactory::CreateRandomLevelRune(RuneType type) const {
    const auto rows = _runeDatabase.GetRuneDataOfType(type);
    if (rows.empty()) return nullptr;
    const int top = rows[static_cast<std::size_t>(Host::Random::Range(0, static_cast<int>(rows.size())))]->Level;
    return CreateRune(type, Host::Random::Range(1, top + 1));
}

RuneBag::RuneBag(RuneDatabase& runeDatabase, RuneFactory& runeFactory) {
    for (RuneType type : runeDatabase.AvailableRuneTypes())
        for (const auto& row : runeDatabase.GetRuneDataOfType(type))
            if (auto rune = runeFactory.CreateRune(type, row->Level)) _runes.push_back(std::move(rune));
}

int RuneBag::NumberOfInstances() const {
    return static_cast<int>(std::count_if(_runes.begin(), _runes.end(), [](const auto& r) { return r->Amount() > 0; }));
}

// On a miss the out pointer is set to null, so the caller keeps no stale rune. The bag keeps
// ownership on a hit.
bool RuneBag::TryGetRuneItem(RuneType type, int level, RuneRuntime*& rune) const {
    for (const auto& r : _runes)
        if (r->Type() == type && r->Level() == level) {
            rune = r.get();
            return true;
        }
    rune = nullptr;
    return false;
}

// Zero passes the check, and a type and level the bag does not hold are ignored without a log.
void RuneBag::AddRune(RuneType type, int level, int amount, bool raiseChange) {
    if (amount < 0) {
        Host::Log::Error("Please add at least 0 rune");
        return;
    }
    RuneRuntime* rune = nullptr;
    if (TryGetRuneItem(type, level, rune)) rune->AddAmount(amount, raiseChange);
}

void RuneBag::SetRuneAmount(RuneType type, int level, int amount) {
    if (amount < 0) {
        Host::Log::Error("Please add at least 0 rune");
        return;
    }
    RuneRuntime* rune = nullptr;
    if (TryGetRuneItem(type, level, rune)) rune->SetAmount(amount);
}

void RuneBag::UseRune(RuneType type, int level) {
    RuneRuntime* rune = nullptr;
    if (TryGetRuneItem(type, level, rune) && rune->Amount() > 0) rune->Use(1);
}

// An empty tag list matches every rune, because all_of is true for no tags; stacks with amount 0
// are returned too.
std::vector<RuneRuntime*> RuneBag::GetRuneItems(const std::vector<std::string>& tags) const {
    std::vector<RuneRuntime*> out;
    for (const auto& r : _runes)
        if (std::all_of(tags.begin(), tags.end(), [&](const std::string& t) { return r->HasTag(t); })) out.push_back(r.get());
    return out;
}

std::vector<RuneRuntime*> RuneBag::GetRuneItems(const std::vector<std::string>& tags, int level) const {
    auto out = GetRuneItems(tags);
    std::erase_if(out, [&](RuneRuntime* r) { return r->Level() != level; });
    return out;
}

SocketablePtr RuneSocketLoader::LoadSocket(const std::vector<std::string>& data) const {
    const std::string typeText = data.empty() ? std::string() : data[0];
    const std::string levelText = data.size() > 1 ? data[1] : std::string();
    RuneType type = RuneType::Power;
    if (const auto parsed = Tallowpine::Util::EnumParse<RuneType>(typeText, false)) type = *parsed;
    else Host::Log::Error("Load Rune Socket Failed. Parsing rune type " + typeText);
    int level = 0;
    if (!TryParseInvariantInt(levelText, level)) {
        Host::Log::Error("Load Rune Socket Failed. Parsing level " + levelText);
        level = 0;
    }
    RuneRuntime* rune = nullptr;
    // The amount is not looked at: a socket is restored even when the player has none of that rune
    // left in the bag.
    if (!_runeBag.TryGetRuneItem(type, level, rune)) {
        Host::Log::Error("Load Rune Socket Failed. Rune Item not found type " + Tallowpine::Util::EnumToString(type) + " level " +
                         std::to_string(level));
        return nullptr;
    }
    // Sockets loaded with the same type and level share this one effect object.
    return rune->Effect();
}

}  // namespace Framework::Items
