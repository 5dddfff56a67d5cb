#pragma once
// The failures of reading what the game server sends about arena users and about the arena
// itself. The screens catch them by type; the message names the user and the part that failed.

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

namespace Framework::Arena {

class ArenaDataCorruptedException : public std::runtime_error {
public:
    explicit ArenaDataCorruptedException(const std::string& rawData, std::exception_ptr inner = nullptr);
    ArenaDataCorruptedException(const std::string& rawData, const std::string& userId, std::exception_ptr inner = nullptr);
    ArenaDataCorruptedException(const std::string& dataName, const std::string& rawData, const std::string& userId);

    std::optional<std::string> userId;
    std::string dataName;  // empty unless given
    std::exception_ptr inner;
};

class ArenaServerDataCorruptedException : public std::runtime_error {
public:
    explicit ArenaServerDataCorruptedException(const std::string& rawData, std::exception_ptr inner = nullptr);
    std::exception_ptr inner;
};

}  // namespace Framework::Arena
