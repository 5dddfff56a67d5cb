#pragma once
// An arena controller for the arena tests, over HTTPS on 127.0.0.1 at a free port, with the
// cloud-save tests' run-time certificate authority. It keeps one row per user id, checks each
// request's token against the user id it names (the "_witch" and "_fighter" ids belong to the
// account id), issues a device secret only to a device id that has none, records every request
// as it came, and can be told to stall, answer 500, garbage, nothing, or a fixed reply. Requests
// that name no user (the server state, the top list) need a token the server knows. A battle
// result counts only for a battle the server opened, once; a ticket purchase adds 1 to 100. Another
// user's public columns can be read with any known token.

#include "tests/game/hub/save/CloudTestServer.h"

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <set>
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
        int energy = 5;
        int rank = 0;
        int claimedSeason = 0;
        std::string history{};                     // the history reply, as the server would send it
        std::vector<std::string> competitors{};    // the ids handed out as opponents
        std::vector<std::string> reported{};
        int battleCount = 0, winCount = 0, winStreak = 0;
    };
    struct Seen {
        std::string method, target, body, authorization, accountType;
    };

    explicit ArenaServer(const CloudTesting::TestCertificates& certificates)
        : server_(certificates.certFile.c_str(), certificates.keyFile.c_str()) {
        if (!server_.is_valid()) throw std::runtime_error("ArenaServer: the TLS server did not start");
        server_.Post(kPvpPath, [this](const httplib::Request& req, httplib::Response& res) { OnPvp(req, res); });
        server_.Get(kPvpPath, [this](const httplib::Request& req, httplib::Response& res) { OnPvp(req, res); });
        server_.Get("/check", [this](const httplib::Request& req, httplib::Response& res) { OnLocation(req, res); });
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
    // The "EnterBattle" reply leaves this field out (a hostile or broken server's reply).
    void DropFromEnterBattle(std::string field) {
        std::lock_guard lock(mutex_);
        enterBattleDrops_ = std::move(field);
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
    // What the geolocation look-up at "/check" answers as the caller's country.
    void SetLocationCountry(std::string code) {
        std::lock_guard lock(mutex_);
        locationCountry_ = std::move(code);
    }
    std::string HostAndPort() const { return "127.0.0.1:" + std::to_string(port_); }
    void SetServerState(std::string json) {
        std::lock_guard lock(mutex_);
        serverState_ = std::move(json);
    }
    // The ids the top-rank list answers, in order.
    void SetTopRank(std::vector<std::string> ids) {
        std::lock_guard lock(mutex_);
        topRank_ = std::move(ids);
    }
    // How many arena requests named this action.
    int CountOf(const std::string& action) {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (const Seen& seen : seen_)
            if (seen.target.find("?" + action + "&") != std::string::npos || seen.target.ends_with("?" + action) ||
                seen.body.rfind(action + "=", 0) == 0)
                ++n;
        return n;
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

    // Another user's public columns (a preview's snapshot and country) are anyone's to read.
    static bool PublicRead(const httplib::Request& req) {
        if (!req.has_param("GetUserDataColumn")) return false;
        std::string columns = req.get_param_value("column") + ",";
        for (std::size_t at = 0, next; (next = columns.find(',', at)) != std::string::npos; at = next + 1) {
            const std::string column = columns.substr(at, next - at);
            if (column != "userData" && column != "country" && column != "shortUserData" && column != "point") return false;
        }
        return true;
    }

    bool Authorised(const httplib::Request& req, const std::string& id) {
        const std::string token = TokenOf(req);
        if (token.empty()) return false;
        std::lock_guard lock(mutex_);
        if (PublicRead(req)) {
            for (const auto& [owner, known] : tokens_)
                if (known == token) return true;
            for (const auto& [owner, known] : secrets_)
                if (known == token) return true;
        }
        if (id.empty()) {
            if (!req.has_param("GetServer") && !req.has_param("GetTopRank")) return false;
            for (const auto& [owner, known] : tokens_)
                if (known == token) return true;
            for (const auto& [owner, known] : secrets_)
                if (known == token) return true;
            return false;
        }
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

    void OnLocation(const httplib::Request& req, httplib::Response& res) {
        Record(req);
        if (mode_ == Mode::Stall) {
            Misbehave(res);
            return;
        }
        std::lock_guard lock(mutex_);
        res.set_content(nlohmann::json{{"ip", "127.0.0.1"}, {"country_code", locationCountry_}}.dump(), "application/json");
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
        } else if (req.has_param("GetUserDataColumn")) {
            auto it = rows_.find(id);
            if (it == rows_.end()) return Answer(res, "-1");
            nlohmann::json row{{"userID", id}};
            const std::string columns = "," + req.get_param_value("column") + ",";
            if (columns.find(",energy,") != std::string::npos) row["energy"] = it->second.energy;
            if (columns.find(",country,") != std::string::npos) row["country"] = it->second.country;
            if (columns.find(",userData,") != std::string::npos) row["userData"] = it->second.userData;
            if (columns.find(",point,") != std::string::npos) row["point"] = it->second.point;
            if (columns.find(",shortUserData,") != std::string::npos) row["shortUserData"] = it->second.shortUserData;
            if (columns.find(",battleCount,") != std::string::npos) row["battleCount"] = it->second.battleCount;
            if (columns.find(",winCount,") != std::string::npos) row["winCount"] = it->second.winCount;
            if (columns.find(",winStreak,") != std::string::npos) row["winStreak"] = it->second.winStreak;
            Answer(res, row.dump());
        } else if (req.has_param("GetServer")) {
            Answer(res, serverState_);
        } else if (req.has_param("GetTopRank")) {
            nlohmann::json list = nlohmann::json::array();
            // The list carries no snapshots: a preview asks for one.
            for (const std::string& other : topRank_) {
                nlohmann::json row = RowJson(other);
                row.erase("userData");
                list.push_back(row);
            }
            Answer(res, nlohmann::json{{"topRank", list}}.dump());
        } else if (req.has_param("Competitor")) {
            auto it = rows_.find(id);
            if (it == rows_.end()) return Answer(res, "-1");
            nlohmann::json list = nlohmann::json::array();
            for (const std::string& other : it->second.competitors) list.push_back(RowJson(other));
            Answer(res, nlohmann::json{{"competitor", list}}.dump());
        } else if (req.has_param("EnterBattle")) {
            auto me = rows_.find(id);
            const std::string other = req.get_param_value("competitorID");
            if (me == rows_.end()) return Answer(res, "null");
            if (!rows_.contains(other)) return Answer(res, "-3");
            if (me->second.energy <= 0) return Answer(res, "-2");
            --me->second.energy;
            openBattles_.insert({id, other});
            nlohmann::json reply = RowJson(other);
            if (!enterBattleDrops_.empty()) reply.erase(enterBattleDrops_);
            Answer(res, reply.dump());
        } else if (req.has_param("SendResult")) {
            const auto battle = std::make_pair(id, req.get_param_value("competitorID"));
            if (!openBattles_.erase(battle)) return Answer(res, "0");
            const bool won = req.get_param_value("victory") == "1";
            Row& me = rows_[id];
            me.point += won ? 15 : -15;
            ++me.battleCount;
            me.winCount += won ? 1 : 0;
            me.winStreak = won ? me.winStreak + 1 : 0;
            Answer(res, "1");
        } else if (req.has_param("BuyEnergy")) {
            auto it = rows_.find(id);
            if (it == rows_.end()) return Answer(res, "-1");
            int count = 0;
            try {
                count = std::stoi(req.get_param_value("countEnergy"));
            } catch (const std::exception&) {
                count = 0;
            }
            if (count < 1 || count > 100) return Answer(res, "0");
            it->second.energy += count;
            Answer(res, "1");
        } else if (req.has_param("GetUserRank")) {
            auto it = rows_.find(id);
            Answer(res, it == rows_.end() ? "-1" : std::to_string(it->second.rank));
        } else if (req.has_param("GetUserHistory")) {
            auto it = rows_.find(id);
            Answer(res, it == rows_.end() ? "-1" : it->second.history);
        } else if (req.has_param("GetRewardSeason")) {
            auto it = rows_.find(id);
            if (it == rows_.end()) return Answer(res, "-1");
            it->second.claimedSeason = std::atoi(req.get_param_value("currentSeason").c_str());
            Answer(res, "1");
        } else if (req.has_param("ReportUser")) {
            auto it = rows_.find(req.get_param_value("userIDReport"));
            if (it == rows_.end()) return Answer(res, "-1");
            it->second.reported.push_back(id);
            Answer(res, "1");
        } else {
            res.set_content("0", "text/plain");
        }
    }

    static void Answer(httplib::Response& res, const std::string& body) { res.set_content(body, "text/plain"); }
    // A user's row as the lists send it; the caller holds the lock.
    nlohmann::json RowJson(const std::string& id) {
        const Row& row = rows_[id];
        return nlohmann::json{{"userID", id}, {"shortUserData", row.shortUserData}, {"userData", row.userData}, {"point", row.point}};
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
    std::set<std::pair<std::string, std::string>> openBattles_;
    std::string serverState_ = "0";
    std::string locationCountry_ = "DE";
    std::string enterBattleDrops_;
    std::vector<Seen> seen_;
    std::vector<std::string> topRank_;
};

}  // namespace ArenaTesting
