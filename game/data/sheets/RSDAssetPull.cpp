// RSDAsset's refresh from the sheet export service, kept apart from the reader: only authoring
// tools call it, and it is the reader's only use of the network.

#include <nlohmann/json.hpp>

#include "game/data/sheets/RSDAsset.h"
#include "game/data/sheets/RSDFetchRequest.h"
#include "host/io/JsonText.h"

namespace Framework::Data {

Host::Task<bool> RSDAsset::PullData(bool cache, bool deserialize, std::optional<std::string> serverAddress) {
    Host::Log::Info(std::string("[RSDAsset] PullData : ") + (cache ? "Cache" : "Do not cache") + ", " +
                    (deserialize ? "Deserialize" : "Do not deserialize"));
    std::string requestData;
    for (const auto& d : sheets_) {
        if (!requestData.empty()) requestData += ',';
        requestData += d.SheetName() + ":" + std::string(Tallowpine::Util::EnumName(d.MajorDimension()));
    }
    const std::string server = serverAddress ? std::move(*serverAddress) : serverURL_;
    if (server.empty()) {
        Host::Log::Error("[RSDAsset] PullData : no server address for '" + SheetName + "'");
        co_return false;
    }

    std::string text;
    try {
        auto request = RSDFetchRequest::Create(server, spreadsheetId_, std::move(requestData));
        text = co_await request->Fetch();
    } catch (const Host::OperationCanceled&) {
        throw;
    } catch (const std::exception& e) {
        Host::Log::Error(e.what());
        co_return false;
    }

    // An error page or an empty reply would replace a good document and fail the next start-up.
    nlohmann::json document;
    try {
        document = Host::JsonText::TryParse<nlohmann::json>(text, "the reply for '" + SheetName + "'");
    } catch (const Host::JsonText::TooDeep& e) {
        Host::Log::Error("[RSDAsset] PullData : " + std::string(e.what()));
        co_return false;
    }
    if (!document.is_object()) {
        Host::Log::Error("[RSDAsset] PullData : the reply for '" + SheetName + "' is not a JSON object of tabs");
        co_return false;
    }
    if (deserialize) {
        // Parsed before it is stored, so a document that fails leaves the asset as it was.
        try {
            DeserializeData(text);
        } catch (const std::exception& e) {
            Host::Log::Error(e.what());
            co_return false;
        }
    }
    cachedJsonData_ = std::move(text);
    co_return true;
}

Host::Task<bool> RSDAsset::PullDataAndCache(std::optional<std::string> serverAddress) {
    return PullData(true, false, std::move(serverAddress));
}

}  // namespace Framework::Data
