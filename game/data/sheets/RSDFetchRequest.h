#pragma once
// A request to the sheet export service for a spreadsheet's JSON document, all tabs or one tab
// (authoring use). RSDFetchRequestSync awaits the host's HTTP client; a failed fetch throws
// RSDFetchError carrying the request's error text.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "host/deferred/Task.h"

namespace Framework::Data {

class RSDFetchError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class RSDFetchRequest {
public:
    static constexpr double kTimeoutSeconds = 30.0;

    virtual ~RSDFetchRequest() = default;

    static std::string AddTrailingSlash(std::string_view url);
    static std::unique_ptr<RSDFetchRequest> Create(std::string serverUrl, std::string spreadsheetId);
    static std::unique_ptr<RSDFetchRequest> Create(std::string serverUrl, std::string spreadsheetId,
                                                   std::string requestData);

    // The document of every tab named by the request data.
    virtual Host::Task<std::string> Fetch() = 0;
    // The document of one tab.
    virtual Host::Task<std::string> Fetch(std::string_view sheetName) = 0;

    // "{server}getSheets?spreadsheetId=..&requestData=.." and "{server}getData?spreadsheetId=..&sheetName=..".
    std::string SheetsUrl() const;
    std::string SheetUrl(std::string_view sheetName) const;

    const std::string& ServerUrl() const { return serverUrl_; }
    const std::string& SpreadsheetId() const { return spreadsheetId_; }
    const std::string& RequestData() const { return requestData_; }

protected:
    RSDFetchRequest(std::string_view serverUrl, std::string spreadsheetId, std::string requestData)
        : serverUrl_(AddTrailingSlash(serverUrl)),
          spreadsheetId_(std::move(spreadsheetId)),
          requestData_(std::move(requestData)) {}

    std::string serverUrl_;
    std::string spreadsheetId_;
    std::string requestData_;
};

class RSDFetchRequestSync final : public RSDFetchRequest {
public:
    RSDFetchRequestSync(std::string_view serverUrl, std::string spreadsheetId, std::string requestData = {})
        : RSDFetchRequest(serverUrl, std::move(spreadsheetId), std::move(requestData)) {}

    // The task does not refer to the request: it may be dropped once the fetch has started.
    Host::Task<std::string> Fetch() override;
    Host::Task<std::string> Fetch(std::string_view sheetName) override;
};

}  // namespace Framework::Data
