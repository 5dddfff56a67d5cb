/*
 * Builds one id-to-text table per sheet column, then answers look-ups from the table of the
 * current language. The constructor is strict and throws on a malformed sheet, while look-ups
 * never fail on a missing text: they return a placeholder that names the gap. Listeners are held
 * weakly and told the language once on registering and again on every SetLanguage.
 */
#include "framework/localization/LocalizationManager.h"

#include "host/log/Log.h"

namespace Tallowpine::Localization {
namespace {

std::string NameOf(SystemLanguage language) { return Util::EnumToString(language); }

void LogMissingLanguage(SystemLanguage language) {
    Host::Log::Error("Localization sheet does not contain language " + NameOf(language));
}

// A listener that fails must not keep the others from hearing.
void Tell(ILocalizable& listener, SystemLanguage language) {
    try {
        listener.OnLocalizing(language);
    } catch (const std::exception& e) {
        Host::Log::Error(std::string("A localizable failed to show its texts: ") + e.what());
    }
}

}  // namespace

// Every row pointer in the sheet must be non-null. A throw leaves no manager behind, so a
// constructed one has passed all the checks below.
LocalizationManager::LocalizationManager(const LocalizationSheet& sheet) {
    for (const auto& field : sheet.fieldNames) {
        const auto language = Util::EnumParse<SystemLanguage>(field, /*ignoreCase=*/false);
        // The parser can also accept a number written as text, as LabelLocalizer uses it;
        // comparing with the member name rejects such a column heading.
        if (!language || Util::EnumName(*language) != field)
            throw LocalizationError("Localization sheet column '" + field + "' is not a language name");
        // Indexing creates the table even when there are no rows, so SupportLanguage is true for
        // any listed column.
        auto& table = lookup_[*language];
        for (std::size_t t = 0; t < sheet.tabs.size(); ++t) {
            for (const auto& row : sheet.tabs[t]) {
                // A blank key would answer every look-up of "" and hide the row's real key.
                if (row->Id.empty())
                    throw LocalizationError("Localization sheet tab " + std::to_string(t) + " has a row without an Id");
                // A valid language with no member in LocalizationData, such as French, gives null
                // here and is stored as empty text, which look-ups report as missing.
                const std::string* text = row->Column(field);
                // All tabs feed the same table, so an id must be unique across the whole sheet,
                // not just within its tab.
                if (!table.try_emplace(row->Id, text ? *text : std::string()).second)
                    throw LocalizationError("Localization sheet has the id '" + row->Id + "' twice");
            }
        }
    }
}

void LocalizationManager::Register(const std::shared_ptr<ILocalizable>& localizable) {
    if (!localizable) return;
    listeners_.push_back(localizable);
    // Told after being added, so a listener that unregisters itself during this call is found in
    // the list.
    Tell(*localizable, currentLanguage_);
}

// Removes the first match only: a listener registered twice needs two calls.
void LocalizationManager::Unregister(const std::shared_ptr<ILocalizable>& localizable) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
        if (it->lock() == localizable) {
            listeners_.erase(it);
            return;
        }
    }
}

void LocalizationManager::SetLanguage(SystemLanguage language) {
    // Set before anyone is told, because listeners such as LabelLocalizer ignore the argument and
    // look up in the current language. There is no early return for an unchanged language, since
    // ApplyCurrentLanguage relies on this call to refresh every text.
    currentLanguage_ = language;
    std::erase_if(listeners_, [](const auto& weak) { return weak.expired(); });
    // A snapshot: a listener that registers or leaves while being told must not upset the walk.
    const auto snapshot = listeners_;
    for (const auto& weak : snapshot) {
        // The lock keeps the listener alive during its call. One destroyed earlier in the walk is
        // skipped, but one that merely unregistered is still told this time.
        auto listener = weak.lock();
        if (!listener) continue;
        Tell(*listener, language);
    }
}

const LocalizationManager::Table* LocalizationManager::TableOf(SystemLanguage language) const {
    auto it = lookup_.find(language);
    return it == lookup_.end() ? nullptr : &it->second;
}

const LocalizationManager::Table& LocalizationManager::AllId() const {
    static const Table kEmpty;
    const auto* table = TableOf(currentLanguage_);
    return table ? *table : kEmpty;
}

std::string LocalizationManager::GetLocalizedString(std::string_view id) const {
    // If French is set and the sheet has no such column, each look-up logs an error and answers in
    // English.
    if (!TableOf(currentLanguage_)) {
        LogMissingLanguage(currentLanguage_);
        return GetLocalizedString(id, SystemLanguage::English);
    }
    return GetLocalizedString(id, currentLanguage_);
}

// Naming the language explicitly turns the English fallback off; an absent table gives a "No
// Support" text instead.
std::string LocalizationManager::GetLocalizedString(std::string_view id, SystemLanguage language) const {
    const auto* table = TableOf(language);
    if (!table) {
        LogMissingLanguage(language);
        return "No Support " + NameOf(language);
    }
    auto it = table->find(id);
    if (it == table->end()) return "Missing " + std::string(id) + " " + NameOf(language);
    if (it->second.empty()) return Util::Format("Missing Text {0} {1}", id, NameOf(language));
    return it->second;
}

std::string LocalizationManager::GetLocalizedString(std::string_view id,
                                                    std::span<const Util::FormatArg> parameters) const {
    if (!TableOf(currentLanguage_)) {
        LogMissingLanguage(currentLanguage_);
        return GetLocalizedString(id, SystemLanguage::English, parameters);
    }
    return GetLocalizedString(id, currentLanguage_, parameters);
}

std::string LocalizationManager::GetLocalizedString(std::string_view id, SystemLanguage language,
                                                    std::span<const Util::FormatArg> parameters) const {
    const auto* table = TableOf(language);
    if (!table) {
        LogMissingLanguage(language);
        return "Not Support " + NameOf(language);
    }
    auto it = table->find(id);
    if (it == table->end()) return Util::Format("Id Missing {0} {1}", id, NameOf(language));
    if (it->second.empty()) return Util::Format("{0} Missing {1}", id, NameOf(language));
    // The stored text is the template: "Level {0}" with 5 becomes "Level 5". The overloads without
    // parameters return the braces untouched.
    return Util::Format(it->second, parameters);
}

}  // namespace Tallowpine::Localization
