// The arena's records as the game server's replies make them: user rows with their snapshot texts,
// the server state, histories, lists with broken rows, and the column flags of a partial query.

#include "game/features/arena/ArenaRecords.h"
#include "host/save/SaveGameStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "game/features/arena/ArenaServerErrors.h"
#include "host/core/Engine.h"
#include "host/io/XmlDocument.h"
#include "host/log/Log.h"

namespace {

using namespace Framework;
using namespace Framework::Arena;
using Json = nlohmann::ordered_json;

// Makes the replies in code and feeds them to the parsers as text, so no server is needed. Each
// test starts from a valid record and changes only the part it is about.
class ArenaRecordsTest : public ::testing::Test {
protected:
    // Many tests feed broken data on purpose, so lower log levels are silenced. TearDown resets
    // the log as a whole, which is why the old level is not kept here.
    void SetUp() override { Host::Log::SetConsoleLevel(Host::LogLevel::Exception); }
    void TearDown() override { Host::Engine::Reset(); Host::Log::Reset(); }

    // The fields are filled by position, and the last two are both numbers, so swapping them in
    // the record would still compile and quietly mix them up. The apostrophe in the account name
    // checks that it survives the trip through text.
    static ArenaPlayerBasicInfo Basic(const std::string& name, int power) {
        return ArenaPlayerBasicInfo{name, name + "'s account", "", 20, power};
    }
    // The mastery type is the caller's choice while the equipped weapon is a great sword each
    // time. The two can disagree, which lets a test show which one the hero is derived from.
    static ArenaPlayerCompleteInfo Complete(Data::ItemType weapon) {
        ArenaPlayerCompleteInfo info;
        info.PlayerInfo = Basic("Rival", 900);
        info.WeaponMasterySaveRoot.MasteryType = weapon;
        Save::EquipmentSave sword;
        sword.ItemType = Data::ItemType::GreatSword;
        sword.Slot = Data::SlotType::Weapon;
        sword.ItemLevel = 12;
        info.InventorySave.Equipments = {sword};
        info.StatGroupSave.StatDictionary = std::map<std::string, float>{{"Hp", 5000}};
        return info;
    }
    // A full user row as the server sends it. shortUserData is JSON written as text inside the
    // JSON, so it is parsed in a second step, and an empty userData or oldSeasonDetail stands for
    // none. Flags arrive as the texts "1" and "0".
    static Json Row(const std::string& user) {
        return Json{{"id", "17"}, {"userID", user}, {"shortUserData", ToSnapshotText(Basic(user, 700))},
                    {"CharacterType", 1}, {"userData", ""}, {"competitor", "x"}, {"pvpHistory", "y"},
                    {"point", 1200}, {"highPoint", 1500}, {"oldSeasonDetail", ""}, {"currentSeason", 3},
                    {"energy", 4}, {"battleCount", 10}, {"winCount", 6}, {"winStreak", 2}, {"country", "VN"},
                    {"isBoss", "1"}, {"isBlock", "0"}, {"reportIDs", "a,b"}, {"idReported", "c"}};
    }
};

TEST_F(ArenaRecordsTest, AUserRowBecomesARecordWithItsSnapshotsAndCountry) {
    Json row = Row("u1");
    row["userData"] = ToSnapshotText(Complete(Data::ItemType::Orb));
    row["oldSeasonDetail"] = Json{{"userID", "u1"}, {"point", 1400}, {"currentSeason", 2}, {"rank", 7}}.dump();
    // A member the parser does not know must be passed over, so a server that adds a column does
    // not break the reader.
    row["unknownMember"] = 5;
    const auto data = ParseArenaData(row.dump());
    EXPECT_EQ(data->id, "17");
    EXPECT_EQ(data->userId, "u1");
    EXPECT_EQ(data->CharacterType, Data::CharacterType::Warrior);
    EXPECT_EQ(data->point, 1200);
    EXPECT_EQ(data->highPoint, 1500);
    // Some members change names on the way in: currentSeason becomes season and energy becomes
    // ticket.
    EXPECT_EQ(data->season, 3);
    EXPECT_EQ(data->ticket, 4);
    EXPECT_EQ(data->winStreak, 2);
    EXPECT_TRUE(data->isBoss);
    EXPECT_FALSE(data->isBlock);
    EXPECT_EQ(data->reportIDs, "a,b");
    ASSERT_TRUE(data->basicPlayerInfo);
    EXPECT_EQ(data->basicPlayerInfo->AccountName, "u1's account");
    EXPECT_EQ(data->basicPlayerInfo->Power, 700);
    ASSERT_TRUE(data->completePlayerInfo);
    EXPECT_EQ(data->completePlayerInfo->InventorySave.Equipments.at(0).ItemLevel, 12);
    ASSERT_TRUE(data->lastSeasonDetail);
    EXPECT_EQ(data->lastSeasonDetail->rank, 7);
    ASSERT_TRUE(data->country);
    EXPECT_EQ(data->country->TwoLetterISORegionName, "VN");
    // The row does hold text under competitor, but the parser does not carry it into the record;
    // opponents are read by ParseCompetitorDataList.
    EXPECT_TRUE(data->competitor.empty());

    // Missing members keep their defaults; "true" is no bot; an empty country is none.
    const auto sparse = ParseArenaData(Json{{"userID", "u2"}, {"isBoss", "true"}, {"country", ""}}.dump());
    EXPECT_FALSE(sparse->isBoss);
    EXPECT_FALSE(sparse->country);
    EXPECT_FALSE(sparse->basicPlayerInfo);
    EXPECT_FALSE(sparse->completePlayerInfo);
    // A row without a CharacterType gives None rather than the first real hero.
    EXPECT_EQ(sparse->CharacterType, Data::CharacterType::None);
}

TEST_F(ArenaRecordsTest, EachBrokenPartOfARowRaisesItsOwnFailure) {
    struct Case {
        const char* member;
        Json value;
        // Set for faults inside a nested text, which name the part that failed. The two faults in
        // the row's own members raise a plain runtime_error instead.
        const char* dataName;  // nullptr: the reader's own failure
    };
    ArenaPlayerCompleteInfo unknownItem = Complete(Data::ItemType::Orb);
    // 77 is no known item type, yet the writer still puts it into the text. It is the reader that
    // must refuse it.
    unknownItem.InventorySave.Equipments[0].ItemType = static_cast<Data::ItemType>(77);
    ArenaPlayerCompleteInfo infiniteStat = Complete(Data::ItemType::Orb);
    (*infiniteStat.StatGroupSave.StatDictionary)["Hp"] = std::numeric_limits<float>::infinity();
    // The stat map is written with null where infinity stood. The 9 in the replacement below is
    // the length of "Hp":null with its quotes; if the writer's spacing changed, find would fail
    // and replace would throw.
    std::string infiniteText = ToSnapshotText(infiniteStat);
    // The JSON writer refuses infinity (null), so a hostile text spells a huge number instead.
    infiniteText.replace(infiniteText.find("\"Hp\":null"), 9, "\"Hp\":1e999");
    const Case cases[] = {
        {"shortUserData", "{not json", "BasicUserData"},
        {"shortUserData", "null", "BasicUserData"},
        {"userData", "{\"PlayerInfo\":", "FullUserData"},
        {"userData", "[1,2]", "FullUserData"},
        {"userData", ToSnapshotText(unknownItem), "FullUserData"},
        {"userData", infiniteText, "FullUserData"},
        {"oldSeasonDetail", "nope", "oldSeasonDetail"},
        {"oldSeasonDetail", "{\"point\":\"many\"}", "oldSeasonDetail"},
        {"point", "1200", nullptr},
        {"point", 1e12, nullptr},
    };
    // Each pass breaks a single member of an otherwise valid row, so the failure can come only
    // from that member.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " " + c.value.dump());
        Json row = Row("u7");
        row[c.member] = c.value;
        try {
            ParseArenaData(row.dump());
            ADD_FAILURE() << "parsed";
        } catch (const ArenaDataCorruptedException& e) {
            // This check must come first: it ends the test when dataName is null, and the lines
            // below build strings from that pointer.
            ASSERT_TRUE(c.dataName) << e.what();
            EXPECT_EQ(e.dataName, c.dataName);
            EXPECT_EQ(e.userId, "u7");
            // The message shows the user id and the broken text only through
            // DescribeWithoutContent, so a player's data does not end up in a log by way of
            // what().
            EXPECT_EQ(std::string(e.what()),
                      "User (id of " + Host::SaveGame::DescribeWithoutContent("u7") + ") have corrupted " +
                          std::string(c.dataName) +
                          " data: " + Host::SaveGame::DescribeWithoutContent(c.value.get<std::string>()));
        } catch (const std::runtime_error& e) {
            // A plain runtime_error is right only for the cases without a dataName. For the others
            // it would mean that the failure lost its user and its part.
            EXPECT_FALSE(c.dataName) << e.what();
        }
    }
    // An array and an empty text are no user row at all, so there is no user to name and the plain
    // failure is enough.
    EXPECT_THROW(ParseArenaData("[]"), std::runtime_error);
    EXPECT_THROW(ParseArenaData(""), std::runtime_error);
}

TEST_F(ArenaRecordsTest, ACompetitorListKeepsAnEmptyPlaceForABrokenRowWhileTopRanksFailWhole) {
    Json second = Row("bad");
    second["shortUserData"] = "{broken";
    // The broken row sits in the middle, so a parser that stopped at it or closed the gap would
    // give a wrong size or move "c" to index 1.
    const Json rows = Json::array({Row("a"), second, Row("c")});
    const auto competitors = ParseCompetitorDataList(Json{{"competitor", rows}}.dump());
    ASSERT_EQ(competitors.size(), 3u);
    EXPECT_EQ(competitors[0]->userId, "a");
    // The place stays as a null pointer, so callers have to check each entry before using it.
    EXPECT_FALSE(competitors[1]);
    EXPECT_EQ(competitors[2]->userId, "c");
    // The list holds its entries through a base type, but each one read from a full row is a
    // complete ArenaData and can be cast back.
    EXPECT_TRUE(dynamic_cast<const ArenaData*>(competitors[2].get()));
    // The same three rows are refused as a whole for the top ranks, where a gap would leave a
    // place without its player.
    EXPECT_THROW(ParseTopArenaDataList(Json{{"topRank", rows}}.dump()), ArenaDataCorruptedException);
    const auto top = ParseTopArenaDataList(Json{{"topRank", Json::array({Row("a"), Row("c")})}}.dump());
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[1]->userId, "c");
    // A reply without the competitor member is an empty list, not an error.
    EXPECT_TRUE(ParseCompetitorDataList("{}").empty());
}

TEST_F(ArenaRecordsTest, TheServerStateNeedsVersionsAndDatesThatRead) {
    const Json good{{"id", 1}, {"AndroidVersion", "1.3.5"}, {"IOSVersion", "1.2"}, {"isOpen", "0"},
                    {"isOpenAndroid", "1"}, {"timeReopen", "2026-01-02 03:04:05"}, {"reason", "maintenance"},
                    {"seasonTimeStart", "2026-01-01T00:00:00Z"}, {"seasonTimeEnd", "2026-02-01 00:00:00"},
                    {"currentSeason", 5}};
    const auto state = ParseArenaServerData(good.dump());
    // The two flags differ so that they cannot be confused: isOpen "0" ends up in isIosOpen, while
    // isOpenAndroid "1" is the one that makes IsOpen() true here.
    EXPECT_TRUE(state.IsOpen());
    EXPECT_FALSE(state.isIosOpen);
    EXPECT_EQ(state.AndroidVersion, *Host::AppVersion::TryParse("1.3.5"));
    EXPECT_EQ(state.currentSeason, 5);
    // One tick is 100 nanoseconds, so a second has 10,000,000 of them, and January has 31 days.
    // The two dates are written differently, one with T and Z and one with a space, so the exact
    // difference also shows that both are read in the same time zone.
    EXPECT_EQ(Tallowpine::Util::DateTimeExtension::ToTicks(state.seasonTimeEnd) -
                  Tallowpine::Util::DateTimeExtension::ToTicks(state.seasonTimeStart),
              31LL * 24 * 3600 * 10'000'000);
    // Each pair spoils one member: a version with a single part, one with five parts, a word for a
    // date, and an empty date.
    for (const auto& [member, value] : {std::pair{"AndroidVersion", "1"}, {"IOSVersion", "1.2.3.4.5"}, {"timeReopen", "soon"},
                                        {"seasonTimeEnd", ""}}) {
        Json bad = good;
        bad[member] = value;
        try {
            ParseArenaServerData(bad.dump());
            ADD_FAILURE() << member << " " << value;
        } catch (const ArenaServerDataCorruptedException& e) {
            // The original parse error is kept as the inner exception, and the message lists the
            // raw values, so the faulty member can be found from the log.
            EXPECT_TRUE(e.InnerException());
            EXPECT_NE(std::string(e.what()).find("Server parse data failed. Raw data corrupted:\nid: 1, AndroidVersion: "),
                      std::string::npos);
        }
    }
}

TEST_F(ArenaRecordsTest, AHistoryReadsItsBattlesAndWhoWon) {
    const std::string basic = ToSnapshotText(Basic("Foe", 300));
    // The first battle is complete and carries an unknown extra element, and a stray note stands
    // between the two battles; both must be skipped. The second battle leaves out most members and
    // has a broken snapshot.
    const std::string text =
        "<History><battle><idBattle>4</idBattle><idCompetitor>foe</idCompetitor><shortData>" + basic +
        "</shortData><pointChange>-12.5</pointChange><time>2026-03-04 05:06:07</time><victory>0</victory>"
        "<isAttack>0</isAttack><isBattle>1</isBattle><extra>x</extra></battle><note/>"
        "<battle><idBattle>5</idBattle><victory>1</victory><isAttack>0</isAttack><shortData>{bad</shortData></battle></History>";
    const BattleHistory history = ParseBattleHistory(text);
    ASSERT_EQ(history.Battles.size(), 2u);
    const Battle& first = history.Battles[0];
    EXPECT_EQ(first.IdBattle, 4);
    EXPECT_EQ(first.IdCompetitor, "foe");
    ASSERT_TRUE(first.BasicUserData);
    EXPECT_EQ(first.BasicUserData->PlayerName, "Foe");
    EXPECT_DOUBLE_EQ(first.PointChange, -12.5);
    EXPECT_TRUE(first.IsBattle);
    EXPECT_TRUE(first.IsWon());  // defended, and the attacker lost
    // A snapshot that does not parse costs only itself: the battle stays in the list with a null
    // BasicUserData.
    EXPECT_FALSE(history.Battles[1].BasicUserData);
    // victory tells whether the attacker won. Here the player defended and victory is 1, so the
    // battle was lost.
    EXPECT_FALSE(history.Battles[1].IsWon());
    const auto players = history.ConvertToPlayerList();
    // The battle without a snapshot still becomes a player, so a caller must expect an entry whose
    // basicPlayerInfo is null.
    ASSERT_EQ(players.size(), 2u);
    EXPECT_EQ(players[0]->userId, "foe");
    // The player shares the battle's snapshot object; changing it through one changes it for the
    // other.
    EXPECT_EQ(players[0]->basicPlayerInfo, first.BasicUserData);

    // A root element without battles is a valid, empty history.
    EXPECT_TRUE(ParseBattleHistory("<History/>").Battles.empty());
    // Another document, an HTML error page as well, is no history.
    for (const char* bad : {"<history><battle/></history>", "<html><body>Service Unavailable</body></html>",
                            "<History><battle><idBattle>x</idBattle></battle></History>",
                            "<History><battle><pointChange>1,5</pointChange></battle></History>",
                            "<History><battle><time>later</time></battle></History>", "-1", "", "not xml",
                            "<!DOCTYPE History><History/>"})
        EXPECT_THROW(ParseBattleHistory(bad), ArenaDataCorruptedException) << bad;
}

TEST_F(ArenaRecordsTest, FindCharacterFallsBackOnTheSnapshotsWeaponAndNeverThrows) {
    ArenaData data;
    // With neither a stored hero nor a snapshot there is nothing to go by, and the answer is None.
    EXPECT_EQ(data.FindCharacter(), Data::CharacterType::None);
    // Staff is the mastery type while the equipped weapon is a great sword. The answer Witch shows
    // that the mastery decides.
    data.completePlayerInfo = std::make_shared<ArenaPlayerCompleteInfo>(Complete(Data::ItemType::Staff));
    EXPECT_EQ(data.FindCharacter(), Data::CharacterType::Witch);
    // A helm is no hero's weapon, so the fallback finds no match and must answer None instead of
    // throwing.
    data.completePlayerInfo->WeaponMasterySaveRoot.MasteryType = Data::ItemType::Helm;
    EXPECT_EQ(data.FindCharacter(), Data::CharacterType::None);
    // A stored hero wins over the snapshot, which still holds the helm.
    data.CharacterType = Data::CharacterType::Fighter;
    EXPECT_EQ(data.FindCharacter(), Data::CharacterType::Fighter);

    ShortArenaData summary;
    summary.userId = "s";
    summary.point = 9;
    summary.basicPlayerInfo = std::make_shared<ArenaPlayerBasicInfo>(Basic("S", 1));
    // The copy takes the summary's fields and shares its basic info instead of cloning it. A
    // summary has no complete snapshot, so that stays null.
    const auto copy = ArenaData::CopyFrom(summary);
    EXPECT_EQ(copy->basicPlayerInfo, summary.basicPlayerInfo);
    EXPECT_EQ(copy->point, 9);
    EXPECT_FALSE(copy->completePlayerInfo);
}

TEST_F(ArenaRecordsTest, ColumnFlagsListTheirNamesWithTheSeasonAfterTheStreak) {
    ArenaUserRequest none;
    EXPECT_EQ(none.ToArrayString(), "");
    ArenaUserRequest two;
    // The season is set before the streak, yet it is printed after it: the text follows a fixed
    // column order, not the order of the calls.
    two.currentSeason = true;
    ArenaUserRequestUtils::GetWinStreak(two);
    EXPECT_EQ(two.ToArrayString(), "winStreak,currentSeason");
    // The full list fixes the place of every column. currentSeason stands between winStreak and
    // country.
    ArenaUserRequest all;
    EXPECT_EQ(ArenaUserRequestUtils::GetAll(all).ToArrayString(),
              "id,userID,shortUserData,userData,competitor,pvpHistory,point,highPoint,oldSeasonDetail,energy,"
              "battleCount,winCount,winStreak,currentSeason,country,isBoss,isBlock,reportIDs,idReported");
    ArenaUserRequest chained;
    // Each helper sets its flag on the request it is given and hands the same request on, so
    // nested calls add up in chained. The inner call runs first.
    ArenaUserRequestUtils::GetPoint(ArenaUserRequestUtils::GetUserId(chained));
    EXPECT_EQ(chained.ToArrayString(), "userID,point");
}

TEST_F(ArenaRecordsTest, TheGeolocationReplyGivesItsCountryCode) {
    // A shortened reply with one or two members for each nested object; whatever is left out must
    // not make the parse fail.
    const Json reply{{"ip", "1.2.3.4"}, {"country_code", "ZA"}, {"latitude", -33.9},
                     {"location", {{"geoname_id", 5}, {"languages", Json::array({{{"code", "af"}}})}, {"is_eu", false}}},
                     {"time_zone", {{"current_time", "2026-01-01T10:00:00+02:00"}, {"gmt_offset", 7200}}},
                     {"connection", {{"asn", 42}}}};
    const PlayerLocation location = ParsePlayerLocation(reply.dump());
    EXPECT_EQ(location.country_code, "ZA");
    EXPECT_EQ(location.location.languages.at(0).code, "af");
    EXPECT_EQ(location.connection.asn, 42);
    // The time carries an offset of +02:00, so this also checks that a date with an offset can be
    // read.
    EXPECT_TRUE(location.time_zone.current_time);
    // An array where an object belongs is refused rather than taken as an empty location.
    EXPECT_THROW(ParsePlayerLocation("{\"location\":[]}"), std::runtime_error);
}

// A key given twice would mean whatever its last copy says: each reply that holds one, at any
// depth, is refused whole, and the same reply without the copy reads.
TEST_F(ArenaRecordsTest, AReplyThatGivesAKeyTwiceIsRefusedWhole) {
    // The readers return different types, so each is wrapped in a function that drops the result.
    // One loop can then check them all, since only throwing or not throwing matters.
    struct Case {
        const char* name;
        std::function<void(const std::string&)> read;
        std::string once, twice;
    };
    // The copies sit in different places: beside other members, as a second list, inside a nested
    // object, and in a snapshot text.
    const Case cases[] = {
        {"arena user", [](const std::string& t) { ReadArenaRawData(t); }, R"({"userID":"A","point":3})",
         R"({"userID":"A","point":3,"userID":"B"})"},
        {"top ranks", [](const std::string& t) { ParseTopArenaDataList(t); }, R"({"topRank":[]})",
         R"({"topRank":[],"topRank":[]})"},
        {"geolocation", [](const std::string& t) { ParsePlayerLocation(t); },
         R"({"location":{"is_eu":false}})", R"({"location":{"is_eu":false,"is_eu":true}})"},
        {"snapshot",
         [](const std::string& t) {
             // ReadBasicInfo reports a failure by an empty result and a text in fault, so the
             // wrapper turns that into an exception like the other readers'.
             std::string fault;
             if (!ReadBasicInfo(t, &fault)) throw std::runtime_error(fault);
         },
         R"({"PlayerName":"Ann"})", R"({"PlayerName":"Ann","PlayerName":"Bo"})"},
    };
    for (const Case& c : cases) {
        // The single-key text is read first. If it failed too, the refusal below would prove
        // nothing about the repeated key.
        EXPECT_NO_THROW(c.read(c.once)) << c.name;
        EXPECT_THROW(c.read(c.twice), std::runtime_error) << c.name;
    }
}

}  // namespace
