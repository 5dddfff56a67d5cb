#pragma once
// The parsed rows of one tab, keyed by row id, in the order they were read.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Framework::Data {

class RowType;

struct SheetRow {
    std::string id;
    std::shared_ptr<void> row;
    const RowType* type;
};

class SheetRows {
public:
    // False (and nothing stored) when the id is already taken: the first row of an id wins.
    bool Add(SheetRow row) {
        auto [it, added] = index_.try_emplace(row.id, rows_.size());
        if (!added) return false;
        rows_.push_back(std::move(row));
        return true;
    }
    const SheetRow* Find(std::string_view id) const {
        auto it = index_.find(std::string(id));
        return it == index_.end() ? nullptr : &rows_[it->second];
    }
    const std::vector<SheetRow>& Rows() const { return rows_; }
    std::size_t size() const { return rows_.size(); }
    void Reserve(std::size_t n) {
        rows_.reserve(n);
        index_.reserve(n);
    }

private:
    std::vector<SheetRow> rows_;
    std::unordered_map<std::string, std::size_t> index_;
};

// Tab name -> its rows.
using ParsedSheets = std::unordered_map<std::string, SheetRows>;

}  // namespace Framework::Data
