#include "host/deferred/TaskLoop.h"

#include "host/time/Time.h"

namespace Host {
namespace {

struct LoopState {
    std::shared_ptr<Detail::StrandList> list = std::make_shared<Detail::StrandList>();
    std::uint64_t epoch = 0;
};

LoopState& State() {
    static LoopState state;
    return state;
}

}  // namespace

void TaskLoop::Start(Detail::PromiseBase* promise, std::unique_ptr<Detail::FactoryBase> factory) {
    State().list->Start(promise, Detail::StrandKind::Task, {}, std::move(factory));
}

void TaskLoop::Tick(const FrameTime& time) {
    auto& s = State();
    s.list->Tick(time, Detail::FrameGate::Begin(time.frameCount, s.epoch));
}

void TaskLoop::CancelAll() { State().list->CancelAll(); }

void TaskLoop::Reset() {
    auto& s = State();
    s.list->CancelAll();
    s.list = std::make_shared<Detail::StrandList>();
    s.epoch = 0;
    Detail::FrameGate::Reset();
}

std::size_t TaskLoop::Count() { return State().list->Count(); }

namespace Detail {

void RunDetached(PromiseBase* promise) {
    if (!promise) return;
    promise->detached = true;
    if (promise->status == TaskStatus::Created) {
        TaskLoop::Start(promise, nullptr);  // the loop takes over our reference
        return;
    }
    if (promise->status == TaskStatus::Failed) LogFailure(promise->error);
    promise->Release();
}

}  // namespace Detail
}  // namespace Host
