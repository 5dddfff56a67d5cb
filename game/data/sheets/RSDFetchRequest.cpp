/*
 * Builds the query URLs for a sheet export service and downloads the reply body in a coroutine.
 * Both Fetch overloads finish their URL first and hand it to FetchSheet, which waits for the
 * client and then returns the body or throws.
 */
#include "game/data/sheets/RSDFetchRequest.h"

#include "host/http/HttpClient.h"
#include "host/log/Log.h"

namespace Framework::Data {

namespace {

// Takes the URL by value so that the coroutine frame owns it across the suspension.
Host::Task<std::string> FetchSheet(std::string url) {
    Host::Log::Info("[RSDFetchRequestSync] FetchSheet : '" + url + "' ...");
    // Held for the whole request, so a client replaced meanwhile still delivers this reply.
    auto client = Host::Http::Client();
    Host::HttpResponse response = co_await client->Get(std::move(url), {}, RSDFetchRequest::kTimeoutSeconds);
    if (!response.Ok()) throw RSDFetchError(response.error);
    Host::Log::Info("Pull Done");
    // The explicit move matters: body is a member, not a local variable, so it would otherwise be
    // copied.
    co_return std::move(response.body);
}

}  // namespace

// The URL builders append the endpoint name directly, so they rely on this slash. An empty URL
// becomes "/".
std::string RSDFetchRequest::AddTrailingSlash(std::string_view url) {
    std::string out(url);
    if (out.empty() || out.back() != '/') out += '/';
    return out;
}

std::unique_ptr<RSDFetchRequest> RSDFetchRequest::Create(std::string serverUrl, std::string spreadsheetId) {
    return Create(std::move(serverUrl), std::move(spreadsheetId), {});
}

std::unique_ptr<RSDFetchRequest> RSDFetchRequest::Create(std::string serverUrl, std::string spreadsheetId,
                                                         std::string requestData) {
    return std::make_unique<RSDFetchRequestSync>(serverUrl, std::move(spreadsheetId), std::move(requestData));
}

// The id and request data are escaped so that a "&" inside them cannot start another parameter.
std::string RSDFetchRequest::SheetsUrl() const {
    return serverUrl_ + "getSheets?spreadsheetId=" + Host::Http::Escape(spreadsheetId_) +
           "&requestData=" + Host::Http::Escape(requestData_);
}

std::string RSDFetchRequest::SheetUrl(std::string_view sheetName) const {
    return serverUrl_ + "getData?spreadsheetId=" + Host::Http::Escape(spreadsheetId_) +
           "&sheetName=" + Host::Http::Escape(sheetName);
}

Host::Task<std::string> RSDFetchRequestSync::Fetch() { return FetchSheet(SheetsUrl()); }

Host::Task<std::string> RSDFetchRequestSync::Fetch(std::string_view sheetName) { return FetchSheet(SheetUrl(sheetName)); }

}  // namespace Framework::Data
