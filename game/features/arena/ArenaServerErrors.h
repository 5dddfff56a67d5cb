#pragma once
// What an arena exchange with the game server can end in besides its result: the reply codes the
// server sends and the failure types the arena screens catch and turn into notices.

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Framework::Arena {

struct ArenaServerData;

enum class ServerResponseCode : std::int32_t {
    UnknownError = -99,  // a short reply that is no code; the client's own, never sent
    EmptyResponse = -98,
    BattlePlayerNotExist = -3,
    OutOfEnergy = -2,
    UserNotFound = -1,
    Error = 0,
    Success = 1,
    JustBan = 2,
    Banned = 3,
    Data = 100,  // the reply is a data body
};

// The member's name, or the number for a value that is no member.
std::string ToString(ServerResponseCode code);
// The member with this value, if there is one.
std::optional<ServerResponseCode> ResponseCodeOf(std::int32_t value);

// Every arena failure: a message and, optionally, the failure that caused it.
class ArenaException : public std::runtime_error {
public:
    explicit ArenaException(const std::string& message, std::exception_ptr inner = nullptr)
        : std::runtime_error(message), inner_(std::move(inner)) {}
    std::exception_ptr InnerException() const { return inner_; }

private:
    std::exception_ptr inner_;
};

// No reply: no connection, no name, the time-out, or an HTTP error status. The message is the
// HTTP client's error text.
class ArenaStagehostWebRequestException : public ArenaException {
public:
    ArenaStagehostWebRequestException() : ArenaException("") {}
    explicit ArenaStagehostWebRequestException(const std::string& message) : ArenaException(message) {}
    ArenaStagehostWebRequestException(const std::string& message, std::exception_ptr inner)
        : ArenaException(message, std::move(inner)) {}
};

// A reply code the operation does not accept.
class ArenaServerException : public ArenaException {
public:
    ArenaServerException(ServerResponseCode code, const std::string& data, std::exception_ptr inner = nullptr);
    ServerResponseCode Code;
    const std::string& Data() const { return data_; }

private:
    std::string data_;
};

// A user's record that does not parse.
class ArenaDataCorruptedException : public ArenaException {
public:
    explicit ArenaDataCorruptedException(const std::string& rawData);
    ArenaDataCorruptedException(const std::string& rawData, const std::string& userId);
    ArenaDataCorruptedException(const std::string& dataName, const std::string& rawData, const std::string& userId);
    ArenaDataCorruptedException(const std::string& rawData, std::exception_ptr inner);
    ArenaDataCorruptedException(const std::string& rawData, const std::string& userId, std::exception_ptr inner);
    std::optional<std::string> userId;
    std::string dataName;  // the part that failed, empty unless given
};

// The server's own state that does not parse.
class ArenaServerDataCorruptedException : public ArenaException {
public:
    explicit ArenaServerDataCorruptedException(const std::string& rawData, std::exception_ptr inner = nullptr);
};

class ArenaServerClosedException : public ArenaException {
public:
    explicit ArenaServerClosedException(std::shared_ptr<const ArenaServerData> serverInfo)
        : ArenaException("Server Closed"), ServerData(std::move(serverInfo)) {}
    std::shared_ptr<const ArenaServerData> ServerData;
};

// The application is older than the server asks. The caller reads the two minimum versions from
// the server state it passes.
class ArenaVersionException : public ArenaException {
public:
    ArenaVersionException(std::shared_ptr<const ArenaServerData> serverInfo, std::string_view appVersion,
                          std::string_view androidVersion, std::string_view iosVersion);
    std::shared_ptr<const ArenaServerData> ServerData;
};

class ArenaRegisterFailure : public ArenaException {
public:
    ArenaRegisterFailure(ServerResponseCode code, const std::string& replyText);
};

class ArenaNoUserAccount : public ArenaException {
public:
    ArenaNoUserAccount() : ArenaException("User Account null. Not authenticated") {}
};

}  // namespace Framework::Arena
