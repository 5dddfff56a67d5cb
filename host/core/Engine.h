#pragma once
// The frame loop the program (or a test) steps, with a fixed phase order, the fixed step, hooks
// for ad-hoc work (services declare theirs in Service.h), end-of-frame actions, application events
// and the reset between test cases.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/Service.h"

namespace Host {

class Engine {
public:
    // One frame of `unscaledDelta` real seconds. Phases, in order (docs/ARCHITECTURE.md):
    //  1. Time::BeginFrame, then hooks FrameStart (the clock advances, the main-thread queue drains)
    //  2. hooks BeforeUpdate
    //  3. Start of every running behaviour not yet started (creation order)
    //  4. the fixed steps this frame owes (Time::TakeFixedSteps), each: FixedUpdate of every started
    //     running behaviour, hooks FixedStep (physics steps), hooks AfterFixedStep (contacts)
    //  5. Update of every started running behaviour
    //  6. deferred work (routines, scheduler, tasks), then hooks AfterUpdate
    //  7. LateUpdate, then hooks AfterLateUpdate
    //  8. destruction of what was marked (OnDisable, OnDestroy)
    //  9. hooks EndOfFrame, what awaits EndOfFrame(), the AtEndOfFrame actions, destruction again
    // Behaviours created during a frame start in the next frame's phase 3.
    static void Step(float unscaledDelta);
    static void StepFrames(int frames, float unscaledDelta);
    static bool InFrame();

    // Ad-hoc hooks (tests, tools) run after the services' hooks of their phase, in the order they
    // were added; Reset removes them. A service declares its hooks in its ServiceSpec instead. The
    // id removes one.
    using HookId = int;
    static HookId AddFrameHook(FramePhase phase, std::string name, std::function<void()> hook);
    static HookId AddFrameHook(FramePhase phase, std::string name, FrameHook hook);
    static bool RemoveFrameHook(HookId id);
    static bool RemoveFrameHook(std::string_view name);  // every hook of that name

    // Runs once at the end of the current frame (or of the next Step when called outside one);
    // an action added by an action runs at the end of the next frame.
    static void AtEndOfFrame(std::function<void()> action);

    // Application events, sent to every running behaviour in creation order, then to the services
    // (preferences save on pause and quit, as the player would expect).
    static void SendApplicationFocus(bool hasFocus);
    static void SendApplicationPause(bool paused);
    static void SendApplicationQuit();

    // Resets every installed service in order (Services::ResetAll): deferred work, every object
    // (with callbacks), templates, the reset listeners, the other services, then the basics (clock,
    // queue, preferences, random generators, time). Ad-hoc hooks and end-of-frame actions go too;
    // services' hooks stay. Tests call it between cases. Inside a Step it would free what the
    // running callback stands on: it is refused there with an error log (and a std::logic_error,
    // which the frame loop logs).
    static void Reset();
    // Process end: every service's shutdown, in reverse order, once.
    static void Shutdown();

    // Lets a higher layer's globals (event bus, singleton registries) be reset with the engine.
    // Listeners run in the order added, as the service "reset-listeners" (ServiceOrder::Framework):
    // after every object has been destroyed (so OnDestroy may still use them) and before the
    // clock, time and the rest are reset. Adding a name again replaces
    // that listener in its place. Reset keeps the listeners; an exception in one is logged.
    static void AddResetListener(std::string name, std::function<void()> listener);
    static bool RemoveResetListener(std::string_view name);
    static std::vector<std::string> ResetListenerNames();  // in the order they run
};

}  // namespace Host
