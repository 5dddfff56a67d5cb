/*
 * Answers requests from an in-memory table. Send checks and records a request, copies the reply
 * found under its full address into a response, and hands that to Deliver, a coroutine that waits
 * out the delay. Later changes to the table therefore don't reach a response already under way.
 */
#include "host/http/FakeHttpClient.h"

namespace Host {

namespace {

// Takes everything by value: the task may outlive the fake.
Task<HttpResponse> Deliver(HttpResponse response, double delaySeconds, double timeoutSeconds) {
    // Equality counts as a time-out: a delay of 3 with a time-out of 3 waits 3 seconds and returns
    // the failure.
    if (delaySeconds >= timeoutSeconds) {
        co_await DelayUnscaled(timeoutSeconds);
        co_return HttpResponse::Failure(HttpErrorKind::Timeout, "Request timeout");
    }
    if (delaySeconds > 0.0) co_await DelayUnscaled(delaySeconds);
    co_return response;
}

}  // namespace

// A second answer for the same address replaces the first.
void FakeHttpClient::Answer(std::string fullUrl, Reply reply) { answers_[std::move(fullUrl)] = std::move(reply); }

void FakeHttpClient::Answer(std::string fullUrl, std::string body, double delaySeconds) {
    Reply reply;
    reply.body = std::move(body);
    reply.delaySeconds = delaySeconds;
    Answer(std::move(fullUrl), std::move(reply));
}

void FakeHttpClient::FailConnection(std::string fullUrl, std::string error, double delaySeconds) {
    Reply reply;
    reply.status = 0;
    reply.delaySeconds = delaySeconds;
    reply.connectionError = std::move(error);
    Answer(std::move(fullUrl), std::move(reply));
}

void FakeHttpClient::Clear() {
    answers_.clear();
    requests_.clear();
}

Task<HttpResponse> FakeHttpClient::Send(HttpRequest request) {
    // A refused request throws here, so it is neither recorded nor answered.
    Validate(request);
    const double timeout = request.timeoutSeconds;
    auto it = answers_.find(request.FullUrl());
    // The move empties the request, so its time-out and address are read before this line.
    requests_.push_back(std::move(request));
    if (it == answers_.end()) return Deliver(HttpResponse::FromStatus(404, "Not Found"), 0.0, timeout);
    const Reply& reply = it->second;
    HttpResponse response = reply.connectionError.empty()
                                ? HttpResponse::FromStatus(reply.status, reply.body)
                                : HttpResponse::Failure(HttpErrorKind::Connection, reply.connectionError);
    return Deliver(std::move(response), reply.delaySeconds, timeout);
}

}  // namespace Host
