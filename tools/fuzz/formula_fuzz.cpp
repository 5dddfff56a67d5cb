// Any bytes as a formula cell: it compiles or is refused with a formula error, and a compiled one
// evaluates without crashing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/data/sheets/Formula.h"
#include "host/log/Log.h"
#include "tools/fuzz/FuzzTarget.h"

using Framework::Data::Formula;

RPG_FUZZ_TARGET(formula) {
    static const bool quiet = (Host::Log::SetEnabled(false), true);
    (void)quiet;
    try {
        const Formula formula(std::string(reinterpret_cast<const char*>(data), size));
        (void)formula.Calculate(2.5f, 3);
    } catch (const Framework::Data::FormulaError&) {
    }
    return 0;
}
