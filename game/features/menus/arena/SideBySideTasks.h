#pragma once
// Two server exchanges at once: each starts on the task loop at once and hands back a task for
// its end, so they run side by side and are awaited one after the other.

#include "host/deferred/Task.h"
#include "host/deferred/TaskCompletionSource.h"

namespace Framework::Menus::SideBySide {

template <class T>
Host::Task<void> CaptureInto(Host::Task<T> task, Host::TaskCompletionSource<T> out) {
    try {
        out.TrySetResult(co_await std::move(task));
    } catch (...) {
        out.TrySetException(std::current_exception());
    }
}

template <class T>
Host::Task<T> Start(Host::Task<T> task) {
    Host::TaskCompletionSource<T> source;
    Host::Task<T> end = source.GetTask();
    CaptureInto(std::move(task), source).Forget();
    return end;
}

}  // namespace Framework::Menus::SideBySide
