#pragma once
// An HTTP server on 127.0.0.1 at a free port, for the tests of the HTTP client and of what uses
// it; started by the constructor, stopped by the destructor. Nothing leaves the machine.

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include "host/core/Engine.h"
#include "host/deferred/Task.h"

namespace HttpTesting {

class LoopbackServer {
public:
    LoopbackServer() {
        port_ = server.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("LoopbackServer: cannot bind 127.0.0.1");
        thread_ = std::thread([this] { server.listen_after_bind(); });
        // stop() only reaches a server whose loop is running.
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        server.stop();
        thread_.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const { return port_; }
    std::string Url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    httplib::Server server;  // add handlers before the first request

private:
    int port_ = 0;
    std::thread thread_;
};

// Steps the engine until the task is done (replies from worker threads arrive through the main
// thread queue); fails the test after `limit` of real time.
template <class T>
bool PumpUntilDone(const Host::Task<T>& task, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!task.IsDone()) {
        if (std::chrono::steady_clock::now() > end) return false;
        Host::Engine::Step(1.f / 60.f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A loopback port nothing listens on: bound to learn a free number, then closed again.
inline int RefusingPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

}  // namespace HttpTesting
