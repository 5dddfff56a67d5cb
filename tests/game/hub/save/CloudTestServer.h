#pragma once
// A game server for the cloud-save tests, over HTTPS on 127.0.0.1 at a free port. A test
// certificate authority and a server certificate for 127.0.0.1 are made at run time with
// OpenSSL (nothing is committed); the client trusts only that authority. The server parses the
// upload form and the bare-key query, keeps saves per user id, checks each request's token, and
// can be told to stall, answer 500 or answer garbage.

// The TLS library declares a global type `UI`, which clashes with the game's `UI::Dialog`
// namespace; these tests never use that type, so it is renamed while its headers are read.
#define UI TlsLibraryUi
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#undef UI
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "game/hub/save/Account.h"
#include "host/http/CurlHttpClient.h"

namespace CloudTesting {

namespace fs = std::filesystem;

// PEM files of a fresh certificate authority and of a server certificate it signed.
struct TestCertificates {
    fs::path caFile, certFile, keyFile;

    explicit TestCertificates(const fs::path& folder) {
        fs::create_directories(folder);
        caFile = folder / "ca.pem";
        certFile = folder / "server.pem";
        keyFile = folder / "server-key.pem";
        Key caKey(EVP_EC_gen("P-256"), &EVP_PKEY_free);
        Key serverKey(EVP_EC_gen("P-256"), &EVP_PKEY_free);
        if (!caKey || !serverKey) throw std::runtime_error("TestCertificates: key generation failed");
        Cert ca = Make(caKey.get(), "Cloud Test CA", nullptr, nullptr, 1,
                       {{NID_basic_constraints, "critical,CA:TRUE"}, {NID_key_usage, "critical,keyCertSign,cRLSign"}});
        Cert server = Make(serverKey.get(), "127.0.0.1", ca.get(), caKey.get(), 2,
                           {{NID_basic_constraints, "critical,CA:FALSE"},
                            {NID_subject_alt_name, "IP:127.0.0.1"},
                            {NID_ext_key_usage, "serverAuth"}});
        Write(caFile, [&](FILE* f) { return PEM_write_X509(f, ca.get()); });
        Write(certFile, [&](FILE* f) { return PEM_write_X509(f, server.get()); });
        Write(keyFile, [&](FILE* f) { return PEM_write_PrivateKey(f, serverKey.get(), nullptr, nullptr, 0, nullptr, nullptr); });
    }

private:
    using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
    using Cert = std::unique_ptr<X509, decltype(&X509_free)>;
    struct Ext {
        int nid;
        const char* value;
    };

    static Cert Make(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey, long serial,
                     std::vector<Ext> extensions) {
        Cert cert(X509_new(), &X509_free);
        X509_set_version(cert.get(), 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
        X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
        X509_set_pubkey(cert.get(), key);
        X509_NAME* name = X509_get_subject_name(cert.get());
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
        X509_set_issuer_name(cert.get(), issuer ? X509_get_subject_name(issuer) : name);
        X509V3_CTX ctx;
        X509V3_set_ctx(&ctx, issuer ? issuer : cert.get(), cert.get(), nullptr, nullptr, 0);
        for (const auto& e : extensions) {
            X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, e.nid, e.value);
            if (!ext) throw std::runtime_error("TestCertificates: bad extension");
            X509_add_ext(cert.get(), ext, -1);
            X509_EXTENSION_free(ext);
        }
        if (!X509_sign(cert.get(), issuerKey ? issuerKey : key, EVP_sha256()))
            throw std::runtime_error("TestCertificates: signing failed");
        return cert;
    }
    template <class F>
    static void Write(const fs::path& path, F&& write) {
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) throw std::runtime_error("TestCertificates: cannot write " + path.string());
        const int ok = write(f);
        std::fclose(f);
        if (!ok) throw std::runtime_error("TestCertificates: cannot write " + path.string());
    }
};

class GameServer {
public:
    enum class Mode { Normal, Stall, Error500, Garbage };

    struct Upload {
        std::vector<std::string> fieldOrder;  // the form's field names as they came on the wire
        std::string userId, userData, version, registerNewUser;
    };

    explicit GameServer(const TestCertificates& certificates)
        : server_(certificates.certFile.c_str(), certificates.keyFile.c_str()) {
        if (!server_.is_valid()) throw std::runtime_error("GameServer: the TLS server did not start");
        // Read through a content reader: the library's own form parsing stops at 8 KB, and a save is larger.
        server_.Post(kPath, [this](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
            httplib::Request full = req;
            full.body.clear();
            reader([&](const char* data, size_t length) {
                full.body.append(data, length);
                return true;
            });
            full.params.clear();
            httplib::detail::parse_query_text(full.body, full.params);
            OnUpload(full, res);
        });
        server_.Get(kPath, [this](const httplib::Request& req, httplib::Response& res) { OnDownload(req, res); });
        // Where a redirected upload lands: any request here looks like a success and stores nothing.
        server_.Get(kMovedPath, [this](const httplib::Request&, httplib::Response& res) {
            ++movedHits_;
            res.set_content("{\"result\":\"ok\"}", "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("GameServer: cannot bind 127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~GameServer() {
        releaseStall_ = true;
        server_.stop();
        thread_.join();
    }
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // The folder the client is pointed at.
    std::string FolderUrl() const { return "https://127.0.0.1:" + std::to_string(port_) + "/InkbladeMaster/"; }

    void SetMode(Mode mode) { mode_ = mode; }
    // Uploads are answered with this redirect status (0: none).
    void RedirectUploads(int status) { redirect_ = status; }
    int MovedHits() const { return movedHits_; }
    // The next device secret issued, as a hostile server would choose it.
    void PlantSecret(const std::string& secret) {
        std::lock_guard lock(mutex_);
        planted_ = secret;
    }
    // The token a social or games-services account must send.
    void ExpectToken(const std::string& userId, const std::string& token) {
        std::lock_guard lock(mutex_);
        tokens_[userId] = token;
    }
    void Store(const std::string& userId, const std::string& userData) {
        std::lock_guard lock(mutex_);
        saves_[userId] = userData;
    }
    std::string Stored(const std::string& userId) {
        std::lock_guard lock(mutex_);
        auto it = saves_.find(userId);
        return it == saves_.end() ? std::string() : it->second;
    }
    std::vector<Upload> Uploads() {
        std::lock_guard lock(mutex_);
        return uploads_;
    }
    std::vector<std::string> DownloadTargets() {
        std::lock_guard lock(mutex_);
        return downloadTargets_;
    }
    int Refused() const { return refused_; }

private:
    static constexpr const char* kPath = "/InkbladeMaster/SaveUserData.php";
    static constexpr const char* kMovedPath = "/InkbladeMaster/Moved.php";

    // The id a token proves: "_witch" and "_fighter" saves belong to the base id.
    static std::string Owner(const std::string& id) {
        for (const char* suffix : {"_witch", "_fighter"}) {
            const std::string s = suffix;
            if (id.size() > s.size() && id.compare(id.size() - s.size(), s.size(), s) == 0) return id.substr(0, id.size() - s.size());
        }
        return id;
    }

    // Whether the request may touch the id's save; a device's first upload gets its secret.
    bool Authorised(const httplib::Request& req, const std::string& id, bool upload, std::string& issuedSecret) {
        const std::string owner = Owner(id);
        const std::string header = req.get_header_value("Authorization");
        const std::string token = header.rfind("Bearer ", 0) == 0 ? header.substr(7) : std::string();
        std::lock_guard lock(mutex_);
        auto known = tokens_.find(owner);
        if (known != tokens_.end()) return !token.empty() && token == known->second;
        if (req.get_header_value("X-Account-Type") != "DeviceUniqueIdentifier") return false;
        auto secret = secrets_.find(owner);
        if (secret != secrets_.end()) return !token.empty() && token == secret->second;
        // A device never seen: a download finds nothing, the first upload registers it.
        if (upload) {
            issuedSecret = planted_.empty() ? "device-secret-" + std::to_string(secrets_.size() + 1) : std::exchange(planted_, {});
            secrets_[owner] = issuedSecret;
        }
        return true;
    }

    bool Misbehave(httplib::Response& res) {
        switch (mode_.load()) {
            case Mode::Stall:
                for (int i = 0; i < 5000 && !releaseStall_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                res.set_content("0", "text/plain");
                return true;
            case Mode::Error500:
                res.status = 500;
                res.set_content("Internal Server Error", "text/plain");
                return true;
            case Mode::Garbage:
                res.set_content("<html>Service temporarily unavailable</html>", "text/html");
                return true;
            case Mode::Normal: return false;
        }
        return false;
    }

    void OnUpload(const httplib::Request& req, httplib::Response& res) {
        if (redirect_ != 0) {
            res.set_redirect(kMovedPath, redirect_);
            return;
        }
        if (Misbehave(res)) return;
        Upload upload;
        // The field order as sent: the names between the '&'s of the body.
        std::size_t at = 0;
        while (at <= req.body.size()) {
            const std::size_t end = std::min(req.body.find('&', at), req.body.size());
            const std::string pair = req.body.substr(at, end - at);
            upload.fieldOrder.push_back(pair.substr(0, pair.find('=')));
            at = end + 1;
        }
        upload.userId = req.get_param_value("userID");
        upload.userData = req.get_param_value("userData");
        upload.version = req.get_param_value("version");
        upload.registerNewUser = req.get_param_value("RegisterNewUser");
        {
            std::lock_guard lock(mutex_);
            uploads_.push_back(upload);
        }
        std::string issued;
        if (upload.userId.empty() || !Authorised(req, upload.userId, true, issued)) {
            ++refused_;
            res.status = 401;
            res.set_content("unauthorised", "text/plain");
            return;
        }
        Store(upload.userId, upload.userData);
        res.set_content(issued.empty() ? std::string("{\"result\":\"ok\"}") : nlohmann::json{{"deviceSecret", issued}}.dump(),
                        "application/json");
    }

    void OnDownload(const httplib::Request& req, httplib::Response& res) {
        {
            std::lock_guard lock(mutex_);
            downloadTargets_.push_back(req.target);
        }
        if (Misbehave(res)) return;
        const std::string id = req.get_param_value("userID");
        std::string issued;
        if (!req.has_param("GetUserData") || id.empty() || !Authorised(req, id, false, issued)) {
            ++refused_;
            res.status = 401;
            res.set_content("unauthorised", "text/plain");
            return;
        }
        const std::string data = Stored(id);
        if (data.empty()) {
            res.set_content("0", "text/plain");
            return;
        }
        nlohmann::json answer{{"id", 7}, {"userID", id}, {"userData", data}, {"version", "0"}};
        res.set_content(answer.dump(), "application/json");
    }

    httplib::SSLServer server_;
    int port_ = 0;
    std::thread thread_;
    std::atomic<Mode> mode_{Mode::Normal};
    std::atomic<bool> releaseStall_{false};
    std::atomic<int> refused_{0};
    std::atomic<int> redirect_{0};
    std::atomic<int> movedHits_{0};
    std::string planted_;
    std::mutex mutex_;
    std::map<std::string, std::string> tokens_, secrets_, saves_;
    std::vector<Upload> uploads_;
    std::vector<std::string> downloadTargets_;
};

// The game's HTTP client trusting the test authority, and the account's requests sent to the
// server folder at `folderUrl` (a test server's FolderUrl()).
inline void SendGameRequestsTo(const TestCertificates& certificates, const std::string& folderUrl) {
    Host::CurlHttpClient::Options options;
    options.caBundle = certificates.caFile.string();
    Host::Http::SetClient(std::make_shared<Host::CurlHttpClient>(options));
    Framework::Account::Settings().serverUrl = folderUrl;
}

}  // namespace CloudTesting
