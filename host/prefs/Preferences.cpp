#include "host/prefs/Preferences.h"

#include "host/core/Service.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <system_error>

#include <nlohmann/json.hpp>

#include "host/log/Log.h"

namespace Host {
namespace {

using Json = nlohmann::ordered_json;

struct Store {
    std::optional<std::filesystem::path> folder;
    Json values = Json::object();
    bool loaded = false;
    bool dirty = false;
};

Store& TheStore() {
    static Store store;
    return store;
}

// A file that cannot be read is kept aside, not overwritten, so the player's values can be recovered.
void Load(Store& s) {
    if (s.loaded) return;
    s.loaded = true;
    s.values = Json::object();
    const std::filesystem::path path = Preferences::FilePath();
    std::ifstream in(path);
    if (!in) return;
    try {
        Json parsed = Json::parse(in);
        if (!parsed.is_object()) throw std::runtime_error("not a JSON object");
        s.values = std::move(parsed);
    } catch (const std::exception& e) {
        in.close();
        std::filesystem::path aside = path;
        aside += ".bad";
        std::error_code ec;
        std::filesystem::rename(path, aside, ec);
        Log::Error("Preferences file " + path.string() + " is unreadable (" + e.what() + "); kept as " +
                   aside.string() + ", starting empty");
    }
}

const Json* Lookup(std::string_view key) {
    Store& s = TheStore();
    Load(s);
    auto it = s.values.find(key);
    return it == s.values.end() ? nullptr : &*it;
}

void Put(std::string_view key, Json value) {
    Store& s = TheStore();
    Load(s);
    s.values[std::string(key)] = std::move(value);
    s.dirty = true;
}

}  // namespace

int Preferences::GetInt(std::string_view key, int defaultValue) {
    const Json* v = Lookup(key);
    return v && v->is_number_integer() ? v->get<int>() : defaultValue;
}

void Preferences::SetInt(std::string_view key, int value) { Put(key, value); }

float Preferences::GetFloat(std::string_view key, float defaultValue) {
    const Json* v = Lookup(key);
    return v && v->is_number_float() ? v->get<float>() : defaultValue;
}

void Preferences::SetFloat(std::string_view key, float value) { Put(key, static_cast<double>(value)); }

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    const Json* v = Lookup(key);
    return v && v->is_string() ? v->get<std::string>() : std::string(defaultValue);
}

void Preferences::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

bool Preferences::HasKey(std::string_view key) { return Lookup(key) != nullptr; }

void Preferences::DeleteKey(std::string_view key) {
    Store& s = TheStore();
    Load(s);
    if (s.values.erase(std::string(key)) > 0) s.dirty = true;
}

void Preferences::DeleteAll() {
    Store& s = TheStore();
    Load(s);
    s.values = Json::object();
    s.dirty = true;
}

bool Preferences::Save() {
    Store& s = TheStore();
    if (!s.dirty) return true;
    const std::filesystem::path path = FilePath();
    std::filesystem::path temp = path;
    temp += ".tmp";
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << s.values.dump(2) << '\n';
        out.flush();
        if (!out) {
            Log::Error("Cannot write preferences to " + temp.string());
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        Log::Error("Cannot replace " + path.string() + ": " + ec.message());
        std::filesystem::remove(temp, ec);
        return false;
    }
    s.dirty = false;
    return true;
}

void Preferences::SetFolder(std::filesystem::path folder) {
    Store& s = TheStore();
    s.folder = std::move(folder);
    s.loaded = false;
    s.dirty = false;
}

std::filesystem::path Preferences::Folder() {
    const Store& s = TheStore();
    if (s.folder) return *s.folder;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / GameFolder();
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / GameFolder();
    }
    return std::filesystem::path(".") / GameFolder();
}

std::filesystem::path Preferences::FilePath() { return Folder() / FileName(); }

void Preferences::Reset() { TheStore() = Store{}; }

namespace {
// Pausing and quitting save, as the player would expect.
ServiceSpec PreferencesService() {
    return {.name = "preferences",
            .order = ServiceOrder::Basics + 10,
            .reset = [] { Preferences::Reset(); },
            .applicationPause = [](bool paused) {
                if (paused) Preferences::Save();
            },
            .applicationQuit = [] { Preferences::Save(); }};
}
HOST_INSTALL_SERVICE(PreferencesService);
}  // namespace

}  // namespace Host
