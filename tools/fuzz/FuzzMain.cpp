// The fuzz executable's entry points: picks the target at start from the name it was run by
// ("save_file_fuzz") or from `--target=save_file`, then hands each input to it.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tools/fuzz/FuzzTarget.h"

namespace Fuzz {
namespace {

std::map<std::string, TargetFn, std::less<>>& Targets() {
    static std::map<std::string, TargetFn, std::less<>> targets;
    return targets;
}

std::map<std::string, std::vector<const char*>, std::less<>>& Flags() {
    static std::map<std::string, std::vector<const char*>, std::less<>> flags;
    return flags;
}

// The command line with the chosen target's default flags before its own; libFuzzer keeps
// pointing into it, so it lives as long as the process.
std::vector<char*> arguments;

TargetFn chosen = nullptr;

std::string_view BaseName(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

[[noreturn]] void Unknown(std::string_view name) {
    std::fprintf(stderr,
                 "unknown fuzz target '%.*s'; run this as <target>_fuzz or with --target=<target>, one of:\n",
                 static_cast<int>(name.size()), name.data());
    for (const auto& [known, fn] : Targets()) std::fprintf(stderr, "  %s\n", known.c_str());
    std::exit(2);
}

}  // namespace

bool Register(std::string_view name, TargetFn fn) {
    Targets().emplace(std::string(name), fn);
    return true;
}

bool DefaultFlags(std::string_view name, std::initializer_list<const char*> flags) {
    Flags()[std::string(name)] = flags;
    return true;
}

}  // namespace Fuzz

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    std::string_view name = Fuzz::BaseName((*argv)[0]);
    constexpr std::string_view kSuffix = "_fuzz";
    if (name.ends_with(kSuffix)) name.remove_suffix(kSuffix.size());
    // `--target=` is taken out of the arguments: libFuzzer would warn about a flag it does not know.
    constexpr std::string_view kFlag = "--target=";
    for (int i = 1; i < *argc; ++i) {
        const std::string_view arg = (*argv)[i];
        if (!arg.starts_with(kFlag)) continue;
        name = arg.substr(kFlag.size());
        for (int j = i; j + 1 < *argc; ++j) (*argv)[j] = (*argv)[j + 1];
        --*argc;
        break;
    }
    const auto& targets = Fuzz::Targets();
    const auto it = targets.find(name);
    if (it == targets.end()) Fuzz::Unknown(name);
    Fuzz::chosen = it->second;
    const auto flags = Fuzz::Flags().find(name);
    if (flags != Fuzz::Flags().end()) {
        Fuzz::arguments.assign(*argv, *argv + *argc);
        Fuzz::arguments.insert(Fuzz::arguments.begin() + 1, flags->second.size(), nullptr);
        for (std::size_t i = 0; i < flags->second.size(); ++i)
            Fuzz::arguments[1 + i] = const_cast<char*>(flags->second[i]);
        *argc = static_cast<int>(Fuzz::arguments.size());
        Fuzz::arguments.push_back(nullptr);
        *argv = Fuzz::arguments.data();
    }
    return 0;
}

// Every target: an ASan report gives five frames of where the memory was taken and freed (not
// thirty: unwinding and storing them at every allocation was a tenth of a save-file run), and a
// use after free is caught while 32 MB of later frees have not reused the block (not 256 MB:
// fresh pages for every allocation cost another tenth). ASAN_OPTIONS still overrides both.
extern "C" const char* __asan_default_options() {
    return "malloc_context_size=5:quarantine_size_mb=32";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return Fuzz::chosen(data, size);
}
