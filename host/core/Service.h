#pragma once
// How a host service lives: it installs once with a name and an order, declares the frame hooks it
// needs (they survive Engine::Reset), what its reset does and how it shuts down. Engine::Reset
// walks the installed services in order, so the core never names a service.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/time/Time.h"

namespace Host {

enum class FramePhase {
    FrameStart,       // right after the frame's time is set: the clock, then the main-thread queue
    BeforeUpdate,     // after FrameStart, before Start
    FixedStep,        // once per fixed step, after every FixedUpdate: physics simulates here
    AfterFixedStep,   // once per fixed step, after FixedStep: physics delivers its contacts here
    AfterUpdate,      // after Update and the deferred work
    AfterLateUpdate,  // after LateUpdate
    EndOfFrame,       // after the frame's destructions, before the end-of-frame actions
};

using FrameHook = std::function<void(const FrameTime&)>;

struct ServiceHook {
    FramePhase phase;
    FrameHook fn;
};

struct ServiceSpec {
    std::string name;                // unique among services
    int order = 0;                   // resets and hooks go by ascending order, then by name
    std::function<void()> reset;     // back to the start-up state
    std::function<void()> shutdown;  // process end, in reverse order
    std::vector<ServiceHook> hooks;  // within a phase, in the services' order
    std::function<void(bool paused)> applicationPause;  // the application paused or resumed
    std::function<void()> applicationQuit;
};

// The orders the host's own services use; a later service picks a free number between them.
namespace ServiceOrder {
inline constexpr int DeferredWork = 0;  // routines first: their frames may still refer to objects
inline constexpr int Objects = 10;      // every object destroyed, with callbacks
inline constexpr int Templates = 20;
inline constexpr int Framework = 30;    // higher layers' globals (event bus, singletons)
inline constexpr int Services = 100;    // HTTP, physics, skeletons, audio...
inline constexpr int Basics = 200;      // clock, queue, preferences, random: last
}  // namespace ServiceOrder

class Services {
public:
    // Installing a name twice is a std::logic_error naming it: two services would fight over it.
    static void Install(ServiceSpec spec);
    static bool IsInstalled(std::string_view name);
    // Takes a service out again, between frames: for tests that install their own.
    static bool Uninstall(std::string_view name);
    // Names in reset order, for tests and diagnostics.
    static std::vector<std::string> Names();

    // Every service's reset, in order. Engine::Reset calls it; nothing else should.
    static void ResetAll();
    // Every service's shutdown, in reverse order, once.
    static void ShutdownAll();

    // Runs the hooks of one phase.
    static void RunHooks(FramePhase phase, const FrameTime& time);
    static void SendApplicationPause(bool paused);
    static void SendApplicationQuit();
};

// A service behind an interface: a default implementation made on first use, a setter for tests
// and other back ends, and a reset that goes back to a fresh default.
template <class I>
class ServiceSlot {
public:
    explicit ServiceSlot(std::function<std::shared_ptr<I>()> makeDefault) : makeDefault_(std::move(makeDefault)) {}

    I& Get() { return *Shared(); }
    std::shared_ptr<I> Shared() {
        if (!current_) current_ = makeDefault_();
        return current_;
    }
    void Set(std::shared_ptr<I> implementation) { current_ = std::move(implementation); }
    void Reset() { current_.reset(); }

private:
    std::function<std::shared_ptr<I>()> makeDefault_;
    std::shared_ptr<I> current_;
};

namespace detail {
struct ServiceInstaller {
    explicit ServiceInstaller(ServiceSpec (*make)()) { Services::Install(make()); }
};
}  // namespace detail

}  // namespace Host

#define HOST_SERVICE_CONCAT_(a, b) a##b
#define HOST_SERVICE_CONCAT(a, b) HOST_SERVICE_CONCAT_(a, b)
// At namespace scope in a .cpp: `ServiceSpec MakeSpec();` ... `HOST_INSTALL_SERVICE(MakeSpec)`.
#define HOST_INSTALL_SERVICE(makeSpec)                                                       \
    [[maybe_unused]] static const ::Host::detail::ServiceInstaller HOST_SERVICE_CONCAT( \
        hostServiceInstaller_, __COUNTER__){&makeSpec}
