/*
 * Makes the classic locale the process-wide one and remembers the request in a flag, which alone
 * answers IsInvariant.
 */
#include "host/app/Culture.h"

#include <clocale>
#include <locale>

#include "host/core/Service.h"

namespace Host {

namespace {
bool& Invariant() {
    static bool invariant = false;
    return invariant;
}
}  // namespace

void Culture::SetCurrentToInvariant() {
    // Streams built earlier keep the locale they had, so this has to run before any stream that
    // formats numbers is created.
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");
    Invariant() = true;
}

std::string Culture::CurrentName() { return Invariant() ? "Invariant" : std::locale().name(); }
bool Culture::IsInvariant() { return Invariant(); }
void Culture::Reset() { Invariant() = false; }

namespace {
ServiceSpec CultureService() {
    return {.name = "culture", .order = ServiceOrder::Services + 50, .reset = [] { Culture::Reset(); }};
}
HOST_INSTALL_SERVICE(CultureService);
}  // namespace

}  // namespace Host
