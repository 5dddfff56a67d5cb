#pragma once
// The life of the object holding it, for the coroutines it runs detached: Detach(task) runs the
// task as Forget() does, under a cancellation token that the holder's destruction cancels. Every
// await of the task (and of the tasks it awaits) then checks the holder, and the first one after
// the holder has gone throws OperationCanceled, which ends a detached task without a log: a member
// coroutine never touches its freed holder. Declared as the holder's last member, the life ends
// before the other members go.

#include <utility>

#include "host/deferred/CancellationToken.h"
#include "host/deferred/Task.h"

namespace Tallowpine::Util {

class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) {}  // a copy is a life of its own
    Lifetime& operator=(const Lifetime&) { return *this; }
    ~Lifetime() { source_.Cancel(); }

    Host::CancellationToken Token() const { return source_.Token(); }

    template <class T>
    void Detach(Host::Task<T> task) const {
        // The token is a parameter, so the wrapper's promise observes it; the task, awaited
        // before it starts, runs inline under it.
        [](Host::Task<T> inner, Host::CancellationToken)
            -> Host::Task<void> { co_await std::move(inner); }(std::move(task), Token()).Forget();
    }

private:
    Host::CancellationTokenSource source_;
};

}  // namespace Tallowpine::Util
