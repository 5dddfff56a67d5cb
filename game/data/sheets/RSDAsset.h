#pragma once
// One spreadsheet shipped as a data asset: the JSON export of its tabs, the description of each
// tab, and after Init the typed rows of every tab, kept for the whole run. Databases ask it for
// all rows of a row class, or of a named tab.

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "game/data/sheets/IRSDSerializer.h"
#include "game/data/sheets/RowTypeRegistry.h"
#include "host/deferred/Task.h"
#include "host/log/Log.h"

namespace Framework::Data {

class RSDAsset {
public:
    template <class T>
    using Rows = std::vector<std::shared_ptr<T>>;

    RSDAsset() = default;
    RSDAsset(std::string sheetName, std::vector<RSDSheetDesc> sheets, std::string cachedJsonData)
        : SheetName(std::move(sheetName)), sheets_(std::move(sheets)), cachedJsonData_(std::move(cachedJsonData)) {}

    // The asset's key (see SheetKey).
    std::string SheetName;

    // Stores the serializer and parses the stored document. Without one, a RSDSerializerDefaultLit
    // with the default converter over RowTypeRegistry::Default() is created. False when there is
    // nothing to parse; throws SheetDataError (naming this asset) on data that fails the parse.
    bool Init(std::shared_ptr<const IRSDSerializer> serializer);
    // Parses `json` and replaces every parsed row; on a thrown error nothing changes.
    bool DeserializeData(std::string_view json);

    const std::string& CachedJsonData() const { return cachedJsonData_; }
    const std::vector<RSDSheetDesc>& SheetDescriptions() const { return sheets_; }
    bool HasData() const { return cachedData_ != nullptr; }
    // Rows parsed, over every tab (0 before Init).
    std::size_t RowCount() const;

    // Every row of the tab bound to T (the first description whose class is T), in row order.
    template <class T>
    Rows<T> GetSheet() const;
    // Every row of the named tab, each taken as T (a row of another class is a logic_error).
    template <class T>
    Rows<T> GetSheet(std::string_view tab) const;
    // Null when the index is outside GetSheet<T>().
    template <class T>
    std::shared_ptr<T> GetFromSheet(int index) const;
    // The row with this id in the tab bound to T; asking for an unbound T is a logic_error.
    template <class T>
    std::shared_ptr<T> GetFromSheet(std::string_view id) const;
    template <class T>
    std::shared_ptr<T> GetFromSheet(std::string_view tab, std::string_view id) const;
    // One list per description, in description order, each read as GetSheet<T>(its tab).
    template <class T>
    std::vector<Rows<T>> GetAllSheets() const;
    template <class T>
    std::vector<Rows<T>> GetAllSheetsList() const {
        return GetAllSheets<T>();
    }
    // The field names of the first description whose row class is T; empty when none is.
    template <class T>
    std::vector<std::string> GetFieldNames() const;

private:
    template <class T>
    static std::shared_ptr<T> Take(const SheetRow& row, std::string_view tab);
    template <class T>
    std::string ClassName() const;
    const std::string* TabOf(std::type_index type) const;

    std::vector<RSDSheetDesc> sheets_;
    std::string cachedJsonData_;
    std::shared_ptr<const ParsedSheets> cachedData_;
    std::unordered_map<std::type_index, std::string> sheetTypeLookup_;
    std::shared_ptr<const IRSDSerializer> serializer_;
    // The serializer whose registry the parsed rows' classes belong to: kept while they are, even
    // when a later Init swaps serializer_ and its parse fails.
    std::shared_ptr<const IRSDSerializer> parsedBy_;

    // --- Refresh from the sheet export service (authoring tools; RSDAssetPull.cpp) --------------
public:
    static constexpr std::string_view kDefaultLocalServerURL = "http://127.0.0.1:5000/";

    // Fetches every described tab and stores the reply as the asset's document (both flags are
    // reported; the document is always stored). False, with the error logged, on any failure; the
    // stored document then stays as it was. The asset must outlive the task.
    Host::Task<bool> PullData(bool cache, bool deserialize, std::optional<std::string> serverAddress = std::nullopt);
    Host::Task<bool> PullDataAndCache(std::optional<std::string> serverAddress = std::nullopt);

    const std::string& ServerURL() const { return serverURL_; }
    void SetServerURL(std::string url) { serverURL_ = std::move(url); }
    const std::string& LocalServerURL() const { return localServerURL_; }
    void SetLocalServerURL(std::string url) { localServerURL_ = std::move(url); }
    const std::string& SpreadsheetId() const { return spreadsheetId_; }
    void SetSpreadsheetId(std::string id) { spreadsheetId_ = std::move(id); }
    const std::string& IdLookupFileName() const { return idLookupFileName_; }
    void SetIdLookupFileName(std::string name) { idLookupFileName_ = std::move(name); }

private:
    std::string serverURL_;
    std::string localServerURL_{kDefaultLocalServerURL};
    std::string spreadsheetId_;
    std::string idLookupFileName_ = "SheetIds";
};

// --- templates ----------------------------------------------------------------------------------

template <class T>
std::shared_ptr<T> RSDAsset::Take(const SheetRow& row, std::string_view tab) {
    if (!row.type || row.type->Type() != std::type_index(typeid(T)))
        throw std::logic_error("row '" + row.id + "' of tab '" + std::string(tab) + "' is a " +
                               (row.type ? row.type->FullName() : std::string("?")) + ", not the class asked for");
    return std::static_pointer_cast<T>(row.row);
}

template <class T>
std::string RSDAsset::ClassName() const {
    if (serializer_)
        if (const auto* type = serializer_->ResolveClass(std::type_index(typeid(T)))) return type->FullName();
    return typeid(T).name();
}

template <class T>
RSDAsset::Rows<T> RSDAsset::GetSheet() const {
    if (!cachedData_) return {};
    const auto* tab = TabOf(std::type_index(typeid(T)));
    if (!tab) {
        Host::Log::Error("[RSDAsset] GetSheet : no type '" + ClassName<T>() + "' in cached data ...");
        return {};
    }
    return GetSheet<T>(*tab);
}

template <class T>
RSDAsset::Rows<T> RSDAsset::GetSheet(std::string_view tab) const {
    if (!cachedData_) return {};
    auto it = cachedData_->find(std::string(tab));
    if (it == cachedData_->end()) {
        Host::Log::Error("[RSDAsset] GetSheet : Cannot to find '" + std::string(tab) + "' in cached data ...");
        return {};
    }
    Rows<T> rows;
    rows.reserve(it->second.size());
    for (const auto& row : it->second.Rows()) rows.push_back(Take<T>(row, tab));
    return rows;
}

template <class T>
std::shared_ptr<T> RSDAsset::GetFromSheet(int index) const {
    // Reads like GetSheet<T>()[index], with its logs, without building the list.
    if (!cachedData_) return nullptr;
    const auto* tab = TabOf(std::type_index(typeid(T)));
    if (!tab) {
        Host::Log::Error("[RSDAsset] GetSheet : no type '" + ClassName<T>() + "' in cached data ...");
        return nullptr;
    }
    auto it = cachedData_->find(*tab);
    if (it == cachedData_->end()) {
        Host::Log::Error("[RSDAsset] GetSheet : Cannot to find '" + *tab + "' in cached data ...");
        return nullptr;
    }
    if (index < 0 || static_cast<std::size_t>(index) >= it->second.size()) return nullptr;
    return Take<T>(it->second.Rows()[static_cast<std::size_t>(index)], *tab);
}

template <class T>
std::shared_ptr<T> RSDAsset::GetFromSheet(std::string_view id) const {
    if (!cachedData_) return nullptr;
    const auto* tab = TabOf(std::type_index(typeid(T)));
    if (!tab) throw std::logic_error("GetFromSheet: no tab of this asset is bound to " + ClassName<T>());
    auto it = cachedData_->find(*tab);
    if (it == cachedData_->end()) {
        Host::Log::Warning("[RSDAsset] GetFromSheet : Cannot to find '" + *tab + "' in cached data ..." +
                           ClassName<T>());
        return nullptr;
    }
    const auto* row = it->second.Find(id);
    if (!row) {
        Host::Log::Warning("[RSDAsset] GetFromSheet : Cannot to find '" + std::string(id) + "' in 'sheet' ..." +
                           ClassName<T>());
        return nullptr;
    }
    return Take<T>(*row, *tab);
}

template <class T>
std::shared_ptr<T> RSDAsset::GetFromSheet(std::string_view tab, std::string_view id) const {
    if (!cachedData_) return nullptr;
    auto it = cachedData_->find(std::string(tab));
    if (it == cachedData_->end()) {
        Host::Log::Warning("[RSDAsset] GetFromSheet : Cannot to find '" + std::string(tab) + "' in cached data ...");
        return nullptr;
    }
    const auto* row = it->second.Find(id);
    if (!row) {
        Host::Log::Warning("[RSDAsset] GetFromSheet : Cannot to find '" + std::string(id) + "' in 'sheet' ...");
        return nullptr;
    }
    return Take<T>(*row, tab);
}

template <class T>
std::vector<RSDAsset::Rows<T>> RSDAsset::GetAllSheets() const {
    std::vector<Rows<T>> all;
    all.reserve(sheets_.size());
    for (const auto& d : sheets_) all.push_back(GetSheet<T>(d.SheetName()));
    return all;
}

template <class T>
std::vector<std::string> RSDAsset::GetFieldNames() const {
    if (!serializer_) return {};
    for (const auto& d : sheets_) {
        const auto* type = serializer_->ResolveClass(d.TargetClass());
        if (type && type->Type() == std::type_index(typeid(T))) return d.FieldNames();
    }
    return {};
}

}  // namespace Framework::Data
