#pragma once
// Every fuzz target lives in the one fuzz executable (each links the whole game, so one binary
// per target would not fit on a small disk): a target is a function registered by name, and the
// executable runs the one its name (`<target>_fuzz`, a link to it) or `--target=<name>` chooses.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace Fuzz {

using TargetFn = int (*)(const std::uint8_t* data, std::size_t size);

// Registers at static initialisation; returns true so it can initialise a namespace-scope flag.
bool Register(std::string_view name, TargetFn fn);
// libFuzzer flags the target runs with unless its command line gives them otherwise (the command
// line's come after them, and libFuzzer takes a flag's last value). Registered as above.
bool DefaultFlags(std::string_view name, std::initializer_list<const char*> flags);

}  // namespace Fuzz

// RPG_FUZZ_TARGET(save_file) { ... return 0; } defines the target save_file; inside, `data` and
// `size` are the input.
#define RPG_FUZZ_TARGET(name)                                                                        \
    static int name##_FuzzTarget(const std::uint8_t* data, std::size_t size);                        \
    [[maybe_unused]] static const bool name##_registered = Fuzz::Register(#name, name##_FuzzTarget); \
    static int name##_FuzzTarget(const std::uint8_t* data, std::size_t size)
