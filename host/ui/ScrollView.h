#pragma once
// The virtualised scroll-view kit: a list of any length shown through a few cells that are reused
// as it scrolls. The view keeps a scroll position in item units; each visible cell is told which
// item it shows (UpdateContent, only when that changes) and where it sits along the view
// (UpdatePosition, 0 at the start of the view to 1 at its end). Cells share one context object
// (the selected index, sizes...) that the screen defines.

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/core/Handle.h"
#include "host/core/Objects.h"
#include "host/time/Time.h"

namespace Host::UI {

template <class TItem, class TContext>
class ScrollView;

template <class TItem, class TContext>
class ScrollCell : public Behaviour {
public:
    int index() const { return index_; }
    // A cell outside any list (a lone preview) reads a context of defaults.
    TContext& context() const {
        if (!context_) context_ = std::make_shared<TContext>();
        return *context_;
    }
    bool isVisible() const { return gameObject().activeSelf(); }
    virtual void SetVisible(bool visible) { gameObject().SetActive(visible); }

    virtual void UpdateContent(const TItem& item) = 0;
    virtual void UpdatePosition(float position) = 0;

protected:
    ScrollCell() = default;
    ScrollCell(const ScrollCell&) = default;

private:
    friend class ScrollView<TItem, TContext>;
    int index_ = -1;
    mutable std::shared_ptr<TContext> context_;
};

template <class TItem, class TContext>
class ScrollView : public Behaviour {
public:
    using Cell = ScrollCell<TItem, TContext>;
    // Makes one cell under the container; the default copies `cellTemplate`.
    using CellFactory = std::function<Cell*(Transform& container)>;

    ScrollView() = default;
    ScrollView(const ScrollView& other)
        : Behaviour(other), cellInterval(other.cellInterval), scrollOffset(other.scrollOffset),
          cellTemplate(other.cellTemplate), cellContainer(other.cellContainer) {}

    float cellInterval = 0.2f;  // the distance between two cells, in view units (0..1)
    float scrollOffset = 0.5f;  // where the current item sits in the view
    Handle<GameObject> cellTemplate;
    Handle<Transform> cellContainer;  // empty: the view's own transform
    CellFactory cellFactory;

    TContext& context() { return *context_; }
    const std::vector<TItem>& items() const { return items_; }
    const std::vector<Handle<Cell>>& cells() const { return cells_; }
    float currentPosition() const { return position_; }
    bool isScrolling() const { return scrollDuration_ > 0.f; }

    // New items, shown from the current position; every visible cell is given its item again.
    void UpdateContents(std::vector<TItem> items) {
        items_ = std::move(items);
        contentVersion_++;
        Refresh();
    }
    void JumpTo(int index) {
        scrollDuration_ = 0.f;
        SetPosition(static_cast<float>(index));
    }
    // Scrolls to the item over `duration` seconds of game time (linear); 0 jumps.
    void ScrollTo(int index, float duration) {
        if (duration <= 0.f) return JumpTo(index);
        scrollFrom_ = position_;
        scrollTo_ = static_cast<float>(index);
        scrollElapsed_ = 0.f;
        scrollDuration_ = duration;
    }
    void SetPosition(float position) {
        position_ = position;
        Refresh();
    }

    // Lays the cells out for the current position: makes more cells when the view needs them,
    // hides those past the list's ends.
    void Refresh() {
        if (!(cellInterval > 0.f)) {
            Log::Error("Scroll view " + gameObject().name() + " needs a cell interval above 0");
            return;
        }
        const float p = position_ - scrollOffset / cellInterval;
        const int firstIndex = static_cast<int>(std::ceil(p));
        const float firstPosition = (std::ceil(p) - p) * cellInterval;
        while (firstPosition + static_cast<float>(cells_.size()) * cellInterval <= 1.f) {
            if (!AddCell()) break;
        }
        for (std::size_t k = 0; k < cells_.size(); ++k) {
            Cell* cell = cells_[k].get();
            if (!cell) continue;
            const int index = firstIndex + static_cast<int>(k);
            const float at = firstPosition + static_cast<float>(k) * cellInterval;
            if (index < 0 || index >= static_cast<int>(items_.size()) || at > 1.f) {
                cell->SetVisible(false);
                continue;
            }
            cell->SetVisible(true);
            if (cell->index_ != index || cellVersions_[k] != contentVersion_) {
                cell->index_ = index;
                cellVersions_[k] = contentVersion_;
                cell->UpdateContent(items_[static_cast<std::size_t>(index)]);
            }
            cell->UpdatePosition(at);
        }
    }

protected:
    void Update() override {
        if (scrollDuration_ <= 0.f) return;
        scrollElapsed_ += Time::deltaTime();
        const float t = scrollElapsed_ >= scrollDuration_ ? 1.f : scrollElapsed_ / scrollDuration_;
        if (t >= 1.f) scrollDuration_ = 0.f;
        SetPosition(scrollFrom_ + (scrollTo_ - scrollFrom_) * t);
    }

private:
    bool AddCell() {
        Transform& container = cellContainer ? *cellContainer.get() : transform();
        Cell* cell = nullptr;
        if (cellFactory) {
            cell = cellFactory(container);
        } else if (GameObject* t = cellTemplate.get()) {
            cell = Instantiate(*t, container).template GetComponent<Cell>();
        }
        if (!cell) {
            Log::Error("Scroll view " + gameObject().name() + " has no cell to show its items with");
            return false;
        }
        cell->context_ = context_;
        cells_.push_back(Handle<Cell>(cell));
        cellVersions_.push_back(-1);
        return true;
    }

    std::shared_ptr<TContext> context_ = std::make_shared<TContext>();
    std::vector<TItem> items_;
    std::vector<Handle<Cell>> cells_;
    std::vector<int> cellVersions_;
    int contentVersion_ = 0;
    float position_ = 0.f;
    float scrollFrom_ = 0.f, scrollTo_ = 0.f, scrollElapsed_ = 0.f, scrollDuration_ = 0.f;
};

}  // namespace Host::UI
