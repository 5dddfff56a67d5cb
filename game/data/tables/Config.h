#pragma once
// The game's tuning constants, read once at start-up from the "GeneralConfig" rows of the Core,
// Raid and Xmas sheets together. Every known key becomes a typed value that features read
// directly; other keys stay reachable as text through GetConfigValue.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/data/tables/GameEnums.h"
#include "game/data/tables/PlayTestStat.h"
#include "game/data/sheets/RowSchema.h"

namespace Framework::Data {

class RSDAsset;

// One key/value row. No id member: rows are keyed by position.
struct GeneralConfig {
    std::string ConfigName;
    std::string ConfigValue;
    static RowSchema<GeneralConfig> Describe();  // "Framework.GeneralConfig"
};

// The rows of one sheet, named so a failure can say where a key came from.
struct ConfigSheet {
    std::string sheet;
    std::vector<std::shared_ptr<GeneralConfig>> rows;
};

// A repeated key, a missing key or a value of the wrong type; the message names key and sheet.
class ConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Config {
public:
    using PlayerLevelSource = std::function<int()>;

    // Sheets in the order Core, Raid, Xmas. Throws ConfigError; the typed values are then left as
    // they were before.
    Config(std::span<const ConfigSheet> sheets, PlayerLevelSource playerLevel);
    // The GeneralConfig rows of the three assets, by class.
    static Config FromAssets(const RSDAsset& core, const RSDAsset& raid, const RSDAsset& xmas,
                             PlayerLevelSource playerLevel);

    std::optional<std::string> GetConfigValue(std::string_view key) const;

    // The gem amount of the arena ad reward: the base plus half the player level, truncated.
    static int ArenaAdsGemAmount();
    // 0 when the expansion value is 0.
    static int EquipmentBagMaxExpandCount();

    // Reward scaling by player level: truncate(gain x level + amount), single precision. The loot
    // wrappers (stamina and Gold/Gem currency loot) build on these.
    static int ScaleStaminaToPlayerLevel(int amount);
    // Only Gold and Gem scale; another currency is a programming error (std::out_of_range).
    static int ScaleCurrencyToPlayerLevel(CurrencyType currency, int amount);
    static int ScaleToPlayerLevel(int amount, float bonusPerLevel);

    // The hero's demonstration stat preset, the built-in data asset
    // "ScriptableObjects/PlayTestStat_<member name>"; null when there is none.
    static std::shared_ptr<const PlayTestStat> LoadPlayTestStat(CharacterType hero);

    // Process-wide typed values (a later Config overwrites them).
    static inline int _baseAdsRewards = 0;
    static inline int MaxArenaAds = 0;
    static inline int StartingEquipmentBagCapacity = 0;
    static inline int EquipmentBagExpandValue = 1;
    static inline int HardEquipmentBagCapacity = 0;
    static inline int BagExpandGemCost = 0;
    static inline float GoldRewardGainPerLevel = 0.f;
    static inline float GemRewardGainPerLevel = 0.f;
    static inline float StaminaRewardGainPerLevel = 0.f;
    static inline int MaxMasteryBuyPoints = 0;
    static inline int MasteryPointPrice = 0;
    static inline int RaidWinTimeCondition = 0;
    static inline int MaxRaidMonster = 0;
    static inline float MinimumSpawnTimeInterval = 0.f;
    static inline int MissLoginGemPrice = 0;
    static inline std::optional<std::map<Difficulty, std::string>> XmasSockWin;
    static inline int ChargeEvent_NormalMonster = 0;
    static inline int ChargeEvent_EliteMonster = 0;
    static inline int ChargeEvent_BossMonster = 0;
    static inline int ChargeEvent_WinRaid = 0;
    static inline int ChargeEvent_WinArena = 0;

    // Back to the values before any Config was built (tests call it between cases).
    static void Reset();

private:
    static int PlayerLevel();
    static inline PlayerLevelSource playerLevel_;

    struct Entry {
        std::string value;
        std::string sheet;
    };
    std::unordered_map<std::string, Entry> configures_;
    std::vector<std::string> sheetNames_;
};

}  // namespace Framework::Data
