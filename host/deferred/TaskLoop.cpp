/*
 * Passes the static TaskLoop calls on to the strand list of one driver, built on first use and
 * shared by the whole program.
 */
#include "host/deferred/TaskLoop.h"

namespace Host {
namespace {

detail::Driver& TaskLoopState() {
    static detail::Driver driver;
    return driver;
}

}  // namespace

void TaskLoop::Start(detail::PromiseBase* promise, std::unique_ptr<detail::FactoryBase> factory) {
    TaskLoopState().list->Start(promise, detail::StrandKind::Task, {}, std::move(factory));
}

void TaskLoop::Tick(const FrameTime& time) { TaskLoopState().Tick(time); }

void TaskLoop::EndFrame() { TaskLoopState().EndFrame(); }

void TaskLoop::CancelAll() { TaskLoopState().list->CancelAll(); }

void TaskLoop::Reset() {
    // Cancels while the old list is still current, so a task started by a handler meanwhile lands
    // there, not in the fresh list.
    TaskLoopState().list->CancelAll();
    TaskLoopState().Renew();
}

std::size_t TaskLoop::Count() { return TaskLoopState().list->Count(); }

namespace detail {

void RunDetached(PromiseBase* promise) {
    if (!promise) return;
    promise->detached = true;
    if (promise->status == TaskStatus::Created) {
        TaskLoop::Start(promise, nullptr);  // the loop takes over our reference
        return;
    }
    // A strand checks detached only as it retires, too late for a task that has already failed.
    if (promise->status == TaskStatus::Failed) LogFailure(promise->error);
    promise->Release();
}

}  // namespace detail
}  // namespace Host
