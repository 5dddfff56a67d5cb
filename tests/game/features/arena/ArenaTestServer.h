#pragma once
// An arena controller for the arena tests, over HTTPS on 127.0.0.1 at a free port, with the
// cloud-save tests' run-time certificate authority. It keeps one row per user id, checks each
// request's token against the user id it names (the "_witch" and "_fighter" ids belong to the
// account id), issues a device secret only to a device id that has none, records every request
// as it came, and can be told to stall, answer 500, garbage, nothing, or a fixed reply.

#include "tests/game/hub/save/CloudTestServer.h"

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace ArenaTesting {

class ArenaServer {
public:
    enum class Mode { Normal, Stall, Error500, Garbage, Nothing };

    struct Row {
        std::string shortUserData, userData, isBlock, isBoss, season, country;
        int point = 1000;
    };
    struct Seen {
        std::string method, target, body, authorization, accountType;
    };

    explicit ArenaServer(const CloudTesting::TestCertificates& certificates)
        : server_(certificates.certFile.c_str(), certificates.keyFile.c_str()) {
        if (!server_.is_valid()) throw std::runtime_error("ArenaServer: the TLS server did not start");
        server_.Post(kPvpPath, [this](const httplib::Request& req, httplib::Response& res) { OnPvp(req, res); });
        server_.Get(kPvpPath, [this](const httplib::Request& req, httplib::Response& res) { OnPvp(req, res); });
        server_.Post(kCloudPath, [this](const httplib::Request& req, httplib::Response& res) { OnSecretRequest(req, res); });
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("ArenaServer: cannot bind 127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ArenaServer() {
        releaseStall_ = true;
        server_.stop();
        thread_.join();
    }
    ArenaServer(const ArenaServer&) = delete;
    ArenaServer& operator=(const ArenaServer&) = delete;

    std::string FolderUrl() const { return "https://127.0.0.1:" + std::to_string(port_) + "/InkbladeMaster/"; }

    void SetMode(Mode mode) { mode_ = mode; }
    // A stall holds each request this long before it answers "1" (at most 5 s).
    void SetStallMilliseconds(int ms) { stallMs_ = ms; }
    // Every authorised arena request gets this status and body instead of the controller's answer.
    void Script(int status, std::string body) {
        std::lock_guard lock(mutex_);
        scripted_ = std::make_pair(status, std::move(body));
    }
    void ExpectToken(const std::string& accountId, const std::string& token) {
        std::lock_guard lock(mutex_);
        tokens_[accountId] = token;
    }
    void PutRow(const std::string& userId, Row row) {
        std::lock_guard lock(mutex_);
        rows_[userId] = std::move(row);
    }
    std::optional<Row> RowOf(const std::string& userId) {
        std::lock_guard lock(mutex_);
        auto it = rows_.find(userId);
        return it == rows_.end() ? std::nullopt : std::optional<Row>(it->second);
    }
    std::vector<Seen> Requests() {
        std::lock_guard lock(mutex_);
        return seen_;
    }
    int SecretsIssued() const { return secretsIssued_; }
    int Refused() const { return refused_; }
    int Answered() const { return answered_; }

private:
    static constexpr const char* kPvpPath = "/InkbladeMaster/PVPController.php";
    static constexpr const char* kCloudPath = "/InkbladeMaster/SaveUserData.php";

    static std::string Owner(const std::string& id) {
        for (const std::string suffix : {"_witch", "_fighter"}) {
            if (id.size() > suffix.size() && id.compare(id.size() - suffix.size(), suffix.size(), suffix) == 0)
                return id.substr(0, id.size() - suffix.size());
        }
        return id;
    }
    static std::string TokenOf(const httplib::Request& req) {
        const std::string header = req.get_header_value("Authorization");
        return header.rfind("Bearer ", 0) == 0 ? header.substr(7) : std::string();
    }

    bool Authorised(const httplib::Request& req, const std::string& id) {
        const std::string token = TokenOf(req);
        if (id.empty() || token.empty()) return false;
        std::lock_guard lock(mutex_);
        const std::string owner = Owner(id);
        if (auto it = tokens_.find(owner); it != tokens_.end()) return token == it->second;
        if (req.get_header_value("X-Account-Type") != "DeviceUniqueIdentifier") return false;
        auto it = secrets_.find(owner);
        return it != secrets_.end() && token == it->second;
    }

    void Record(const httplib::Request& req) {
        std::lock_guard lock(mutex_);
        seen_.push_back({req.method, req.target, req.body, req.get_header_value("Authorization"), req.get_header_value("X-Account-Type")});
    }

    // A device id is given a secret once; asking again for an id that has one gets nothing.
    void OnSecretRequest(const httplib::Request& req, httplib::Response& res) {
        Record(req);
        const std::string id = req.get_param_value("userID");
        std::lock_guard lock(mutex_);
        if (!req.has_param("RequestDeviceSecret") || id.empty() || req.get_header_value("X-Account-Type") != "DeviceUniqueIdentifier" ||
            secrets_.contains(Owner(id))) {
            res.status = 403;
            res.set_content("refused", "text/plain");
            return;
        }
        const std::string secret = "arena-device-secret-" + std::to_string(++secretsIssued_);
        secrets_[Owner(id)] = secret;
        res.set_content(nlohmann::json{{"deviceSecret", secret}}.dump(), "application/json");
    }

    bool Misbehave(httplib::Response& res) {
        switch (mode_.load()) {
            case Mode::Stall:
                for (int i = 0; i < std::min(stallMs_.load(), 5000) && !releaseStall_; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                res.set_content("1", "text/plain");
                return true;
            case Mode::Error500:
                res.status = 500;
                res.set_content("1", "text/plain");
                return true;
            case Mode::Garbage:
                res.set_content("<html>Service temporarily unavailable</html>", "text/html");
                return true;
            case Mode::Nothing:
                res.set_content("", "text/plain");
                return true;
            case Mode::Normal: return false;
        }
        return false;
    }

    void OnPvp(const httplib::Request& req, httplib::Response& res) {
        Record(req);
        const std::string id = req.get_param_value("userID");
        if (!Authorised(req, id)) {
            ++refused_;
            res.status = 401;
            res.set_content("unauthorised", "text/plain");
            return;
        }
        ++answered_;
        if (Misbehave(res)) return;
        {
            std::lock_guard lock(mutex_);
            if (scripted_) {
                res.status = scripted_->first;
                res.set_content(scripted_->second, "text/plain");
                return;
            }
        }
        std::lock_guard lock(mutex_);
        if (req.has_param("NewUserRegistration2")) {
            if (rows_.contains(id)) {
                res.set_content("0", "text/plain");
                return;
            }
            rows_[id] = Row{req.get_param_value("shortUserData"), req.get_param_value("userData"), req.get_param_value("isBlock"),
                            req.get_param_value("isBoss"), req.get_param_value("currentSeason"), req.get_param_value("country")};
            res.set_content("1", "text/plain");
        } else if (req.has_param("SetUserData2")) {
            auto it = rows_.find(id);
            if (it == rows_.end()) {
                res.set_content("-1", "text/plain");
                return;
            }
            it->second.shortUserData = req.get_param_value("shortUserData");
            it->second.userData = req.get_param_value("userData");
            it->second.isBlock = req.get_param_value("isBlock");
            res.set_content("1", "text/plain");
        } else if (req.has_param("GetUserData")) {
            auto it = rows_.find(id);
            if (it == rows_.end()) {
                res.set_content("-1", "text/plain");
                return;
            }
            res.set_content(nlohmann::json{{"userID", id},
                                           {"shortUserData", it->second.shortUserData},
                                           {"userData", it->second.userData},
                                           {"point", it->second.point}}
                                .dump(),
                            "application/json");
        } else {
            res.set_content("0", "text/plain");
        }
    }

    httplib::SSLServer server_;
    int port_ = 0;
    std::thread thread_;
    std::atomic<Mode> mode_{Mode::Normal};
    std::atomic<int> stallMs_{5000};
    std::atomic<bool> releaseStall_{false};
    std::atomic<int> refused_{0}, answered_{0}, secretsIssued_{0};
    std::mutex mutex_;
    std::optional<std::pair<int, std::string>> scripted_;
    std::map<std::string, std::string> tokens_, secrets_;
    std::map<std::string, Row> rows_;
    std::vector<Seen> seen_;
};

}  // namespace ArenaTesting
