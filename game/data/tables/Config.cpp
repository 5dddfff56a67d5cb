/*
 * Turns key/value text rows into typed tuning values and computes rewards and bag limits from
 * them; hero stat presets are loaded separately. The constructor gathers the rows of all sheets in
 * one map, parses each required key into a local and only then writes the statics. The static
 * helpers read those statics and the player level callback, so they need no Config object, while
 * GetConfigValue reads the map of its own object. Before a Config is built, or after Reset, the
 * helpers work on the defaults.
 */
#include "game/data/tables/Config.h"

#include "framework/singletons/BuiltInDataAssets.h"
#include "game/data/sheets/RSDAsset.h"
#include "game/data/sheets/RSDConverterStagehostAOT.h"
#include "host/assets/Assets.h"
#include "host/core/Engine.h"
#include "host/io/Files.h"
#include "host/log/Log.h"

#include <nlohmann/json.hpp>

namespace Framework::Data {
namespace {

// The typed values are process-wide: a new game (or the next test) starts from none.
const bool kConfigJoinsEngineReset = [] {
    // Registration happens during static initialisation; the constant exists only to make this
    // lambda run.
    Host::Engine::AddResetListener("config", [] { Config::Reset(); });
    return true;
}();

std::string JoinNames(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

}  // namespace

RowSchema<GeneralConfig> GeneralConfig::Describe() {
    return RowSchema<GeneralConfig>("Framework.GeneralConfig")
        .Field("ConfigName", &GeneralConfig::ConfigName)
        .Field("ConfigValue", &GeneralConfig::ConfigValue);
}

Config::Config(std::span<const ConfigSheet> sheets, PlayerLevelSource playerLevel) {
    for (const auto& sheet : sheets) {
        sheetNames_.push_back(sheet.sheet);
        for (const auto& row : sheet.rows) {
            // One map serves all sheets, so a key may occur once overall, even if both values are
            // equal. On a repeat try_emplace keeps the first entry, whose sheet goes into the
            // message beside the current one.
            auto [it, added] = configures_.try_emplace(row->ConfigName, Entry{row->ConfigValue, sheet.sheet});
            if (!added)
                throw ConfigError("Config key '" + row->ConfigName + "' appears twice: in sheet '" + it->second.sheet +
                                  "' and in sheet '" + sheet.sheet + "'");
        }
    }

    // Returns a reference into configures_, which stays valid because the map no longer changes
    // once the loop above has ended.
    auto text = [&](const char* key) -> const Entry& {
        auto it = configures_.find(key);
        if (it == configures_.end())
            throw ConfigError("Config key '" + std::string(key) + "' is missing from the sheets " +
                              JoinNames(sheetNames_));
        return it->second;
    };
    // The unnamed second parameter only carries the type: int{} selects ParseStrict<int>, float{}
    // selects ParseStrict<float>.
    auto number = [&]<class N>(const char* key, N, const char* what) {
        const auto& e = text(key);
        const auto value = RSDConverterStagehostAOT::ParseStrict<N>(e.value);
        if (!value)
            throw ConfigError("Config key '" + std::string(key) + "' in sheet '" + e.sheet + "' has the value '" +
                              e.value + "', which is not " + what);
        return *value;
    };
    auto integer = [&](const char* key) { return number(key, int{}, "an integer"); };
    auto real = [&](const char* key) { return number(key, float{}, "a decimal number"); };

    // Read everything first, so a failure leaves the process-wide values untouched.
    const int baseAds = integer("ArenaAdsReward");
    const int maxArenaAds = integer("MaxArenaAds");
    const int startBag = integer("StaringBagCapacity");
    const int expandBag = integer("ExpandBagValue");
    const int hardBag = integer("MaximumBagCapacity");
    const int bagGem = integer("ExpandBagGemCost");
    const float goldGain = real("GoldRewardGainPerLevel");
    const float gemGain = real("GemRewardGainPerLevel");
    const float staminaGain = real("StaminaRewardGainPerLevel");
    const int masteryPoints = integer("MaxMasteryBuyPoints");
    const int masteryPrice = integer("MasteryPointPrice");
    const int raidWin = integer("RaidWinTimeCondition");
    const int raidMonsters = integer("MaxRaidMonster");
    const float spawnInterval = real("MinimumSpawnTimeInterval");
    const int missLogin = integer("MissLoginGemPrice");
    // The sock values stay text, so only a missing key can fail here, not the form of the value.
    std::map<Difficulty, std::string> socks;
    socks[Difficulty::Normal] = text("NormalMapWinSock").value;
    socks[Difficulty::Hard] = text("HardMapWinSock").value;
    socks[Difficulty::Expert] = text("ExpertMapWinSock").value;
    socks[Difficulty::Master] = text("MasterMapWinSock").value;
    const int chargeNormal = integer("ChargeEvent_NormalMonster");
    const int chargeElite = integer("ChargeEvent_EliteMonster");
    const int chargeBoss = integer("ChargeEvent_BossMonster");
    const int chargeRaid = integer("ChargeEvent_WinRaid");
    const int chargeArena = integer("ChargeEvent_WinArena");

    // From here on no key is looked up or parsed, so ConfigError can no longer occur. A new
    // required key needs its read above this point, its assignment below it and a line in Reset.
    _baseAdsRewards = baseAds;
    MaxArenaAds = maxArenaAds;
    StartingEquipmentBagCapacity = startBag;
    EquipmentBagExpandValue = expandBag;
    HardEquipmentBagCapacity = hardBag;
    BagExpandGemCost = bagGem;
    GoldRewardGainPerLevel = goldGain;
    GemRewardGainPerLevel = gemGain;
    StaminaRewardGainPerLevel = staminaGain;
    MaxMasteryBuyPoints = masteryPoints;
    MasteryPointPrice = masteryPrice;
    RaidWinTimeCondition = raidWin;
    MaxRaidMonster = raidMonsters;
    MinimumSpawnTimeInterval = spawnInterval;
    MissLoginGemPrice = missLogin;
    XmasSockWin = std::move(socks);
    ChargeEvent_NormalMonster = chargeNormal;
    ChargeEvent_EliteMonster = chargeElite;
    ChargeEvent_BossMonster = chargeBoss;
    ChargeEvent_WinRaid = chargeRaid;
    ChargeEvent_WinArena = chargeArena;
    playerLevel_ = std::move(playerLevel);
}

Config Config::FromAssets(const RSDAsset& core, const RSDAsset& raid, const RSDAsset& xmas,
                          PlayerLevelSource playerLevel) {
    // The order decides which sheet a repeated key is first credited to, and how the missing-key
    // message lists the names.
    const std::vector<ConfigSheet> sheets = {
        {core.SheetName, core.GetSheet<GeneralConfig>()},
        {raid.SheetName, raid.GetSheet<GeneralConfig>()},
        {xmas.SheetName, xmas.GetSheet<GeneralConfig>()},
    };
    return Config(sheets, std::move(playerLevel));
}

// Returns a copy of the authored text, for known keys as well as others. Reset does not affect it,
// since the map belongs to the object.
std::optional<std::string> Config::GetConfigValue(std::string_view key) const {
    if (auto it = configures_.find(std::string(key)); it != configures_.end()) return it->second.value;
    return std::nullopt;
}

// Level 1 is used while no source is set, as before the first Config or after Reset.
int Config::PlayerLevel() { return playerLevel_ ? playerLevel_() : 1; }

// The half level is truncated before the base is added: base 10 at level 5 gives 10 + 2 = 12.
int Config::ArenaAdsGemAmount() { return _baseAdsRewards + static_cast<int>(static_cast<float>(PlayerLevel()) * 0.5f); }

// Integer division drops a last partial step: from 40 to 100 in steps of 8 gives 60 / 8 = 7.
int Config::EquipmentBagMaxExpandCount() {
    if (EquipmentBagExpandValue == 0) return 0;
    return (HardEquipmentBagCapacity - StartingEquipmentBagCapacity) / EquipmentBagExpandValue;
}

// The sum is truncated, not the bonus alone: amount 10, gain 0.5 and level 7 give 13.5, so 13.
int Config::ScaleToPlayerLevel(int amount, float bonusPerLevel) {
    return static_cast<int>(bonusPerLevel * static_cast<float>(PlayerLevel()) + static_cast<float>(amount));
}

int Config::ScaleStaminaToPlayerLevel(int amount) { return ScaleToPlayerLevel(amount, StaminaRewardGainPerLevel); }

int Config::ScaleCurrencyToPlayerLevel(CurrencyType currency, int amount) {
    switch (currency) {
        case CurrencyType::Gold: return ScaleToPlayerLevel(amount, GoldRewardGainPerLevel);
        case CurrencyType::Gem: return ScaleToPlayerLevel(amount, GemRewardGainPerLevel);
        default: throw std::out_of_range("currency: only Gold and Gem rewards scale with the player level");
    }
}

// These values must match the initialisers in the header; note that the expansion value returns to
// 1, not 0, and XmasSockWin to no map rather than an empty one.
void Config::Reset() {
    _baseAdsRewards = 0;
    MaxArenaAds = 0;
    StartingEquipmentBagCapacity = 0;
    EquipmentBagExpandValue = 1;
    HardEquipmentBagCapacity = 0;
    BagExpandGemCost = 0;
    GoldRewardGainPerLevel = GemRewardGainPerLevel = StaminaRewardGainPerLevel = 0.f;
    MaxMasteryBuyPoints = MasteryPointPrice = RaidWinTimeCondition = MaxRaidMonster = 0;
    MinimumSpawnTimeInterval = 0.f;
    MissLoginGemPrice = 0;
    XmasSockWin.reset();
    ChargeEvent_NormalMonster = ChargeEvent_EliteMonster = ChargeEvent_BossMonster = 0;
    ChargeEvent_WinRaid = ChargeEvent_WinArena = 0;
    playerLevel_ = nullptr;
}

std::shared_ptr<const PlayTestStat> Config::LoadPlayTestStat(CharacterType hero) {
    // An asset registered under this name wins over the JSON file.
    const std::string name = "ScriptableObjects/PlayTestStat_" + Tallowpine::Util::EnumToString(hero);
    if (auto registered = Tallowpine::Singletons::BuiltInDataAssets::Load<PlayTestStat>(name))
        return registered;
    // Else the data's own preset, {"Stats": [{"Name": ..., "Value": ...}, ...]}; a hero without one has none.
    const std::string file = name + ".json";
    // A missing file is an ordinary case and returns null without a log entry; a malformed one is
    // logged below.
    const auto files = Host::Files::Source();
    if (!files || !files->Exists("resources/" + file)) return nullptr;
    const Host::AssetPtr asset = Host::Assets::LoadResource(file);
    if (!asset) return nullptr;
    // With exceptions off, bad syntax yields a discarded value, which is_object then rejects.
    // Because root is const, contains has to come before operator[], which must not be given an
    // absent key.
    const nlohmann::json root = nlohmann::json::parse(asset->text, nullptr, false);
    if (!root.is_object() || !root.contains("Stats") || !root["Stats"].is_array()) {
        Host::Log::Error("Play-test stats " + asset->key + " hold no \"Stats\" list");
        return nullptr;
    }
    auto preset = std::make_shared<PlayTestStat>();
    // One malformed stat rejects the whole preset, so callers do not get a partly filled one. An
    // empty list passes and gives a preset without stats.
    for (const auto& stat : root["Stats"]) {
        if (!stat.is_object() || !stat.contains("Name") || !stat["Name"].is_string() ||
            !stat.contains("Value") || !stat["Value"].is_number()) {
            Host::Log::Error("Play-test stats " + asset->key +
                             ": a stat needs a \"Name\" and a number \"Value\"");
            return nullptr;
        }
        preset->Stats.push_back({stat["Name"].get<std::string>(), stat["Value"].get<float>()});
    }
    return preset;
}

}  // namespace Framework::Data
