/*
 * Turns one sheet row into a new instance of a registered row class and keeps the look-up of those
 * classes by name and by type. A row arrives as a JSON object or as RowCells; either way its
 * columns are first matched to members through byName_, giving one cell pointer per member. Fill
 * then walks the members in schema order, turns each cell into text, stores it and checks the
 * column's rule. Failures leave as SheetDataError carrying the tab, row and column.
 */
#include "game/data/sheets/RowTypeRegistry.h"

#include <array>
#include <charconv>

#include <nlohmann/json.hpp>

#include "framework/singletons/SingletonRegistries.h"

namespace Framework::Data {

RowType::RowType(std::string fullName, std::string shortName, std::type_index type,
                 std::function<std::shared_ptr<void>()> create, std::vector<Member> members)
    : fullName_(std::move(fullName)),
      shortName_(std::move(shortName)),
      type_(type),
      create_(std::move(create)),
      members_(std::move(members)) {
    // Reads members_, not the parameter, which has been moved from by now. The stored indices stay
    // right only while members_ is never reordered or resized afterwards.
    for (std::size_t i = 0; i < members_.size(); ++i) byName_[members_[i].name].push_back(i);
}

namespace {

// Every member's slot for one row, on the stack for any ordinary row class.
template <class Cell>
class MemberSlots {
public:
    // Up to 96 members use the inline array; 97 or more switch slots_ to the vector. Both start as
    // nulls, which Fill takes as "the row has no such column".
    explicit MemberSlots(std::size_t members) {
        if (members > kInline) {
            heap_.assign(members, nullptr);
            slots_ = heap_.data();
        }
    }
    const Cell*& operator[](std::size_t i) { return slots_[i]; }
    const Cell* const* data() const { return slots_; }

private:
    static constexpr std::size_t kInline = 96;
    std::array<const Cell*, kInline> inline_{};
    std::vector<const Cell*> heap_;
    // Points into this object itself, so an instance has to stay where it was built; a copy would
    // still point at the source's array.
    const Cell** slots_ = inline_.data();
};

// The cell's text as the member reads it; a cell that is no text fails the parse.
template <class Json>
std::string_view TextOf(const Json& cell, std::string& numberText, std::string_view tab, int rowIndex,
                        const std::string& column) {
    switch (cell.type()) {
        case Json::value_t::string:
            return cell.template get_ref<const std::string&>();
        case Json::value_t::boolean:
            return cell.template get<bool>() ? "true" : "false";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            numberText = cell.dump();
            return numberText;
        case Json::value_t::number_float:
            // dump() would write 7.0 as "7.0"; this gives "7", which an integer member can read.
            RowCells::WriteNumber(numberText, cell.template get<double>());
            return numberText;
        case Json::value_t::null:
            throw SheetDataError({}, std::string(tab), rowIndex, column, "the cell is null");
        default:
            throw SheetDataError({}, std::string(tab), rowIndex, column,
                                 "the cell is a JSON " + std::string(cell.type_name()) + ", not a text");
    }
}

std::string_view TextOf(const RowCells::Cell& cell, std::string&, std::string_view tab, int rowIndex,
                        const std::string& column) {
    switch (cell.kind) {
        case RowCells::Kind::Text:
            return cell.text;
        case RowCells::Kind::Null:
            throw SheetDataError({}, std::string(tab), rowIndex, column, "the cell is null");
        case RowCells::Kind::Object:
            throw SheetDataError({}, std::string(tab), rowIndex, column,
                                 "the cell is a JSON object, not a text");
        case RowCells::Kind::Array:
            // Leaves the switch for the throw below, which thus also ends the function for any
            // kind without a case.
            break;
    }
    throw SheetDataError({}, std::string(tab), rowIndex, column, "the cell is a JSON array, not a text");
}

}  // namespace

template <class Cell>
std::shared_ptr<void> RowType::Fill(const Cell* const* slots, const IRSDConverter* converter, std::string& id,
                                    std::string_view tab, int rowIndex) const {
    auto row = create_();
    // The caller may pass the same string for row after row; without this, a row with no id column
    // would keep the previous row's id.
    id.clear();
    std::string numberText;
    for (std::size_t i = 0; i < members_.size(); ++i) {
        const Cell* cell = slots[i];
        if (!cell) continue;
        const auto& member = members_[i];
        const std::string_view text = TextOf(*cell, numberText, tab, rowIndex, member.name);
        try {
            // With no converter given, the store bound to the game's converter at compile time is
            // used.
            if (converter)
                member.storeWith(row.get(), text, *converter, id);
            else
                member.store(row.get(), text, id);
        } catch (const std::exception& e) {
            // Reached by malformed cells and by fields that fail to store. A property that fails
            // while storing has already been logged inside its own store, so it does not get here
            // and the row goes on.
            throw SheetDataError({}, std::string(tab), rowIndex, member.name,
                                 "cannot read '" + std::string(text) + "' as " + shortName_ + "." + member.name + ": " +
                                     e.what());
        }
        // Runs right after this member's store, when later members still hold their constructor
        // values, so a rule can rely only on its own member and those before it. A property whose
        // store was logged as failed is still asked, on whatever the row now holds.
        if (member.rule)
            if (std::string fault = member.rule(row.get()); !fault.empty())
                throw SheetDataError({}, std::string(tab), rowIndex, member.name, std::move(fault));
    }
    return row;
}

template <class Json>
std::shared_ptr<void> RowType::ProcessRow(const Json& rowObject, const IRSDConverter* converter,
                                          std::string& id, std::string_view tab, int rowIndex) const {
    if (!rowObject.is_object())
        throw SheetDataError({}, std::string(tab), rowIndex, {}, "a row must be a JSON object");
    // One pass over the row's cells finds each member's cell; members are then filled in their
    // own order, so properties always precede fields whatever the column order.
    MemberSlots<Json> slots(members_.size());
    for (auto it = rowObject.begin(); it != rowObject.end(); ++it) {
        auto found = byName_.find(it.key());
        if (found == byName_.end()) continue;
        // Keeps a pointer into rowObject, which must stay unchanged until Fill returns.
        for (auto index : found->second) slots[index] = &it.value();
    }
    return Fill(slots.data(), converter, id, tab, rowIndex);
}

std::shared_ptr<void> RowType::Process(RowCells& cells, const IRSDConverter* converter, std::string& id,
                                       std::string_view tab, int rowIndex) const {
    MemberSlots<RowCells::Cell> slots(members_.size());
    for (std::size_t c = 0; c < cells.size(); ++c) {
        auto& cell = cells.slots_[c];
        // The look-up is done again only when the slot was given another column (Add clears
        // boundTo) or was last used with another row class. A tab whose rows repeat the same
        // columns in the same places hashes each name once. A miss is remembered too, as null
        // members.
        if (cell.boundTo != this) {
            const auto found = byName_.find(cell.column);
            // Points into this RowType's own map, so the cells must not be used with these
            // look-ups once the RowType is gone.
            cell.members = found == byName_.end() ? nullptr : &found->second;
            cell.boundTo = this;
        }
        if (cell.members)
            for (auto index : *cell.members) slots[index] = &cell;
    }
    return Fill(slots.data(), converter, id, tab, rowIndex);
}

std::shared_ptr<void> RowType::Process(const nlohmann::ordered_json& rowObject, std::string& id, std::string_view tab,
                                       int rowIndex) const {
    return ProcessRow(rowObject, nullptr, id, tab, rowIndex);
}

std::shared_ptr<void> RowType::Process(const nlohmann::ordered_json& rowObject, const IRSDConverter* converter,
                                       std::string& id, std::string_view tab, int rowIndex) const {
    return ProcessRow(rowObject, converter, id, tab, rowIndex);
}

std::shared_ptr<void> RowType::Process(const nlohmann::json& rowObject, const IRSDConverter* converter,
                                       std::string& id, std::string_view tab, int rowIndex) const {
    return ProcessRow(rowObject, converter, id, tab, rowIndex);
}


namespace {
std::shared_ptr<RowTypeRegistry>& DefaultSlot() {
    static std::shared_ptr<RowTypeRegistry> slot = [] {
        // Runs once, on first use. The callback enters DefaultSlot again, so it may be called only
        // after this initialiser has finished.
        Tallowpine::Singletons::SingletonRegistries::Register([] { RowTypeRegistry::ResetDefault(); });
        return std::make_shared<RowTypeRegistry>();
    }();
    return slot;
}
}  // namespace

std::shared_ptr<RowTypeRegistry> RowTypeRegistry::Default() { return DefaultSlot(); }

// Frees the old registry unless someone still shares it, and RowType pointers found in it go with
// it.
void RowTypeRegistry::ResetDefault() { DefaultSlot() = std::make_shared<RowTypeRegistry>(); }

const RowType* RowTypeRegistry::Find(std::string_view fullName) const {
    // The map is keyed by std::string with the default hash, so the view has to be copied for the
    // look-up.
    auto it = byName_.find(std::string(fullName));
    return it == byName_.end() ? nullptr : it->second;
}

const RowType* RowTypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

void RowTypeRegistry::Add(std::unique_ptr<RowType> type) {
    // Both checks come before the first insert, so a refused class leaves the registry as it was.
    if (byName_.contains(type->FullName()))
        throw std::logic_error("row class '" + type->FullName() + "' is registered twice");
    if (byType_.contains(type->Type()))
        throw std::logic_error("row class '" + type->FullName() + "' is registered under two names");
    byName_.emplace(type->FullName(), type.get());
    byType_.emplace(type->Type(), type.get());
    // Must come last, since the lines above still read through type. Moving the unique_ptr does
    // not move the RowType, so the raw pointers in both maps stay valid as types_ grows.
    types_.push_back(std::move(type));
}

}  // namespace Framework::Data
