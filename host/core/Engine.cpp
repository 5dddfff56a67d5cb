/*
 * Drives a frame: Step takes the clock, hooks, behaviour callbacks, deferred work and destruction
 * through one fixed order. The behaviour walks go by index up to a count taken before the Start
 * pass, so what joins the list later waits for the next frame. Hooks and end-of-frame actions sit
 * in one static Loop that a reset empties, while reset listeners are kept apart and survive it.
 * Callbacks run under World::Guard, and a hook removed while hooks run is only marked, then erased
 * when the outermost pass ends.
 */
#include "host/core/Engine.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

#include "host/core/Object.h"
#include "host/core/detail/World.h"
#include "host/deferred/DeferredWork.h"
#include "host/time/Time.h"

namespace Host {
namespace {

using detail::World;

struct Hook {
    Engine::HookId id;
    FramePhase phase;
    std::string name;
    FrameHook fn;
    // Set instead of erasing while hooks run, so the indexes and the Hook reference held by
    // RunHooks stay valid.
    bool removed = false;
};

struct Loop {
    std::vector<std::unique_ptr<Hook>> hooks;  // stable addresses: a hook may add hooks
    bool hookHoles = false;
    // Depth of nested RunHooks calls, not a count of hooks; marked hooks may be erased only at 0.
    int runningHooks = 0;
    Engine::HookId nextHookId = 1;
    std::vector<std::function<void()>> endOfFrame;
    std::vector<std::function<void()>> endOfFrameRunning;
    bool inFrame = false;

    void Clear() {
        hooks.clear();
        hookHoles = false;
        runningHooks = 0;
        nextHookId = 1;
        endOfFrame.clear();
        endOfFrameRunning.clear();
        inFrame = false;
    }
};

Loop& TheLoop() {
    static Loop loop;
    return loop;
}

struct ResetListener {
    std::string name;
    std::function<void()> fn;
};

// Registered once by code, like types: Reset must not forget them.
std::vector<ResetListener>& ResetListeners() {
    // Built on the first call, so code that runs during static initialisation can already add a
    // listener.
    static std::vector<ResetListener> listeners;
    return listeners;
}

void RunHooks(FramePhase phase) {
    const FrameTime& time = Time::now();
    Services::RunHooks(phase, time);
    Loop& loop = TheLoop();
    ++loop.runningHooks;
    // The size is read anew on each turn: a hook added by a running hook for this same phase is
    // still called in this pass.
    for (std::size_t i = 0; i < loop.hooks.size(); ++i) {
        Hook& hook = *loop.hooks[i];
        if (!hook.removed && hook.phase == phase) World::Guard([&] { hook.fn(time); });
    }
    if (--loop.runningHooks == 0 && loop.hookHoles) {
        std::erase_if(loop.hooks, [](const std::unique_ptr<Hook>& h) { return h->removed; });
        loop.hookHoles = false;
    }
}

void RunEndOfFrameActions() {
    Loop& loop = TheLoop();
    // After the swap, an action that calls AtEndOfFrame appends to the other vector. The one being
    // walked cannot grow or move under the loop, and the new action waits a frame.
    loop.endOfFrameRunning.swap(loop.endOfFrame);
    for (auto& action : loop.endOfFrameRunning) World::Guard(action);
    loop.endOfFrameRunning.clear();
}

// The core's own parts of a reset. Deferred work and the basics install their own services.
ServiceSpec ObjectsService() {
    return {.name = "objects", .order = ServiceOrder::Objects, .reset = [] {
                // Objects go before the loop: hooks or end-of-frame actions that their last
                // callbacks add are then cleared as well.
                World::Get().Clear();
                TheLoop().Clear();
            }};
}
HOST_INSTALL_SERVICE(ObjectsService);

ServiceSpec ResetListenersService() {
    return {.name = "reset-listeners", .order = ServiceOrder::Framework, .reset = [] {
                // A copy: a listener may add or remove listeners.
                const std::vector<ResetListener> listeners = ResetListeners();
                // A listener removed by an earlier one still runs in this reset, because the copy
                // holds it; one added now waits for the next reset.
                for (const auto& listener : listeners) {
                    if (listener.fn) World::Guard(listener.fn);
                }
            }};
}
HOST_INSTALL_SERVICE(ResetListenersService);

ServiceSpec InstanceIdsService() {
    return {.name = "instance-ids", .order = ServiceOrder::Basics + 90, .reset = [] { detail::ResetInstanceIds(); }};
}
HOST_INSTALL_SERVICE(InstanceIdsService);

}  // namespace

namespace detail {

void World::RunStarts(std::size_t count) {
    if (startingSlots == 0) return;
    ++iterating;
    for (std::size_t i = 0; i < count; ++i) {
        if (!(slotFlags[i] & kStarts)) continue;
        Behaviour* b = behaviours[i];
        // Marked before the call, so the behaviour already counts as started while Start runs, and
        // a Start that throws is not tried again.
        b->started_ = true;
        RefreshSlot(*b);
        Guard([b] { b->Start(); });
    }
    --iterating;
}

template <class Call>
void World::Walk(std::size_t count, unsigned char flag, Call&& call) {
    ++iterating;
    // Bounded by the current size too: Reset-like clears cannot happen in a frame, but compaction
    // at the end of a frame may leave the list shorter than a count taken earlier.
    // Most slots take no part in a given walk: eight flags at a time are passed over in one test.
    const std::uint64_t wordMask = 0x0101010101010101ull * flag;
    for (std::size_t i = 0; i < count && i < behaviours.size(); ++i) {
        // A word is tested only at multiples of 8 with eight slots left. With a count of 20, the
        // words at 0 and 8 are tested whole and slots 16 to 19 one by one. The mask holds the flag
        // in each byte: a flag of 2 gives 0x0202020202020202.
        if ((i & 7) == 0 && i + 8 <= count && i + 8 <= slotFlags.size()) {
            std::uint64_t word;
            // memcpy avoids alignment and aliasing trouble. Byte order does not matter, since the
            // mask is the same in each byte.
            std::memcpy(&word, slotFlags.data() + i, sizeof word);
            if (!(word & wordMask)) {
                // Seven here and one from the loop's own increment: from 8 the walk goes on at 16.
                i += 7;
                continue;
            }
        }
        // Read just before the call, so a behaviour whose flag an earlier callback cleared is
        // passed over.
        if (!(slotFlags[i] & flag)) continue;
        Behaviour* b = behaviours[i];
        Guard([&] { call(*b); });
    }
    --iterating;
}

void World::RunFixedUpdates(std::size_t count) { Walk(count, kFixedUpdates, [](Behaviour& b) { b.FixedUpdate(); }); }
void World::RunUpdates(std::size_t count) { Walk(count, kUpdates, [](Behaviour& b) { b.Update(); }); }
void World::RunLateUpdates(std::size_t count) { Walk(count, kLateUpdates, [](Behaviour& b) { b.LateUpdate(); }); }

void World::Broadcast(AppEvent event, bool value) {
    ++iterating;
    const std::size_t count = behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours[i];
        // A slot can be empty, and an earlier receiver may have stopped this behaviour during the
        // same broadcast.
        if (!b || !b->running_) continue;
        switch (event) {
            case AppEvent::Focus: Guard([b, value] { b->OnApplicationFocus(value); }); break;
            case AppEvent::Pause: Guard([b, value] { b->OnApplicationPause(value); }); break;
            case AppEvent::Quit: Guard([b] { b->OnApplicationQuit(); }); break;
        }
    }
    --iterating;
    // Step compacts at the end of a frame, but a broadcast may come between frames and so tidies
    // up for itself.
    CompactBehaviours();
}

}  // namespace detail

void Engine::Step(float unscaledDelta) {
    Loop& loop = TheLoop();
    World& world = World::Get();
    loop.inFrame = true;

    Time::BeginFrame(unscaledDelta);
    RunHooks(FramePhase::FrameStart);
    RunHooks(FramePhase::BeforeUpdate);

    // Taken after the two early hook phases, so behaviours they register fall inside the count.
    // The same count serves Start, FixedUpdate, Update and LateUpdate: a behaviour that missed the
    // Start pass gets no update in this frame.
    const std::size_t count = world.behaviours.size();
    world.RunStarts(count);
    // The steps owed are taken once, up front. With 0 owed, neither FixedUpdate nor the two
    // fixed-step hook phases run; with 3 owed, each runs three times.
    for (int steps = Time::TakeFixedSteps(); steps > 0; --steps) {
        Time::BeginFixedStep();
        world.RunFixedUpdates(count);
        RunHooks(FramePhase::FixedStep);
        RunHooks(FramePhase::AfterFixedStep);
        Time::EndFixedStep();
    }
    world.RunUpdates(count);
    DeferredWork::Tick(Time::now());
    RunHooks(FramePhase::AfterUpdate);
    world.RunLateUpdates(count);
    RunHooks(FramePhase::AfterLateUpdate);

    world.ProcessDestruction();
    RunHooks(FramePhase::EndOfFrame);
    DeferredWork::EndFrame();
    RunEndOfFrameActions();
    // Second pass, for what the end-of-frame hooks and actions marked. Without it those objects
    // would stay through the next frame's updates until its first pass.
    world.ProcessDestruction();
    world.CompactBehaviours();
    loop.inFrame = false;
}

void Engine::StepFrames(int frames, float unscaledDelta) {
    for (int i = 0; i < frames; ++i) Step(unscaledDelta);
}

bool Engine::InFrame() { return TheLoop().inFrame; }

Engine::HookId Engine::AddFrameHook(FramePhase phase, std::string name, FrameHook hook) {
    Loop& loop = TheLoop();
    // Ids count from 1 and start over after a Reset, so an id kept across one may name a different
    // hook.
    const HookId id = loop.nextHookId++;
    loop.hooks.push_back(std::make_unique<Hook>(Hook{id, phase, std::move(name), std::move(hook)}));
    return id;
}

Engine::HookId Engine::AddFrameHook(FramePhase phase, std::string name, std::function<void()> hook) {
    return AddFrameHook(phase, std::move(name), FrameHook([hook = std::move(hook)](const FrameTime&) { hook(); }));
}

namespace {
template <class Match>
bool RemoveHooks(Match&& match) {
    Loop& loop = TheLoop();
    bool removed = false;
    for (auto& hook : loop.hooks) {
        // Hooks already marked do not match again: removing the same id twice during a pass
        // returns true, then false.
        if (!hook->removed && match(*hook)) {
            hook->removed = true;
            removed = true;
        }
    }
    if (!removed) return false;
    // With no pass running, the hooks can be erased at once. During one, the hook being removed
    // may be the very one executing, and erasing it would destroy its function under the call.
    if (loop.runningHooks == 0) {
        std::erase_if(loop.hooks, [](const std::unique_ptr<Hook>& h) { return h->removed; });
    } else {
        loop.hookHoles = true;
    }
    return true;
}
}  // namespace

bool Engine::RemoveFrameHook(HookId id) {
    return RemoveHooks([id](const Hook& h) { return h.id == id; });
}

bool Engine::RemoveFrameHook(std::string_view name) {
    return RemoveHooks([name](const Hook& h) { return h.name == name; });
}

void Engine::AtEndOfFrame(std::function<void()> action) { TheLoop().endOfFrame.push_back(std::move(action)); }

void Engine::SendApplicationFocus(bool hasFocus) { World::Get().Broadcast(World::AppEvent::Focus, hasFocus); }

void Engine::SendApplicationPause(bool paused) {
    // Behaviours come first, so what they store in their callback is there when the services save.
    World::Get().Broadcast(World::AppEvent::Pause, paused);
    Services::SendApplicationPause(paused);
}

void Engine::SendApplicationQuit() {
    World::Get().Broadcast(World::AppEvent::Quit, true);
    Services::SendApplicationQuit();
}

void Engine::AddResetListener(std::string name, std::function<void()> listener) {
    auto& listeners = ResetListeners();
    for (auto& entry : listeners) {
        if (entry.name == name) {
            entry.fn = std::move(listener);
            return;
        }
    }
    listeners.push_back({std::move(name), std::move(listener)});
}

bool Engine::RemoveResetListener(std::string_view name) {
    return std::erase_if(ResetListeners(), [name](const ResetListener& l) { return l.name == name; }) > 0;
}

std::vector<std::string> Engine::ResetListenerNames() {
    std::vector<std::string> names;
    for (const auto& listener : ResetListeners()) names.push_back(listener.name);
    return names;
}

void Engine::Reset() {
    if (TheLoop().inFrame) {
        const char* message = "Engine::Reset inside a frame is refused: call it between frames";
        Log::Error(message);
        throw std::logic_error(message);
    }
    Services::ResetAll();
}

void Engine::Shutdown() { Services::ShutdownAll(); }

}  // namespace Host
