#pragma once
// The frame loop the program (or a test) steps, with a fixed phase order, named hooks for other
// host services, end-of-frame actions, application events and the reset between test cases.

#include <functional>
#include <string>
#include <string_view>

namespace Host {

enum class FramePhase {
    BeforeUpdate,     // after the main-thread queue, before Start and Update
    AfterUpdate,      // after every Update (routines resume here)
    AfterLateUpdate,  // after every LateUpdate
    EndOfFrame,       // after the frame's destructions, before the end-of-frame actions
};

class Engine {
public:
    // One frame of `unscaledDelta` real seconds. Phases, in order:
    //  1. Time::BeginFrame; Clock::Advance when the clock is manual
    //  2. MainThreadQueue drained
    //  3. hooks BeforeUpdate
    //  4. Start of every running behaviour not yet started (creation order)
    //  5. Update of every started running behaviour (creation order)
    //  6. hooks AfterUpdate
    //  7. LateUpdate
    //  8. hooks AfterLateUpdate
    //  9. destruction of what was marked (OnDisable, OnDestroy)
    // 10. hooks EndOfFrame, then the AtEndOfFrame actions, then destruction again
    // Behaviours created during a frame start in the next frame's phase 4.
    static void Step(float unscaledDelta);
    static void StepFrames(int frames, float unscaledDelta);
    static bool InFrame();

    // Hooks run in the order they were added within their phase. The id removes one.
    using HookId = int;
    static HookId AddFrameHook(FramePhase phase, std::string name, std::function<void()> hook);
    static bool RemoveFrameHook(HookId id);
    static bool RemoveFrameHook(std::string_view name);  // every hook of that name

    // Runs once at the end of the current frame (or of the next Step when called outside one);
    // an action added by an action runs at the end of the next frame.
    static void AtEndOfFrame(std::function<void()> action);

    // Application events, sent to every running behaviour in creation order. Pausing and
    // quitting also save the preferences, as the player would expect.
    static void SendApplicationFocus(bool hasFocus);
    static void SendApplicationPause(bool paused);
    static void SendApplicationQuit();

    // Destroys every object (with callbacks), every template asset, hooks and pending work, and
    // returns the host's globals (time, clock, preferences, queue, random generators, registries
    // of templates) to their start-up state, then runs the reset listeners. Tests call it between
    // cases. Inside a Step it would free what the running callback stands on: it is refused there
    // with an error log (and a std::logic_error, which the frame loop logs).
    static void Reset();

    // Lets a higher layer's globals (event bus, singleton registries) be reset with the engine.
    // Listeners run in the order added, after every object has been destroyed (so OnDestroy may
    // still use them) and before time, clock and the rest are reset. Adding a name again replaces
    // that listener in its place. Reset keeps the listeners; an exception in one is logged.
    static void AddResetListener(std::string name, std::function<void()> listener);
    static bool RemoveResetListener(std::string_view name);
};

}  // namespace Host
