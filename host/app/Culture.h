#pragma once
// The culture numbers and dates format and parse in. The game sets the invariant culture once at
// start, so "1.5" reads the same on every phone: the process's C++ and C locales become the
// classic one. Nothing in the host or the game switches it back.

#include <string>

namespace Host {

class Culture {
public:
    static void SetCurrentToInvariant();
    // "Invariant" once set, else the name of the process's C++ locale at start ("C" for most).
    static std::string CurrentName();
    static bool IsInvariant();
    // Forgets the request (the locale itself stays classic: nothing else is ever asked for).
    static void Reset();
};

}  // namespace Host
