/*
 * Keeps the installed services in one table sorted by order and name, and walks it to reset, shut
 * down, pause, quit and run frame hooks. Installing or uninstalling changes the service list and
 * then rebuilds a flat hook list that points into the specs, so the two must change together. A
 * callback's exception is logged and the walk goes on.
 */
#include "host/core/Service.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "host/log/Log.h"

namespace Host {
namespace {

struct Installed {
    ServiceSpec spec;
};

// Order, then name: static installers run in link order, which must not decide anything.
bool Before(const Installed& a, const Installed& b) {
    if (a.spec.order != b.spec.order) return a.spec.order < b.spec.order;
    return a.spec.name < b.spec.name;
}

// fn points into an Installed's spec. It stays valid while the service is installed because each
// Installed has its own heap block: growing or shifting the vector moves only the unique_ptrs.
struct HookEntry {
    FramePhase phase;
    const FrameHook* fn;
};

struct ServiceTable {
    std::vector<std::unique_ptr<Installed>> services;  // sorted by Before
    std::vector<HookEntry> hooks;                     // in the services' order
    bool shutDown = false;

    void RebuildHooks() {
        hooks.clear();
        for (const auto& s : services) {
            for (const ServiceHook& hook : s->spec.hooks) hooks.push_back({hook.phase, &hook.fn});
        }
    }
};

// Made on first use, so installers in other source files can run before this file's own statics
// would be initialised.
ServiceTable& TheServices() {
    static ServiceTable registry;
    return registry;
}

template <class F>
void Guarded(const std::string& service, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Exception(service + " " + what + ": " + e.what());
    } catch (...) {
        Log::Exception(service + " " + what + ": unknown exception");
    }
}

}  // namespace

void Services::Install(ServiceSpec spec) {
    ServiceTable& r = TheServices();
    // Checked before spec is moved from and before the table changes, so a refused install leaves
    // everything as it was.
    if (IsInstalled(spec.name)) throw std::logic_error("The host service \"" + spec.name + "\" is installed twice");
    auto entry = std::make_unique<Installed>(Installed{std::move(spec)});
    // Finds the slot that keeps the table sorted: with orders 0, 10 and 100 installed, an order of
    // 20 goes in before the 100.
    const auto at = std::upper_bound(r.services.begin(), r.services.end(), entry,
                                     [](const auto& a, const auto& b) { return Before(*a, *b); });
    r.services.insert(at, std::move(entry));
    r.RebuildHooks();
}

bool Services::IsInstalled(std::string_view name) {
    const auto& services = TheServices().services;
    return std::any_of(services.begin(), services.end(), [name](const auto& s) { return s->spec.name == name; });
}

bool Services::Uninstall(std::string_view name) {
    ServiceTable& r = TheServices();
    if (std::erase_if(r.services, [name](const auto& s) { return s->spec.name == name; }) == 0) return false;
    // The erased service's hook pointers dangle until this rebuild, so no hook may run in between.
    r.RebuildHooks();
    return true;
}

std::vector<std::string> Services::Names() {
    std::vector<std::string> names;
    for (const auto& s : TheServices().services) names.push_back(s->spec.name);
    return names;
}

void Services::ResetAll() {
    // Indices: a reset may install nothing, but a late static installer could.
    auto& services = TheServices().services;
    for (std::size_t i = 0; i < services.size(); ++i) {
        const ServiceSpec& spec = services[i]->spec;
        if (spec.reset) Guarded(spec.name, "reset", spec.reset);
    }
}

void Services::ShutdownAll() {
    ServiceTable& r = TheServices();
    if (r.shutDown) return;
    // Set before the walk, so a shutdown callback that calls back into here returns at once.
    r.shutDown = true;
    for (auto it = r.services.rbegin(); it != r.services.rend(); ++it) {
        const ServiceSpec& spec = (*it)->spec;
        if (spec.shutdown) Guarded(spec.name, "shutdown", spec.shutdown);
    }
}

void Services::RunHooks(FramePhase phase, const FrameTime& time) {
    const auto& hooks = TheServices().hooks;
    for (std::size_t i = 0; i < hooks.size(); ++i) {
        // The list mixes all phases in service order, so skipping the others keeps that order
        // within the phase.
        if (hooks[i].phase != phase) continue;
        const FrameHook& fn = *hooks[i].fn;
        try {
            fn(time);
        } catch (const std::exception& e) {
            Log::Exception(e.what());
        } catch (...) {
            Log::Exception("unknown exception");
        }
    }
}

void Services::SendApplicationPause(bool paused) {
    for (const auto& s : TheServices().services) {
        if (s->spec.applicationPause) Guarded(s->spec.name, "pause", [&] { s->spec.applicationPause(paused); });
    }
}

void Services::SendApplicationQuit() {
    for (const auto& s : TheServices().services) {
        if (s->spec.applicationQuit) Guarded(s->spec.name, "quit", s->spec.applicationQuit);
    }
}

}  // namespace Host
