/*
 * Maps the server's reply numbers to ServerResponseCode, maps codes back to names, and builds the
 * messages of the arena's exception types. ResponseCodeOf admits a number only when it is a
 * member; ToString then names the code inside the messages of ArenaServerException and
 * ArenaRegisterFailure. Described and UserOf supply content-free wording to the constructors that
 * use them, and a handler that needs the real value reads it from a member such as Data(), userId
 * or ServerData.
 */
#include "game/features/arena/ArenaServerErrors.h"

#include "host/save/SaveGameStore.h"

namespace Framework::Arena {

namespace {

// These messages go to the log: a reply (up to megabytes, with the players' records) and a user
// id appear there by length and hash only.
std::string Described(const std::string& text) {
    return Host::SaveGame::DescribeWithoutContent(text);
}
std::string UserOf(const std::string& id) {
    return "User (id of " + Described(id) + ")";
}

}  // namespace

// Adding a member to the enum means adding a case here and in ToString; without one here its
// number is treated as unknown. For example, -2 gives OutOfEnergy, while 4 matches no case and
// gives none.
std::optional<ServerResponseCode> ResponseCodeOf(std::int32_t value) {
    // The enum has a fixed 32-bit underlying type, so this cast is defined for any value, member
    // or not.
    switch (static_cast<ServerResponseCode>(value)) {
        case ServerResponseCode::UnknownError:
        case ServerResponseCode::EmptyResponse:
        case ServerResponseCode::BattlePlayerNotExist:
        case ServerResponseCode::OutOfEnergy:
        case ServerResponseCode::UserNotFound:
        case ServerResponseCode::Error:
        case ServerResponseCode::Success:
        case ServerResponseCode::JustBan:
        case ServerResponseCode::Banned:
        case ServerResponseCode::Data: return static_cast<ServerResponseCode>(value);
    }
    return std::nullopt;
}

std::string ToString(ServerResponseCode code) {
    switch (code) {
        case ServerResponseCode::UnknownError: return "UnknownError";
        case ServerResponseCode::EmptyResponse: return "EmptyResponse";
        case ServerResponseCode::BattlePlayerNotExist: return "BattlePlayerNotExist";
        case ServerResponseCode::OutOfEnergy: return "OutOfEnergy";
        case ServerResponseCode::UserNotFound: return "UserNotFound";
        case ServerResponseCode::Error: return "Error";
        case ServerResponseCode::Success: return "Success";
        case ServerResponseCode::JustBan: return "JustBan";
        case ServerResponseCode::Banned: return "Banned";
        case ServerResponseCode::Data: return "Data";
    }
    // Reached only by a value cast to the enum without being a member: 7 gives "7".
    return std::to_string(static_cast<std::int32_t>(code));
}

// The message holds only a description of data, while data_ keeps the full text for the handler.
ArenaServerException::ArenaServerException(ServerResponseCode code, const std::string& data,
                                           std::exception_ptr inner)
    : ArenaException("Arena Exception Server response " + ToString(code) + ", data of " + Described(data),
                     std::move(inner)),
      Code(code),
      data_(data) {}

// With no user known, userId stays unset and dataName empty.
ArenaDataCorruptedException::ArenaDataCorruptedException(const std::string& rawData)
    : ArenaException("Arena parse data failed. Raw data corrupted: " + Described(rawData)) {}

ArenaDataCorruptedException::ArenaDataCorruptedException(const std::string& rawData, const std::string& id)
    : ArenaException(UserOf(id) + " have corrupted data: " + Described(rawData)), userId(id) {}

// Mind the argument order: with three strings the raw data comes second, but in the other
// overloads it comes first. Swapped arguments still compile, and would put the record into
// dataName and the message.
ArenaDataCorruptedException::ArenaDataCorruptedException(const std::string& name, const std::string& rawData,
                                                         const std::string& id)
    : ArenaException(UserOf(id) + " have corrupted " + name + " data: " + Described(rawData)),
      userId(id),
      dataName(name) {}

// A literal nullptr as second argument would be ambiguous with the overload taking a user id.
ArenaDataCorruptedException::ArenaDataCorruptedException(const std::string& rawData, std::exception_ptr inner)
    : ArenaException("Arena parse data failed. Raw data corrupted: " + Described(rawData), std::move(inner)) {
}

ArenaDataCorruptedException::ArenaDataCorruptedException(const std::string& rawData, const std::string& id,
                                                         std::exception_ptr inner)
    : ArenaException(UserOf(id) + " have corrupted data: " + Described(rawData), std::move(inner)),
      userId(id) {}

ArenaServerDataCorruptedException::ArenaServerDataCorruptedException(const std::string& rawData, std::exception_ptr inner)
    : ArenaException("Server parse data failed. Raw data corrupted:\n" + rawData, std::move(inner)) {}

// Compares nothing: the caller has already decided that the version is too old. The views are
// copied into the message, so they need not outlive the call.
ArenaVersionException::ArenaVersionException(std::shared_ptr<const ArenaServerData> serverInfo, std::string_view appVersion,
                                             std::string_view androidVersion, std::string_view iosVersion)
    : ArenaException("Version " + std::string(appVersion) + " not meet server requirement android: " +
                     std::string(androidVersion) + ", ios " + std::string(iosVersion) + " "),
      ServerData(std::move(serverInfo)) {}

// Keeps neither code nor reply as a member, and a handler for ArenaServerException does not catch
// it.
ArenaRegisterFailure::ArenaRegisterFailure(ServerResponseCode code, const std::string& replyText)
    : ArenaException("[" + ToString(code) + "] Fail to Register User: reply of " + Described(replyText)) {}

}  // namespace Framework::Arena
