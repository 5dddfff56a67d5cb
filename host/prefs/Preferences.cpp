#include "host/prefs/Preferences.h"

#include "host/core/Service.h"

#include <cstdlib>
#include <optional>

#include <nlohmann/json.hpp>

#include "host/io/FolderFileSource.h"
#include "host/io/JsonText.h"
#include "host/log/Log.h"

namespace Host {
namespace {

using Json = nlohmann::ordered_json;

// Enough kept copies for any player; past that the newest bad file stays where it is.
constexpr int kMaxKeptCopies = 100;

struct Store {
    std::optional<std::filesystem::path> folder;
    std::shared_ptr<IFileSource> source;
    Json values = Json::object();
    bool loaded = false;
    bool dirty = false;
    // Why the file must not be replaced (it is there but was not read); empty when it may be.
    std::string keep;
};

Store& TheStore() {
    static Store store;
    return store;
}

IFileSource& SourceOf(Store& s) {
    if (!s.source) s.source = std::make_shared<FolderFileSource>(Preferences::Folder());
    return *s.source;
}

// A file that does not parse is kept aside under the first free name, never over an earlier
// copy, so the player's values can be recovered; if it cannot be moved it is not overwritten.
void KeepAside(Store& s, IFileSource& source, const std::string& why) {
    const std::string name(Preferences::FileName());
    const std::string where = source.Describe(name);
    std::string failure = std::to_string(kMaxKeptCopies) + " earlier copies are in the way";
    for (int i = 0; i < kMaxKeptCopies; ++i) {
        std::string aside = name;
        aside.append(".bad");
        if (i > 0) aside.append(".").append(std::to_string(i));
        try {
            source.Move(name, aside);
            Log::Error("Preferences file " + where + " is unreadable (" + why + "); kept as " + source.Describe(aside) +
                       ", starting empty");
            return;
        } catch (const FileError& e) {
            if (e.kind() == FileErrorKind::Exists) continue;
            failure = e.reason();
            break;
        }
    }
    s.keep = where + " is unreadable and could not be kept aside";
    Log::Error("Preferences file " + where + " is unreadable (" + why + ") and could not be kept aside (" + failure +
               "); starting empty, and the file will not be overwritten");
}

// The temporaries of writes a kill cut short: never read, and each would stay for good.
void RemoveLeftoverTemporaries(IFileSource& source) {
    try {
        for (const std::string& file : source.List(""))
            if (WriteTemporaryTarget(file) == Preferences::FileName()) source.Delete(file);
    } catch (const FileError&) {
        // A folder not made yet, or one we cannot tidy: the next start tries again.
    }
}

void Load(Store& s) {
    if (s.loaded) return;
    s.loaded = true;
    s.values = Json::object();
    s.keep.clear();
    const std::string name(Preferences::FileName());
    IFileSource& source = SourceOf(s);
    RemoveLeftoverTemporaries(source);
    std::string text;
    try {
        text = source.ReadText(name, EmptyFile::Allowed);
    } catch (const FileError& e) {
        if (e.kind() == FileErrorKind::NotFound) return;
        // Not read is not empty: saving now would wipe values we never saw.
        s.keep = e.path() + " could not be read";
        Log::Error("Preferences file " + e.path() + " cannot be read (" + e.reason() +
                   "); starting empty, and the file will not be overwritten");
        return;
    }
    try {
        Json parsed = JsonText::Parse<Json>(text, "the document");
        if (!parsed.is_object()) throw std::runtime_error("not a JSON object");
        s.values = std::move(parsed);
    } catch (const std::exception& e) {
        KeepAside(s, source, JsonText::DescribeFault(e));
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
    try {
        Store& s = TheStore();
        if (!s.dirty) return true;
        if (!s.keep.empty()) {
            Log::Error("Preferences not saved: " + s.keep + ", and a file that was not read is never replaced");
            return false;
        }
        // dump throws on text that is not UTF-8; nothing is written then.
        const std::string text = s.values.dump(2) + '\n';
        SourceOf(s).WriteAtomic(FileName(), text);
        s.dirty = false;
        return true;
    } catch (const std::exception& e) {
        Log::Error(std::string("Preferences not saved: ") + e.what());
    } catch (...) {
        Log::Error("Preferences not saved: unknown error");
    }
    return false;
}

void Preferences::SetFolder(std::filesystem::path folder) {
    Store& s = TheStore();
    s.folder = std::move(folder);
    s.source.reset();
    s.loaded = false;
    s.dirty = false;
}

void Preferences::SetSource(std::shared_ptr<IFileSource> source) {
    Store& s = TheStore();
    s.source = std::move(source);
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
