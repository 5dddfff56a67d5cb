/*
 * Builds the exception messages for arena data that could not be read, putting the raw data at the
 * end of the text and keeping an underlying failure in inner for the overloads that accept one.
 */
#include "game/features/arena/ArenaDataErrors.h"

namespace Framework::Arena {

ArenaDataCorruptedException::ArenaDataCorruptedException(const std::string& rawData, std::exception_ptr innerFailure)
    : std::runtime_error("Arena parse data failed. Raw data corrupted:\n" + rawData), inner(std::move(innerFailure)) {}

ArenaDataCorruptedException::ArenaDataCorruptedException(const std::string& rawData, const std::string& user,
                                                         std::exception_ptr innerFailure)
    : std::runtime_error("User " + user + " have corrupted data:\n" + rawData), userId(user), inner(std::move(innerFailure)) {}

// The data name comes first and the user last, unlike the overload above; as all three are
// strings, swapped arguments still compile.
ArenaDataCorruptedException::ArenaDataCorruptedException(const std::string& name, const std::string& rawData,
                                                         const std::string& user)
    : std::runtime_error("User " + user + " have corrupted " + name + " data:\n" + rawData), userId(user), dataName(name) {}

ArenaServerDataCorruptedException::ArenaServerDataCorruptedException(const std::string& rawData, std::exception_ptr innerFailure)
    : std::runtime_error("Server parse data failed. Raw data corrupted:\n" + rawData), inner(std::move(innerFailure)) {}

}  // namespace Framework::Arena
