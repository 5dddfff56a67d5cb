/*
 * Decides what a step back closes. One shared State holds stacks of dialogs, canvases, views and
 * presenters, filled by the push methods. TryGoBack tries them in that order, newest entry first,
 * and stops at the first that handles the step. The entries don't own their objects, so one may be
 * gone by the time it is reached; dead ones are dropped on the way. The blacklist is tested when
 * something is pushed, so blacklisting a type leaves entries already listed.
 */
#include "framework/ui/TransitionMap.h"

#include <algorithm>

#include "framework/ui/BaseView.h"
#include "framework/ui/BaseViewPresenter.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/log/Log.h"
#include "host/ui/Canvas.h"

namespace Tallowpine::UI {

namespace {

struct State {
    bool isDisable = false;
    std::vector<Host::Handle<Host::Component>> blockingDialog;
    std::vector<Host::Handle<Host::UI::Canvas>> blockingCanvas;
    std::vector<Host::Handle<BaseView>> blockingViews;
    std::vector<std::weak_ptr<BaseViewPresenter>> activePresenterStack;
    std::set<std::type_index> blacklistType;
};

// A function-local static is built on first use, so static initialisers in other files can call in
// before this file's own have run.
State& S() {
    static State state;
    return state;
}

// The constant exists for its initialiser, which registers the reset hook during static
// initialisation.
const bool kTransitionMapJoinsEngineReset = [] {
    Host::Engine::AddResetListener("transition-map", [] { TransitionMap::Reset(); });
    return true;
}();

template <class T>
bool Holds(const std::vector<Host::Handle<T>>& stack, const Host::Handle<T>& entry) {
    return std::find(stack.begin(), stack.end(), entry) != stack.end();
}

bool HoldsPresenter(const BaseViewPresenter& presenter) {
    for (const auto& entry : S().activePresenterStack) {
        if (entry.lock().get() == &presenter) return true;
    }
    return false;
}

// A presenter made outside a shared_ptr can't be held weakly: refuse it loudly.
std::weak_ptr<BaseViewPresenter> Weak(BaseViewPresenter& presenter) {
    std::weak_ptr<BaseViewPresenter> weak = presenter.weak_from_this();
    if (weak.expired()) Host::Log::Error("A presenter must be made with std::make_shared to take part in back navigation");
    return weak;
}

}  // namespace

bool TransitionMap::IsEnable() { return !S().isDisable; }
void TransitionMap::Disable() { S().isDisable = true; }
void TransitionMap::Enable() { S().isDisable = false; }

void TransitionMap::PushBlockingModalDialog(Host::Component& dialog) {
    if (!dynamic_cast<IBlockingDialog*>(&dialog)) {
        Host::Log::Error("A blocking dialog must implement IBlockingDialog: " + dialog.name());
        return;
    }
    // typeid on a reference gives the object's own class, so a blacklisted base class doesn't
    // cover classes derived from it.
    if (IsBlacklisted(typeid(dialog))) return;
    const Host::Handle<Host::Component> entry(&dialog);
    // A repeated push keeps the old position: pushing A, B, A leaves A, B, and B closes first.
    if (!Holds(S().blockingDialog, entry)) S().blockingDialog.push_back(entry);
}

void TransitionMap::PushBlockingSceneletCanvas(Host::Component& owner) {
    if (IsBlacklisted(typeid(owner))) return;
    // An owner without a Canvas adds nothing.
    if (auto* canvas = owner.GetComponent<Host::UI::Canvas>()) PushBlockingSceneletCanvas(*canvas);
}

void TransitionMap::PushBlockingSceneletCanvas(Host::UI::Canvas& canvas) {
    const Host::Handle<Host::UI::Canvas> entry(&canvas);
    if (!Holds(S().blockingCanvas, entry)) S().blockingCanvas.push_back(entry);
}

void TransitionMap::PushBlockingView(BaseView& view) {
    if (IsBlacklisted(typeid(view))) return;
    const Host::Handle<BaseView> entry(&view);
    if (!Holds(S().blockingViews, entry)) S().blockingViews.push_back(entry);
}

void TransitionMap::SetBaseActivePresenter(BaseViewPresenter& presenter) {
    // Tested before the clear, so a blacklisted presenter leaves the current stack as it was.
    if (IsBlacklisted(typeid(presenter))) return;
    S().activePresenterStack.clear();
    S().activePresenterStack.push_back(Weak(presenter));
}

void TransitionMap::PushNewActivePresenter(BaseViewPresenter& presenter) {
    if (IsBlacklisted(typeid(presenter)) || HoldsPresenter(presenter)) return;
    S().activePresenterStack.push_back(Weak(presenter));
}

void TransitionMap::RemoveActivePresenter(BaseViewPresenter& presenter) {
    auto& stack = S().activePresenterStack;
    for (auto it = stack.begin(); it != stack.end(); ++it) {
        if (it->lock().get() == &presenter) {
            stack.erase(it);
            return;
        }
    }
}

void TransitionMap::BlackListType(std::type_index type) { S().blacklistType.insert(type); }
bool TransitionMap::IsBlacklisted(std::type_index type) { return S().blacklistType.count(type) > 0; }

bool TransitionMap::TryGoBack() {
    if (S().isDisable) return false;
    if (CloseBlockingDialog()) return true;
    if (CloseBlockingCanvas()) return true;
    if (CloseBlockingView()) return true;
    return GoToPreviousPresenter(false);
}

// Skips the disable flag and the three blocking stacks, and passes over child presenters without
// hiding them.
bool TransitionMap::ForceGoBackPresenter() { return GoToPreviousPresenter(true); }

bool TransitionMap::CloseBlockingDialog() {
    auto& stack = S().blockingDialog;
    while (!stack.empty()) {
        const Host::Handle<Host::Component> top = stack.back();
        // Popped before Hide runs, since Hide may itself change this stack; top is a copy because
        // pop_back ends the element.
        stack.pop_back();
        if (auto* dialog = dynamic_cast<IBlockingDialog*>(top.get())) {
            dialog->Hide();
            return true;
        }
    }
    return false;
}

bool TransitionMap::CloseBlockingCanvas() {
    auto& stack = S().blockingCanvas;
    while (!stack.empty()) {
        const Host::Handle<Host::UI::Canvas> top = stack.back();
        stack.pop_back();
        // A canvas already disabled is dropped without using up the step: with A enabled and B
        // disabled on top of it, one call removes B and disables A.
        if (Host::UI::Canvas* canvas = top.get(); canvas && canvas->enabled()) {
            canvas->SetEnabled(false);
            return true;
        }
    }
    return false;
}

bool TransitionMap::CloseBlockingView() {
    auto& stack = S().blockingViews;
    while (!stack.empty()) {
        const Host::Handle<BaseView> top = stack.back();
        stack.pop_back();
        if (BaseView* view = top.get(); view && view->IsShowing()) {
            view->Hide();
            return true;
        }
    }
    return false;
}

bool TransitionMap::GoToPreviousPresenter(bool ignoreChildPresenter) {
    auto& stack = S().activePresenterStack;
    // The bottom entry is the base and is never popped here, so going back needs at least two.
    if (stack.size() < 2) {
        Host::Log::Info("already in base presenter. Nothing to go back");
        return false;
    }
    std::shared_ptr<BaseViewPresenter> leaving;
    while (true) {
        // Reached when everything above the base was expired, or a child that was hidden or
        // ignored. The base is shown again and stays listed.
        if (stack.size() == 1) {
            if (auto last = stack.front().lock()) last->Show();
            return true;
        }
        std::shared_ptr<BaseViewPresenter> top = stack.back().lock();
        stack.pop_back();
        if (!top) continue;
        if (!top->IsChildPresenter()) {
            leaving = std::move(top);
            break;
        }
        // An open child takes the whole step and its screen stays. A closed one is discarded and
        // the walk goes on.
        if (top->IsShowing() && !ignoreChildPresenter) {
            top->Hide();
            return true;
        }
    }
    leaving->Hide();
    // The screen below and the panels that were open on it when it was left. Held strongly for
    // the walk: a Show may change the list.
    std::vector<std::shared_ptr<BaseViewPresenter>> reopen;
    // The test comes before the decrement, so the unsigned index can't wrap inside the loop. With
    // a base and one child P left, i goes 1, 0; the base is found at 0 and reopen becomes base, P.
    for (std::size_t i = stack.size(); i-- > 0;) {
        auto presenter = stack[i].lock();
        if (presenter && !presenter->IsChildPresenter()) {
            for (std::size_t k = i; k < stack.size(); ++k) {
                if (auto p = stack[k].lock()) reopen.push_back(std::move(p));
            }
            break;
        }
    }
    // Bottom to top, so the screen is shown before its panels.
    for (const auto& presenter : reopen) presenter->Show();
    return true;
}

// Nothing is hidden here. Canvases, views and the blacklist stay; Reset replaces them all, the
// disable flag included.
void TransitionMap::ClearStack() {
    S().blockingDialog.clear();
    S().activePresenterStack.clear();
}

void TransitionMap::ClearBlacklist() { S().blacklistType.clear(); }

bool TransitionMap::HaveBlockingView() { return !S().blockingDialog.empty() || !S().blockingCanvas.empty(); }

std::vector<Host::Handle<Host::Component>> TransitionMap::BlockingDialog() { return S().blockingDialog; }
std::vector<Host::Handle<Host::UI::Canvas>> TransitionMap::BlockingCanvas() { return S().blockingCanvas; }
std::vector<Host::Handle<BaseView>> TransitionMap::BlockingViews() { return S().blockingViews; }
std::vector<std::weak_ptr<BaseViewPresenter>> TransitionMap::ActivePresenterStack() { return S().activePresenterStack; }

void TransitionMap::Reset() { S() = State{}; }

}  // namespace Tallowpine::UI
