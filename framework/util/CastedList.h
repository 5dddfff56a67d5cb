/*
 * Presents a vector of shared pointers under another element type by casting each item as it is
 * read or written. Changes go straight into the viewed vector, which belongs to the caller and
 * must outlive the view and its enumerators. To converts on the way out and From on the way in.
 */
#pragma once
// A typed view of a list of shared handles under another element type. It stores nothing but the
// list it views; a non-null element that is not of the target type is a cast error (std::bad_cast).

#include <algorithm>
#include <cstddef>
#include <memory>
#include <typeinfo>
#include <vector>

namespace Tallowpine::Util {

template <class TTo, class TFrom>
class CastedList {
public:
    using BaseListType = std::vector<std::shared_ptr<TFrom>>;
    explicit CastedList(BaseListType& baseList) : BaseList(&baseList) {}

    std::size_t Count() const { return BaseList->size(); }
    bool IsReadOnly() const { return false; }
    void Clear() { BaseList->clear(); }
    // Not range-checked, unlike the accesses through at(): the index must be below Count().
    void RemoveAt(std::size_t index) { BaseList->erase(BaseList->begin() + static_cast<std::ptrdiff_t>(index)); }

    std::shared_ptr<TTo> operator[](std::size_t index) const { return To(BaseList->at(index)); }
    void Set(std::size_t index, const std::shared_ptr<TTo>& item) { BaseList->at(index) = From(item); }
    void Add(const std::shared_ptr<TTo>& item) { BaseList->push_back(From(item)); }
    void Insert(std::size_t index, const std::shared_ptr<TTo>& item) {
        // An index equal to Count() appends. From runs before the insertion, so a failed cast
        // leaves the list as it was.
        BaseList->insert(BaseList->begin() + static_cast<std::ptrdiff_t>(index), From(item));
    }
    bool Contains(const std::shared_ptr<TTo>& item) const { return IndexOf(item) >= 0; }
    int IndexOf(const std::shared_ptr<TTo>& item) const {
        // The search compares pointers, not the objects' contents; a null item finds the first
        // null element. An item that is not a TFrom throws here instead of giving -1.
        const auto from = From(item);
        const auto it = std::find(BaseList->begin(), BaseList->end(), from);
        return it == BaseList->end() ? -1 : static_cast<int>(it - BaseList->begin());
    }
    bool Remove(const std::shared_ptr<TTo>& item) {
        const int at = IndexOf(item);
        if (at < 0) return false;
        // Only the first match goes: removing a from a, b, a leaves b, a.
        RemoveAt(static_cast<std::size_t>(at));
        return true;
    }

    // Wraps a plain vector iterator, so a change to the list that invalidates those ends the walk
    // too. The cast happens on dereference, so an element of the wrong type throws only when it is
    // reached.
    class CastedEnumerator {
    public:
        using BaseIterator = typename BaseListType::const_iterator;
        explicit CastedEnumerator(BaseIterator it) : BaseEnumerator(it) {}
        std::shared_ptr<TTo> operator*() const { return To(*BaseEnumerator); }
        CastedEnumerator& operator++() {
            ++BaseEnumerator;
            return *this;
        }
        bool operator==(const CastedEnumerator& other) const { return BaseEnumerator == other.BaseEnumerator; }
        BaseIterator BaseEnumerator;
    };
    CastedEnumerator begin() const { return CastedEnumerator(BaseList->cbegin()); }
    CastedEnumerator end() const { return CastedEnumerator(BaseList->cend()); }

    BaseListType* BaseList;

private:
    static std::shared_ptr<TTo> To(const std::shared_ptr<TFrom>& item) {
        // Nulls are let through first, so that a null result from the cast below can only mean a
        // wrong type.
        if (!item) return nullptr;
        auto cast = std::dynamic_pointer_cast<TTo>(item);
        if (!cast) throw std::bad_cast();
        return cast;
    }
    static std::shared_ptr<TFrom> From(const std::shared_ptr<TTo>& item) {
        if (!item) return nullptr;
        auto cast = std::dynamic_pointer_cast<TFrom>(item);
        if (!cast) throw std::bad_cast();
        return cast;
    }
};

// The source type is deduced from the list, so a caller names only the target type, as in
// CastList<Derived>(list).
template <class TTo, class TFrom>
CastedList<TTo, TFrom> CastList(std::vector<std::shared_ptr<TFrom>>& list) {
    return CastedList<TTo, TFrom>(list);
}

}  // namespace Tallowpine::Util
