#pragma once
// Internals shared by tasks and the drivers of deferred work. A strand is one root coroutine plus
// the chain of tasks it awaits inline; only its innermost frame waits on the frame loop, and the
// wait lives in the strand so a driver can test it each tick without allocating.

#include "host/deferred/CancellationToken.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Host {

struct FrameTime;

enum class TaskStatus : std::uint8_t { Created, Running, Completed, Cancelled, Failed };

namespace detail {

struct Strand;

// The part of every task's state that does not depend on the result type. It lives in the
// coroutine frame (or on the heap for a completion source's task) and is reference counted:
// the Task handles and the driver running it each hold one reference.
struct PromiseBase {
    TaskStatus status = TaskStatus::Created;
    bool detached = false;  // failures are logged: nobody will look at the result
    int refs = 1;
    int sources = 0;                       // live completion sources of a heap task
    std::coroutine_handle<> frame;         // empty for a completion source's task
    void (*deleter)(PromiseBase*) = nullptr;  // frees a completion source's task
    std::coroutine_handle<> continuation;  // the coroutine awaiting this task inline
    Strand* strand = nullptr;              // set while running
    CancellationToken token;
    std::exception_ptr error;

    bool IsDone() const { return status >= TaskStatus::Completed; }
    bool CancelRequested() const;
    void AddRef() { ++refs; }
    void Release() {
        if (--refs > 0) return;
        if (frame) frame.destroy();
        else deleter(this);
    }
    // Records an escaped exception: OperationCanceled makes the task Cancelled, anything else Failed.
    void Fail(std::exception_ptr e) noexcept;
    void ThrowIfFailed() const {
        if (error) std::rethrow_exception(error);
    }
};

enum class WaitKind : std::uint8_t { None, NextFrame, EndOfFrame, Scaled, Unscaled, Poll };

struct Wait {
    WaitKind kind = WaitKind::None;
    bool cancelWake = false;        // resumed because of cancellation
    double remaining = 0.0;         // seconds left of a delay
    bool (*poll)(void*) = nullptr;  // a poll wait ends when this returns true
    void* context = nullptr;
    std::uint64_t epoch = 0;        // frame epoch of the suspension: tested only in later ones
    PromiseBase* leaf = nullptr;    // the suspended frame
    std::exception_ptr error;       // thrown by the poll; rethrown inside the coroutine
};

// Keeps a routine's callable (and so a coroutine lambda's captures) alive as long as the routine.
struct FactoryBase {
    virtual ~FactoryBase() = default;
};
template <class F>
struct Factory final : FactoryBase {
    explicit Factory(F f) : callable(std::move(f)) {}
    F callable;
};

enum class StrandKind : std::uint8_t { Task, Routine };

struct Strand {
    PromiseBase* root = nullptr;  // one reference while the strand lives
    Wait wait;
    const void* owner = nullptr;  // the list that runs it; compared, never followed
    std::unique_ptr<FactoryBase> factory;
    std::string tag;
    StrandKind kind = StrandKind::Task;
    bool running = false;  // on the call stack right now: cannot be destroyed
    bool killRequested = false;
    bool paused = false;
    bool cancelRequested = false;
    bool dead = false;

    // Suspended, and neither held nor ending: a driver may resume it.
    bool Resumable() const { return !dead && !running && !paused && !killRequested && wait.kind != WaitKind::None; }
};

inline bool PromiseBase::CancelRequested() const {
    return token.IsCancellationRequested() || (strand && strand->cancelRequested);
}

// Called from await_suspend: the innermost frame of a strand now waits for `kind`.
void Suspend(PromiseBase& leaf, WaitKind kind, double seconds, bool (*poll)(void*), void* context);
inline bool WokeByCancel(const PromiseBase& p) { return p.strand && p.strand->wait.cancelWake; }
inline void RethrowPollError(const PromiseBase& p) {
    if (p.strand && p.strand->wait.error) std::rethrow_exception(std::exchange(p.strand->wait.error, nullptr));
}

// Kills a strand: destroys its frames now, or at its next suspension when it is on the stack.
void Kill(Strand& strand);
void LogFailure(const std::exception_ptr& error);

// Frames are counted across all drivers so that work suspended during one driver's tick is not
// resumed by another driver later in the same frame.
class FrameGate {
public:
    static std::uint64_t Current();
    // Starts a driver's tick; a driver ticked twice with one frame count still sees two frames.
    static std::uint64_t Begin(std::int64_t frameCount, std::uint64_t& driverEpoch);
    static void Reset();
};

// The ordered strands of one driver, resumed FIFO by start order.
class StrandList : public std::enable_shared_from_this<StrandList> {
public:
    StrandList() = default;
    StrandList(const StrandList&) = delete;
    StrandList& operator=(const StrandList&) = delete;
    ~StrandList();

    // Takes over one reference to `root` (a task that has not started) and runs it up to its
    // first suspension.
    std::shared_ptr<Strand> Start(PromiseBase* root, StrandKind kind, std::string_view tag,
                                  std::unique_ptr<FactoryBase> factory);
    void Tick(const FrameTime& time, std::uint64_t epoch);
    // Resumes the strands waiting for the end of the frame.
    void EndFrame();
    void KillAll();
    int KillTagged(std::string_view tag);
    // Wakes every waiting strand with cancellation now; a strand on the stack notices at its next await.
    void CancelAll();
    std::size_t Count() const;
    void SetPaused(bool paused) { paused_ = paused; }
    bool Paused() const { return paused_; }

    std::size_t registryIndex = 0;  // slot in the registry of routine sets

private:
    void Resume(std::shared_ptr<Strand> strand, bool cancelWake);
    void Compact();
    // Visits the strands present now (not those started meanwhile); defined in the .cpp.
    template <class F>
    void Visit(F&& visit);

    std::vector<std::shared_ptr<Strand>> strands_;
    int busy_ = 0;  // nested iterations; entries are only removed when zero
    bool paused_ = false;
};

// A global driver (task loop, scheduler): its strands and its place in the frame order.
struct Driver {
    std::shared_ptr<StrandList> list = std::make_shared<StrandList>();
    std::uint64_t epoch = 0;

    void Tick(const FrameTime& time);
    void EndFrame() { list->EndFrame(); }
    // A fresh list, after the caller has ended the old one's strands.
    void Renew();
};

}  // namespace detail
}  // namespace Host
