/*
 * Brings data loaded from an older build up to date, once the stored and the running version
 * numbers have both been parsed and compared. The migrations run in a fixed order and change the
 * live profile, items and masteries in place, so the save must already be loaded into them. Each
 * one decides for itself by comparing the previous version with its own threshold, and one that
 * throws stops those after it. Nothing is written to disk here.
 */
#include "game/features/progression/costume/CostumeFactory.h"
#include "game/hub/save/GameUpgradeManager.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "game/features/arena/ArenaUtils.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/progression/WeaponMastery.h"
#include "game/hub/save/RecordOwners.h"
#include "game/hub/save/SaveContracts.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"

namespace Framework {

// Fills the parts from the left and leaves the rest at -1: "1.3.4" gives {1, 3, 4, -1}, and "1.3"
// sorts below "1.3.0" because -1 is less than 0.
std::optional<AppVersion> AppVersion::Parse(std::string_view text) {
    AppVersion v;
    std::size_t count = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        const std::string_view part = text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        // An empty part covers an empty text, a doubled dot and a dot at either end; the second
        // test refuses a fifth part before it could be stored past the array.
        if (part.empty() || count == v.parts.size()) return std::nullopt;
        // Checked before from_chars, which would accept a minus sign: "-1" would then look the
        // same as a missing part.
        for (char c : part)
            if (c < '0' || c > '9') return std::nullopt;
        long long value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // All characters are digits by now, so what fails here is a number too large for long
        // long.
        if (error != std::errc() || end != part.data() + part.size()) return std::nullopt;
        v.parts[count++] = value;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (count < 2) return std::nullopt;
    return v;
}

namespace {
// Matches the exact text, so a migration with a new threshold must add it to the table as well;
// otherwise the throw ends the upgrade run in TryUpgradeNewVersion's catch.
const AppVersion& Threshold(std::string_view text) {
    // The thresholds are written here, so they always parse.
    static const std::vector<std::pair<std::string_view, AppVersion>> table = [] {
        std::vector<std::pair<std::string_view, AppVersion>> t;
        for (std::string_view s : {"1.3.3", "1.3.4", "1.3.5", "1.7.0"}) t.emplace_back(s, *AppVersion::Parse(s));
        return t;
    }();
    for (const auto& [name, version] : table)
        if (name == text) return version;
    throw std::logic_error("unknown upgrade threshold");
}
}  // namespace

void GameUpgradeManager::TryUpgradeNewVersion(const std::string& currentVersion) {
    // Null for a new player, whose data has nothing to migrate.
    if (!AndroidPreviousVersion) return;
    const std::string& stored = *AndroidPreviousVersion;
    // The stored text comes from the save file, which is outside input.
    const auto previous = AppVersion::Parse(stored);
    if (!previous) {
        // Logs the length only, so text from the file does not reach the log.
        Host::Log::Error("The save's client version is not a version number (" + std::to_string(stored.size()) +
                         " characters); no upgrade runs");
        return;
    }
    const auto current = AppVersion::Parse(currentVersion);
    if (!current) {
        Host::Log::Error("The running version " + currentVersion + " is not a version number; no upgrade runs");
        return;
    }
    if (*previous == *current) return;
    if (*current < *previous) {
        Host::Log::Error("DownGrade version from " + stored + " to " + currentVersion);
        return;
    }
    Host::Log::Warning("Run Upgrade  from " + stored + " to " + currentVersion);
    // A save from 1.3.4 run by 1.7.0 skips the costume and play time steps, as 1.3.4 is not below
    // 1.3.3 or 1.3.4, and runs the name and exp steps. Changes made before an exception stay; they
    // are not rolled back.
    try {
        UpgradeCostumeBaseValueToVersion_1_3_3(*previous, *current);
        UpgradePlayerName(*previous, *current);
        ResetPlayTimeWhenUpgradeVersion_1_3_4(*previous, *current);
        UpgradePlayerExpVersion_1_7_0(*previous, *current);
    } catch (const std::exception& e) {
        // The later migrations do not run; the running version is recorded all the same.
        Host::Log::Exception(e.what());
    }
}

void GameUpgradeManager::UpgradeCostumeBaseValueToVersion_1_3_3(const AppVersion& previous, const AppVersion&) {
    if (!(previous < Threshold("1.3.3"))) return;
    Host::Log::Warning("Upgrade old costume to new version 1.3.3: Add tier to old costume and change base value");
    Save::RecordOwners& hub = owners_;
    // A copy of the list of pointers: the items changed are the bag's own, while the loop does not
    // depend on the bag's list staying as it is.
    const std::vector<Items::ItemPtr> items = hub.PlayerData->EquipmentBag.Inventory();
    for (const auto& item : items) {
        if (!item->IsCostumeItem()) continue;
        const BaseEquipmentData* base = nullptr;
        if (!hub.ItemDatabase->TryGetBaseEquipmentData(item->ItemType, item->BaseTypeId, base)) {
            Host::Log::Error("Failed upgrade Costume Item " + item->SetId() + "/" + item->BaseTypeId);
            return;
        }
        item->ItemTier = item->Rarity == Data::ItemRarity::Rare ? 3 : 1;
        hub.CostumeFactory->ReRollCostumeAffix(*item);
        hub.CostumeFactory->RefreshCostumeInfo(*item);
    }
}

// Called by two migrations, so a save from below 1.3.5 passes through it twice in one run. Only
// one entry is changed, the other heroes keep their names, and with neither entry present nothing
// happens.
void GameUpgradeManager::CleanCurrentHeroName() {
    Save::PlayerInfo& info = owners_.PlayerData->PlayerInfo;
    if (!info.Players) return;
    // The entry the profile's name reads: the current hero's, else the warrior's.
    auto it = info.Players->find(Data::Constant::CurrentCharacter);
    if (it == info.Players->end()) it = info.Players->find(Data::CharacterType::Warrior);
    if (it == info.Players->end()) return;
    it->second.Name = Arena::ArenaUtils::RemoveIllegalCharacter(it->second.Name);
}

void GameUpgradeManager::UpgradePlayerName(const AppVersion& previous, const AppVersion&) {
    if (!(previous < Threshold("1.3.5"))) return;
    CleanCurrentHeroName();
}

void GameUpgradeManager::ResetPlayTimeWhenUpgradeVersion_1_3_4(const AppVersion& previous, const AppVersion&) {
    if (!(previous < Threshold("1.3.4"))) return;
    Host::Log::Warning("Reset play time 1.3.4");
    owners_.PlayerData->PlayerInfo.TotalHoursPlay = 0;
}

void GameUpgradeManager::UpgradePlayerExpVersion_1_7_0(const AppVersion& previous, const AppVersion&) {
    if (!(previous < Threshold("1.7.0"))) return;
    Save::RecordOwners& hub = owners_;
    PlayerData& data = *hub.PlayerData;
    Host::Log::Warning("Upgrade the new exp for player");
    CleanCurrentHeroName();
    auto warrior = data.ExpHandlers.find(Data::CharacterType::Warrior);
    if (warrior != data.ExpHandlers.end() && data.PlayerInfo.Players) {
        // Read before the loop, because the warrior's own handler may be among those set there.
        const float shared = static_cast<float>(warrior->second->TotalAmount());
        // Gives the warrior's total to each hero that has an entry in Players; a handler without
        // one keeps its amount. With no warrior handler or no Players the exp stays as it is, and
        // the masteries below are still handled.
        for (auto& [hero, handler] : data.ExpHandlers)
            if (data.PlayerInfo.Players->contains(hero)) handler->SetAmount(shared, true);
    }
    Host::Log::Warning("Upgrade the new mastery exp for player");
    // Read after the exp is shared out, so a level that follows from it is the new one.
    const int level = data.PlayerLevel();
    for (const auto& mastery : hub.WeaponMasteryDatabase->Masteries)
        Progression::WeaponMasteryDatabase::CheckAndCompensateSkillPointsFromOldVersion(*mastery, level);
}

}  // namespace Framework
