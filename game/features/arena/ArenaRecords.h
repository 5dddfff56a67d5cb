#pragma once
// What the game server keeps about arena users and about the arena, as the client reads it: the
// raw rows (one field per JSON member, read with the general JSON reader), the records the screens
// use, the hero snapshots inside a row (written and read in the save records' JSON form), the
// column flags of a partial user query, the battle hand-over record and the geolocation reply.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/scenes/ShortTermMemory.h"
#include "framework/util/DateTimeExtension.h"
#include "game/data/save/EquipmentRecords.h"
#include "game/data/save/ProgressionRecords.h"
#include "game/data/tables/GameEnums.h"
#include "host/platform/AppVersion.h"
#include "host/platform/RegionInfo.h"

namespace Host::Xml {
struct XmlElement;
}

namespace Framework {
class GameSceneManager;
}

namespace Framework::Arena {

using Tallowpine::Util::DateTime;

// ---- Snapshot texts ("shortUserData", "userData", a history's "shortData") ----

struct ArenaPlayerBasicInfo {
    std::string PlayerName, AccountName, AvatarName;
    int Exp = 0;  // the player's level
    int Power = 0;

    std::string ToString() const;
};
FRAMEWORK_SAVE_RECORD(ArenaPlayerBasicInfo, PlayerName, AccountName, AvatarName, Exp, Power)

struct ArenaPlayerCompleteInfo {
    ArenaPlayerBasicInfo PlayerInfo;
    Save::WeaponMasterySave WeaponMasterySaveRoot;  // the one mastery the hero fights with
    Save::ChargeMasterySave ChargeMasterySave;
    Save::InventorySave InventorySave;
    Save::PetSave PetSave;
    Save::StatGroupSave StatGroupSave;

    std::string ToString() const;
};
FRAMEWORK_SAVE_RECORD(ArenaPlayerCompleteInfo, PlayerInfo, WeaponMasterySaveRoot, ChargeMasterySave, InventorySave, PetSave,
                      StatGroupSave)

// The save-store form of a snapshot, and back: nothing for a text that does not read, or reads as
// nothing ("null"); `fault` gets why.
std::string ToSnapshotText(const ArenaPlayerBasicInfo& info);
std::string ToSnapshotText(const ArenaPlayerCompleteInfo& info);
std::shared_ptr<ArenaPlayerBasicInfo> ReadBasicInfo(std::string_view text, std::string* fault = nullptr);
std::shared_ptr<ArenaPlayerCompleteInfo> ReadCompleteInfo(std::string_view text, std::string* fault = nullptr);

// ---- Server rows ----

struct ArenaRawData {
    std::string id, userID, shortUserData;
    int CharacterType = 0;
    std::string userData, competitor, pvpHistory;
    int point = 0, highPoint = 0;
    std::string oldSeasonDetail;
    int currentSeason = 0, energy = 0, battleCount = 0, winCount = 0, winStreak = 0;
    std::string country, isBoss, isBlock, reportIDs, idReported;

    std::string ToString() const;
};

struct ArenaServerRawData {
    int id = 0;
    std::string AndroidVersion, IOSVersion, isOpen, isOpenAndroid, timeReopen, reason, seasonTimeStart, seasonTimeEnd;
    int currentSeason = 0;

    std::string ToString() const;
};

struct LastSeasonDetail {
    std::string userID;
    int point = 0, currentSeason = 0, battleCount = 0, winCount = 0, rank = 0;

    std::string ToString() const;
};

struct TopArenaRawData {
    std::vector<ArenaRawData> topRank;
};
struct ArenaCompetitor {
    std::vector<ArenaRawData> competitor;
    std::string ToString() const;
};
struct ArenaTopReportsRawData {
    std::vector<ArenaRawData> topReport;
};
struct ArenaCompetitorRaw {
    std::vector<std::string> competitor;
    std::string ToString() const;
};

// ---- Client records ----

struct ShortArenaData {
    virtual ~ShortArenaData() = default;

    std::string userId;
    Data::CharacterType CharacterType = Data::CharacterType::None;
    std::shared_ptr<ArenaPlayerBasicInfo> basicPlayerInfo;  // none for a row without one
    int point = 0;
    std::optional<Host::RegionInfo> country;

    // Basic info and country of a row into `record`; throws ArenaDataCorruptedException
    // ("BasicUserData") for a basic-info text that does not read.
    static void Parse(ShortArenaData& record, const ArenaRawData& raw);
    virtual std::string ToString() const;
};

struct Battle {
    int IdBattle = 0;
    std::string IdCompetitor;
    std::shared_ptr<ArenaPlayerBasicInfo> BasicUserData;
    double PointChange = 0;
    DateTime Time{};
    bool Victory = false;   // the attacker won
    bool IsAttack = false;  // the history's owner attacked
    bool IsBattle = false;

    bool IsWon() const { return IsAttack ? Victory : !Victory; }
    std::string ToString() const;
};

struct ArenaData;

struct BattleHistory {
    std::vector<Battle> Battles;

    BattleHistory() = default;
    // From the document element of a history reply; a root not named "History" gives none.
    // Throws std::invalid_argument for an "idBattle", "pointChange" or "time" that does not read.
    explicit BattleHistory(const Host::Xml::XmlElement& document);

    std::vector<std::shared_ptr<ArenaData>> ConvertToPlayerList() const;
    std::string ToString() const;
};

struct ArenaData : ShortArenaData {
    std::string id;
    std::shared_ptr<ArenaPlayerCompleteInfo> completePlayerInfo;
    std::vector<std::shared_ptr<ShortArenaData>> competitor;  // the battle tab's list; empty entries stay
    BattleHistory battleHistory;
    int highPoint = 0, season = 0;
    std::optional<LastSeasonDetail> lastSeasonDetail;
    int ticket = 0, battleCount = 0, winCount = 0, winStreak = 0;
    bool isBoss = false, isBlock = false;
    std::string reportIDs, idReported;

    // Throws ArenaDataCorruptedException naming "BasicUserData", "FullUserData" (also for a
    // snapshot that does not hold up as a hero this build can rebuild) or "oldSeasonDetail".
    static std::shared_ptr<ArenaData> Parse(const ArenaRawData& raw);
    // A record sharing the summary's user, basic info, hero, points and country.
    static std::shared_ptr<ArenaData> CopyFrom(const ShortArenaData& summary);
    // The player's own record for registration and upload.
    static std::shared_ptr<ArenaData> CreateFromGameScene(GameSceneManager& hub);

    // The hero type, else the hero of the snapshot's weapon; none (with a log) for a snapshot
    // whose weapon is no hero's.
    Data::CharacterType FindCharacter() const;
    std::string ToString() const override;
};

struct ArenaServerData {
    int id = 0;
    Host::AppVersion AndroidVersion, IOSVersion;
    bool isIosOpen = false, isAndroidOpen = false;
    DateTime timeReopen{};
    std::string reason;
    DateTime seasonTimeStart{}, seasonTimeEnd{};
    int currentSeason = 0;

    bool IsOpen() const { return isAndroidOpen; }
    // Throws ArenaServerDataCorruptedException with the row's text for a bad version or date.
    static ArenaServerData Parse(const ArenaServerRawData& raw);
};

// A top-rank list held as records; only its text form is used.
struct ArenaDataList {
    std::vector<std::shared_ptr<ArenaData>> topRank;
    std::string ToString() const;
};

// The scene hand-over record of one arena fight (short-term memory, from the fight button to the
// result screen).
struct ArenaBattleData : Tallowpine::SceneManagement::ISceneMemory {
    std::shared_ptr<ArenaData> MainPlayerData;
    std::shared_ptr<ArenaData> OpponentData;
    bool UseHealthBuff = false;
    float HealthBuff = 0;  // a percentage
};

// The columns a partial user query asks for.
struct ArenaUserRequest {
    bool id = false, userID = false, shortUserData = false, userData = false, competitor = false, pvpHistory = false,
         point = false, highPoint = false, oldSeasonDetail = false, currentSeason = false, energy = false,
         battleCount = false, winCount = false, winStreak = false, country = false, isBoss = false, isBlock = false,
         reportIDs = false, idReported = false;

    // The set columns' names joined with ",", "currentSeason" after "winStreak".
    std::string ToArrayString() const;
};

struct ArenaUserRequestUtils {
    static ArenaUserRequest& GetAll(ArenaUserRequest& r);
    static ArenaUserRequest& GetId(ArenaUserRequest& r) { return r.id = true, r; }
    static ArenaUserRequest& GetUserId(ArenaUserRequest& r) { return r.userID = true, r; }
    static ArenaUserRequest& GetShortUserData(ArenaUserRequest& r) { return r.shortUserData = true, r; }
    static ArenaUserRequest& GetUserData(ArenaUserRequest& r) { return r.userData = true, r; }
    static ArenaUserRequest& GetCompetitor(ArenaUserRequest& r) { return r.competitor = true, r; }
    static ArenaUserRequest& GetPvpHistory(ArenaUserRequest& r) { return r.pvpHistory = true, r; }
    static ArenaUserRequest& GetPoint(ArenaUserRequest& r) { return r.point = true, r; }
    static ArenaUserRequest& GetHighPoint(ArenaUserRequest& r) { return r.highPoint = true, r; }
    static ArenaUserRequest& GetOldSeasonDetail(ArenaUserRequest& r) { return r.oldSeasonDetail = true, r; }
    static ArenaUserRequest& GetEnergy(ArenaUserRequest& r) { return r.energy = true, r; }
    static ArenaUserRequest& GetBattleCount(ArenaUserRequest& r) { return r.battleCount = true, r; }
    static ArenaUserRequest& GetWinCount(ArenaUserRequest& r) { return r.winCount = true, r; }
    static ArenaUserRequest& GetWinStreak(ArenaUserRequest& r) { return r.winStreak = true, r; }
    static ArenaUserRequest& GetCountry(ArenaUserRequest& r) { return r.country = true, r; }
    static ArenaUserRequest& GetIsBoss(ArenaUserRequest& r) { return r.isBoss = true, r; }
    static ArenaUserRequest& GetIsBlock(ArenaUserRequest& r) { return r.isBlock = true, r; }
};

// ---- The geolocation reply (only country_code is used) ----

struct Language {
    std::string code, name, native;
};
struct Location {
    int geoname_id = 0;
    std::string capital;
    std::vector<Language> languages;
    std::string country_flag, country_flag_emoji, country_flag_emoji_unicode, calling_code;
    bool is_eu = false;
};
struct TimeZone {
    std::string id;
    std::optional<DateTime> current_time;
    int gmt_offset = 0;
    std::string code;
    bool is_daylight_saving = false;
};
struct Currency {
    std::string code, name, plural, symbol, symbol_native;
};
struct Connection {
    int asn = 0;
    std::string isp;
};
struct PlayerLocation {
    std::string ip, type, continent_code, continent_name, country_code, country_name, region_code, region_name, city, zip;
    double latitude = 0, longitude = 0;
    Location location;
    TimeZone time_zone;
    Currency currency;
    Connection connection;
};

// ---- Reply bodies into records ----
// A body that is not a JSON object of the expected members' types throws std::runtime_error.

std::shared_ptr<ArenaData> ParseArenaData(std::string_view reply);
ArenaServerData ParseArenaServerData(std::string_view reply);
// The first corrupted row fails the whole list.
std::vector<std::shared_ptr<ArenaData>> ParseTopArenaDataList(std::string_view reply);
std::vector<std::shared_ptr<ArenaData>> ParseArenaReportsList(std::string_view reply);
// A corrupted row is logged and leaves an empty entry at its place; the entries are ArenaData.
std::vector<std::shared_ptr<ShortArenaData>> ParseCompetitorDataList(std::string_view reply);
PlayerLocation ParsePlayerLocation(std::string_view reply);
// A history reply's XML; anything that does not read as a history throws
// ArenaDataCorruptedException with the reply.
BattleHistory ParseBattleHistory(std::string_view reply);

// The raw rows as the general reader fills them (for tests and tools that make replies).
ArenaRawData ReadArenaRawData(std::string_view reply);

}  // namespace Framework::Arena
