#pragma once
// The row classes a sheet description can name, by full name. The game registers every row class
// once at start-up with the registry its reader uses; a description naming a class that is not
// registered cannot be read. Default() is the registry of readers built without one (an asset
// initialised with no serializer): row classes join it themselves, it starts empty.

#include <charconv>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/data/sheets/RowSchema.h"

namespace Framework::Data {

class RowType;

// One row object's cells as the reader met them, with no JSON value behind them: each cell's
// column and its text (a number or a boolean as its text form), or what kept it from being a text.
// Kept from row to row of a tab: the cells reuse their strings, and the member look-up of a column
// in the same place as in the row before.
class RowCells {
public:
    enum class Kind { Text, Null, Object, Array };
    struct Cell {
        std::string column;
        Kind kind = Kind::Text;
        std::string text;
    };

    // A number cell's text as members read it; a real number's is the shortest text that reads
    // back, so 7.0 reaches an int column as "7", not "7.0".
    template <class N>
    static void WriteNumber(std::string& text, N value) {
        char buffer[64];
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
        text.assign(buffer, ec == std::errc{} ? end : buffer);
    }

    // Starts the next row.
    void Clear() {
        previous_ = size_;
        size_ = 0;
        inPlace_ = true;
    }
    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }
    const Cell& operator[](std::size_t i) const { return slots_[i]; }

    // The cell the column's value goes to. A column the row already has keeps its first place,
    // and takes the new value.
    Cell& Add(std::string_view column) {
        // Columns so far in the places the last row had them are distinct, as that row's are.
        if (inPlace_ && size_ < previous_ && slots_[size_].column == column) return slots_[size_++];
        inPlace_ = false;
        for (std::size_t i = 0; i < size_; ++i)
            if (slots_[i].column == column) return slots_[i];
        if (size_ == slots_.size()) slots_.emplace_back();
        Slot& slot = slots_[size_++];
        slot.column.assign(column);
        slot.boundTo = nullptr;
        return slot;
    }

private:
    friend class RowType;
    struct Slot : Cell {
        // The members of `boundTo` bound to this column, as last looked up.
        const RowType* boundTo = nullptr;
        const std::vector<std::size_t>* members = nullptr;
    };
    std::vector<Slot> slots_;
    std::size_t size_ = 0;
    std::size_t previous_ = 0;  // the last row's cell count
    bool inPlace_ = true;
};

// One registered row class with its members, type-erased.
class RowType {
public:
    struct Member {
        std::string name;
        MemberKind kind;
        std::function<void(void* row, std::string_view cell, std::string& id)> store;
        const CellType* type;
        std::function<void(void* row, std::string_view cell, const IRSDConverter& converter, std::string& id)>
            storeWith;
        // What breaks the column's rule in a filled row; empty when it holds. Absent: no rule.
        std::function<std::string(const void* row)> rule;
    };

    RowType(std::string fullName, std::string shortName, std::type_index type,
            std::function<std::shared_ptr<void>()> create, std::vector<Member> members);

    const std::string& FullName() const { return fullName_; }
    const std::string& ShortName() const { return shortName_; }
    std::type_index Type() const { return type_; }

    // A new row filled from one row object: properties first, then fields. `id` receives the id
    // member's text, or stays empty. Throws SheetDataError naming tab, row and column when a cell
    // cannot be read.
    std::shared_ptr<void> Process(const nlohmann::ordered_json& rowObject, std::string& id, std::string_view tab,
                                  int rowIndex) const;
    // The same with a run-time converter; null means the game's converter. The second form reads
    // a document whose objects are sorted by name rather than kept in order.
    std::shared_ptr<void> Process(const nlohmann::ordered_json& rowObject, const IRSDConverter* converter,
                                  std::string& id, std::string_view tab, int rowIndex) const;
    std::shared_ptr<void> Process(const nlohmann::json& rowObject, const IRSDConverter* converter, std::string& id,
                                  std::string_view tab, int rowIndex) const;
    // The same from cells read straight from the document (the cells remember their look-ups).
    std::shared_ptr<void> Process(RowCells& cells, const IRSDConverter* converter, std::string& id,
                                  std::string_view tab, int rowIndex) const;

private:
    template <class Json>
    std::shared_ptr<void> ProcessRow(const Json& rowObject, const IRSDConverter* converter, std::string& id,
                                     std::string_view tab, int rowIndex) const;
    // A new row from each member's cell (null: none), members in their own order.
    template <class Cell>
    std::shared_ptr<void> Fill(const Cell* const* slots, const IRSDConverter* converter, std::string& id,
                               std::string_view tab, int rowIndex) const;

    std::string fullName_;
    std::string shortName_;
    std::type_index type_;
    std::function<std::shared_ptr<void>()> create_;
    std::vector<Member> members_;
    // Column name -> indices into members_ (a name may bind a property and a field).
    std::unordered_map<std::string, std::vector<std::size_t>> byName_;
};

class RowTypeRegistry {
public:
    template <SheetRowClass T>
    void Register() {
        Register<T>(T::Describe());
    }

    // For row classes that live where the schema header cannot be seen (framework types).
    template <class T>
    void Register(const RowSchema<T>& schema) {
        static_assert(std::is_default_constructible_v<T>, "a row class needs a parameterless constructor");
        std::vector<RowType::Member> members;
        for (const auto& m : schema.Members()) {
            members.push_back(RowType::Member{
                m.name, m.kind,
                [store = m.store](void* row, std::string_view cell, std::string& id) {
                    store(*static_cast<T*>(row), cell, id);
                },
                m.type,
                [store = m.storeWith](void* row, std::string_view cell, const IRSDConverter& converter,
                                      std::string& id) { store(*static_cast<T*>(row), cell, converter, id); },
                m.rule ? std::function<std::string(const void*)>(
                             [rule = m.rule](const void* row) { return rule(*static_cast<const T*>(row)); })
                       : std::function<std::string(const void*)>()});
        }
        Add(std::make_unique<RowType>(schema.FullName(), schema.ShortName(), std::type_index(typeid(T)),
                                      [] { return std::static_pointer_cast<void>(std::make_shared<T>()); },
                                      std::move(members)));
    }

    // The process-wide registry of readers built without one. Shared, so a reader keeps the
    // registry it was built over (and its rows' classes) even after ResetDefault.
    static std::shared_ptr<RowTypeRegistry> Default();
    // A new, empty default registry (tests call it between cases).
    static void ResetDefault();

    const RowType* Find(std::string_view fullName) const;
    const RowType* Find(std::type_index type) const;
    template <class T>
    const RowType* Find() const {
        return Find(std::type_index(typeid(T)));
    }

private:
    // Registering one name or one type twice is a programming error (std::logic_error).
    void Add(std::unique_ptr<RowType> type);

    std::vector<std::unique_ptr<RowType>> types_;
    std::unordered_map<std::string, const RowType*> byName_;
    std::unordered_map<std::type_index, const RowType*> byType_;
};

}  // namespace Framework::Data
