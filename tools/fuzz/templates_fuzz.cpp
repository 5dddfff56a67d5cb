// Any bytes as an object template file: built, or refused (absent) with the key logged; the
// engine is reset between inputs, as a new start of the game.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "host/core/Engine.h"
#include "host/io/Files.h"
#include "host/io/MemoryFileSource.h"
#include "host/log/Log.h"
#include "host/templates/TemplateRegistry.h"
#include "tools/fuzz/FuzzTarget.h"

RPG_FUZZ_TARGET(templates) {
    Host::Engine::Reset();
    Host::Log::SetEnabled(false);
    auto files = std::make_shared<Host::MemoryFileSource>();
    files->Add("templates/fuzz.json", std::string(reinterpret_cast<const char*>(data), size));
    Host::Files::SetSource(files);
    (void)Host::TemplateRegistry::Get("fuzz");
    Host::TemplateRegistry::Reset();
    return 0;
}
