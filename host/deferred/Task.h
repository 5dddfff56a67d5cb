#pragma once
// Task<T>: a coroutine that runs on the main thread and waits on the frame loop. A task starts
// lazily: co_await runs it inline (it then belongs to the awaiting routine), TaskLoop::Run or
// Forget() runs it on its own, and the routine drivers (Scheduler, RoutineSet) take it over.
// Inside a task only these can be awaited: NextFrame(), EndOfFrame(), Delay(s), DelayUnscaled(s),
// WaitUntil(f), WaitWhile(f) and other tasks.

#include "host/deferred/CancellationToken.h"
#include "host/deferred/detail/Strand.h"

#include <cmath>
#include <coroutine>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace Host {

template <class T = void>
class Task;

// Awaitables. Each one observes cancellation: when the task's token (or the driver) has asked
// for it, the await throws OperationCanceled instead of waiting or returning.
struct NextFrameAwaitable {};
struct EndOfFrameAwaitable {};
struct DelayAwaitable {
    double seconds;
    bool unscaled;
};
template <class F>
struct PredicateAwaitable {
    F predicate;
    bool until;  // false: wait while the predicate holds
};

// Resumes in the next tick.
inline NextFrameAwaitable NextFrame() { return {}; }

// Resumes at the end of the current frame, once the frame's work is done (DeferredWork::EndFrame).
inline EndOfFrameAwaitable EndOfFrame() { return {}; }

// Resumes in the first tick at which the scaled frame time summed since the await reaches
// `seconds` (at least one tick later; a time scale of 0 holds it).
inline DelayAwaitable Delay(double seconds) {
    if (std::isnan(seconds)) throw std::invalid_argument("Delay: seconds is not a number");
    return {seconds < 0.0 ? 0.0 : seconds, false};
}

// As Delay, in unscaled time: runs on while the game is paused by a time scale of 0.
inline DelayAwaitable DelayUnscaled(double seconds) {
    if (std::isnan(seconds)) throw std::invalid_argument("DelayUnscaled: seconds is not a number");
    return {seconds < 0.0 ? 0.0 : seconds, true};
}

// Goes on at once when the predicate already holds, else tests it once per tick.
template <class F>
PredicateAwaitable<std::decay_t<F>> WaitUntil(F&& predicate) {
    return {std::forward<F>(predicate), true};
}
template <class F>
PredicateAwaitable<std::decay_t<F>> WaitWhile(F&& predicate) {
    return {std::forward<F>(predicate), false};
}

namespace detail {

template <class T>
struct Promise;

// Lets drivers and completion sources reach a task's promise.
struct TaskAccess {
    template <class T>
    static Promise<T>* Get(const Task<T>& task) {
        return task.promise_;
    }
    template <class T>
    static Promise<T>* Take(Task<T>& task) {
        return std::exchange(task.promise_, nullptr);
    }
    template <class T>
    static Task<T> Adopt(Promise<T>* promise) {
        return Task<T>(promise);
    }
};

struct WaitAwaiter {
    PromiseBase* self;
    WaitKind kind;
    double seconds;
    bool cancelled = false;
    bool suspended = false;

    bool await_ready() {
        cancelled = self->CancelRequested();
        return cancelled;
    }
    void await_suspend(std::coroutine_handle<>) {
        suspended = true;
        Suspend(*self, kind, seconds, nullptr, nullptr);
    }
    void await_resume() const {
        if (cancelled || (suspended && WokeByCancel(*self))) throw OperationCanceled();
    }
};

template <class F>
struct PredicateAwaiter {
    PromiseBase* self;
    F predicate;
    bool until;
    bool cancelled = false;
    bool suspended = false;

    bool Holds() { return static_cast<bool>(predicate()) == until; }
    static bool Poll(void* context) { return static_cast<PredicateAwaiter*>(context)->Holds(); }

    bool await_ready() {
        cancelled = self->CancelRequested();
        return cancelled || Holds();
    }
    void await_suspend(std::coroutine_handle<>) {
        suspended = true;
        Suspend(*self, WaitKind::Poll, 0.0, &Poll, this);
    }
    void await_resume() const {
        if (cancelled || (suspended && WokeByCancel(*self))) throw OperationCanceled();
        if (suspended) RethrowPollError(*self);
    }
};

// A task that has not started runs inline, as part of the awaiting strand; one that runs on its
// own (or a completion source's) is polled once per tick.
template <class T, bool Move>
struct TaskAwaiter {
    PromiseBase* self;
    Promise<T>* task;
    bool cancelled = false;
    bool polled = false;

    static bool Done(void* context) { return static_cast<PromiseBase*>(context)->IsDone(); }

    bool await_ready() {
        cancelled = self->CancelRequested();
        return cancelled || task->IsDone();
    }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) {
        if (task->status == TaskStatus::Created) {
            task->strand = self->strand;
            task->continuation = awaiting;
            if (!task->token.CanBeCanceled()) task->token = self->token;
            task->status = TaskStatus::Running;
            return task->frame;
        }
        polled = true;
        Suspend(*self, WaitKind::Poll, 0.0, &Done, task);
        return std::noop_coroutine();
    }
    T await_resume() const {
        if (cancelled || (polled && WokeByCancel(*self))) throw OperationCanceled();
        task->ThrowIfFailed();
        if constexpr (!std::is_void_v<T>) {
            if constexpr (Move) return std::move(*task->value);
            else return *task->value;
        }
    }
};

struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> done) const noexcept {
        auto& p = done.promise();
        p.strand = nullptr;
        if (p.continuation) return p.continuation;
        return std::noop_coroutine();
    }
    void await_resume() const noexcept {}
};

template <class T>
struct PromiseStorage : PromiseBase {
    std::optional<T> value;
    template <class U = T>
    void return_value(U&& v) {
        value.emplace(std::forward<U>(v));
    }
};

template <>
struct PromiseStorage<void> : PromiseBase {
    void return_void() {}
};

template <class T>
struct Promise : PromiseStorage<T> {
    Promise() = default;
    // A coroutine with a CancellationToken parameter observes that token.
    template <class... Args>
        requires(sizeof...(Args) > 0)
    explicit Promise(Args&... args) {
        (CaptureToken(args), ...);
    }

    Task<T> get_return_object() {
        this->frame = std::coroutine_handle<Promise>::from_promise(*this);
        return TaskAccess::Adopt(this);
    }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept {
        if (this->status == TaskStatus::Running) this->status = TaskStatus::Completed;
        return {};
    }
    void unhandled_exception() noexcept { this->Fail(std::current_exception()); }

    WaitAwaiter await_transform(NextFrameAwaitable) { return {this, WaitKind::NextFrame, 0.0}; }
    WaitAwaiter await_transform(EndOfFrameAwaitable) { return {this, WaitKind::EndOfFrame, 0.0}; }
    WaitAwaiter await_transform(DelayAwaitable d) {
        return {this, d.unscaled ? WaitKind::Unscaled : WaitKind::Scaled, d.seconds};
    }
    template <class F>
    PredicateAwaiter<F> await_transform(PredicateAwaitable<F> p) {
        return {this, std::move(p.predicate), p.until};
    }
    template <class U>
    TaskAwaiter<U, false> await_transform(Task<U>& t) {
        return {this, Checked(t)};
    }
    template <class U>
    TaskAwaiter<U, true> await_transform(Task<U>&& t) {
        return {this, Checked(t)};
    }

private:
    template <class A>
    void CaptureToken(const A& arg) {
        if constexpr (std::is_same_v<A, CancellationToken>) this->token = arg;
    }
    template <class U>
    static Promise<U>* Checked(const Task<U>& t) {
        auto* p = TaskAccess::Get(t);
        if (!p) throw std::invalid_argument("Awaiting an empty task");
        return p;
    }
};

// Runs a task on the task loop with its failure logged; defined with the task loop.
void RunDetached(PromiseBase* promise);

}  // namespace detail

template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::Promise<T>;

    Task() = default;
    Task(Task&& other) noexcept : promise_(std::exchange(other.promise_, nullptr)) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            if (promise_) promise_->Release();
            promise_ = std::exchange(other.promise_, nullptr);
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    // Dropping a task that has not started destroys it unrun; a running one goes on without us.
    ~Task() {
        if (promise_) promise_->Release();
    }

    bool Valid() const { return promise_ != nullptr; }
    TaskStatus Status() const { return promise_ ? promise_->status : TaskStatus::Created; }
    bool IsDone() const { return promise_ && promise_->IsDone(); }
    bool IsCompleted() const { return Status() == TaskStatus::Completed; }
    bool IsCancelled() const { return Status() == TaskStatus::Cancelled; }
    bool IsFailed() const { return Status() == TaskStatus::Failed; }
    // The escaped exception of a Failed task, or OperationCanceled of a Cancelled one.
    std::exception_ptr Exception() const { return promise_ ? promise_->error : nullptr; }

    // The result of a Completed task; rethrows the exception of a Failed or Cancelled one.
    decltype(auto) Result() const {
        if (!promise_) throw std::logic_error("Result of an empty task");
        if (!promise_->IsDone()) throw std::logic_error("Result of a task that has not finished");
        promise_->ThrowIfFailed();
        if constexpr (!std::is_void_v<T>) return static_cast<T&>(*promise_->value);
    }

    // Runs the task on the task loop (if it has not started) and lets go of it; a failure is
    // logged, a cancellation is not.
    void Forget() && { detail::RunDetached(std::exchange(promise_, nullptr)); }

private:
    friend struct detail::TaskAccess;
    explicit Task(detail::Promise<T>* promise) : promise_(promise) {}
    detail::Promise<T>* promise_ = nullptr;
};

}  // namespace Host
