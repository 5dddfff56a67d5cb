#pragma once
// Turns a callback (an asset loaded, an HTTP reply) into a task that can be awaited. Copies
// share one task; when the last copy goes without completing it, the task ends as Cancelled so
// nothing waits for ever. Main thread only: callbacks from other threads post here first.

#include "host/deferred/Task.h"

#include <exception>
#include <stdexcept>
#include <utility>

namespace Host {

template <class T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : promise_(new detail::Promise<T>()) {
        promise_->status = TaskStatus::Running;
        promise_->sources = 1;
        promise_->deleter = [](detail::PromiseBase* p) { delete static_cast<detail::Promise<T>*>(p); };
    }
    TaskCompletionSource(const TaskCompletionSource& other) : promise_(other.promise_) {
        promise_->AddRef();
        ++promise_->sources;
    }
    TaskCompletionSource& operator=(const TaskCompletionSource& other) {
        TaskCompletionSource copy(other);
        std::swap(promise_, copy.promise_);
        return *this;
    }
    ~TaskCompletionSource() {
        if (--promise_->sources == 0) TrySetCanceled();
        promise_->Release();
    }

    // Another handle on the same task; awaiting it resumes at the first tick after completion.
    Task<T> GetTask() const {
        promise_->AddRef();
        return detail::TaskAccess::Adopt(promise_);
    }
    bool IsDone() const { return promise_->IsDone(); }

    template <class... U>
    bool TrySetResult(U&&... value) {
        if (promise_->IsDone()) return false;
        if constexpr (!std::is_void_v<T>) promise_->value.emplace(std::forward<U>(value)...);
        promise_->status = TaskStatus::Completed;
        return true;
    }
    bool TrySetException(std::exception_ptr error) {
        if (!error) throw std::invalid_argument("TaskCompletionSource: empty exception");
        if (promise_->IsDone()) return false;
        promise_->Fail(std::move(error));
        if (promise_->detached && promise_->status == TaskStatus::Failed) detail::LogFailure(promise_->error);
        return true;
    }
    bool TrySetCanceled() { return !promise_->IsDone() && TrySetException(std::make_exception_ptr(OperationCanceled())); }

    // As the Try forms, but completing twice is a programming error.
    template <class... U>
    void SetResult(U&&... value) {
        if (!TrySetResult(std::forward<U>(value)...)) throw std::logic_error("TaskCompletionSource: already completed");
    }
    void SetException(std::exception_ptr error) {
        if (!TrySetException(std::move(error))) throw std::logic_error("TaskCompletionSource: already completed");
    }
    void SetCanceled() {
        if (!TrySetCanceled()) throw std::logic_error("TaskCompletionSource: already completed");
    }

private:
    detail::Promise<T>* promise_;
};

}  // namespace Host
