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
    for (std::size_t i = 0; i < members_.size(); ++i) byName_[members_[i].name].push_back(i);
}

template <class Json>
std::shared_ptr<void> RowType::ProcessRow(const Json& rowObject, const IRSDConverter* converter, std::string& id,
                                          std::string_view tab, int rowIndex) const {
    auto row = create_();
    id.clear();
    if (!rowObject.is_object()) throw SheetDataError({}, std::string(tab), rowIndex, {}, "a row must be a JSON object");

    // One pass over the row's cells finds each member's cell; members are then filled in their
    // own order, so properties always precede fields whatever the column order.
    constexpr std::size_t kInline = 96;
    std::array<const Json*, kInline> inlineSlots{};
    std::vector<const Json*> heapSlots;
    const Json** slots = inlineSlots.data();
    if (members_.size() > kInline) {
        heapSlots.assign(members_.size(), nullptr);
        slots = heapSlots.data();
    }
    for (auto it = rowObject.begin(); it != rowObject.end(); ++it) {
        auto found = byName_.find(it.key());
        if (found == byName_.end()) continue;
        for (auto index : found->second) slots[index] = &it.value();
    }

    std::string numberText;
    for (std::size_t i = 0; i < members_.size(); ++i) {
        const auto* cell = slots[i];
        if (!cell) continue;
        const auto& member = members_[i];
        std::string_view text;
        switch (cell->type()) {
            case Json::value_t::string:
                text = cell->template get_ref<const std::string&>();
                break;
            case Json::value_t::boolean:
                text = cell->template get<bool>() ? "true" : "false";
                break;
            case Json::value_t::number_integer:
            case Json::value_t::number_unsigned:
                numberText = cell->dump();
                text = numberText;
                break;
            case Json::value_t::number_float: {
                // The shortest text that reads back, so 7.0 reaches an int column as "7", not "7.0".
                char buffer[64];
                const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, cell->template get<double>());
                numberText.assign(buffer, ec == std::errc{} ? end : buffer);
                text = numberText;
                break;
            }
            case Json::value_t::null:
                throw SheetDataError({}, std::string(tab), rowIndex, member.name, "the cell is null");
            default:
                throw SheetDataError({}, std::string(tab), rowIndex, member.name,
                                     "the cell is a JSON " + std::string(cell->type_name()) + ", not a text");
        }
        try {
            if (converter)
                member.storeWith(row.get(), text, *converter, id);
            else
                member.store(row.get(), text, id);
        } catch (const std::exception& e) {
            throw SheetDataError({}, std::string(tab), rowIndex, member.name,
                                 "cannot read '" + std::string(text) + "' as " + shortName_ + "." + member.name + ": " +
                                     e.what());
        }
        if (member.rule)
            if (std::string fault = member.rule(row.get()); !fault.empty())
                throw SheetDataError({}, std::string(tab), rowIndex, member.name, std::move(fault));
    }
    return row;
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
        Tallowpine::Singletons::SingletonRegistries::Register([] { RowTypeRegistry::ResetDefault(); });
        return std::make_shared<RowTypeRegistry>();
    }();
    return slot;
}
}  // namespace

std::shared_ptr<RowTypeRegistry> RowTypeRegistry::Default() { return DefaultSlot(); }

void RowTypeRegistry::ResetDefault() { DefaultSlot() = std::make_shared<RowTypeRegistry>(); }

const RowType* RowTypeRegistry::Find(std::string_view fullName) const {
    auto it = byName_.find(std::string(fullName));
    return it == byName_.end() ? nullptr : it->second;
}

const RowType* RowTypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

void RowTypeRegistry::Add(std::unique_ptr<RowType> type) {
    if (byName_.contains(type->FullName()))
        throw std::logic_error("row class '" + type->FullName() + "' is registered twice");
    if (byType_.contains(type->Type()))
        throw std::logic_error("row class '" + type->FullName() + "' is registered under two names");
    byName_.emplace(type->FullName(), type.get());
    byType_.emplace(type->Type(), type.get());
    types_.push_back(std::move(type));
}

}  // namespace Framework::Data
