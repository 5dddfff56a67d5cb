#pragma once
// A growable list member of a row. Sheet cells distinguish lists from arrays (std::vector): a list
// cell's empty item is an error unless the item type can be empty, an array's item takes its zero
// value. Otherwise it is a std::vector.

#include <vector>

namespace Framework::Data {

template <class T>
class List : public std::vector<T> {
public:
    using std::vector<T>::vector;
    List() = default;
    explicit List(std::vector<T> items) : std::vector<T>(std::move(items)) {}
};

}  // namespace Framework::Data
