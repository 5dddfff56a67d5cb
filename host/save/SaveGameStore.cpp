/*
 * Routes named save operations through one shared State to a file source: the real folder, opened
 * on first use, or one set in its place. The public calls that change files pass through Run,
 * which reports the steps around them and lets a planned failure strike first; only the clean-up
 * of leftovers goes to the source directly. Reading fetches the bytes, decodes them when the
 * settings ask for it, then parses them into a root object. While a Batch is alive, SyncFor
 * collects the touched folders for the outermost batch to flush. No lock guards the State, so
 * calls must not overlap across threads.
 */
#include "host/save/SaveGameStore.h"

#include <sodium.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <map>
#include <optional>
#include <system_error>

#include <nlohmann/json.hpp>

#include "host/io/FolderFileSource.h"
#include "host/io/JsonText.h"
#include "host/prefs/Preferences.h"

namespace Host::SaveGame {
namespace {

struct State {
    std::optional<std::filesystem::path> folder;
    // Empty until Src() first needs it; clearing it makes the next use open the current folder
    // again.
    std::shared_ptr<IFileSource> source;
    std::map<StoreOp, int> failNext;
    SaveStore::StepHook hook;
    // How many Batch objects are alive; above zero, SyncFor defers folder flushes.
    int batches = 0;
    std::vector<std::string> unsynced;  // folders whose changes wait for the batch's flush
};

State& TheState() {
    static State state;
    return state;
}

const char* OpName(StoreOp op) {
    switch (op) {
        case StoreOp::Write: return "write";
        case StoreOp::Copy: return "copy";
        case StoreOp::Move: return "move";
        case StoreOp::Delete: return "delete";
        case StoreOp::Fsync: return "fsync";
    }
    return "?";
}

void Step(std::string_view step, std::string_view name) {
    if (const auto& hook = TheState().hook) hook(step, name);
}

void ThrowIfToFail(StoreOp op, std::string_view name) {
    auto& pending = TheState().failNext;
    auto it = pending.find(op);
    if (it == pending.end()) return;
    const int code = it->second;
    // Erased before the throw, so a retry of the same operation goes through.
    pending.erase(it);
    throw FileError(FileErrorKind::Io, TheState().source ? TheState().source->Describe(name) : std::string(name),
                    std::string("cannot ") + OpName(op) + ": " + std::generic_category().message(code), code);
}

// The folder source reports the steps inside its writes; a planned flush failure strikes there.
void Attach(IFileSource& source) {
    if (auto* folder = dynamic_cast<FolderFileSource*>(&source)) {
        folder->SetStepHook([](std::string_view step, std::string_view path) {
            // Only the step named exactly "fsync" takes the planned failure; "fsync-folder" is
            // just reported. The failure comes first, so the hook does not hear of a flush that
            // was refused.
            if (step == "fsync") ThrowIfToFail(StoreOp::Fsync, path);
            Step(step, path);
        });
    }
}

IFileSource& Src() {
    State& s = TheState();
    if (!s.source) {
        s.source = std::make_shared<FolderFileSource>(SaveStore::Folder());
        Attach(*s.source);
    }
    return *s.source;
}

// An operation with its seam: the planned failure, then the steps around it.
template <class Fn>
void Run(StoreOp op, std::string_view name, Fn&& fn) {
    const std::string step(OpName(op));
    // The hook hears "before-" even when the planned failure then strikes. If that or the
    // operation throws, no "after-" step follows.
    Step("before-" + step, name);
    ThrowIfToFail(op, name);
    fn();
    Step("after-" + step, name);
}

// Inside a batch a change leaves the flush of its folder to the batch.
FolderSync SyncFor(std::string_view name) {
    // Besides choosing the mode, this notes the folder for the batch, so call it for each change.
    // "Save-2" notes the empty name, the root folder, and "a/b" notes "a"; a second change in the
    // same folder adds nothing.
    State& s = TheState();
    if (s.batches == 0) return FolderSync::Now;
    const std::size_t slash = name.rfind('/');
    std::string folder(slash == std::string_view::npos ? std::string_view() : name.substr(0, slash));
    if (std::find(s.unsynced.begin(), s.unsynced.end(), folder) == s.unsynced.end()) s.unsynced.push_back(std::move(folder));
    return FolderSync::Deferred;
}

void FlushBatch() {
    // The list is emptied before the first flush, so when a flush throws out of Commit, the
    // batch's destructor finds nothing left and does not try again.
    const std::vector<std::string> folders = std::exchange(TheState().unsynced, {});
    for (const std::string& folder : folders) Src().SyncFolder(folder);
}

void WriteBytes(std::string_view name, std::string_view bytes) {
    IFileSource& source = Src();
    // Without a flush of its own (memory) a planned flush failure fails the write before it lands.
    if (!dynamic_cast<FolderFileSource*>(&source)) ThrowIfToFail(StoreOp::Fsync, name);
    source.WriteAtomic(name, bytes, SyncFor(name));
}

bool IsTemporary(std::string_view name) { return !name.empty() && name.front() == '.'; }

// The names the store writes, exactly: "Save-2", "Save-Witch-0", "Save-2-Recovery", "Save-2-backup",
// "Save-0-new", "LastGood-2", and any of them kept aside ("Damaged-Save-2", "Damaged-Save-2.1").
bool IsDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

bool IsStoreName(std::string_view name) {
    // One "Damaged-" prefix and one numeric ending are peeled off, then the rest is judged as a
    // normal name: "Damaged-Save-2.1" becomes "Save-2" and passes. A doubled prefix is refused,
    // which also limits the recursion to one level.
    if (name.starts_with("Damaged-")) {
        name.remove_prefix(std::string_view("Damaged-").size());
        if (const std::size_t dot = name.rfind('.');
            dot != std::string_view::npos && IsDigits(name.substr(dot + 1)))
            name = name.substr(0, dot);
        return !name.starts_with("Damaged-") && IsStoreName(name);
    }
    if (name.starts_with("LastGood-")) return IsDigits(name.substr(std::string_view("LastGood-").size()));
    if (!name.starts_with("Save-")) return false;
    name.remove_prefix(std::string_view("Save-").size());
    if (name.starts_with("Witch-")) name.remove_prefix(std::string_view("Witch-").size());
    // At most one suffix comes off, and digits must remain: "Save-Witch-0-backup" leaves "0" and
    // passes, while "Save-2-Recovery-backup" leaves "2-Recovery" and fails. A bare "Save-" leaves
    // nothing and fails too.
    for (std::string_view suffix : {"-Recovery", "-backup", "-new"}) {
        if (name.ends_with(suffix)) {
            name.remove_suffix(suffix.size());
            break;
        }
    }
    return IsDigits(name);
}

// The store's own write temporary: the folder may be shared (a --save-dir): other dot-files are not ours.
bool IsOwnTemporary(std::string_view name) {
    // Both tests must hold: the name has the shape of a write temporary, and the file it was meant
    // to become is one of the store's. This decides what RemoveLeftoverTemporaries deletes, so a
    // new kind of save name has to be added to IsStoreName as well.
    const auto target = WriteTemporaryTarget(name);
    return target && IsStoreName(*target);
}

// A folder not made yet holds no saves (a first run).
std::vector<std::string> AllNames() {
    try {
        return Src().List("");
    } catch (const FileError& e) {
        if (e.kind() == FileErrorKind::NotFound) return {};
        throw;
    }
}

}  // namespace

bool SaveStore::Exists(std::string_view name) { return Src().Exists(name); }

void SaveStore::Delete(std::string_view name) {
    Run(StoreOp::Delete, name, [&] { Src().Delete(name, SyncFor(name)); });
}

void SaveStore::Copy(std::string_view from, std::string_view to) {
    // Tested outside Run, so a missing source reports no steps and leaves a planned failure
    // waiting.
    if (!Src().Exists(from)) return;
    Run(StoreOp::Copy, to, [&] { WriteBytes(to, Src().ReadText(from, EmptyFile::Allowed)); });
}

void SaveStore::Move(std::string_view from, std::string_view to) {
    if (!Src().Exists(from)) return;
    // Takes no sync mode, unlike its neighbours, so a Move adds no folder to a batch's flush.
    Run(StoreOp::Move, to, [&] { Src().Move(from, to); });
}

// A missing `from` is learned from the source's NotFound error, not from a test beforehand. The
// steps are therefore reported, and a planned Move failure is used up, even when nothing is
// renamed.
bool SaveStore::Replace(std::string_view from, std::string_view to) {
    bool moved = false;
    Run(StoreOp::Move, to, [&] {
        try {
            Src().Replace(from, to, SyncFor(to));
            moved = true;
        } catch (const FileError& e) {
            if (e.kind() != FileErrorKind::NotFound) throw;
        }
    });
    return moved;
}

bool SaveStore::Link(std::string_view from, std::string_view to) {
    bool linked = false;
    Run(StoreOp::Copy, to, [&] {
        IFileSource& source = Src();
        const FolderSync sync = SyncFor(to);
        try {
            source.Link(from, to, sync);
        } catch (const FileError& e) {
            if (e.kind() == FileErrorKind::NotFound) return;
            // Only a taken name is handled by deleting and linking again; other errors go to the
            // caller. The delete has to come first because linking refuses an existing name, and
            // `from` is untouched throughout.
            if (e.kind() != FileErrorKind::Exists) throw;
            // An older copy under that name: the new one takes its place.
            source.Delete(to, sync);
            source.Link(from, to, sync);
        }
        linked = true;
    });
    return linked;
}

SaveStore::Batch::Batch() { ++TheState().batches; }

SaveStore::Batch::~Batch() {
    State& s = TheState();
    // Reset can zero the count while a batch is alive, and the first test then keeps it from going
    // negative. After a successful Commit the list is empty, so nothing is flushed twice.
    if (s.batches == 0 || --s.batches > 0 || s.unsynced.empty()) return;
    try {
        FlushBatch();
    } catch (...) {
        // The error that ended the batch early is the one the caller hears of.
    }
}

void SaveStore::Batch::Commit() {
    // An inner batch's Commit does nothing: with two alive the count is 2, and the folders wait
    // until the outer one commits with the count back at 1.
    if (TheState().batches == 1) FlushBatch();
}

void SaveStore::Write(std::string_view name, const nlohmann::ordered_json& root, const SaveSettings& settings) {
    // Text that is not UTF-8 (a name typed on an odd keyboard) is replaced rather than failing the save.
    WriteText(name, root.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace), settings);
}

void SaveStore::WriteText(std::string_view name, std::string_view text, const SaveSettings& settings) {
    if (!settings.encode) {
        Run(StoreOp::Write, name, [&] { WriteBytes(name, text); });
        return;
    }
    // Encoded before Run starts, so a malformed password throws before any step is reported, any
    // planned failure is used or the old file is touched.
    const std::string bytes = SaveCipher::Encode(text, settings.password, settings.saveVersion);
    Run(StoreOp::Write, name, [&] { WriteBytes(name, bytes); });
}

std::string SaveStore::ReadRaw(std::string_view name) { return Src().ReadText(name, EmptyFile::Allowed); }

std::string SaveStore::ReadText(std::string_view name, const SaveSettings& settings) {
    std::string bytes = ReadRaw(name);
    if (!settings.encode) return bytes;
    return SaveCipher::Decode(bytes, settings.password, settings.saveVersion, name);
}

nlohmann::ordered_json SaveStore::Parse(std::string_view text, std::string_view what) {
    const std::string name(what);
    try {
        auto root = JsonText::TryParse(text, name);
        // nlohmann's own messages quote the text around the fault: the save's content stays out of them.
        if (root.is_discarded()) throw SaveDecodeError(name + ": is not valid JSON");
        // Valid JSON is not enough: a file holding [1] or null parses but is refused here, so
        // callers of Read and Parse can rely on getting an object.
        if (!root.is_object()) throw SaveDecodeError(name + ": does not hold a save root object");
        return root;
    } catch (const JsonText::TooDeep& e) {
        throw SaveDecodeError(e.what());
    }
}

nlohmann::ordered_json SaveStore::Read(std::string_view name, const SaveSettings& settings) {
    return Parse(ReadText(name, settings), name);
}

std::vector<std::string> SaveStore::List() {
    std::vector<std::string> names = AllNames();
    std::erase_if(names, [](const std::string& n) { return IsTemporary(n); });
    return names;
}

int SaveStore::RemoveLeftoverTemporaries() {
    int removed = 0;
    // Uses AllNames because List hides the dot-files wanted here. The deletes bypass Run, so they
    // report no before or after steps and leave a planned Delete failure for the next real one.
    for (const std::string& name : AllNames()) {
        if (!IsOwnTemporary(name)) continue;
        try {
            Src().Delete(name);
            ++removed;
        } catch (const FileError&) {
            // Left for the next start; it is never read.
        }
    }
    return removed;
}

std::filesystem::path SaveStore::Folder() {
    const State& s = TheState();
    return s.folder ? *s.folder : Preferences::Folder();
}

void SaveStore::SetFolder(std::filesystem::path folder) {
    State& s = TheState();
    s.folder = std::move(folder);
    // The open source still points at the old folder. Dropping it makes Src() open the new one,
    // and also discards a source given through SetSource.
    s.source.reset();
}

void SaveStore::SetSource(std::shared_ptr<IFileSource> source) {
    State& s = TheState();
    s.source = std::move(source);
    if (s.source) Attach(*s.source);
}

std::shared_ptr<IFileSource> SaveStore::Source() {
    // Opens the folder source if there is none yet, so the pointer returned is not null.
    Src();
    return TheState().source;
}

void SaveStore::FailNext(StoreOp op, int errorCode) { TheState().failNext[op] = errorCode; }

void SaveStore::SetStepHook(StepHook hook) { TheState().hook = std::move(hook); }

void SaveStore::Reset() {
    State& s = TheState();
    // Source() hands out shared ownership, so the source may outlive this State; without its hook
    // it no longer reports to the store or takes failures planned later.
    if (auto* folder = dynamic_cast<FolderFileSource*>(s.source.get())) folder->SetStepHook(nullptr);
    s = State{};
}

bool IsDiskFull(const std::exception& error) {
    if (const auto* file = dynamic_cast<const FileError*>(&error)) return file->code() == ENOSPC || file->code() == EDQUOT;
    if (const auto* system = dynamic_cast<const std::system_error*>(&error)) {
        const int code = system->code().value();
        // An error number has meaning only within its category, so the same value from another
        // category does not count as a full disk.
        return system->code().category() == std::generic_category() && (code == ENOSPC || code == EDQUOT);
    }
    return false;
}

std::string DescribeWithoutContent(std::string_view text) {
    unsigned char hash[8];
    crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(text.data()), text.size(), nullptr, 0);
    // Two hex digits for each of the 8 hash bytes plus the closing zero: 17 characters. Equal
    // texts give equal descriptions, so log lines can be matched without showing the text.
    char hex[sizeof hash * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, hash, sizeof hash);
    return std::to_string(text.size()) + " bytes, hash " + hex;
}

}  // namespace Host::SaveGame
