/*
 * Turns the arena server's reply bodies into the records the screens use, and those records into
 * text. A JSON reply goes through ReadBody, which fills a raw row by a compile-time list of field
 * names. The Parse functions then turn the row into a client record, reading the snapshot and
 * season texts that sit inside it as JSON of their own. A battle history takes a separate path
 * through XML. A body of the wrong shape throws std::runtime_error, while a bad text inside a
 * well-formed row throws one of the arena's corruption exceptions, so callers can tell the two
 * apart.
 */
#include "game/features/arena/ArenaRecords.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "framework/util/CultureDateText.h"
#include "framework/util/EnumNames.h"
#include "game/data/save/SaveJsonFields.h"
#include "game/data/save/SaveText.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/arena/ArenaServerErrors.h"
#include "game/features/arena/ArenaUtils.h"
#include "host/io/JsonText.h"
#include "host/io/JsonUniqueKeys.h"
#include "host/io/XmlDocument.h"
#include "host/log/Log.h"

namespace Framework::Arena {

FRAMEWORK_SAVE_RECORD_JSON(ArenaPlayerBasicInfo)
FRAMEWORK_SAVE_RECORD_JSON(ArenaPlayerCompleteInfo)

// ---- The general reader: members named as the fields, missing ones keep the default ----

namespace ArenaRecordsJson {

using Json = nlohmann::json;

// Makes one VisitGeneral overload per record type. The same_as-style constraint lets each overload
// take only its own record, const or not, so the overloads never compete even though their
// signatures are otherwise alike.
#define ARENA_GENERAL_FIELDS(Type, ...)                                           \
    template <class Record, class Visit>                                           \
        requires std::is_same_v<std::remove_const_t<Record>, Type>                 \
    void VisitGeneral(Record& r, Visit&& visit) {                                  \
        FRAMEWORK_SAVE_FOR_EACH(FRAMEWORK_SAVE_VISIT, __VA_ARGS__)                 \
    }

// The names listed here serve both as the C++ fields and as the JSON keys looked up, so renaming a
// field changes what is read from the server. A field left out of its list is never filled and
// keeps its default without any error.
ARENA_GENERAL_FIELDS(ArenaRawData, id, userID, shortUserData, CharacterType, userData, competitor, pvpHistory, point,
                     highPoint, oldSeasonDetail, currentSeason, energy, battleCount, winCount, winStreak, country, isBoss,
                     isBlock, reportIDs, idReported)
ARENA_GENERAL_FIELDS(ArenaServerRawData, id, AndroidVersion, IOSVersion, isOpen, isOpenAndroid, timeReopen, reason,
                     seasonTimeStart, seasonTimeEnd, currentSeason)
ARENA_GENERAL_FIELDS(LastSeasonDetail, userID, point, currentSeason, battleCount, winCount, rank)
ARENA_GENERAL_FIELDS(TopArenaRawData, topRank)
ARENA_GENERAL_FIELDS(ArenaCompetitor, competitor)
ARENA_GENERAL_FIELDS(ArenaTopReportsRawData, topReport)
ARENA_GENERAL_FIELDS(Language, code, name, native)
ARENA_GENERAL_FIELDS(Location, geoname_id, capital, languages, country_flag, country_flag_emoji,
                     country_flag_emoji_unicode, calling_code, is_eu)
ARENA_GENERAL_FIELDS(TimeZone, id, current_time, gmt_offset, code, is_daylight_saving)
ARENA_GENERAL_FIELDS(Currency, code, name, plural, symbol, symbol_native)
ARENA_GENERAL_FIELDS(Connection, asn, isp)
ARENA_GENERAL_FIELDS(PlayerLocation, ip, type, continent_code, continent_name, country_code, country_name, region_code,
                     region_name, city, zip, latitude, longitude, location, time_zone, currency, connection)

#undef ARENA_GENERAL_FIELDS

[[noreturn]] void WrongType(std::string_view key, const char* wanted) {
    throw std::runtime_error("member \"" + std::string(key) + "\" is not " + wanted);
}

// Declared ahead because FillGeneral and ReadGeneral call each other: an object reads its members,
// and a member may be an object or an array of objects.
template <class T>
void ReadGeneral(const Json& j, std::string_view key, T& value);

// Walks the record's field list rather than the JSON, so members the record doesn't know are
// ignored. Fields filled before a throw stay filled; ReadBody drops the whole record in that case.
template <class T>
void FillGeneral(const Json& j, T& record) {
    if (!j.is_object()) throw std::runtime_error("is not a JSON object");
    VisitGeneral(record, [&j](const char* key, auto& value) {
        const auto it = j.find(key);
        // A null member counts as a missing one: the field keeps the default from its declaration.
        if (it == j.end() || it->is_null()) return;
        ReadGeneral(*it, key, value);
    });
}

// Picks the reading by the field's type at compile time and converts nothing between JSON types:
// the number 1 is refused for a string field, and the text "1" for an int field. The std::string
// branch has to stay ahead of the push_back branch, since a string has push_back too and would
// otherwise be read as an array of characters.
template <class T>
void ReadGeneral(const Json& j, std::string_view key, T& value) {
    if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) WrongType(key, "a string");
        value = j.get<std::string>();
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) WrongType(key, "a boolean");
        value = j.get<bool>();
    } else if constexpr (std::is_same_v<T, int>) {
        // A number written with a fraction, such as 3.0, is refused here even though its value is
        // whole.
        if (!j.is_number_integer()) WrongType(key, "an integer");
        // An unsigned value above the long long range is clamped before the cast. Cast directly,
        // 18446744073709551615 would become -1 and pass the 32-bit check below; clamped, it is
        // 9223372036854775807 and is refused.
        const auto wide = j.is_number_unsigned() ? static_cast<long long>(std::min<unsigned long long>(
                                                       j.get<unsigned long long>(), std::numeric_limits<long long>::max()))
                                                 : j.get<long long>();
        if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) WrongType(key, "a 32-bit integer");
        value = static_cast<int>(wide);
    } else if constexpr (std::is_same_v<T, double>) {
        // Whole numbers pass as well, so a latitude sent as 10 reads as 10.0.
        if (!j.is_number()) WrongType(key, "a number");
        value = j.get<double>();
    } else if constexpr (std::is_same_v<T, std::optional<DateTime>>) {
        if (!j.is_string()) WrongType(key, "a date text");
        // A text that is no date leaves the field empty instead of failing the reply; only a value
        // that isn't a string throws.
        value = Tallowpine::Util::CultureDateText::ParseStored(j.get<std::string>());
    } else if constexpr (requires { value.push_back(typename T::value_type{}); }) {
        if (!j.is_array()) WrongType(key, "an array");
        value.clear();
        for (const Json& inner : j) {
            typename T::value_type item{};
            // A null element becomes a default item rather than being skipped, so the item at
            // index i still stands for element i of the array.
            if (!inner.is_null()) ReadGeneral(inner, key, item);
            value.push_back(std::move(item));
        }
    } else {
        // Checked here although FillGeneral checks again, because this message can name the member
        // at fault.
        if (!j.is_object()) WrongType(key, "an object");
        FillGeneral(j, value);
    }
}

// The body into a record of the general form; throws std::runtime_error naming the record.
template <class T>
T ReadBody(std::string_view reply, std::string_view what) {
    // A key given twice would mean whatever its last copy says: such a reply is refused whole.
    const Json j = Host::JsonText::TryParseUniqueKeys<Json>(reply, what);
    // The parse reports bad JSON and a repeated key in the same way, as a discarded value, so one
    // message covers both.
    if (j.is_discarded()) throw std::runtime_error(std::string(what) + " is not JSON with unique keys");
    T record{};
    try {
        FillGeneral(j, record);
    } catch (const std::runtime_error& e) {
        // Puts the reply's name in front, giving for example: arena user: member "point" is not an
        // integer.
        throw std::runtime_error(std::string(what) + ": " + e.what());
    }
    return record;
}

// "name: value" parts joined by ", ".
class TextForm {
public:
    // Returns the builder itself so calls can be chained on a temporary. That temporary lives only
    // until the end of the full expression, so a chain has to finish with Take in the same
    // statement. Doubles go through the JSON writer for a short form: 12.5 gives "12.5", where
    // std::to_string would give "12.500000".
    template <class T>
    TextForm& Add(std::string_view name, const T& value) {
        if (!text_.empty()) text_ += ", ";
        text_.append(name);
        text_ += ": ";
        if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, const char*>) text_ += value;
        else if constexpr (std::is_same_v<T, bool>) text_ += value ? "True" : "False";
        else if constexpr (std::is_same_v<T, double>) text_ += Json(value).dump();
        else text_ += std::to_string(value);
        return *this;
    }
    // Moves the text out, so it belongs at the end of a chain; the builder isn't meant to be used
    // afterwards.
    std::string Take() { return std::move(text_); }

private:
    std::string text_;
};

// The result is a view into the caller's text and must not outlive it. A blank text returns early,
// since the subtraction below needs a first character that was found.
std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Reads a number only if it takes up the whole trimmed text: " +12 " gives 12, while "12a" and a
// blank text give nothing. A value out of range for the type gives nothing too.
template <class N>
std::optional<N> Number(std::string_view text) {
    text = Trimmed(text);
    // std::from_chars accepts a leading minus but no plus, so the plus is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    N value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // std::from_chars reads "inf" and "nan" as valid floating-point values; they are refused here
    // so that no caller has to do arithmetic on them.
    if constexpr (std::is_floating_point_v<N>)
        if (!std::isfinite(value)) return std::nullopt;
    return value;
}

std::string DateText(DateTime date) {
    return Tallowpine::Util::CultureDateText::Format(date, Tallowpine::Util::DateCulture::Invariant());
}

}  // namespace ArenaRecordsJson


// ---- Snapshot texts ----

std::string ToSnapshotText(const ArenaPlayerBasicInfo& info) {
    Save::SaveTextWriter writer;
    writer.WriteRecord(info);
    return writer.Text();
}

std::string ToSnapshotText(const ArenaPlayerCompleteInfo& info) {
    Save::SaveTextWriter writer;
    writer.WriteRecord(info);
    return writer.Text();
}

namespace ArenaRecordsSnapshot {

// Reports failure by a null result instead of an exception, because callers differ in how they
// treat it: a row's snapshot makes its parse throw, while a battle's is simply left out. `fault`
// may be null when the reason isn't wanted.
template <class T>
std::shared_ptr<T> Read(std::string_view text, std::string_view what, std::string* fault) {
    try {
        const Save::Json j = Host::JsonText::TryParseUniqueKeys<Save::Json>(text, what);
        if (j.is_discarded()) {
            if (fault) *fault = std::string(what) + " is not JSON with unique keys";
            return nullptr;
        }
        // The text "null" is valid JSON but holds no record, so it is told apart here and gets its
        // own reason.
        if (j.is_null()) {
            if (fault) *fault = std::string(what) + " is null";
            return nullptr;
        }
        auto record = std::make_shared<T>();
        // Fills a record that nobody else holds yet, so a throw halfway through drops it and no
        // half-read snapshot gets out.
        from_json(j, *record);
        return record;
    } catch (const std::exception& e) {
        if (fault) *fault = std::string(what) + ": " + Host::JsonText::DescribeFault(e);
        return nullptr;
    }
}

}  // namespace ArenaRecordsSnapshot

std::shared_ptr<ArenaPlayerBasicInfo> ReadBasicInfo(std::string_view text, std::string* fault) {
    return ArenaRecordsSnapshot::Read<ArenaPlayerBasicInfo>(text, "basic user data", fault);
}

std::shared_ptr<ArenaPlayerCompleteInfo> ReadCompleteInfo(std::string_view text, std::string* fault) {
    return ArenaRecordsSnapshot::Read<ArenaPlayerCompleteInfo>(text, "full user data", fault);
}

// ---- Text forms ----

std::string ArenaPlayerBasicInfo::ToString() const {
    return ArenaRecordsJson::TextForm().Add("PlayerName", PlayerName).Add("AccountName", AccountName).Add("AvatarName", AvatarName)
        .Add("Exp", Exp).Add("Power", Power).Take();
}

// A summary for logs: the mastery is given by its type, the charge levels and items only by their
// number, and the pet and stat group saves are left out. The inner player info stands in braces
// because it contains commas of its own.
std::string ArenaPlayerCompleteInfo::ToString() const {
    return ArenaRecordsJson::TextForm().Add("PlayerInfo", "{" + PlayerInfo.ToString() + "}")
        .Add("WeaponMasterySaveRoot", std::string(Tallowpine::Util::EnumName(WeaponMasterySaveRoot.MasteryType)))
        .Add("ChargeMasterySave", std::to_string(ChargeMasterySave.ChargeLevelSaveData.size()) + " charge levels")
        .Add("InventorySave", std::to_string(InventorySave.Equipments.size()) + " items").Take();
}

std::string ArenaRawData::ToString() const {
    return ArenaRecordsJson::TextForm().Add("id", id).Add("userID", userID).Add("shortUserData", shortUserData).Add("userData", userData)
        .Add("competitor", competitor).Add("pvpHistory", pvpHistory).Add("point", point).Add("highPoint", highPoint)
        .Add("oldSeasonDetail", oldSeasonDetail).Add("currentSeason", currentSeason).Add("energy", energy)
        .Add("battleCount", battleCount).Add("winCount", winCount).Add("winStreak", winStreak).Add("country", country)
        .Add("isBoss", isBoss).Add("isBlock", isBlock).Add("reportIDs", reportIDs).Add("idReported", idReported).Take();
}

std::string ArenaServerRawData::ToString() const {
    // ArenaServerData::Parse puts this text into its exception, so it is what remains of a row
    // that doesn't read.
    return ArenaRecordsJson::TextForm().Add("id", id).Add("AndroidVersion", AndroidVersion).Add("IOSVersion", IOSVersion)
        .Add("isOpen", isOpen).Add("isOpenAndroid", isOpenAndroid).Add("timeReopen", timeReopen).Add("reason", reason)
        .Add("seasonTimeStart", seasonTimeStart).Add("seasonTimeEnd", seasonTimeEnd).Add("currentSeason", currentSeason)
        .Take();
}

std::string LastSeasonDetail::ToString() const {
    return ArenaRecordsJson::TextForm().Add("userID", userID).Add("point", point).Add("currentSeason", currentSeason)
        .Add("battleCount", battleCount).Add("winCount", winCount).Add("rank", rank).Take();
}

std::string ArenaCompetitor::ToString() const {
    if (competitor.empty()) return "competitor: empty";
    std::string text;
    for (const auto& row : competitor) text += row.ToString() + "\n";
    return text;
}

std::string ArenaCompetitorRaw::ToString() const {
    if (competitor.empty()) return "competitor: empty";
    std::string text;
    for (const auto& row : competitor) text += row + "\n";
    return text;
}

std::string ShortArenaData::ToString() const {
    return ArenaRecordsJson::TextForm().Add("userId", userId).Add("basicPlayerInfo", basicPlayerInfo ? "{" + basicPlayerInfo->ToString() + "}" : std::string("null"))
        .Add("point", point).Add("country", country ? country->TwoLetterISORegionName : std::string("null")).Take();
}

std::string ArenaData::ToString() const {
    // The call is qualified on purpose: ToString is virtual, and an unqualified call would come
    // back to this method without end.
    return ShortArenaData::ToString() + ", " +
           ArenaRecordsJson::TextForm().Add("id", id).Add("completePlayerInfo", completePlayerInfo ? "{" + completePlayerInfo->ToString() + "}" : std::string("null"))
               .Add("competitor", static_cast<int>(competitor.size())).Add("battleHistory", static_cast<int>(battleHistory.Battles.size()))
               .Add("highPoint", highPoint).Add("season", season)
               .Add("lastSeasonDetail", lastSeasonDetail ? "{" + lastSeasonDetail->ToString() + "}" : std::string("null"))
               .Add("ticket", ticket).Add("battleCount", battleCount).Add("winCount", winCount).Add("winStreak", winStreak)
               .Add("isBoss", isBoss).Add("isBlock", isBlock).Add("reportIDs", reportIDs).Add("idReported", idReported).Take();
}

std::string ArenaDataList::ToString() const {
    std::string text = "topRank: " + std::to_string(topRank.size()) + "\n";
    for (const auto& row : topRank) text += (row ? row->ToString() : std::string("null")) + "\n";
    return text;
}

std::string Battle::ToString() const {
    // A battle without basic data prints empty braces here, not "null" as the player records do.
    return ArenaRecordsJson::TextForm().Add("IdBattle", IdBattle).Add("IdCompetitor", IdCompetitor)
        .Add("BasicUserData", "{" + (BasicUserData ? BasicUserData->ToString() : std::string()) + "}")
        .Add("PointChange", PointChange).Add("Time", ArenaRecordsJson::DateText(Time)).Add("Victory", Victory).Add("IsAttack", IsAttack)
        .Add("IsBattle", IsBattle).Take();
}

std::string BattleHistory::ToString() const {
    std::string text;
    for (const auto& battle : Battles) text += battle.ToString() + "\n";
    return text;
}

// ---- Column flags ----

std::string ArenaUserRequest::ToArrayString() const {
    // The order of this table is the order of the names in the result: with only id and point set
    // the text is "id,point", and with nothing set it is empty. A column added to ArenaUserRequest
    // needs an entry here and in GetAll, or it is silently left out of the query.
    const std::pair<bool, const char*> columns[] = {
        {id, "id"}, {userID, "userID"}, {shortUserData, "shortUserData"}, {userData, "userData"},
        {competitor, "competitor"}, {pvpHistory, "pvpHistory"}, {point, "point"}, {highPoint, "highPoint"},
        {oldSeasonDetail, "oldSeasonDetail"}, {energy, "energy"}, {battleCount, "battleCount"}, {winCount, "winCount"},
        {winStreak, "winStreak"}, {currentSeason, "currentSeason"}, {country, "country"}, {isBoss, "isBoss"},
        {isBlock, "isBlock"}, {reportIDs, "reportIDs"}, {idReported, "idReported"},
    };
    std::string text;
    for (const auto& [set, name] : columns) {
        if (!set) continue;
        if (!text.empty()) text += ',';
        text += name;
    }
    return text;
}

// Sets the flags on the caller's object and returns that same object. Flags already set are kept,
// so it can follow the single-column setters.
ArenaUserRequest& ArenaUserRequestUtils::GetAll(ArenaUserRequest& r) {
    for (bool* flag : {&r.id, &r.userID, &r.shortUserData, &r.userData, &r.competitor, &r.pvpHistory, &r.point,
                       &r.highPoint, &r.oldSeasonDetail, &r.currentSeason, &r.energy, &r.battleCount, &r.winCount,
                       &r.winStreak, &r.country, &r.isBoss, &r.isBlock, &r.reportIDs, &r.idReported})
        *flag = true;
    return r;
}

// ---- Rows into records ----

void ShortArenaData::Parse(ShortArenaData& record, const ArenaRawData& raw) {
    record.userId = raw.userID;
    record.point = raw.point;
    record.CharacterType = static_cast<Data::CharacterType>(raw.CharacterType);
    // An empty text means the row carries no basic info, which is allowed. The pointer is then
    // left as it was, which is null for a fresh record.
    if (!raw.shortUserData.empty()) {
        record.basicPlayerInfo = ReadBasicInfo(raw.shortUserData);
        // ReadBasicInfo gives null both for an unreadable text and for the text "null", so each of
        // them counts as corrupted here.
        if (!record.basicPlayerInfo) throw ArenaDataCorruptedException("BasicUserData", raw.shortUserData, raw.userID);
    }
    record.country = Host::RegionInfo::TryCreate(raw.country);
}

// The row's competitor and pvpHistory texts are not read here, so the result's competitor list and
// battle history stay empty until someone else fills them.
std::shared_ptr<ArenaData> ArenaData::Parse(const ArenaRawData& raw) {
    auto data = std::make_shared<ArenaData>();
    data->id = raw.id;
    data->userId = raw.userID;
    data->CharacterType = static_cast<Data::CharacterType>(raw.CharacterType);
    data->point = raw.point;
    data->highPoint = raw.highPoint;
    data->ticket = raw.energy;
    data->battleCount = raw.battleCount;
    data->winCount = raw.winCount;
    data->winStreak = raw.winStreak;
    data->season = raw.currentSeason;
    // The server sends these flags as texts, and only exactly "1" means true; an empty or missing
    // one is false.
    data->isBoss = raw.isBoss == "1";
    data->isBlock = raw.isBlock == "1";
    data->reportIDs = raw.reportIDs;
    data->idReported = raw.idReported;
    // Adds the basic info and the country. It also sets the user, points and hero type again, to
    // the same values from the same row.
    ShortArenaData::Parse(*data, raw);

    if (!raw.userData.empty()) {
        std::string fault;
        data->completePlayerInfo = ReadCompleteInfo(raw.userData, &fault);
        // Another player's upload: what does not hold up as a hero of this build is refused here,
        // so no screen or battle meets it.
        if (data->completePlayerInfo) {
            if (auto refusal = ArenaUtils::CheckDownloadedSnapshot(*data->completePlayerInfo)) {
                fault = *refusal;
                // Dropping the snapshot sends a refused hero down the same path as an unreadable
                // one, with `fault` holding the reason in both cases.
                data->completePlayerInfo.reset();
            }
        }
        if (!data->completePlayerInfo) {
            // The reason goes to the log because the exception below carries only the field's
            // name, the raw text and the user.
            Host::Log::Error("Player " + raw.userID + " full user data does not read: " + fault);
            throw ArenaDataCorruptedException("FullUserData", raw.userData, raw.userID);
        }
    }

    if (!raw.oldSeasonDetail.empty()) {
        try {
            // This member is a string that itself holds JSON, so it goes through the general
            // reader a second time. An empty string means no last season and leaves the optional
            // empty.
            data->lastSeasonDetail = ArenaRecordsJson::ReadBody<LastSeasonDetail>(raw.oldSeasonDetail, "oldSeasonDetail");
        } catch (const std::exception&) {
            throw ArenaDataCorruptedException("oldSeasonDetail", raw.oldSeasonDetail, raw.userID);
        }
    }
    return data;
}

// The basic info is shared, not copied, so a change made through one record shows in the other.
// Whatever a summary doesn't hold, such as the full snapshot, tickets and win counts, keeps its
// default.
std::shared_ptr<ArenaData> ArenaData::CopyFrom(const ShortArenaData& summary) {
    auto data = std::make_shared<ArenaData>();
    data->userId = summary.userId;
    data->basicPlayerInfo = summary.basicPlayerInfo;
    data->CharacterType = summary.CharacterType;
    data->point = summary.point;
    data->country = summary.country;
    return data;
}

// The row's own hero type wins, and the weapon is looked at only when that is None. A record with
// no full snapshot gives None without a log entry, as that is normal for summaries and history
// entries.
Data::CharacterType ArenaData::FindCharacter() const {
    if (CharacterType != Data::CharacterType::None) return CharacterType;
    if (!completePlayerInfo) return Data::CharacterType::None;
    const Data::ItemType weapon = completePlayerInfo->WeaponMasterySaveRoot.MasteryType;
    const auto hero = ArenaUtils::HeroOfWeapon(weapon);
    if (!hero) {
        Host::Log::Error("Player " + userId + " fights with no weapon type (" +
                         std::to_string(static_cast<int>(weapon)) + "): no hero");
        return Data::CharacterType::None;
    }
    return *hero;
}

ArenaServerData ArenaServerData::Parse(const ArenaServerRawData& raw) {
    ArenaServerData data;
    data.id = raw.id;
    data.reason = raw.reason;
    data.currentSeason = raw.currentSeason;
    // The plain isOpen column is the iOS switch; Android has its own column.
    data.isIosOpen = raw.isOpen == "1";
    data.isAndroidOpen = raw.isOpenAndroid == "1";
    // The helpers below throw std::invalid_argument naming the bad field. The catch wraps that as
    // the inner exception, so the caller sees one type and still gets the cause.
    try {
        const auto version = [](const std::string& text, const char* name) {
            auto v = Host::AppVersion::TryParse(text);
            if (!v) throw std::invalid_argument(std::string(name) + " is no version of two to four parts");
            return *v;
        };
        const auto date = [](const std::string& text, const char* name) {
            auto d = Tallowpine::Util::CultureDateText::ParseStored(text);
            if (!d) throw std::invalid_argument(std::string(name) + " is no date and time");
            return *d;
        };
        // Both versions and all three dates must read, whatever the platform and even while the
        // arena is open; one bad field fails the whole record.
        data.AndroidVersion = version(raw.AndroidVersion, "AndroidVersion");
        data.IOSVersion = version(raw.IOSVersion, "IOSVersion");
        data.timeReopen = date(raw.timeReopen, "timeReopen");
        data.seasonTimeStart = date(raw.seasonTimeStart, "seasonTimeStart");
        data.seasonTimeEnd = date(raw.seasonTimeEnd, "seasonTimeEnd");
    } catch (const std::exception&) {
        throw ArenaServerDataCorruptedException(raw.ToString(), std::current_exception());
    }
    return data;
}

// Children may come in any order and unknown ones are skipped. A field missing from a battle keeps
// its default, and a repeated one takes its last value.
BattleHistory::BattleHistory(const Host::Xml::XmlElement& document) {
    if (document.Name != "History") return;
    for (const auto& element : document.Children) {
        if (element.Name != "battle") continue;
        Battle battle;
        for (const auto& field : element.Children) {
            const std::string& text = field.InnerText;
            if (field.Name == "idBattle") {
                // Blanks around a number are tolerated, while the flags further down are compared
                // exactly, so " 1" would be false there.
                const auto value = ArenaRecordsJson::Number<int>(text);
                if (!value) throw std::invalid_argument("idBattle is not an integer");
                battle.IdBattle = *value;
            } else if (field.Name == "idCompetitor") {
                battle.IdCompetitor = text;
            } else if (field.Name == "shortData") {
                // Unreadable basic data doesn't fail the history: the pointer stays null and the
                // battle is kept, so users of BasicUserData must test it.
                battle.BasicUserData = ReadBasicInfo(text);
            } else if (field.Name == "pointChange") {
                const auto value = ArenaRecordsJson::Number<double>(text);
                if (!value) throw std::invalid_argument("pointChange is not a number");
                battle.PointChange = *value;
            } else if (field.Name == "time") {
                const auto value = Tallowpine::Util::CultureDateText::ParseStored(text);
                if (!value) throw std::invalid_argument("time is not a date");
                battle.Time = *value;
            } else if (field.Name == "victory") {
                battle.Victory = text == "1";
            } else if (field.Name == "isAttack") {
                battle.IsAttack = text == "1";
            } else if (field.Name == "isBattle") {
                battle.IsBattle = text == "1";
            }
        }
        Battles.push_back(std::move(battle));
    }
}

// Gives one entry per battle in the same order, so index i matches Battles[i] and an opponent met
// twice appears twice. The entries hold only the user and the basic info, which is shared with the
// battle and may be null.
std::vector<std::shared_ptr<ArenaData>> BattleHistory::ConvertToPlayerList() const {
    std::vector<std::shared_ptr<ArenaData>> players;
    players.reserve(Battles.size());
    for (const auto& battle : Battles) {
        auto data = std::make_shared<ArenaData>();
        data->userId = battle.IdCompetitor;
        data->basicPlayerInfo = battle.BasicUserData;
        players.push_back(std::move(data));
    }
    return players;
}

// ---- Reply bodies ----

ArenaRawData ReadArenaRawData(std::string_view reply) { return ArenaRecordsJson::ReadBody<ArenaRawData>(reply, "arena user"); }

// Two kinds of failure can leave this call: std::runtime_error when the body itself doesn't read,
// and ArenaDataCorruptedException when a text inside the row doesn't.
std::shared_ptr<ArenaData> ParseArenaData(std::string_view reply) { return ArenaData::Parse(ReadArenaRawData(reply)); }

ArenaServerData ParseArenaServerData(std::string_view reply) {
    return ArenaServerData::Parse(ArenaRecordsJson::ReadBody<ArenaServerRawData>(reply, "arena server state"));
}

namespace ArenaRecordsLists {

// A throwing row ends the whole call, so a list that is returned has one non-null entry per row.
std::vector<std::shared_ptr<ArenaData>> ParseAll(const std::vector<ArenaRawData>& rows) {
    std::vector<std::shared_ptr<ArenaData>> list;
    list.reserve(rows.size());
    for (const auto& row : rows) list.push_back(ArenaData::Parse(row));
    return list;
}

}  // namespace ArenaRecordsLists

std::vector<std::shared_ptr<ArenaData>> ParseTopArenaDataList(std::string_view reply) {
    // The list belongs to a temporary record, which lives until the full expression ends and so
    // outlasts the ParseAll call that reads it by reference.
    return ArenaRecordsLists::ParseAll(ArenaRecordsJson::ReadBody<TopArenaRawData>(reply, "arena top ranks").topRank);
}

std::vector<std::shared_ptr<ArenaData>> ParseArenaReportsList(std::string_view reply) {
    return ArenaRecordsLists::ParseAll(ArenaRecordsJson::ReadBody<ArenaTopReportsRawData>(reply, "arena top reports").topReport);
}

std::vector<std::shared_ptr<ShortArenaData>> ParseCompetitorDataList(std::string_view reply) {
    const auto rows = ArenaRecordsJson::ReadBody<ArenaCompetitor>(reply, "arena competitors").competitor;
    std::vector<std::shared_ptr<ShortArenaData>> list;
    list.reserve(rows.size());
    for (const auto& row : rows) {
        // The try sits inside the loop so that one bad row costs only its own entry. A body that
        // doesn't read has already thrown above and isn't caught here.
        try {
            list.push_back(ArenaData::Parse(row));
        } catch (const ArenaDataCorruptedException& e) {
            Host::Log::Error(std::string(e.what()) + ". Return null");
            // The null keeps later entries at their row's index: with the second of three rows
            // corrupted, the list is first, null, third. Callers must test each entry before use.
            list.push_back(nullptr);
        }
    }
    return list;
}

PlayerLocation ParsePlayerLocation(std::string_view reply) { return ArenaRecordsJson::ReadBody<PlayerLocation>(reply, "geolocation"); }

BattleHistory ParseBattleHistory(std::string_view reply) {
    try {
        const auto document = Host::Xml::XmlDocument::Parse(reply, "battle history");
        // Another document (an HTML error page) is no empty history.
        if (document.DocumentElement.Name != "History")
            throw std::invalid_argument("the reply is not a battle history");
        return BattleHistory(document.DocumentElement);
    } catch (const std::exception&) {
        // XML errors, a wrong root and bad numbers or dates in a battle all end here as one
        // exception type, with the whole reply and the original exception attached.
        throw ArenaDataCorruptedException(std::string(reply), std::current_exception());
    }
}

}  // namespace Framework::Arena
