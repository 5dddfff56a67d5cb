/*
 * Turns a typeid name into readable text, or returns it unchanged when demangling fails.
 */
#include "framework/events/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Tallowpine::EventSystem::detail {

std::string Demangle(const char* mangled) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so std::free must release it.
    const std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                          std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

}  // namespace Tallowpine::EventSystem::detail
