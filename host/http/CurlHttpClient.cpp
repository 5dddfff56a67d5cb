/*
 * Runs each HTTP request as a blocking curl transfer on its own thread and hands the reply back
 * through the main thread's queue. Send starts a worker and returns a task at once; the worker
 * calls Perform, posts the response, then raises its done flag. The workers share one stopping
 * flag, which the progress callback polls so that destruction can cut transfers short. The worker
 * list has no lock, so Send, Running and destruction belong on the main thread.
 */
#include "host/http/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <list>
#include <mutex>
#include <thread>

#include "host/core/MainThreadQueue.h"
#include "host/deferred/TaskCompletionSource.h"

namespace Host {

struct CurlHttpClient::Workers {
    struct Worker {
        std::thread thread;
        std::atomic<bool> done{false};
    };
    std::atomic<bool> stopping{false};
    std::list<Worker> running;  // main thread only; a list so a worker's flag never moves

    // Reaps workers whose done flag is up. The flag is the last thing a worker sets, so join waits
    // only for the thread to exit, never for a transfer.
    void JoinFinished() {
        for (auto it = running.begin(); it != running.end();) {
            if (it->done.load(std::memory_order_acquire)) {
                it->thread.join();
                it = running.erase(it);
            } else {
                ++it;
            }
        }
    }
};

namespace {

// The completion source lives on the main thread's side: the worker only carries this shared
// handle into the posted work, so the source is touched and destroyed on the main thread only.
struct PendingReply {
    TaskCompletionSource<HttpResponse> source;
};

// Called by the constructor, so curl is set up before a worker can use it; call_once keeps further
// clients from repeating it.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Lives on Perform's stack for one transfer and is handed to both curl callbacks as their user
// pointer.
struct Transfer {
    std::string body;
    std::size_t maxBody;
    bool tooLarge = false;
    const std::atomic<bool>* stopping;
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    // Checked before appending, so the body never exceeds the limit: with 900 bytes held and a
    // limit of 1000, a chunk of 100 fits and one of 101 fails the transfer.
    if (t->body.size() + n > t->maxBody) {
        t->tooLarge = true;
        return 0;  // makes curl fail the transfer
    }
    t->body.append(data, n);
    return n;
}

// A non-zero return makes curl abort with CURLE_ABORTED_BY_CALLBACK, which Perform reports as
// Cancelled.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->stopping->load(std::memory_order_relaxed) ? 1 : 0;
}

HttpResponse Perform(const HttpRequest& request, const CurlHttpClient::Options& options,
                     const std::atomic<bool>& stopping) {
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle(curl_easy_init(), &curl_easy_cleanup);
    if (!handle) return HttpResponse::Failure(HttpErrorKind::Connection, "curl_easy_init failed");
    CURL* h = handle.get();

    const std::string url = request.FullUrl();
    const std::string form = request.method == HttpMethod::Post ? Http::EncodeFields(request.form) : std::string();
    // A request can lower the client's limit but not raise it: 500 against 1000 gives 500, 5000
    // gives 1000, and 0 means the client's own.
    const std::size_t maxBody =
        request.maxBodyBytes > 0 ? std::min(request.maxBodyBytes, options.maxBodyBytes) : options.maxBodyBytes;
    Transfer transfer{{}, maxBody, false, &stopping};
    char errorText[CURL_ERROR_SIZE] = {};
    // Rounds to the nearest millisecond: 0.0004 s becomes 0, which is raised to 1 below because
    // curl takes 0 as no time-out.
    const auto timeoutMs = static_cast<long>(request.timeoutSeconds * 1000.0 + 0.5);

    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, Http::RedirectSchemes(url));
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, options.maxRedirects > 0 && request.followRedirects ? 1L : 0L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, options.maxRedirects);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);  // time-outs without signals: we run on worker threads
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, timeoutMs < 1 ? 1L : timeoutMs);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.caBundle.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, options.caBundle.c_str());
    // An empty proxy string makes curl ignore http_proxy and friends.
    curl_easy_setopt(h, CURLOPT_PROXY, options.proxy.c_str());
    curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
    // Curl calls the progress function only when NOPROGRESS is off; without this line, stopping
    // would go unnoticed.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &transfer);
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(nullptr, &curl_slist_free_all);
    for (const auto& [name, value] : request.headers) {
        // "Name;" is curl's way to send a header with an empty value.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        // A failed append returns null and leaves the old list intact, still owned by headers and
        // freed on return.
        curl_slist* grown = curl_slist_append(headers.get(), line.c_str());
        if (!grown) return HttpResponse::Failure(HttpErrorKind::Connection, "out of memory for the request headers");
        // The grown list usually has the same head, so ownership is let go first; reset alone
        // would free the nodes just extended.
        headers.release();
        headers.reset(grown);
    }
    if (headers) curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    if (request.method == HttpMethod::Post) {
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE, static_cast<long>(form.size()));
        // Curl keeps this pointer without copying the data, so form has to live until the transfer
        // ends.
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, form.c_str());
    } else {
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    }

    const CURLcode code = curl_easy_perform(h);
    if (code != CURLE_OK) {
        // The error buffer stays empty when curl has no detail to give; the code's generic text
        // then stands in.
        std::string text = errorText[0] ? std::string(errorText) : std::string(curl_easy_strerror(code));
        HttpErrorKind kind = HttpErrorKind::Connection;
        if (code == CURLE_OPERATION_TIMEDOUT) kind = HttpErrorKind::Timeout;
        if (code == CURLE_ABORTED_BY_CALLBACK) kind = HttpErrorKind::Cancelled;
        // Tested last because a refused chunk reaches here as a plain write error, which would
        // otherwise count as Connection.
        if (transfer.tooLarge) {
            kind = HttpErrorKind::TooLarge;
            text = "reply larger than " + std::to_string(maxBody) + " bytes";
        }
        return HttpResponse::Failure(kind, std::move(text));
    }
    // A 404 or 500 also arrives here: curl counts any completed exchange as success, and
    // FromStatus gets the code.
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    return HttpResponse::FromStatus(static_cast<int>(status), std::move(transfer.body));
}

}  // namespace

CurlHttpClient::CurlHttpClient() : CurlHttpClient(Options{}) {}

CurlHttpClient::CurlHttpClient(Options options) : options_(std::move(options)), workers_(std::make_unique<Workers>()) {
    GlobalInit();
}

// The flag goes up before the joins, so running transfers abort instead of lasting until their
// time-outs. Joining first also keeps the flags that workers refer to alive until the last one
// ends.
CurlHttpClient::~CurlHttpClient() {
    workers_->stopping.store(true);
    for (auto& w : workers_->running) w.thread.join();
}

std::size_t CurlHttpClient::Running() const {
    std::size_t n = 0;
    // Finished workers stay in the list until the next Send, so they are skipped here.
    for (const auto& w : workers_->running) n += w.done.load(std::memory_order_acquire) ? 0 : 1;
    return n;
}

Task<HttpResponse> CurlHttpClient::Send(HttpRequest request) {
    Validate(request);
    workers_->JoinFinished();
    auto pending = std::make_shared<PendingReply>();
    // Taken before pending is moved into the thread.
    Task<HttpResponse> task = pending->source.GetTask();
    auto& worker = workers_->running.emplace_back();
    // The request and options are copied or moved in, so the worker does not touch the client
    // itself. The two flags are captured by reference, which holds because Workers sits on the
    // heap and list nodes don't move.
    worker.thread = std::thread([request = std::move(request), options = options_, pending = std::move(pending),
                                 &stopping = workers_->stopping, &done = worker.done]() mutable {
        HttpResponse response = Perform(request, options, stopping);
        MainThreadQueue::Post([pending = std::move(pending), response = std::move(response)]() mutable {
            pending->source.TrySetResult(std::move(response));
        });
        // Raised after posting, so a worker seen as done has already queued its reply; release
        // pairs with the acquire loads in JoinFinished and Running.
        done.store(true, std::memory_order_release);
    });
    return task;
}

}  // namespace Host
