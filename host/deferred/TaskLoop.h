#pragma once
// The driver of plain asynchronous tasks (asset loads, blocking loading tasks, fire-and-forget
// work). The engine ticks it once per frame; tasks resume in the order they were started.

#include "host/deferred/Task.h"

#include <concepts>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace Host {

template <class T>
inline constexpr bool kIsTask = false;
template <class T>
inline constexpr bool kIsTask<Task<T>> = true;

class TaskLoop {
public:
    // Starts a task that has not started yet: it runs now up to its first await, then on the
    // frame loop. A task already running or done is handed back untouched.
    template <class T>
    static Task<T> Run(Task<T> task) {
        auto* p = detail::TaskAccess::Get(task);
        if (p && p->status == TaskStatus::Created) {
            p->AddRef();
            Start(p, nullptr);
        }
        return task;
    }

    // Calls `factory` for the task and keeps the callable alive while the task runs, so a
    // coroutine lambda may capture.
    template <class F>
        requires std::invocable<F&> && kIsTask<std::invoke_result_t<F&>>
    static std::invoke_result_t<F&> Run(F&& factory) {
        auto holder = std::make_unique<detail::Factory<std::decay_t<F>>>(std::forward<F>(factory));
        auto task = holder->callable();
        auto* p = detail::TaskAccess::Get(task);
        if (p && p->status == TaskStatus::Created) {
            p->AddRef();
            Start(p, std::move(holder));
        }
        return task;
    }

    static void Tick(const FrameTime& time);
    static void EndFrame();
    // Every running task ends as Cancelled now (each is resumed with OperationCanceled at its
    // await point; a task on the call stack gets it at its next await).
    static void CancelAll();
    // CancelAll, then the loop forgets everything (state of start-up).
    static void Reset();
    static std::size_t Count();

private:
    friend void detail::RunDetached(detail::PromiseBase*);
    static void Start(detail::PromiseBase* promise, std::unique_ptr<detail::FactoryBase> factory);
};

}  // namespace Host
