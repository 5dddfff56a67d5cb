#pragma once
// One move between two screens, as the screens that animate a change of screen record it.

#include <memory>

namespace Tallowpine::UI {

class BaseViewPresenter;

class ViewPresenterTransition {
public:
    ViewPresenterTransition(std::shared_ptr<BaseViewPresenter> from,
                            std::shared_ptr<BaseViewPresenter> to)
        : from_(std::move(from)), to_(std::move(to)) {}

    const std::shared_ptr<BaseViewPresenter>& From() const { return from_; }
    const std::shared_ptr<BaseViewPresenter>& To() const { return to_; }

private:
    std::shared_ptr<BaseViewPresenter> from_;
    std::shared_ptr<BaseViewPresenter> to_;
};

}  // namespace Tallowpine::UI
