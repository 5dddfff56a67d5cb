#pragma once
// The real HTTP client over libcurl. Each request runs on a worker thread of its own; the reply is
// posted to the main thread (MainThreadQueue) and completes the request's task there. TLS peer and
// host verification are always on; no proxy is used unless one is set here (the environment's
// proxy variables are ignored).

#include <cstddef>
#include <memory>
#include <string>

#include "host/http/HttpClient.h"

namespace Host {

class CurlHttpClient final : public IHttpClient {
public:
    struct Options {
        std::string proxy;          // empty: connect directly
        std::string caBundle;       // empty: the system's certificate store
        long maxRedirects = 5;      // an https request is never redirected to plain http
        std::size_t maxBodyBytes = std::size_t{64} << 20;  // a larger reply fails as a connection error
    };

    CurlHttpClient();
    explicit CurlHttpClient(Options options);
    // Aborts the transfers still running and waits for their threads; their tasks end as Cancelled
    // responses (or as cancelled tasks if the engine resets first).
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    Task<HttpResponse> Send(HttpRequest request) override;

    // Requests whose worker thread has not finished yet.
    std::size_t Running() const;

private:
    struct Workers;
    Options options_;
    std::unique_ptr<Workers> workers_;
};

}  // namespace Host
