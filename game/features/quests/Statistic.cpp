/*
 * Keeps one process-wide table of named trackers and converts float counters to save text and
 * back. Register puts a tracker into both a name map and a list: lookups by name use the map,
 * while callers that walk all trackers get the list. The two share ownership and must be filled
 * and emptied together. The parser narrows a view of the text step by step and keeps the original
 * for its error message.
 */
#include "game/features/quests/Statistic.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <unordered_map>

#include "framework/util/TextFormat.h"
#include "game/features/quests/StatisticDirector.h"
#include "host/core/Engine.h"

namespace Framework::Quests {

namespace {

// The transparent hash, together with std::equal_to<>, lets find take a std::string_view without
// building a std::string. A view and a string with equal text hash alike, which the lookup relies
// on.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const noexcept { return std::hash<std::string_view>{}(name); }
};

struct Registry {
    std::vector<std::shared_ptr<BaseStatisticTracker>> ordered;
    std::unordered_map<std::string, std::shared_ptr<BaseStatisticTracker>, NameHash, std::equal_to<>> byName;
};

// Built on first use, so code that runs during static initialisation in another source file can
// already register or look up.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// The counters are process-wide, so an engine reset (a test, a new game) forgets them too.
const bool kStatisticJoinsEngineReset = [] {
    Host::Engine::AddResetListener("statistic-counters", [] { Statistic::Reset(); });
    return true;
}();

constexpr std::string_view kCurrencySign = "\xC2\xA4";  // the invariant culture's currency sign

// The range from '\t' to '\r' takes in tab, line feed, vertical tab, form feed and carriage
// return.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool StripPrefix(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix)) return false;
    text.remove_prefix(prefix.size());
    return true;
}

bool StripSuffix(std::string_view& text, std::string_view suffix) {
    if (!text.ends_with(suffix)) return false;
    text.remove_suffix(suffix.size());
    return true;
}

[[noreturn]] void NotANumber(std::string_view text) {
    throw std::invalid_argument("The text '" + std::string(text) + "' is not a number");
}

}  // namespace

// ---- text forms ----

std::string FormatStatisticFloat(float value) {
    // Spelled out because std::to_chars would write "nan" and "inf", while ParseStatisticFloat
    // matches exactly "NaN", "Infinity" and a signed "Infinity".
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char text[32];
    // Seven significant digits fit the buffer easily but do not hold every float: 1234567 stays
    // "1234567", while 12345678 becomes "1.234568E+07" and loads back as 12345680.
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 7).ptr;
    std::string result(text, end);
    for (char& c : result)
        if (c == 'e') c = 'E';
    return result;
}

float ParseStatisticFloat(std::string_view original) {
    std::string_view text = Trim(original);
    bool negative = false;
    // Parentheses mean a negative amount: "(1,500)" gives -1500. One character cannot be both
    // brackets, so the length is at least 2 here and size() - 2 does not wrap.
    if (text.starts_with('(') && text.ends_with(')')) {
        negative = true;
        text = Trim(text.substr(1, text.size() - 2));
    }
    bool currency = StripPrefix(text, kCurrencySign) || StripSuffix(text, kCurrencySign);
    text = Trim(text);
    // A sign is read only when there were no parentheses, so "(-5)" keeps its '-' and is rejected
    // at the digits.
    if (!negative && (text.starts_with('-') || text.starts_with('+'))) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Second chance for a currency sign that follows the minus or plus. It is tried only if none
    // was removed before, so at most one sign is accepted.
    if (!currency) currency = StripPrefix(text, kCurrencySign);
    if (text == "Infinity") return negative ? -INFINITY : INFINITY;
    if (text == "NaN") return NAN;

    // Digits with group separators, an optional fraction, an optional exponent; copied without
    // the separators for the exact conversion.
    std::string clean;
    std::size_t i = 0;
    bool digits = false;
    // A comma counts only after a digit, so ",5" is rejected. Group sizes are not checked: "1,5"
    // reads as 15.
    for (; i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || (text[i] == ',' && digits)); ++i)
        if (text[i] != ',') clean += text[i], digits = true;
    if (i < text.size() && text[i] == '.') {
        clean += text[i++];
        for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) clean += text[i], digits = true;
    }
    // One digit on either side of the point is enough: "5." and ".5" pass, "." alone does not.
    if (!digits) NotANumber(original);
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
        const std::size_t first = j;
        for (; j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])); ++j) exponent += text[j];
        // An exponent needs at least one digit, so "1E" and "1E+" are refused rather than read as
        // 1.
        if (j == first) NotANumber(original);
        clean += exponent;
        i = j;
    }
    // Whatever the steps above did not consume, such as the "x" in "12x", makes the whole text
    // invalid.
    if (i != text.size()) NotANumber(original);

    float value = 0.f;
    const auto [end, error] = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    // std::from_chars leaves the value untouched when out of range and does not say which end was
    // passed. The double conversion tells them apart: "1E+50" is above 1 and becomes infinity,
    // "1E-60" becomes 0.
    if (error == std::errc::result_out_of_range) {
        // Too large reads as infinity, too small as zero, as the invariant parse does.
        const bool huge = std::abs(std::strtod(clean.c_str(), nullptr)) > 1.0;
        value = huge ? INFINITY : 0.f;
    } else if (error != std::errc() || end != clean.data() + clean.size()) {
        NotANumber(original);
    }
    return negative ? -value : value;
}

std::string FloatValueTracker::ToString() const { return Tallowpine::Util::Format("{0}: {1}", "Value", Value()); }

std::string FloatValueTracker::SaveValue() const { return FormatStatisticFloat(Value()); }

// Parsing finishes before SetValue runs, so a throw leaves the old value in place.
void FloatValueTracker::LoadValue(std::string_view data) { SetValue(ParseStatisticFloat(data)); }

// ---- the registry ----

float Statistic::GetFloatValueFromTracker(std::string_view name) {
    const FloatValueTracker* tracker = FindFloat(name);
    return tracker ? tracker->Value() : -1.f;
}

bool Statistic::AddFloatValueToTracker(std::string_view name, float addValue, bool sendChangeEvent) {
    FloatValueTracker* tracker = FindFloat(name);
    if (!tracker) return false;
    tracker->SetValue(tracker->Value() + addValue);
    // The value is read again because Value and SetValue are virtual, so listeners get what the
    // tracker now reports.
    if (sendChangeEvent) tracker->SendChangeEvents(tracker->Value());
    return true;
}

bool Statistic::SetFloatValueToTracker(std::string_view name, float newValue, bool sendChangeEvent) {
    FloatValueTracker* tracker = FindFloat(name);
    if (!tracker) return false;
    tracker->SetValue(newValue);
    if (sendChangeEvent) tracker->SendChangeEvents(tracker->Value());
    return true;
}

// Trackers still held elsewhere, for instance by a listener, live on after this but can no longer
// be found by name.
void Statistic::Reset() {
    Registry& registry = TheRegistry();
    registry.byName.clear();
    registry.ordered.clear();
    StatisticDirector::Forget();
}

const std::vector<std::shared_ptr<BaseStatisticTracker>>& Statistic::AllTrackers() { return TheRegistry().ordered; }

void Statistic::Register(std::shared_ptr<BaseStatisticTracker> tracker) {
    Registry& registry = TheRegistry();
    // The map gets a copy of the pointer, so the tracker stays usable for the message and the
    // push_back. A taken name throws before the list is touched, which keeps both containers in
    // step.
    if (!registry.byName.try_emplace(tracker->Name(), tracker).second)
        throw std::invalid_argument("A statistic tracker with the same name has already been added: " + tracker->Name());
    registry.ordered.push_back(std::move(tracker));
}

std::shared_ptr<BaseStatisticTracker> Statistic::Find(std::string_view name) {
    const Registry& registry = TheRegistry();
    const auto it = registry.byName.find(name);
    return it == registry.byName.end() ? nullptr : it->second;
}

FloatValueTracker* Statistic::FindFloat(std::string_view name) {
    const Registry& registry = TheRegistry();
    const auto it = registry.byName.find(name);
    // The cast gives null for a tracker of another kind, so callers treat it like an unknown name.
    // The raw pointer owns nothing and must not be kept across a Reset.
    return it == registry.byName.end() ? nullptr : dynamic_cast<FloatValueTracker*>(it->second.get());
}

}  // namespace Framework::Quests
