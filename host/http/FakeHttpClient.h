#pragma once
// A test double of the HTTP service: answers from a table keyed by the full address (query
// included), after an optional delay in real (unscaled) frame time, and keeps every request it got.
// A delay at or over the request's time-out ends in a Timeout failure at the time-out.

#include <map>
#include <string>
#include <vector>

#include "host/http/HttpClient.h"

namespace Host {

class FakeHttpClient final : public IHttpClient {
public:
    struct Reply {
        int status = 200;
        std::string body;
        double delaySeconds = 0.0;
        // Set: no reply comes, the request fails as a connection error with this text.
        std::string connectionError;
    };

    void Answer(std::string fullUrl, Reply reply);
    void Answer(std::string fullUrl, std::string body, double delaySeconds = 0.0);
    void FailConnection(std::string fullUrl, std::string error, double delaySeconds = 0.0);
    void Clear();

    // An address without an answer gets a 404.
    Task<HttpResponse> Send(HttpRequest request) override;

    const std::vector<HttpRequest>& Requests() const { return requests_; }

private:
    std::map<std::string, Reply, std::less<>> answers_;
    std::vector<HttpRequest> requests_;
};

}  // namespace Host
