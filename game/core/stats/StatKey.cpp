/*
 * Turns stat names into small numbers and back through one table for the whole run. A deque holds
 * the texts in order of arrival, and a hash map of views into it finds a name's number.
 */
#include "game/core/stats/StatKey.h"

#include <deque>
#include <string>
#include <unordered_map>

namespace Framework::Attributes {
namespace {

struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

class NameTable {
public:
    // Must run before any other name is added, so that the hero rows get 0 to 49 and match the
    // StatKeys constants.
    NameTable() {
        for (const HeroStatRow& row : kHeroStats) Intern(row.name);
    }
    std::uint32_t Intern(std::string_view name) {
        if (const auto it = byName_.find(name); it != byName_.end()) return it->second;
        const auto index = static_cast<std::uint32_t>(names_.size());
        const std::string& stored = names_.emplace_back(name);  // a deque keeps the texts in place
        // The key views the stored copy, not the argument, whose text may be gone after the call.
        byName_.emplace(std::string_view(stored), index);
        return index;
    }
    std::uint32_t Find(std::string_view name) const {
        const auto it = byName_.find(name);
        return it == byName_.end() ? StatKey::kNone : it->second;
    }
    std::string_view Name(std::uint32_t index) const {
        // kNone is past the end too, so an invalid key gives an empty name.
        return index < names_.size() ? std::string_view(names_[index]) : std::string_view();
    }
    std::uint32_t Count() const { return static_cast<std::uint32_t>(names_.size()); }

private:
    std::deque<std::string> names_;
    std::unordered_map<std::string_view, std::uint32_t, NameHash, std::equal_to<>> byName_;
};

// Built on first call, so keys made during static initialization work.
NameTable& Table() {
    static NameTable table;
    return table;
}

}  // namespace

StatKey::StatKey(std::string_view name) : index_(name.empty() ? kNone : Table().Intern(name)) {}
StatKey::StatKey(const char* name) : StatKey(name ? std::string_view(name) : std::string_view()) {}
StatKey::StatKey(const std::string& name) : StatKey(std::string_view(name)) {}

StatKey StatKey::Find(std::string_view name) { return FromIndex(name.empty() ? kNone : Table().Find(name)); }

std::string_view StatKey::name() const { return Table().Name(index_); }

std::uint32_t InternedStatNameCount() { return Table().Count(); }

}  // namespace Framework::Attributes
