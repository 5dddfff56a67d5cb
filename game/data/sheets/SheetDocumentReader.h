#pragma once
// The reading loop both serializers share, over either JSON object form (members kept in
// document order, or sorted by name). Only the serializers' sources include it.
//
// The document-order form is read as a stream: each row object's cells go straight into the row
// cells (no JSON value is built), are turned into its row and dropped. Faults come out as the tree
// read gives them: bad syntax anywhere wins over a fault in the rows before it, and of the row
// faults the first in document order wins.

#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/sheets/RowTypeRegistry.h"
#include "game/data/sheets/SheetRows.h"
#include "host/io/JsonText.h"
#include "host/log/Log.h"

namespace Framework::Data::SheetDocumentReader {

inline RSDSheetDesc* FindDescription(std::vector<RSDSheetDesc>& descriptions, const std::string& tabName) {
    for (auto& d : descriptions)
        if (d.SheetName() == tabName) return &d;
    return nullptr;
}

inline SheetDataError NotAnObjectOfTabs() {
    return SheetDataError({}, {}, -1, {}, "the document is not a JSON object of tabs");
}
inline SheetDataError NotAnArrayOfRows(const std::string& tabName) {
    return SheetDataError({}, tabName, -1, {}, "the tab is not an array of rows");
}
inline SheetDataError NotRegistered(const std::string& tabName, const RSDSheetDesc& description) {
    return SheetDataError({}, tabName, -1, {}, "row class '" + description.TargetClass() + "' is not registered");
}
inline SheetDataError RowNotAnObject(const std::string& tabName, int position) {
    return SheetDataError({}, tabName, position, {}, "a row must be a JSON object");
}

// One row object of a tab into its rows. `id` carries over from the tab's previous row, as the
// row types expect.
template <class RowObject, class UpdateFieldNames>
void AddRow(const RowType& type, const IRSDConverter* converter, RSDSheetDesc& description,
            const std::string& tabName, int position, RowObject& rowObject, std::string& id, SheetRows& rows,
            UpdateFieldNames& updateFieldNames) {
    if (rowObject.empty()) {
        Host::Log::Error("Error parsing sheet " + tabName + " -1. Field names missing\nthe row has no cells ");
    } else {
        updateFieldNames(description, rowObject);
    }
    auto row = type.Process(rowObject, converter, id, tabName, position);
    if (id.empty()) id = std::to_string(position);
    if (!rows.Add(SheetRow{id, std::move(row), &type}))
        Host::Log::Error("Duplicated Id. Sheet " + tabName + " has already contained id " + id);
}

// The tree read, for the form sorted by name (its tabs and faults come in name order).
template <class Json, class UpdateFieldNames>
ParsedSheets ReadTree(const RowTypeRegistry& registry, const IRSDConverter* converter,
                      std::vector<RSDSheetDesc>& descriptions, std::string_view json,
                      UpdateFieldNames& updateFieldNames) {
    ParsedSheets result;
    Json document;
    try {
        document = Host::JsonText::Parse<Json>(json, "the document");
    } catch (const Host::JsonText::TooDeep& e) {
        throw SheetDataError({}, {}, -1, {}, e.what());
    } catch (const typename Json::exception& e) {
        throw SheetDataError({}, {}, -1, {}, std::string("the document is not valid JSON: ") + e.what());
    }
    if (!document.is_object()) throw NotAnObjectOfTabs();

    for (auto tab = document.begin(); tab != document.end(); ++tab) {
        const std::string& tabName = tab.key();
        RSDSheetDesc* description = FindDescription(descriptions, tabName);
        if (!description) continue;
        if (!tab.value().is_array()) throw NotAnArrayOfRows(tabName);

        const RowType* type = registry.Find(description->TargetClass());
        auto& rows = result[tabName];
        const auto& array = tab.value();
        if (!array.empty() && !type) throw NotRegistered(tabName, *description);
        rows.Reserve(array.size());

        int position = 0;
        std::string id;
        for (const auto& rowObject : array) {
            if (!rowObject.is_object()) throw RowNotAnObject(tabName, position);
            AddRow(*type, converter, *description, tabName, position, rowObject, id, rows, updateFieldNames);
            ++position;
        }
    }
    return result;
}

// nlohmann's SAX events to rows. Depth 1 is the document's object of tabs, 2 a described tab's
// array, 3 a row object, whose cells are read into RowCells; a cell's own arrays and objects are
// passed over (no member can read them). After the first fault nothing more is read into rows;
// the parse goes on only to find bad syntax.
template <class Json, class UpdateFieldNames>
class RowStream {
public:
    using number_integer_t = typename Json::number_integer_t;
    using number_unsigned_t = typename Json::number_unsigned_t;
    using number_float_t = typename Json::number_float_t;
    using string_t = typename Json::string_t;
    using binary_t = typename Json::binary_t;

    RowStream(const RowTypeRegistry& registry, const IRSDConverter* converter,
              std::vector<RSDSheetDesc>& descriptions, UpdateFieldNames& updateFieldNames, ParsedSheets& result)
        : registry_(registry), converter_(converter), descriptions_(descriptions),
          updateFieldNames_(updateFieldNames), result_(result) {}

    bool null() {
        if (RowCell* cell = Value()) cell->kind = RowCells::Kind::Null;
        return true;
    }
    bool boolean(bool value) {
        if (RowCell* cell = Value()) Text(*cell, value ? "true" : "false");
        return true;
    }
    bool number_integer(number_integer_t value) { return Number(value); }
    bool number_unsigned(number_unsigned_t value) { return Number(value); }
    bool number_float(number_float_t value, const string_t&) { return Number(value); }
    bool string(string_t& value) {
        if (RowCell* cell = Value()) Text(*cell, value);
        return true;
    }
    bool binary(binary_t&) { return true; }  // JSON text has no binary values
    bool start_object(std::size_t) { return Deeper() && Open(Json::value_t::object); }
    bool start_array(std::size_t) { return Deeper() && Open(Json::value_t::array); }
    bool end_object() {
        --open_;
        return Close();
    }
    bool end_array() {
        --open_;
        return Close();
    }
    bool key(string_t& name) {
        if (fault_ || skipping_ > 0 || nested_ > 0) return true;
        if (depth_ == 1) {
            tabName_ = name;
            description_ = FindDescription(descriptions_, tabName_);
        } else {
            cell_ = &cells_.Add(name);
        }
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const typename Json::exception& error) {
        syntax_ = error.what();
        return false;
    }

    // After the parse of `json`: the fault the tree read would have thrown, if any.
    void ThrowFault(std::string_view json) const {
        // Too deep a nesting anywhere comes before bad syntax, as when the text was scanned first.
        // The scan runs only when the parse stopped: a parse to the end kept within the bound.
        if (tooDeep_ || !syntax_.empty()) {
            try {
                Host::JsonText::CheckDepth(json, "the document");
            } catch (const Host::JsonText::TooDeep& e) {
                throw SheetDataError({}, {}, -1, {}, e.what());
            }
        }
        if (!syntax_.empty()) throw SheetDataError({}, {}, -1, {}, "the document is not valid JSON: " + syntax_);
        if (tooDeep_) throw SheetDataError({}, {}, -1, {}, "the document is nested too deep");
        if (fault_) std::rethrow_exception(fault_);
    }

private:
    // False, ending the parse, past the nesting a document may have.
    bool Deeper() {
        if (++open_ <= Host::JsonText::kMaxDepth) return true;
        tooDeep_ = true;
        return false;
    }

    using RowCell = RowCells::Cell;

    static void Text(RowCell& cell, std::string_view text) {
        cell.kind = RowCells::Kind::Text;
        cell.text.assign(text);
    }
    template <class N>
    bool Number(N value) {
        if (RowCell* cell = Value()) {
            cell->kind = RowCells::Kind::Text;
            RowCells::WriteNumber(cell->text, value);
        }
        return true;
    }

    bool Open(typename Json::value_t kind) {
        if (fault_) return true;
        if (skipping_ > 0) {
            ++skipping_;
            return true;
        }
        if (nested_ > 0) {
            ++nested_;
            return true;
        }
        switch (depth_) {
            case 0:
                if (kind != Json::value_t::object) return Fail(NotAnObjectOfTabs());
                depth_ = 1;
                return true;
            case 1:
                if (!description_) {
                    skipping_ = 1;
                    return true;
                }
                if (kind != Json::value_t::array) return Fail(NotAnArrayOfRows(tabName_));
                BeginTab();
                depth_ = 2;
                return true;
            case 2:
                if (!type_) return Fail(NotRegistered(tabName_, *description_));
                if (kind != Json::value_t::object) return Fail(RowNotAnObject(tabName_, position_));
                cells_.Clear();
                depth_ = 3;
                return true;
            default:
                // A cell holding an array or an object: what it is matters, not what it holds.
                cell_->kind = kind == Json::value_t::object ? RowCells::Kind::Object : RowCells::Kind::Array;
                nested_ = 1;
                return true;
        }
    }

    bool Close() {
        if (fault_) return true;
        if (skipping_ > 0) {
            --skipping_;
            return true;
        }
        if (nested_ > 0) {
            --nested_;
            return true;
        }
        if (depth_ == 3) {
            try {
                AddRow(*type_, converter_, *description_, tabName_, position_, cells_, id_, *rows_,
                       updateFieldNames_);
            } catch (...) {
                // Thrown only once the parse is over: bad syntax further on comes first.
                fault_ = std::current_exception();
                return true;
            }
            ++position_;
        }
        --depth_;
        return true;
    }

    // The cell a scalar value goes to; null when the value is no cell to read (or a fault).
    RowCell* Value() {
        if (fault_ || skipping_ > 0 || nested_ > 0) return nullptr;
        switch (depth_) {
            case 0:
                Fail(NotAnObjectOfTabs());
                return nullptr;
            case 1:
                if (description_) Fail(NotAnArrayOfRows(tabName_));
                return nullptr;
            case 2:
                Fail(type_ ? RowNotAnObject(tabName_, position_) : NotRegistered(tabName_, *description_));
                return nullptr;
            default:
                return cell_;
        }
    }

    void BeginTab() {
        type_ = registry_.Find(description_->TargetClass());
        // A tab named twice is read from its last array, as the tree read keeps only that one.
        rows_ = &result_[tabName_];
        *rows_ = SheetRows();
        position_ = 0;
        id_.clear();
    }

    bool Fail(SheetDataError error) {
        fault_ = std::make_exception_ptr(std::move(error));
        return true;
    }

    const RowTypeRegistry& registry_;
    const IRSDConverter* converter_;
    std::vector<RSDSheetDesc>& descriptions_;
    UpdateFieldNames& updateFieldNames_;
    ParsedSheets& result_;

    std::size_t open_ = 0;  // open arrays and objects, wherever they are
    bool tooDeep_ = false;
    int depth_ = 0;
    int skipping_ = 0;  // open containers of a tab nobody described
    int nested_ = 0;    // open containers inside one cell
    std::string tabName_;
    RSDSheetDesc* description_ = nullptr;
    const RowType* type_ = nullptr;
    SheetRows* rows_ = nullptr;
    int position_ = 0;
    std::string id_;
    RowCells cells_;
    RowCell* cell_ = nullptr;  // the cell of the last key in the row
    std::string syntax_;
    std::exception_ptr fault_;
};

// Reads every described tab of `json` into rows. `updateFieldNames(description, rowObject)` sets
// a description's field names from a row with at least one member. `converter` null: the game's.
template <class Json, class UpdateFieldNames>
ParsedSheets Read(const RowTypeRegistry& registry, const IRSDConverter* converter,
                  std::vector<RSDSheetDesc>& descriptions, std::string_view json, UpdateFieldNames&& updateFieldNames) {
    if constexpr (!std::is_same_v<Json, nlohmann::ordered_json>) {
        return ReadTree<Json>(registry, converter, descriptions, json, updateFieldNames);
    } else {
        // The SAX parse keeps no stack of its own: the stream bounds the nesting as it goes.
        ParsedSheets result;
        RowStream<Json, std::remove_reference_t<UpdateFieldNames>> stream(registry, converter, descriptions,
                                                                           updateFieldNames, result);
        Json::sax_parse(json.begin(), json.end(), &stream);
        stream.ThrowFault(json);
        return result;
    }
}

}  // namespace Framework::Data::SheetDocumentReader
