#pragma once
// Cooperative cancellation of tasks: a source flips a shared flag, tokens read it. A task observes
// its token at every await point and then ends as Cancelled by throwing OperationCanceled there.

#include <atomic>
#include <exception>
#include <memory>

namespace Host {

// Thrown at the await point of a cancelled task; awaiting a cancelled task rethrows it.
class OperationCanceled : public std::exception {
public:
    const char* what() const noexcept override { return "The operation was canceled."; }
};

class CancellationToken {
public:
    CancellationToken() = default;  // a token that is never cancelled

    bool IsCancellationRequested() const {
        return state_ && state_->load(std::memory_order_acquire);
    }
    bool CanBeCanceled() const { return state_ != nullptr; }
    void ThrowIfCancellationRequested() const {
        if (IsCancellationRequested()) throw OperationCanceled();
    }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<const std::atomic<bool>> state) : state_(std::move(state)) {}
    std::shared_ptr<const std::atomic<bool>> state_;
};

// Copies share one flag. Cancel is safe from any thread; the tasks notice it on the main thread.
class CancellationTokenSource {
public:
    CancellationTokenSource() : state_(std::make_shared<std::atomic<bool>>(false)) {}

    void Cancel() { state_->store(true, std::memory_order_release); }
    bool IsCancellationRequested() const { return state_->load(std::memory_order_acquire); }
    CancellationToken Token() const { return CancellationToken(state_); }

private:
    std::shared_ptr<std::atomic<bool>> state_;
};

}  // namespace Host
